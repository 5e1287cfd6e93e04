#pragma once
// The archive's windows plugged into the program: "Партии" lists the games of the archive
// file (or of a PGN file opened for reading), a game opens in the replay window, and a
// player's statistics come from the archive's games. The program's main block makes one
// TArchiveWindows and wires the main window's and the selection window's commands to it.

#include "archive/PgnReader.h"
#include "archive/ui/GamesWindow.h"
#include "archive/ui/ReplayWindow.h"
#include "archive/ui/StatisticsWindow.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QWidget;

class TArchiveWindows {
public:
    // archivePath is the archive file ("Games.pgn" in the data folder); parent owns the
    // windows.
    TArchiveWindows(const QString& archivePath, QWidget* parent);
    ~TArchiveWindows();
    TArchiveWindows(const TArchiveWindows&) = delete;
    TArchiveWindows& operator=(const TArchiveWindows&) = delete;

    QString ArchivePath;
    TFormGames* Games() const { return FGames; }
    TFormReplay* Replay() const { return FReplay; }
    TFormStatistics* Statistics() const { return FStatistics; }

    // "Партии": the archive's games, read again, in the games window.
    void ShowArchive();
    // "Открыть PGN...": a file chosen in the open dialog is listed instead of the archive,
    // read-only; the games that cannot be read are named in a message.
    void ImportPgn();
    bool ImportPgnFile(const QString& path);
    // Opens the game listed at index in the replay window.
    void OpenGame(int index);
    // "Статистика" of the player of that name.
    void ShowStatistics(const QString& playerName);

    // The replay window's "Продолжить с этой позиции"; the main window plugs in here.
    std::function<bool(const QString& positionText)> OnContinue;
    // The file dialog and the messages; tests put their own here.
    std::function<QString(QWidget* parent)> GetOpenPgnName;
    // The file "Сохранить с анализом" writes; empty: cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> GetSavePgnName;

    // Writes the game in the replay window, with comments after the analysed moves, to a
    // new PGN file; the archive is never written. False, and said why, on failure.
    bool SaveWithAnalysis(const std::map<int, QString>& comments);
    std::function<void(QWidget* parent, const QString& text)> ShowMessage;

private:
    void Report(QWidget* parent, const QString& text);
    // Shows game in the replay window; false, and said why to parent, when it cannot.
    bool Replay(const TPgnGame& game, QWidget* parent);
    // Shows one of the windows in front. While a modal window is open (the selection window
    // opens the statistics) it becomes that window's child, since a modal window blocks
    // every window but its own children.
    void Present(QWidget* window);
    // Reads the archive's listing; a missing archive is an empty one.
    bool ListArchive(std::vector<TPgnGameHeader>& games);

    QPointer<QWidget> FOwner;
    QPointer<TFormGames> FGames;
    QPointer<TFormReplay> FReplay;
    QPointer<TFormStatistics> FStatistics;
    // What the games window lists: the archive's headers, or a file's games read whole.
    bool FImported = false;
    QString FListedPath;
    std::vector<TPgnGameHeader> FHeaders;
    std::vector<TPgnGame> FImportedGames;
    // The archive's headers behind the statistics window's games.
    std::vector<TPgnGameHeader> FStatisticsHeaders;
    // The game the replay window shows.
    TPgnGame FReplayed;
};

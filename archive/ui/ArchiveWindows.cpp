/*
 * Ties the games list, replay and statistics windows to an archive file and to PGN files opened
 * for viewing. The list runs in one of two modes. Archive mode keeps only the listed headers in
 * FHeaders and reads a chosen game from FListedPath on demand. Import mode reads every game at
 * once into FImportedGames, and FImported tells OpenGame which source to use. A replayed game is
 * kept in FReplayed for SaveWithAnalysis to write out with the user's comments. File dialogs and
 * messages go through GetOpenPgnName, GetSavePgnName and ShowMessage, each checked before use, so
 * they can be replaced.
 */
#include "archive/ui/ArchiveWindows.h"

#include "analysis/AnalysisPgn.h"
#include "board/Pgn.h"

#include "archive/ui/GamesWindow.h"
#include "archive/ui/ReplayWindow.h"
#include "archive/ui/StatisticsWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

TGameListEntry EntryOf(const TPgnGameHeader& h) {
    // Half-moves round up to moves: 5 plies show as 3 moves.
    return {h.Date, h.White, h.Black, h.Result, (h.Plies + 1) / 2, h.Event};
}

QString TitleOf(const TPgnGameHeader& h) {
    // A missing name shows as "?" and a missing result as "*"; a date, when present, follows in
    // parentheses.
    QString title = u"%1 – %2, %3"_s.arg(h.White.isEmpty() ? u"?"_s : h.White,
                                         h.Black.isEmpty() ? u"?"_s : h.Black,
                                         h.Result.isEmpty() ? u"*"_s : h.Result);
    if (!h.Date.isEmpty())
        title += u" (%1)"_s.arg(h.Date);
    return title;
}

std::vector<TReplayMove> ReplayMovesOf(const TPgnGame& game) {
    std::vector<TReplayMove> moves;
    moves.reserve(game.Moves.size());
    for (const TPgnMove& m : game.Moves)
        moves.push_back({m.From, m.To, m.Promotion});
    return moves;
}

QString AskSavePgnName(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, u"Сохранить с анализом"_s, suggested,
                                        u"Файлы PGN (*.pgn)"_s);
}

QString AskOpenPgnName(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, u"Открыть PGN"_s, QString(),
                                        u"Файлы PGN (*.pgn)"_s);
}

} // namespace

TArchiveWindows::TArchiveWindows(const QString& archivePath, QWidget* parent)
    : ArchivePath(archivePath), GetOpenPgnName(AskOpenPgnName), GetSavePgnName(AskSavePgnName),
      FOwner(parent), FGames(new TFormGames(parent)), FReplay(new TFormReplay(parent)),
      FStatistics(new TFormStatistics(parent)) {
    FGames->OnOpenGame = [this](int game) { OpenGame(game); };
    FGames->OnOpenPgn = [this] { ImportPgn(); };
    // Without an OnContinue handler, the replay's continue request returns false.
    FReplay->OnContinue = [this](const QString& text) { return OnContinue && OnContinue(text); };
    FReplay->OnSaveWithAnalysis = [this](const std::map<int, QString>& comments) {
        SaveWithAnalysis(comments);
    };
    FStatistics->OnOpenGame = [this](int game) {
        // The index is a position in FStatisticsHeaders as ShowStatistics numbered them; anything
        // outside that range is ignored.
        if (game < 0 || game >= int(FStatisticsHeaders.size()))
            return;
        TPgnGame read;
        QString error;
        // Statistics always cover the archive, so the game is read from ArchivePath whatever the
        // list window shows.
        if (!ReadPgnGameFromFile(ArchivePath, FStatisticsHeaders[size_t(game)], read, error)) {
            Report(FStatistics, error);
            return;
        }
        if (Replay(read, FStatistics))
            Present(FReplay);
    };
}

bool TArchiveWindows::Replay(const TPgnGame& game, QWidget* parent) {
    QString error;
    if (!FReplay->SetGame(TitleOf(game.Header), game.StartFen, ReplayMovesOf(game), error)) {
        Report(parent, error);
        return false;
    }
    // Stored only after the replay window accepts the game, so a failed replay keeps the previous
    // game for saving.
    FReplayed = game;
    return true;
}

bool TArchiveWindows::SaveWithAnalysis(const std::map<int, QString>& comments) {
    QString text, error;
    // The text is built before asking for a path, so a game that cannot be written is reported
    // without a dialog.
    if (!AnalysedGamePgn(FReplayed, comments, text, error)) {
        Report(FReplay, error);
        return false;
    }
    const QFileInfo archive(ArchivePath);
    const QString suggested = archive.dir().filePath(u"Анализ.pgn"_s);
    // An empty name from the dialog, or no dialog set, cancels the save.
    const QString path = GetSavePgnName ? GetSavePgnName(FReplay, suggested) : QString();
    if (path.isEmpty())
        return false;
    // The archive keeps the game as it was played; the analysis goes to a file of its own.
    if (QFileInfo(path).absoluteFilePath() == archive.absoluteFilePath()) {
        Report(FReplay, u"Архив партий не меняется: выберите другой файл."_s);
        return false;
    }
    if (!SavePgnFile(path, text, error)) {
        Report(FReplay, error);
        return false;
    }
    return true;
}

void TArchiveWindows::Present(QWidget* window) {
    QWidget* modal = QApplication::activeModalWidget();
    // While a modal dialog other than this window is open, the window takes that dialog as parent
    // so it stands above it; otherwise it returns to the owner.
    QWidget* owner = modal && modal != window ? modal : FOwner.data();
    // Passing the window's own flags keeps it a top-level window, since setParent otherwise resets
    // them.
    if (window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags());
    window->show();
    window->raise();
    window->activateWindow();
}

TArchiveWindows::~TArchiveWindows() {
    // The windows belong to their parent; without one they are ours.
    for (QWidget* w : {static_cast<QWidget*>(FGames), static_cast<QWidget*>(FReplay),
                       static_cast<QWidget*>(FStatistics)})
        if (w && !w->parent())
            delete w;
}

void TArchiveWindows::Report(QWidget* parent, const QString& text) {
    // A ShowMessage hook, when set, takes the place of the modal box.
    if (ShowMessage) {
        ShowMessage(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, u"Партии"_s, text, QMessageBox::Ok, parent);
    box.exec();
}

bool TArchiveWindows::ListArchive(std::vector<TPgnGameHeader>& games) {
    games.clear();
    // A missing archive file is an empty list, not an error.
    if (!QFileInfo::exists(ArchivePath))
        return true;
    QString error;
    if (!ListPgnFile(ArchivePath, games, error)) {
        Report(FGames, error);
        return false;
    }
    return true;
}

void TArchiveWindows::ShowArchive() {
    // A failed listing leaves FHeaders empty, because ListPgnFile clears it, and the window then
    // shows the archive as empty.
    ListArchive(FHeaders);
    // Back in archive mode, games are again read on demand from the archive path.
    FImported = false;
    FImportedGames.clear();
    FListedPath = ArchivePath;
    std::vector<TGameListEntry> entries;
    for (const TPgnGameHeader& h : FHeaders)
        entries.push_back(EntryOf(h));
    FGames->SetGames(FHeaders.empty() ? u"Архив партий пуст: %1"_s.arg(ArchivePath)
                                      : u"Архив партий: %1"_s.arg(ArchivePath),
                     entries);
    Present(FGames);
}

void TArchiveWindows::ImportPgn() {
    const QString path = GetOpenPgnName ? GetOpenPgnName(FGames) : QString();
    if (!path.isEmpty())
        ImportPgnFile(path);
}

bool TArchiveWindows::ImportPgnFile(const QString& path) {
    TPgnImport read;
    QString error;
    if (!ReadPgnFile(path, read, error)) {
        Report(FGames, error);
        return false;
    }
    // State changes only after a successful read, so a failed import leaves the previous list in
    // place.
    FImported = true;
    FListedPath = path;
    FImportedGames = std::move(read.Games);
    // Headers are dropped, since import mode serves games from FImportedGames.
    FHeaders.clear();
    std::vector<TGameListEntry> entries;
    for (const TPgnGame& g : FImportedGames)
        entries.push_back(EntryOf(g.Header));
    FGames->SetGames(u"Файл %1 (только просмотр)"_s.arg(path), entries);
    Present(FGames);
    if (!read.Errors.empty()) {
        QStringList lines;
        // At most ten errors are listed: with 13 errors, ten lines are followed by a count of 3
        // more.
        const size_t shown = std::min<size_t>(read.Errors.size(), 10);
        for (size_t i = 0; i < shown; ++i)
            lines << read.Errors[i].Message();
        if (read.Errors.size() > shown)
            lines << u"…и еще партий: %1."_s.arg(read.Errors.size() - shown);
        Report(FGames, u"Не все партии файла прочитаны (прочитано %1, не прочитано %2):\n%3"_s
                           .arg(FImportedGames.size())
                           .arg(read.Errors.size())
                           .arg(lines.join(u'\n')));
    }
    return true;
}

void TArchiveWindows::OpenGame(int index) {
    TPgnGame game;
    QString error;
    if (FImported) {
        if (index < 0 || index >= int(FImportedGames.size()))
            return;
        // Imported games are already read and are copied from memory.
        game = FImportedGames[size_t(index)];
    } else {
        if (index < 0 || index >= int(FHeaders.size()))
            return;
        // Archive mode reads only the chosen game's bytes; a changed file is reported and no
        // replay opens.
        if (!ReadPgnGameFromFile(FListedPath, FHeaders[size_t(index)], game, error)) {
            Report(FGames, error);
            return;
        }
    }
    if (Replay(game, FGames))
        Present(FReplay);
}

void TArchiveWindows::ShowStatistics(const QString& playerName) {
    std::vector<TPgnGameHeader> all;
    ListArchive(all);
    FStatisticsHeaders.clear();
    std::vector<TPlayerGame> games;
    for (const TPgnGameHeader& h : all) {
        // A player matches only by exact equality with the White or Black tag.
        const bool white = h.White == playerName;
        if (!white && h.Black != playerName)
            continue;
        TPlayerGame g;
        // Only a full date in year.month.day form parses; a date with unknown parts gives an
        // invalid QDate.
        g.Date = QDate::fromString(h.Date, u"yyyy.MM.dd"_s);
        g.White = white;
        g.Opponent = white ? h.Black : h.White;
        g.Rating = TPgnGameHeader::TagNumber(white ? h.WhiteElo : h.BlackElo);
        // The score is taken from White's side: 1-0 gives 1, 0-1 gives -1, and a draw, "*" or an
        // empty result gives 0. It is negated when the player had Black.
        const int whiteScore = h.Result == u"1-0"_s ? 1 : h.Result == u"0-1"_s ? -1 : 0;
        g.Score = white ? whiteScore : -whiteScore;
        g.Result = h.Result;
        // Game is the header's index in FStatisticsHeaders, the number that OnOpenGame receives
        // back.
        g.Game = int(FStatisticsHeaders.size());
        FStatisticsHeaders.push_back(h);
        games.push_back(g);
    }
    FStatistics->SetPlayer(playerName, games);
    Present(FStatistics);
}

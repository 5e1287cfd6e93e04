#pragma once
// TFormGames, "Партии": the games of the archive, or of a PGN file opened for reading, in a
// table of date, White, Black, result, number of moves and event. Any column sorts; a
// filter keeps the games of the players whose name holds the text typed; a double click or
// Enter opens the game; "Открыть PGN..." lists another file's games in its place.

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

// One line of the list.
struct TGameListEntry {
    QString Date; // as the game's tag holds it, "2026.12.12"
    QString White;
    QString Black;
    QString Result;
    int Moves = 0; // full moves
    QString Event;
};

class TFormGames : public QDialog {
public:
    explicit TFormGames(QWidget* parent = nullptr);
    ~TFormGames() override;

    enum TColumn { ColDate, ColWhite, ColBlack, ColResult, ColMoves, ColEvent, ColumnCount };

    QLabel* LabelSource = nullptr;
    QLineEdit* EditFilter = nullptr;
    QTableView* GameList = nullptr;
    QPushButton* BtnOpen = nullptr;    // "Открыть"
    QPushButton* BtnOpenPgn = nullptr; // "Открыть PGN..."

    // Lists games under the line source ("Архив: …/Games.pgn"); the filter stays.
    void SetGames(const QString& source, const std::vector<TGameListEntry>& games);
    // Rows shown now, after the filter.
    int ShownCount() const;
    // The game (its index among those given to SetGames) of the shown row; -1 for none.
    int GameOfRow(int row) const;
    // The game of the current row, or -1.
    int CurrentGame() const;

    // A game is to be opened: its index among those given to SetGames.
    std::function<void(int game)> OnOpenGame;
    // "Открыть PGN...".
    std::function<void()> OnOpenPgn;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenCurrent();

    QStandardItemModel* FModel = nullptr;
    QSortFilterProxyModel* FProxy = nullptr;
};

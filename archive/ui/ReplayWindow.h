#pragma once
// TFormReplay: an archived or imported game shown move by move on a board of its own that
// never plays. The moves stand beside the board in the program's Russian notation with the
// shown one highlighted; the buttons, the keys Home, Left, Right and End, and a click in the
// list move through the game; the board can be turned; and "Продолжить с этой позиции"
// hands the shown position to the main window, which takes it as a pasted position.
// "Анализ позиции" (F5) opens the analysis panel on the shown position; it follows the moves
// through the game, a bar beside the board shows its score, a click on one of its lines
// shows that line on the board until the next move through the game, and "Сохранить с
// анализом" writes the game with what the analysis found at each analysed move.

#include <QDialog>

#include "analysis/AnalysisLine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class TNewChessBrd;
class TFormAnalysis;
class TScoreBar;

// One half-move to replay: the board's square numbers and, for a promotion, the piece
// letter ('q', 'r', 'b' or 'n'; 0 otherwise).
struct TReplayMove {
    int From = 0;
    int To = 0;
    char Promotion = 0;
};

class TFormReplay : public QDialog {
public:
    explicit TFormReplay(QWidget* parent = nullptr);
    ~TFormReplay() override;

    TNewChessBrd* ChessBrd1 = nullptr;
    QLabel* LabelTitle = nullptr;
    QTableWidget* MoveList = nullptr; // a row per move number: number, White's, Black's
    QPushButton* BtnFirst = nullptr;
    QPushButton* BtnPrevious = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnLast = nullptr;
    QPushButton* BtnRotate = nullptr;
    QPushButton* BtnContinue = nullptr;
    QPushButton* BtnAnalysis = nullptr;     // "Анализ позиции" (F5)
    QPushButton* BtnSaveAnalysis = nullptr; // "Сохранить с анализом..."
    QLabel* LabelPreview = nullptr;         // says which line the board shows instead
    TScoreBar* ScoreBar = nullptr;          // beside the board while the panel is open
    TFormAnalysis* Analysis = nullptr;      // the panel, a window of its own

    // Shows a game: title is the line above the moves ("Белов – Чернов, 1-0"), startFen
    // its start position in the board's position text or standard FEN (empty: the
    // standard one). The game is replayed through the board's rules first: false, with a
    // Russian message, when a move is not legal where it stands; the window then keeps
    // what it showed. The board shows the start.
    bool SetGame(const QString& title, const QString& startFen,
                 const std::vector<TReplayMove>& moves, QString& error);

    // The half-moves played on the shown position: 0 is the start.
    int Ply() const { return FPly; }
    int PlyCount() const { return int(FPositions.size()) - 1; }
    void GoTo(int ply);
    // The half-move's text in Russian notation ("Кg1-f3", "O-O", "e7:d6"), 1-based.
    QString MoveText(int ply) const;

    // "Продолжить с этой позиции": the main window takes the position text as a paste;
    // it answers false (and says why) when it cannot, e.g. while a game runs.
    std::function<bool(const QString& positionText)> OnContinue;

    // Opens the analysis panel on the shown position.
    void OpenAnalysis();
    // Shows line (moves from the shown position) on the board until the next navigation.
    void PreviewLine(const TAnalysisLine& line);
    bool Previewing() const { return FPreviewing; }
    // What the analysis found, by half-moves played (0: the start); the last line each.
    const std::map<int, TAnalysisLine>& Analysed() const { return FAnalysed; }
    // "Сохранить с анализом": the archive's windows write the game with these comments.
    std::function<void(const std::map<int, QString>& comments)> OnSaveWithAnalysis;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPly();
    void AnalysisShown(bool open);
    // The move number of the half-move to be played at the shown ply.
    int MoveNumberAt(int ply) const;
    void FillMoveList();
    // The table cell of a half-move, 1-based: row and column.
    std::pair<int, int> CellOf(int ply) const;
    int PlyOfCell(int row, int column) const;

    std::vector<std::string>
        FPositions; // the full position text before each half-move and at the end
    QStringList FMoveTexts;
    bool FBlackBegins = false; // the first half-move is Black's
    int FFirstNumber = 1;      // the move number of the first half-move
    int FPly = 0;
    bool FPreviewing = false;
    std::map<int, TAnalysisLine> FAnalysed;
};

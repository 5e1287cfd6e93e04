#pragma once
// TFormSet: a position set up by hand on a board of its own. A right click on a square
// opens the piece menu, whose items put a piece on that square or empty it; "Очистить"
// empties the board, "Начало" sets up the initial position, Ctrl+V pastes a position text
// from the clipboard. Pieces cannot be dragged on this board, and it never plays. The
// check boxes give the castling rights and the side to move of the set-up; the caller reads
// them with the board's squares after "Ok" (TakeSetUp). The dialog keeps its board between
// uses.

#include "board/Squares.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QTimer;
class TBoardRules;
class TNewChessBrd;

class TFormSet : public QDialog {
public:
    explicit TFormSet(QWidget* parent = nullptr);
    ~TFormSet() override;

    TNewChessBrd* ChessBrd1; // 304 × 304, squares of 34
    QPushButton* BitBtn1;    // "Очистить"
    QPushButton* BitBtn2;    // "Начало"
    QPushButton* BitBtn3;    // "Ok", modal result 1
    QPushButton* BitBtn4;    // "Отмена", modal result 2
    QGroupBox* GroupBox1;    // " Белые "
    QGroupBox* GroupBox2;    // " Черные "
    QCheckBox* CheckBox1;    // White "0-0"
    QCheckBox* CheckBox2;    // White "0-0-0"
    QCheckBox* CheckBox3;    // Black "0-0"
    QCheckBox* CheckBox4;    // Black "0-0-0"
    QCheckBox* CheckBox5;    // "Ход белых"
    QMenu* PopupMenu1;       // the piece menu; each item's data is the letter it puts
    QTimer* TimerStopDrag;   // 10 ms after a press it cancels any drag
    QAction* ActionPaste;    // "&Вставить", Ctrl+V
    int PopupSquare = None;  // the square last right-clicked, 1 = a8 .. 64 = h1

    // The clipboard's text; a test may put something else here.
    std::function<QString()> ClipboardText;

    // --- The set-up ---------------------------------------------------------------------
    // The 64 squares from a8 to h1, a blank for an empty one.
    std::string Position() const;
    // The rights of the four castling boxes.
    CastleSet CastlingAllowed() const;
    // "Ход белых".
    bool WhiteToMove() const;
    // Puts the set-up on board: its squares, its castling rights and the side to move. The
    // board's en-passant square and counters stay as they are.
    void TakeSetUp(TBoardRules& board) const;

    // Puts the dialog against the right edge of the window framed by mainFrame, centred on
    // it from top to bottom. It stays there between uses unless the user moves it; its own
    // frame, unknown before it first shows, is allowed for when it does.
    void PlaceAgainst(const QRect& mainFrame, const QSize& decoration = QSize());

    // --- Handlers -----------------------------------------------------------------------
    void BitBtn1Click();
    void BitBtn2Click();
    void ChessBrd1MouseDown(Qt::MouseButton button, QPoint pos);
    void N1Click(QAction* item);
    void TimerStopDragTimer();
    void ActionPasteExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPieceMenu();
    void ShowRightsOf(const TBoardRules& board);

    void PlaceAgainstOwner();
    QRect FPlacedAgainst; // the main window's frame when it placed the dialog
    QPoint FPlacedAt;
};

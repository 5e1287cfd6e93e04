/*
 * A modal dialog for setting up a position by hand, with its own board at the left and a column of
 * buttons and check boxes at the right. An event filter on the board turns a right click into the
 * piece menu and swallows moves made with a button held. A 10 ms timer cancels any drag a left
 * press began, so squares change only through the menu, the clear and start buttons, or a
 * clipboard paste. The caller runs exec and, on result 1, reads the squares, castling boxes and
 * side to move through TakeSetUp. Placement against the main window is remembered and redone on
 * each show until the user moves the dialog.
 */
#include "game/SetPosition.h"

#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "game/ChessMessage.h"
#include "game/FormLook.h"
#include "resources/BuiltInImages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The board stands whole in the window with a two-pixel margin round it, and the controls
// sit in the column at its right, a little lower so that they share its margins.
constexpr int BoardMargin = 2;
constexpr int BoardSide = 304;
constexpr int ClientWidth = 408;
// ClientHeight is 304 + 2 × 2 = 308. The controls column starts at 312, past the board's right
// edge at 2 + 304 = 306, and ends at 312 + 88 = 400 of the 408-pixel width.
constexpr int ClientHeight = BoardSide + 2 * BoardMargin;
constexpr int ControlsTop = 3;
constexpr int ControlsLeft = 312;
constexpr int ControlsWidth = 88;

// A null Caption marks a separator in the piece menu.
struct TPieceItem {
    const char16_t* Caption;
    char Letter; // 0 for a separator
};

// The menu follows this order: the white pieces, a separator, the black pieces, a separator, then
// the blank that empties a square.
const TPieceItem PieceItems[] = {
    {u"Белый король", 'K'}, {u"Белый ферзь", 'Q'},  {u"Белая ладья", 'R'}, {u"Белый слон", 'B'},
    {u"Белый конь", 'N'},   {u"Белая пешка", 'P'},  {nullptr, 0},          {u"Черный король", 'k'},
    {u"Черный ферзь", 'q'}, {u"Черная ладья", 'r'}, {u"Черный слон", 'b'}, {u"Черный конь", 'n'},
    {u"Черная пешка", 'p'}, {nullptr, 0},           {u"Пустое поле", ' '},
};

// The glyph image holds two cells side by side: the left half is the normal icon and the right
// half the disabled one. A 40-pixel-wide strip, for example, gives two 20-pixel cells. A null
// image leaves the icon empty, and the button shows only its text.
QIcon GlyphIcon(const QString& name) {
    QIcon icon;
    const QImage strip = BuiltInGlyph(name, 1);
    if (!strip.isNull()) {
        const int cell = strip.width() / 2;
        icon.addPixmap(QPixmap::fromImage(strip.copy(0, 0, cell, strip.height())), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(strip.copy(cell, 0, cell, strip.height())),
                       QIcon::Disabled);
    }
    return icon;
}

// Every box starts checked, so a fresh dialog allows all four castlings with White to move.
QCheckBox* CheckBox(QWidget* parent, const QString& caption, const char* name, const QRect& at) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    box->setChecked(true);
    return box;
}

} // namespace

TFormSet::TFormSet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"FormSet"_s);
    setWindowTitle(u"Установка позиции"_s);
    setFont(FormFont());
    // 408 × 308, the client size worked out above.
    setFixedSize(ClientWidth, ClientHeight);

    ChessBrd1 = new TNewChessBrd(this);
    ChessBrd1->setObjectName(u"ChessBrd1"_s);
    ChessBrd1->ApplyMainWindowStyle();
    // Without animation, a cleared board, the initial position or a paste appears at once.
    ChessBrd1->AnimateMoves = false;
    ChessBrd1->SetSizeOfSquare(34);
    ChessBrd1->move(BoardMargin, BoardMargin);
    ChessBrd1->NewGame();
    // The filter is taken off in the destructor.
    ChessBrd1->installEventFilter(this);

    BitBtn1 = new QPushButton(u"Очистить"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setGeometry(ControlsLeft, ControlsTop + 8, ControlsWidth, 25);
    // Without auto-default, a focused button does not take Enter from Ok, which is the default
    // button.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    BitBtn2 = new QPushButton(u"Начало"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setGeometry(ControlsLeft, ControlsTop + 38, ControlsWidth, 25);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    GroupBox1 = new QGroupBox(u" Белые "_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    GroupBox1->setGeometry(ControlsLeft, ControlsTop + 70, ControlsWidth, 60);
    CheckBox1 = CheckBox(GroupBox1, u"0-0"_s, "CheckBox1", QRect(10, 17, 70, 18));
    CheckBox2 = CheckBox(GroupBox1, u"0-0-0"_s, "CheckBox2", QRect(10, 36, 70, 18));
    GroupBox2 = new QGroupBox(u" Черные "_s, this);
    GroupBox2->setObjectName(u"GroupBox2"_s);
    GroupBox2->setGeometry(ControlsLeft, ControlsTop + 136, ControlsWidth, 60);
    CheckBox3 = CheckBox(GroupBox2, u"0-0"_s, "CheckBox3", QRect(10, 17, 70, 18));
    CheckBox4 = CheckBox(GroupBox2, u"0-0-0"_s, "CheckBox4", QRect(10, 36, 70, 18));
    CheckBox5 = CheckBox(this, u"Ход белых"_s, "CheckBox5",
                         QRect(ControlsLeft + 2, ControlsTop + 204, 86, 20));

    BitBtn3 = new QPushButton(GlyphIcon(u"BBCOK"_s), u"Ok"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    BitBtn3->setGeometry(ControlsLeft, ControlsTop + 236, ControlsWidth, 25);
    BitBtn3->setDefault(true);
    // These results are the values the caller compares exec's return with.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(1); });
    BitBtn4 = new QPushButton(GlyphIcon(u"BBCCANCEL"_s), u"Отмена"_s, this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    BitBtn4->setGeometry(ControlsLeft, ControlsTop + 268, ControlsWidth, 25);
    BitBtn4->setAutoDefault(false);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { done(2); });

    BuildPieceMenu();

    TimerStopDrag = new QTimer(this);
    TimerStopDrag->setObjectName(u"TimerStopDrag"_s);
    // The timer is started on each left press and stops itself on its first timeout, so it fires
    // once per press.
    TimerStopDrag->setInterval(10);
    connect(TimerStopDrag, &QTimer::timeout, this, [this] { TimerStopDragTimer(); });

    ActionPaste = new QAction(u"&Вставить"_s, this);
    ActionPaste->setObjectName(u"ActionPaste"_s);
    ActionPaste->setToolTip(u"Вставить из буфера обмена"_s);
    ActionPaste->setStatusTip(u"Вставить из буфера обмена"_s);
    ActionPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Ctrl+V pastes only while this dialog's window is active.
    ActionPaste->setShortcutContext(Qt::WindowShortcut);
    connect(ActionPaste, &QAction::triggered, this, [this] { ActionPasteExecute(); });
    addAction(ActionPaste);

    ClipboardText = [] {
        const QClipboard* clipboard = QApplication::clipboard();
        return clipboard != nullptr ? clipboard->text() : QString();
    };
}

TFormSet::~TFormSet() {
    // The board is destroyed later with the dialog's children; taking the filter off first keeps
    // its last events from reaching a dialog already past its own destructor.
    ChessBrd1->removeEventFilter(this);
}

void TFormSet::BuildPieceMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    for (const TPieceItem& item : PieceItems) {
        if (item.Caption == nullptr) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction* action = PopupMenu1->addAction(QString::fromUtf16(item.Caption));
        // The letter is stored as an int; N1Click turns it back into a char for the square.
        action->setData(int(item.Letter));
        const QPixmap piece = ChessBrd1->PieceImage(item.Letter);
        // An item gets no icon when the board has no image for its letter.
        if (!piece.isNull()) {
            action->setIcon(QIcon(piece));
        }
    }
    // One connection serves the whole menu; triggered hands over the chosen action.
    connect(PopupMenu1, &QMenu::triggered, this, [this](QAction* item) { N1Click(item); });
}

// --- The set-up ------------------------------------------------------------------------

std::string TFormSet::Position() const {
    return ChessBrd1->GetPosition();
}

CastleSet TFormSet::CastlingAllowed() const {
    // The boxes are ORed bit by bit; with only both 0-0 boxes checked, the result is WhiteKingSide
    // | BlackKingSide.
    CastleSet rights = 0;
    rights |= CheckBox1->isChecked() ? WhiteKingSide : 0;
    rights |= CheckBox2->isChecked() ? WhiteQueenSide : 0;
    rights |= CheckBox3->isChecked() ? BlackKingSide : 0;
    rights |= CheckBox4->isChecked() ? BlackQueenSide : 0;
    return rights;
}

bool TFormSet::WhiteToMove() const {
    return CheckBox5->isChecked();
}

void TFormSet::TakeSetUp(TBoardRules& board) const {
    board.SetPosition(Position());
    board.CastlingAllowed = CastlingAllowed();
    board.SetWhiteToMove(WhiteToMove());
}

// --- Handlers --------------------------------------------------------------------------

void TFormSet::BitBtn1Click() {
    // Sixty-four blanks empty every square; the castling boxes and the side to move keep their
    // state.
    ChessBrd1->SetPosition(std::string(64, ' '));
}

void TFormSet::BitBtn2Click() {
    // Only the squares go back to the start; the boxes keep whatever they show.
    ChessBrd1->NewGame();
}

void TFormSet::ChessBrd1MouseDown(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton) {
        const int s = ChessBrd1->SquareAtPoint(pos.x(), pos.y());
        // A click outside a8..h1 opens no menu and leaves PopupSquare as it was.
        if (s >= A8 && s <= H1) {
            PopupSquare = s;
            PopupMenu1->popup(ChessBrd1->mapToGlobal(pos));
        }
        return;
    }
    // Any other button starts the timer, which cancels the drag 10 ms later.
    TimerStopDrag->start();
}

void TFormSet::TimerStopDragTimer() {
    TimerStopDrag->stop();
    ChessBrd1->EndDrag(false);
}

void TFormSet::N1Click(QAction* item) {
    // Nothing happens when no square has been right-clicked yet, since PopupSquare starts outside
    // a8..h1.
    if (item == nullptr || PopupSquare < A8 || PopupSquare > H1) {
        return;
    }
    std::string squares = ChessBrd1->GetPosition();
    // Padding to 64 blanks keeps the index in range even if the board gives back a shorter string.
    squares.resize(64, ' ');
    // Squares count from 1, so a8 = 1 is index 0 and h1 = 64 is index 63.
    squares[size_t(PopupSquare - 1)] = char(item->data().toInt());
    ChessBrd1->SetPosition(squares);
    ChessBrd1->EndDrag(false);
}

void TFormSet::ShowRightsOf(const TBoardRules& board) {
    // The reverse of CastlingAllowed: each box shows its own bit of the board's rights.
    CheckBox1->setChecked((board.CastlingAllowed & WhiteKingSide) != 0);
    CheckBox2->setChecked((board.CastlingAllowed & WhiteQueenSide) != 0);
    CheckBox3->setChecked((board.CastlingAllowed & BlackKingSide) != 0);
    CheckBox4->setChecked((board.CastlingAllowed & BlackQueenSide) != 0);
    CheckBox5->setChecked(board.WhiteToMove);
}

void TFormSet::ActionPasteExecute() {
    const QString text = ClipboardText ? ClipboardText() : QString();
    // When the paste fails, the message shows and the boxes keep their state.
    if (!PastePosition(*ChessBrd1, text)) {
        ShowChessMessage(u"Неверный формат буфера обмена."_s, 0);
        return;
    }
    // The pasted text names the side to move and the castling rights as well; the boxes
    // take them, or "Ok" would hand on the old ones with the new squares.
    ShowRightsOf(*ChessBrd1);
}

// --- Events ----------------------------------------------------------------------------

bool TFormSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ChessBrd1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A double click is handled like a press, so a fast second right click also opens the menu
        // and a fast second left click restarts the timer.
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            ChessBrd1MouseDown(mouse->button(), mouse->position().toPoint());
            // A right button only opens the menu; it lifts no piece.
            return mouse->button() == Qt::RightButton;
        }
        case QEvent::MouseMove:
            // A piece is never lifted here, however fast the mouse moves after a press.
            return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSet::PlaceAgainst(const QRect& mainFrame, const QSize& decoration) {
    // Before the dialog is first shown the window manager has not framed it yet; its frame
    // will be as wide as the main window's.
    QSize own = frameGeometry().size();
    // Before the dialog is framed, its frame size equals its client size, so the decoration is
    // added by hand.
    if (own == size())
        own += decoration;
    FPlacedAgainst = mainFrame;
    // Worked example: a main frame at (100, 50), 800 × 600, and a dialog frame of 420 × 340 give x
    // = 100 + 800 − 420 = 480 and y = 50 + (600 − 340) / 2 = 180, so the dialog's right edge meets
    // the main frame's.
    FPlacedAt = QPoint(mainFrame.left() + mainFrame.width() - own.width(),
                       mainFrame.top() + (mainFrame.height() - own.height()) / 2);
    move(FPlacedAt);
}

void TFormSet::PlaceAgainstOwner() {
    // The owner is the top-level window that holds the parent.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        PlaceAgainst(owner->frameGeometry(), owner->frameGeometry().size() - owner->size());
    else
        PlaceAgainst(FPlacedAgainst);
}

void TFormSet::showEvent(QShowEvent* event) {
    // FPlacedAgainst is valid only once PlaceAgainst has run.
    if (FPlacedAgainst.isValid()) {
        // Placed by the main window: it goes against the main window's frame as it stands
        // now (the first placement was made before the window manager had framed it),
        // unless the user has put the dialog somewhere else since.
        if (pos() == FPlacedAt) {
            PlaceAgainstOwner();
            // The window manager frames the dialog only once it is mapped, and may put it
            // off by its title bar; once the frame is known it goes where it belongs.
            QTimer::singleShot(50, this, [this] {
                // If the dialog has closed within the 50 ms, it is not moved.
                if (isVisible())
                    PlaceAgainstOwner();
            });
        }
    } else if (!testAttribute(Qt::WA_Moved)) {
        // Never placed and never moved by the user, the dialog is centred over its parent; Qt sets
        // WA_Moved once the dialog has been moved.
        CentreOver(this, parentWidget());
    }
    QDialog::showEvent(event);
}

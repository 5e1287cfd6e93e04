// The position set-up dialog as a user drives it: the piece menu on a right click, the
// buttons, the drag stopper, Ctrl+V, and what the caller takes from it after "Ok".

#include "ModalHelper.h"
#include "Screenshots.h"

#include "board/ChessBrd.h"
#include "game/ChessMessage.h"
#include "game/FormLook.h"
#include "game/SetPosition.h"
#include "widgets/ButtonWithColor.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The 64 squares as Position() gives them, read with index square number minus one, as the tests
// below write into it; the 32 blanks are the four empty middle ranks between the two pawn rows.
const std::string StartSquares = "rnbqkbnrpppppppp" + std::string(32, ' ') + "PPPPPPPPRNBQKBNR";
// What the board holds after "Очистить" (BitBtn1), as ClearAndStart checks.
const std::string EmptySquares(64, ' ');

// Each test gets its own TFormSet, already on screen, so no placed piece, ticked box or
// PopupSquare carries over from one test to the next.
class SetPositionTest : public ::testing::Test {
protected:
    // Clicks and grabs need a mapped window; an ASSERT failing here stops the test before its body
    // runs.
    void SetUp() override {
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
    void TearDown() override {
        // Some tests leave the piece menu open, and ScreenshotWithThePieceMenuOpen does so on
        // purpose. A WhenModal callback that never closed its dialog would leave a modal widget,
        // and that shows up as a failure here.
        Form.PopupMenu1->hide();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // The middle of a square, in the board's coordinates.
    QPoint Centre(int s) const {
        // With the 34-pixel squares of LooksAsDescribed, half is 17, so the point lies 17 pixels
        // right of and below the square's origin, well away from its edges.
        const int half = Form.ChessBrd1->SizeOfSquare() / 2;
        return Form.ChessBrd1->SquareOrigin(s) + QPoint(half, half);
    }

    // No keyboard modifiers; the point is in the board widget's own coordinates, as Centre gives
    // them.
    void RightClick(QPoint at) { QTest::mouseClick(Form.ChessBrd1, Qt::RightButton, {}, at); }

    // Captions must match exactly. A separator has no caption, so it never matches. The failure is
    // not fatal and nullptr comes back, so the caller must check it, as Put does.
    QAction* Item(const QString& caption) const {
        for (QAction* action : Form.PopupMenu1->actions()) {
            if (action->text() == caption) {
                return action;
            }
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }

    // Places a piece as a user does: right click, then the item.
    void Put(int s, const QString& caption) {
        // The ASSERTs below return only from Put, not from the test, so a failed placement lets
        // the test run on and fail at its next check.
        RightClick(Centre(s));
        ASSERT_TRUE(Form.PopupMenu1->isVisible());
        QAction* item = Item(caption);
        ASSERT_NE(item, nullptr);
        // trigger() runs the item's handler directly, the way a choice from the menu would, with
        // PopupSquare still set by the right click above.
        item->trigger();
        // Hidden by hand so that the next right click opens the menu afresh.
        Form.PopupMenu1->hide();
    }

    // The text the program's message window showed, answered with its "Ok".
    std::shared_ptr<QString> AnswerMessage() {
        // Shared so that the callback, which runs when the message window opens, after this
        // function has returned, writes where the caller still reads. The caller must arm this
        // before the action that shows the message. An ASSERT inside the lambda leaves only the
        // lambda.
        auto text = std::make_shared<QString>();
        WhenModal([text](QWidget* modal) {
            auto* message = qobject_cast<TFormChessMessage*>(modal);
            ASSERT_NE(message, nullptr);
            *text = message->Panel2->Caption();
            message->BtnColor1->click();
        });
        return text;
    }

    // Built anew for every test, with the dialog's own opening board and ticked boxes.
    TFormSet Form;
};

TEST_F(SetPositionTest, LooksAsDescribed) {
    EXPECT_EQ(Form.windowTitle(), u"Установка позиции"_s);
    EXPECT_EQ(Form.ChessBrd1->size(), QSize(304, 304));
    // The whole board shows, with a margin, and so does every control.
    EXPECT_EQ(Form.size(), QSize(408, 308));
    // Shrinking by 2 on every side asks for a margin of at least 2 pixels. With a 304-pixel board
    // in a 308-pixel-high window, the board must sit at y = 2 exactly.
    EXPECT_TRUE(Form.rect().adjusted(2, 2, -2, -2).contains(Form.ChessBrd1->geometry()));
    for (QWidget* control : Form.findChildren<QWidget*>()) {
        // Only the dialog's direct, non-window children are checked. The popup menu is a window of
        // its own, and the check boxes sit inside the group boxes, so they are checked through
        // mapTo further down.
        if (control->parentWidget() == &Form && !control->isWindow()) {
            EXPECT_TRUE(Form.rect().contains(control->geometry()))
                << control->objectName().toStdString();
            if (control != Form.ChessBrd1) {
                EXPECT_FALSE(control->geometry().intersects(Form.ChessBrd1->geometry()))
                    << control->objectName().toStdString();
            }
        }
    }
    // Eight squares of 34 take 272 of the board's 304 pixels. The rest is a frame, where
    // NoMenuOutsideTheSquares expects a right click to open nothing.
    EXPECT_EQ(Form.ChessBrd1->SizeOfSquare(), 34);
    EXPECT_FALSE(Form.ChessBrd1->AnimateMoves);
    EXPECT_FALSE(Form.ChessBrd1->ComputerPlaysWhite || Form.ChessBrd1->ComputerPlaysBlack);
    EXPECT_EQ(Form.ChessBrd1->GetPosition(), StartSquares);

    EXPECT_EQ(Form.BitBtn1->text(), u"Очистить"_s);
    EXPECT_EQ(Form.BitBtn2->text(), u"Начало"_s);
    EXPECT_EQ(Form.BitBtn3->text(), u"Ok"_s);
    EXPECT_EQ(Form.BitBtn4->text(), u"Отмена"_s);
    EXPECT_EQ(Form.GroupBox1->title(), u" Белые "_s);
    EXPECT_EQ(Form.GroupBox2->title(), u" Черные "_s);
    // The four castling rights and White to move all start ticked.
    const std::pair<QCheckBox*, QString> boxes[] = {{Form.CheckBox1, u"0-0"_s},
                                                    {Form.CheckBox2, u"0-0-0"_s},
                                                    {Form.CheckBox3, u"0-0"_s},
                                                    {Form.CheckBox4, u"0-0-0"_s},
                                                    {Form.CheckBox5, u"Ход белых"_s}};
    for (const auto& [box, caption] : boxes) {
        EXPECT_EQ(box->text(), caption);
        EXPECT_TRUE(box->isChecked()) << caption.toStdString();
        // The boxes are children of the group boxes, so their corner is mapped into the dialog's
        // coordinates before the containment test.
        EXPECT_TRUE(Form.rect().contains(box->mapTo(&Form, box->rect().bottomRight())))
            << caption.toStdString() << " lies inside the window";
    }
    EXPECT_EQ(Form.CheckBox1->parentWidget(), Form.GroupBox1);
    EXPECT_EQ(Form.CheckBox4->parentWidget(), Form.GroupBox2);

    QStringList items;
    // Separators become "-" and every other item becomes caption=data. One list comparison then
    // checks the order, the captions, the data numbers and where both separators fall.
    for (QAction* action : Form.PopupMenu1->actions()) {
        items << (action->isSeparator()
                      ? u"-"_s
                      : action->text() + u"="_s + QString::number(action->data().toInt()));
    }
    EXPECT_EQ(items, QStringList({u"Белый король=75"_s, u"Белый ферзь=81"_s, u"Белая ладья=82"_s,
                                  u"Белый слон=66"_s, u"Белый конь=78"_s, u"Белая пешка=80"_s,
                                  u"-"_s, u"Черный король=107"_s, u"Черный ферзь=113"_s,
                                  u"Черная ладья=114"_s, u"Черный слон=98"_s, u"Черный конь=110"_s,
                                  u"Черная пешка=112"_s, u"-"_s, u"Пустое поле=32"_s}));

    // The stopper waits idle until a press on the board starts it, as PiecesCannotBeDragged shows.
    EXPECT_EQ(Form.TimerStopDrag->interval(), 10);
    EXPECT_FALSE(Form.TimerStopDrag->isActive());
    EXPECT_EQ(Form.ActionPaste->text(), u"&Вставить"_s);
    EXPECT_EQ(Form.ActionPaste->toolTip(), u"Вставить из буфера обмена"_s);
    EXPECT_EQ(Form.ActionPaste->shortcut(), QKeySequence(u"Ctrl+V"_s));
    // Taken last, after every check above has run on the dialog as it first appears.
    SaveScreenshot(&Form, u"setup_dialog"_s);
}

TEST_F(SetPositionTest, ThePieceMenuPutsPiecesOnTheClickedSquare) {
    struct TCase {
        int Square;
        const char16_t* Item;
        char Expected;
    };
    // Several cases land on occupied squares (A8, H1, A1, H8, C6), so placing replaces a piece
    // rather than adding one. E2 is emptied with "Пустое поле". Because expected is carried from
    // case to case, each step also checks that earlier placements survived.
    const TCase cases[] = {
        {E4, u"Белый конь", 'N'},   {A8, u"Черный король", 'k'}, {H1, u"Белый король", 'K'},
        {D5, u"Черная пешка", 'p'}, {E2, u"Пустое поле", ' '},   {A1, u"Черный ферзь", 'q'},
        {H8, u"Белая ладья", 'R'},  {C6, u"Черный слон", 'b'},
    };
    std::string expected = StartSquares;
    for (const TCase& c : cases) {
        Put(c.Square, QString::fromUtf16(c.Item));
        expected[size_t(c.Square - 1)] = c.Expected;
        // PopupSquare keeps the square of the last right click, and the chosen item acts on it.
        EXPECT_EQ(Form.PopupSquare, c.Square);
        EXPECT_EQ(Form.Position(), expected) << QString::fromUtf16(c.Item).toStdString();
    }

    // The white-on-top board numbers its squares the other way round.
    Form.ChessBrd1->SetWhiteOnTop(true);
    Put(E4, u"Черный конь"_s);
    expected[E4 - 1] = 'n';
    EXPECT_EQ(Form.Position(), expected);
    Form.ChessBrd1->SetWhiteOnTop(false);
}

TEST_F(SetPositionTest, ScreenshotWithThePieceMenuOpen) {
    // The board is cleared, three pieces are set and one box unticked only so that the picture
    // shows a typical set-up.
    Form.BitBtn1->click();
    Put(E1, u"Белый король"_s);
    Put(E8, u"Черный король"_s);
    Put(D2, u"Белая пешка"_s);
    Form.CheckBox3->setChecked(false);
    RightClick(Centre(F5));
    ASSERT_TRUE(Form.PopupMenu1->isVisible());
    // Lets the menu paint before it is grabbed.
    QApplication::processEvents();
    // The menu is a window of its own: it is painted over the dialog where it stands.
    QImage picture(Form.size() + QSize(120, 140), QImage::Format_ARGB32);
    picture.fill(QColor(90, 90, 90));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, Form.grab());
    // The menu's position is global, because it is a top-level window. Subtracting the dialog's
    // global origin gives its offset within the picture, whose top left is the dialog's grab.
    const QPoint menuAt = Form.PopupMenu1->pos() - Form.mapToGlobal(QPoint(0, 0));
    painter.drawPixmap(menuAt, Form.PopupMenu1->grab());
    painter.end();
    const QString path = SaveScreenshot(&Form, u"setup_piece_menu"_s);
    // The composed picture goes to the path that SaveScreenshot returned, so it is the one kept
    // under that name.
    picture.save(path);
    EXPECT_EQ(Form.PopupSquare, F5);
}

TEST_F(SetPositionTest, NoMenuOutsideTheSquares) {
    // Points in the board's frame, outside every square: near two corners and the middles of two
    // edges.
    const QPoint border[] = {{3, 3}, {150, 8}, {300, 300}, {8, 150}};
    for (QPoint at : border) {
        // Reset before each click, so that a click that wrongly set the square would be caught.
        Form.PopupSquare = None;
        RightClick(at);
        EXPECT_FALSE(Form.PopupMenu1->isVisible()) << at.x() << "," << at.y();
        EXPECT_EQ(Form.PopupSquare, None);
    }
    // An item chosen without a square (the menu opened some other way) changes nothing.
    Form.N1Click(Item(u"Белый ферзь"_s));
    EXPECT_EQ(Form.Position(), StartSquares);
}

TEST_F(SetPositionTest, ClearAndStart) {
    Form.BitBtn1->click();
    EXPECT_EQ(Form.Position(), EmptySquares);
    Put(D4, u"Белый ферзь"_s);
    // "Начало" restores the whole start position, taking the queen off D4.
    Form.BitBtn2->click();
    EXPECT_EQ(Form.Position(), StartSquares);
}

TEST_F(SetPositionTest, PiecesCannotBeDragged) {
    TNewChessBrd& board = *Form.ChessBrd1;
    // However quickly the mouse moves and lets go, nothing is lifted and nothing moves.
    QTest::mousePress(&board, Qt::LeftButton, {}, Centre(E2));
    EXPECT_TRUE(Form.TimerStopDrag->isActive());
    QTest::mouseMove(&board, Centre(E3));
    QTest::mouseMove(&board, Centre(E4));
    EXPECT_FALSE(board.Dragging());
    QTest::mouseRelease(&board, Qt::LeftButton, {}, Centre(E4));
    EXPECT_EQ(Form.Position(), StartSquares);
    // Side to move unchanged: no move was made, not even a null one.
    EXPECT_TRUE(board.WhiteToMove);
    // The stopper runs once and stops itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Form.TimerStopDrag->isActive(); }, 2000));
    EXPECT_FALSE(board.Dragging());
}

TEST_F(SetPositionTest, TheCheckBoxesAreWhatTheCallerTakes) {
    struct TCase {
        bool Boxes[5];
        CastleSet Rights;
    };
    // Case 2 shows that the White-to-move box has no effect on the castling rights. Case 1 gives
    // AllCastling even with the kings on g1 and g8: the rights come from the boxes alone, not from
    // where the pieces stand.
    const TCase cases[] = {
        {{true, true, true, true, true}, AllCastling},
        {{true, true, true, true, false}, AllCastling},
        {{false, false, false, false, false}, 0},
        {{true, false, false, true, true}, WhiteKingSide | BlackQueenSide},
        {{false, true, true, false, false}, WhiteQueenSide | BlackKingSide},
    };
    QCheckBox* boxes[] = {Form.CheckBox1, Form.CheckBox2, Form.CheckBox3, Form.CheckBox4,
                          Form.CheckBox5};
    Form.BitBtn1->click();
    Put(G1, u"Белый король"_s);
    Put(G8, u"Черный король"_s);
    Put(A7, u"Белая пешка"_s);
    for (const TCase& c : cases) {
        // A click toggles, so only the boxes that differ are clicked. Each case therefore starts
        // from the boxes the previous case left.
        for (int i = 0; i < 5; ++i) {
            if (boxes[i]->isChecked() != c.Boxes[i]) {
                QTest::mouseClick(boxes[i], Qt::LeftButton);
            }
        }
        // The main board has an en-passant square and a half-move count of its own, which
        // the set-up leaves alone.
        TBoardRules main;
        // A fresh board for each case, so the values checked below can only have survived
        // TakeSetUp.
        main.EnPassant = E3;
        main.HalfMoveClock = 7;
        Form.TakeSetUp(main);
        EXPECT_EQ(main.GetPosition(), Form.Position());
        EXPECT_EQ(main.CastlingAllowed, c.Rights);
        EXPECT_EQ(main.WhiteToMove, c.Boxes[4]);
        EXPECT_EQ(main.EnPassant, E3);
        EXPECT_EQ(main.HalfMoveClock, 7);
    }
}

TEST_F(SetPositionTest, OkAndCancelCloseWithTheirResults) {
    Form.hide();
    // Ok ends exec() with 1 and Cancel with 2, not QDialog's Accepted/Rejected (1/0).
    const std::pair<QPushButton*, int> buttons[] = {{Form.BitBtn3, 1}, {Form.BitBtn4, 2}};
    for (const auto& [button, result] : buttons) {
        WhenModal([button](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), u"Установка позиции"_s);
            button->click();
        });
        EXPECT_EQ(Form.exec(), result);
    }
    // The board stays as it was between uses.
    Form.show();
    // The knight is placed while the dialog is shown; cancelling the next use does not undo it.
    Put(C3, u"Черный конь"_s);
    Form.hide();
    WhenModal([this](QWidget*) { Form.BitBtn4->click(); });
    Form.exec();
    EXPECT_EQ(Form.Position()[C3 - 1], 'n');
}

TEST_F(SetPositionTest, CtrlVPastesTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    clipboard->setText(u"r3k2r/8/8/8/4P3/8/8/R3K2R b Kq e3 5 20"_s);
    // The text read back tells whether the platform kept it; the offscreen platform, for one, may
    // not.
    if (clipboard->text().isEmpty()) {
        GTEST_SKIP() << "this platform has no clipboard";
    }
    // The shortcut reaches the dialog only when its window is active.
    Form.activateWindow();
    QTest::keyClick(&Form, Qt::Key_V, Qt::ControlModifier);
    // Each FEN digit becomes that many blanks: "r3k2r" gives "r   k  r", the three empty ranks
    // give 24 blanks, "4P3" gives "    P   ", and two more empty ranks give 16.
    std::string expected =
        "r   k  r" + std::string(24, ' ') + "    P   " + std::string(16, ' ') + "R   K  R";
    EXPECT_EQ(Form.Position(), expected);
    // The side to move and the castling rights of the text show in the boxes.
    EXPECT_FALSE(Form.WhiteToMove());
    EXPECT_EQ(Form.CastlingAllowed(), WhiteKingSide | BlackQueenSide);
    // The board takes en passant e3 and the half-move count 5 from the text; the full-move number
    // 20 is not checked here.
    EXPECT_EQ(Form.ChessBrd1->EnPassant, E3);
    EXPECT_EQ(Form.ChessBrd1->HalfMoveClock, 5);
}

TEST_F(SetPositionTest, CopyFromOneBoardThenPasteAndTake) {
    TBoardRules source;
    ASSERT_TRUE(source.MakeMove(E2, E4));
    ASSERT_TRUE(source.MakeMove(C7, C5));
    ASSERT_TRUE(source.MakeMove(G1, F3));
    ASSERT_TRUE(source.MakeMove(D7, D6));
    ASSERT_TRUE(source.MakeMove(F1, E2));
    ASSERT_TRUE(source.MakeMove(G8, F6));
    ASSERT_TRUE(source.MakeMove(E1, G1)); // White castles: Black keeps both rights
    const QString text = QString::fromStdString(source.PositionText(false));
    // The dialog's clipboard reader is replaced, so this paste does not depend on the platform
    // clipboard.
    Form.ClipboardText = [text] { return text; };
    Form.ActionPaste->trigger();
    TBoardRules main;
    Form.TakeSetUp(main);
    EXPECT_EQ(main.GetPosition(), source.GetPosition());
    EXPECT_EQ(main.WhiteToMove, source.WhiteToMove);
    EXPECT_EQ(main.CastlingAllowed, source.CastlingAllowed);
}

TEST_F(SetPositionTest, ABadTextShowsTheMessage) {
    const QString bad[] = {
        u"rnbqkbnr/pppppppp"_s,            // only two ranks
        u""_s,                             // nothing at all
        u"8/8/8/8/8/8/8/8 w KQkq - x 1"_s, // no number of half-moves
        u"8/8/8/8/8/8/8/8 w KQkq - 12"_s,  // no space after it
        u"8/8/8/8/8/8/8"_s,                // seven ranks
    };
    for (const QString& text : bad) {
        // Something to be lost: the failed paste starts from a new game.
        Form.BitBtn1->click();
        // Unticking "Ход белых" gives the failed paste something it must leave as it was, checked
        // at the end of each round.
        Form.CheckBox5->setChecked(false);
        Form.ClipboardText = [text] { return text; };
        // Armed before the paste, because the message window opens while trigger() runs.
        const auto shown = AnswerMessage();
        Form.ActionPaste->trigger();
        EXPECT_EQ(*shown, u"Неверный формат буфера обмена."_s) << text.toStdString();
        EXPECT_FALSE(Form.WhiteToMove()) << "the boxes stay as they were";
    }
}

} // namespace

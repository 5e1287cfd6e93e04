// The replay window as a user drives it: the moves in the program's notation, the keys,
// the buttons and the list moving through the game, the board turned, and the shown position
// handed on.

#include "Screenshots.h"

#include "archive/ui/ReplayWindow.h"
#include "board/ChessBrd.h"
#include "board/Squares.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// "a2a1n" becomes from a2, to a1, promotion 'n'; a four-letter move gets 0, meaning no promotion.
// Each text must have at least four letters.
std::vector<TReplayMove> Moves(std::initializer_list<const char*> moves) {
    std::vector<TReplayMove> list;
    for (const char* m : moves) {
        const std::string text(m);
        list.push_back({SquareFromName(text.substr(0, 2)), SquareFromName(text.substr(2, 2)),
                        text.size() > 4 ? text[4] : char(0)});
    }
    return list;
}

// A cell without an item reads as an empty string rather than failing on a null pointer.
QString Cell(const TFormReplay& w, int row, int column) {
    const QTableWidgetItem* item = w.MoveList->item(row, column);
    return item ? item->text() : QString();
}

// The Italian opening with short castling, a capture, and a capture en passant at the end.
const auto Italian = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1",
                      "f8c5", "d2d4", "e5d4", "e4e5", "d7d5", "e5d6"};

TEST(ReplayWindow, ShowsTheMovesInTheProgramsNotation) {
    TFormReplay w;
    QString error;
    ASSERT_TRUE(w.SetGame(u"Белов – Чернов, 1-0"_s, {}, Moves(Italian), error))
        << error.toStdString();
    EXPECT_EQ(w.LabelTitle->text(), u"Белов – Чернов, 1-0"_s);
    EXPECT_EQ(w.PlyCount(), 13);
    // The 13 plies fill six full rows plus a seventh that holds only White's e5d6. Each row holds
    // the move number, then White's move, then Black's.
    EXPECT_EQ(w.MoveList->rowCount(), 7);
    // Squares are joined by '-' for a move and by ':' for a capture (e5:d4). Pieces carry Russian
    // letters (К, С), pawns carry none, and castling is O-O.
    const QStringList expected = {u"1."_s,     u"e2-e4"_s,  u"e7-e5"_s,  u"2."_s,     u"Кg1-f3"_s,
                                  u"Кb8-c6"_s, u"3."_s,     u"Сf1-c4"_s, u"Кg8-f6"_s, u"4."_s,
                                  u"O-O"_s,    u"Сf8-c5"_s, u"5."_s,     u"d2-d4"_s,  u"e5:d4"_s};
    QStringList shown;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            shown << Cell(w, row, column);
    EXPECT_EQ(shown, expected);
    // A newly set game shows its start, ply 0, so Previous is disabled and Next is enabled.
    EXPECT_EQ(w.Ply(), 0);
    EXPECT_EQ(w.ChessBrd1->PositionText(true),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
    EXPECT_FALSE(w.BtnPrevious->isEnabled());
    EXPECT_TRUE(w.BtnNext->isEnabled());
}

TEST(ReplayWindow, KeysButtonsAndTheListMoveThroughTheGame) {
    TFormReplay w;
    QString error;
    ASSERT_TRUE(w.SetGame(u"Партия"_s, {}, Moves(Italian), error));
    w.show();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(w.Ply(), 3);
    EXPECT_EQ(w.ChessBrd1->Cells[SquareFromName("f3")], 'N');
    // Ply p sits in row (p-1)/2, in column 1 when odd and column 2 when even: ply 3 is row 1,
    // column 1.
    EXPECT_EQ(w.MoveList->currentItem(), w.MoveList->item(1, 1)); // "Кg1-f3" highlighted
    EXPECT_TRUE(w.MoveList->item(1, 1)->isSelected());
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(w.Ply(), 2);
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_EQ(w.Ply(), 13);
    // The last move took en passant: the pawn on d5 is gone and White's stands on d6.
    EXPECT_EQ(w.ChessBrd1->Cells[SquareFromName("d5")], ' ');
    EXPECT_EQ(w.ChessBrd1->Cells[SquareFromName("d6")], 'P');
    EXPECT_FALSE(w.BtnNext->isEnabled());
    // Right at the last ply changes nothing.
    QTest::keyClick(&w, Qt::Key_Right); // nothing past the end
    EXPECT_EQ(w.Ply(), 13);
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_EQ(w.Ply(), 0);

    w.BtnLast->click();
    EXPECT_EQ(w.Ply(), 13);
    w.BtnFirst->click();
    // First, Next, Next, Previous: 0, 1, 2, 1.
    w.BtnNext->click();
    w.BtnNext->click();
    w.BtnPrevious->click();
    EXPECT_EQ(w.Ply(), 1);

    // A click on a move in the list shows the position after it.
    const QRect cell = w.MoveList->visualItemRect(w.MoveList->item(3, 1)); // 4. O-O
    // Row 3, column 1 is ply 7, 4. O-O. The king on g1 and the rook on f1 show that castling moves
    // the rook too.
    QTest::mouseClick(w.MoveList->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.Ply(), 7);
    EXPECT_EQ(w.ChessBrd1->Cells[SquareFromName("g1")], 'K');
    EXPECT_EQ(w.ChessBrd1->Cells[SquareFromName("f1")], 'R');
    SaveScreenshot(&w, u"replay-window"_s);

    // Each press flips the board, so two presses bring it back.
    w.BtnRotate->click();
    EXPECT_TRUE(w.ChessBrd1->WhiteOnTop());
    w.BtnRotate->click();
    EXPECT_FALSE(w.ChessBrd1->WhiteOnTop());
}

TEST(ReplayWindow, AGameFromASetUpPositionWithBlackToMove) {
    TFormReplay w;
    QString error;
    ASSERT_TRUE(w.SetGame(u"Этюд"_s, u"7k/8/8/8/8/8/p7/7K b - - 0 40"_s,
                          Moves({"a2a1n", "h1g2", "a1b3"}), error))
        << error.toStdString();
    // With Black to move at move 40, the first row holds "40." and "..." in White's column, and
    // Black's move goes in column 2.
    EXPECT_EQ(Cell(w, 0, 0), u"40."_s);
    EXPECT_EQ(Cell(w, 0, 1), u"..."_s);
    EXPECT_EQ(Cell(w, 1, 0), u"41."_s);
    EXPECT_EQ(w.PlyCount(), 3);
    w.GoTo(1);
    // The piece named in the move text is kept: a knight, not the default queen.
    EXPECT_EQ(w.ChessBrd1->Cells[SquareFromName("a1")], 'n'); // the knight, not a queen
    EXPECT_EQ(w.MoveList->currentItem(), w.MoveList->item(0, 2));
    w.GoTo(3);
    EXPECT_EQ(w.ChessBrd1->Cells[SquareFromName("b3")], 'n');
}

TEST(ReplayWindow, AGameThatDoesNotReplayIsRefusedAndTheShownOneStays) {
    TFormReplay w;
    QString error;
    ASSERT_TRUE(w.SetGame(u"Первая"_s, {}, Moves({"e2e4", "e7e5"}), error));
    w.GoTo(2);
    // The error counts plies from 1: e1e3, the third ply, is illegal.
    EXPECT_FALSE(w.SetGame(u"Вторая"_s, {}, Moves({"e2e4", "e7e5", "e1e3"}), error));
    EXPECT_EQ(error, u"Ход 3 партии недопустим в своей позиции."_s);
    EXPECT_FALSE(w.SetGame(u"Третья"_s, u"это не позиция"_s, {}, error));
    EXPECT_EQ(error, u"Начальная позиция партии не читается."_s);
    // After both refusals the title, the ply count and the current ply are still those of the
    // first game.
    EXPECT_EQ(w.LabelTitle->text(), u"Первая"_s);
    EXPECT_EQ(w.PlyCount(), 2);
    EXPECT_EQ(w.Ply(), 2);
}

TEST(ReplayWindow, ContinueHandsOnTheShownPosition) {
    TFormReplay w;
    QString error;
    ASSERT_TRUE(w.SetGame(u"Партия"_s, {}, Moves(Italian), error));
    w.show();
    QStringList handed;
    bool accept = false;
    // The callback's return value decides whether the window gives up the position.
    w.OnContinue = [&](const QString& text) {
        handed << text;
        return accept;
    };
    w.GoTo(13);
    w.BtnContinue->click();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(
        handed[0].startsWith(u"r1bqk2r/ppp2ppp/2nP1n2/2b5/2Bp4/5N2/PPP2PPP/RNBQ1RK1 b kq - "_s))
        << handed[0].toStdString();
    // A refused position leaves the window open.
    EXPECT_TRUE(w.isVisible()); // refused: the window stays
    accept = true;
    w.GoTo(0);
    w.BtnContinue->click();
    EXPECT_TRUE(handed[1].startsWith(u"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - "_s));
    // An accepted position hides the window.
    EXPECT_FALSE(w.isVisible()); // taken: the window closes
}

} // namespace

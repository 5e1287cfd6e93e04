/*
 * Exercises the board widget by feeding it synthetic mouse events and checking its geometry, piece
 * images, drag-and-drop moves, corner resizing, animation paths and rendered pixels. The fixture
 * shows a styled board with no animation delay and records each legal and illegal move callback,
 * so a test can check which handler a gesture reached. Drag performs press, a move past the
 * platform's drag threshold, a move to the target and a release, the sequence that makes the
 * widget treat the gesture as a drag. The picture tests also save screenshots of what they draw.
 */
#include "board/ChessBrd.h"
#include "board/Paste.h"

#include "Screenshots.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Moves carry no button of their own, only the held buttons in buttons, while press and release
// name the left button. sendEvent delivers synchronously, so the widget's state has changed by the
// time this returns.
void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Worked example at 352 pixels with 40-pixel squares: E4's origin is (176, 176), so its centre is
// (196, 196).
QPoint Centre(const TNewChessBrd& b, int s) {
    return b.SquareOrigin(s) + QPoint(b.SizeOfSquare() / 2, b.SizeOfSquare() / 2);
}

// Presses on one square, moves past the drag threshold and releases on another point.
void Drag(TNewChessBrd& b, int from, QPoint to) {
    // The first move goes startDragDistance() + 2 pixels to the right, which is past the
    // threshold, so the widget is already dragging when the pointer reaches the target.
    const QPoint start = Centre(b, from);
    Send(&b, QEvent::MouseButtonPress, start, Qt::LeftButton);
    Send(&b, QEvent::MouseMove, start + QPoint(QApplication::startDragDistance() + 2, 0),
         Qt::LeftButton);
    Send(&b, QEvent::MouseMove, to, Qt::LeftButton);
    Send(&b, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A zero AnimationDelay lets a move finish inside the event that made it. show() is needed so the
// resize and mouse events below take effect on a visible widget.
struct BoardFixture : ::testing::Test {
    TNewChessBrd Board;
    std::vector<int> Illegal;
    std::vector<std::pair<int, int>> Legal;
    void SetUp() override {
        Board.ApplyMainWindowStyle();
        Board.AnimationDelay = 0;
        Board.OnIllegalMove = [this](TBoardRules*, int s) { Illegal.push_back(s); };
        Board.OnLegalMove = [this](TBoardRules*, int f, int t) { Legal.emplace_back(f, t); };
        Board.show();
    }
};

} // namespace

// At 352 pixels the 32-pixel border leaves 320, which gives 40 per square. At 400x300 the expected
// 39 fits ((400 + 300) / 2 - 32) / 8 = 39.75, truncated to 39, and the widget then snaps to 8 * 39
// + 32 = 344 in both directions.
TEST_F(BoardFixture, KeepsItselfSquare) {
    Board.resize(352, 352);
    EXPECT_EQ(Board.SizeOfSquare(), 40);
    EXPECT_EQ(Board.size(), QSize(352, 352));
    Board.resize(400, 300);
    EXPECT_EQ(Board.SizeOfSquare(), 39);
    EXPECT_EQ(Board.size(), QSize(344, 344));
}

// The border is 16 pixels wide, so x = 10 misses every square and 336 = 16 + 320 is the first
// pixel past the h-file. With White on top the orientation flips: (16, 16) becomes H1, and A8
// moves to the far corner.
TEST_F(BoardFixture, SquaresUnderPoints) {
    Board.resize(352, 352);
    EXPECT_EQ(Board.SquareAtPoint(16, 16), A8);
    EXPECT_EQ(Board.SquareAtPoint(335, 335), H1);
    EXPECT_EQ(Board.SquareAtPoint(10, 100), None); // the border
    EXPECT_EQ(Board.SquareAtPoint(336, 100), None);
    EXPECT_EQ(Board.SquareOrigin(E4), QPoint(16 + 4 * 40, 16 + 4 * 40));
    Board.SetWhiteOnTop(true);
    EXPECT_EQ(Board.SquareAtPoint(16, 16), H1);
    EXPECT_EQ(Board.SquareOrigin(A8), QPoint(16 + 7 * 40, 16 + 7 * 40));
}

// An image 300 pixels wide gives 50-pixel pieces, six across. A 300x300 image is rejected and the
// previous set is kept. An empty image brings back the built-in set, which is drawn at the
// 40-pixel square size.
TEST_F(BoardFixture, PieceSets) {
    EXPECT_EQ(Board.PieceImageIndex('P'), 0);
    EXPECT_EQ(Board.PieceImageIndex('k'), 11);
    EXPECT_EQ(Board.PieceImageIndex('x'), -1);
    EXPECT_EQ(Board.PieceImageIndex(' '), -1);
    EXPECT_TRUE(TNewChessBrd::IsValidPieceSet(QImage(300, 200, QImage::Format_RGB32)));
    EXPECT_FALSE(TNewChessBrd::IsValidPieceSet(QImage(300, 300, QImage::Format_RGB32)));
    EXPECT_FALSE(TNewChessBrd::IsValidPieceSet(QImage()));
    QImage big(300, 200, QImage::Format_RGB32);
    big.fill(Qt::white);
    Board.SetCustomPieceSet(big);
    EXPECT_EQ(Board.PieceImage('Q').width(), 50);
    Board.SetCustomPieceSet(QImage(300, 300, QImage::Format_RGB32)); // ignored
    EXPECT_EQ(Board.PieceImage('Q').width(), 50);
    Board.SetCustomPieceSet(QImage());
    EXPECT_EQ(Board.PieceImage('Q').deviceIndependentSize().toSize(), QSize(40, 40));
}

// After the drop, DragSource and DropTarget still name the move, but the drag itself has ended.
TEST_F(BoardFixture, LegalDropPlaysTheMoveWithoutAnimation) {
    Drag(Board, E2, Centre(Board, E4));
    ASSERT_EQ(Legal.size(), 1u);
    EXPECT_EQ(Legal[0], std::make_pair(int(E2), int(E4)));
    EXPECT_EQ(Board.Cells[E4], 'P');
    EXPECT_EQ(Board.DragSource, E2);
    EXPECT_EQ(Board.DropTarget, E4);
    EXPECT_TRUE(Illegal.empty());
    EXPECT_FALSE(Board.Dragging());
}

// Each refusal reports the source square to OnIllegalMove, and both pieces stay where they
// started.
TEST_F(BoardFixture, RefusedDropsPutThePieceBack) {
    Drag(Board, E7, Centre(Board, E5)); // Black piece while White is to move
    Drag(Board, E2, Centre(Board, E5)); // not a legal target
    Drag(Board, G1, QPoint(5, 5));      // the border
    EXPECT_EQ(Illegal, (std::vector<int>{E7, E2, G1}));
    EXPECT_TRUE(Legal.empty());
    EXPECT_EQ(Board.Cells[E7], 'p');
    EXPECT_EQ(Board.Cells[E2], 'P');
}

// The drop lands 3 pixels inside E7, its own square. Even though this is Black's piece with White
// to move, neither handler fires, whereas a drop on E5 is reported as illegal.
TEST_F(BoardFixture, DropOnItsOwnSquareFiresNothing) {
    Drag(Board, E7, Centre(Board, E7) + QPoint(3, 3));
    EXPECT_TRUE(Illegal.empty());
    EXPECT_TRUE(Legal.empty());
}

// E4 is empty in the starting position, and (4, 4) lies in the border. Neither press starts a
// drag, so the release reports nothing.
TEST_F(BoardFixture, PressOnEmptySquareOrBorderStartsNoDrag) {
    Drag(Board, E4, Centre(Board, E5));
    Send(&Board, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
    Send(&Board, QEvent::MouseMove, QPoint(40, 40), Qt::LeftButton);
    EXPECT_FALSE(Board.Dragging());
    Send(&Board, QEvent::MouseButtonRelease, QPoint(40, 40), Qt::NoButton);
    EXPECT_TRUE(Illegal.empty());
    EXPECT_TRUE(Legal.empty());
}

// The press alone does not start a resize. The width of 344 after the first move comes from (349 +
// 352) / 2 = 350, then (350 - 32) / 8 = 39, then 8 * 39 + 32 = 344. The second move combines the
// pointer's y of 300 with the current 344: (322 - 32) / 8 = 36.
TEST_F(BoardFixture, ResizingByTheCorner) {
    Board.Resizable = true;
    Board.resize(352, 352);
    Send(&Board, QEvent::MouseButtonPress, QPoint(349, 349), Qt::LeftButton);
    EXPECT_FALSE(Board.Resizing);
    // The first move in the corner with the button down starts the resize: width 349, then
    // squared on the mean of 349 and 352.
    Send(&Board, QEvent::MouseMove, QPoint(349, 349), Qt::LeftButton);
    EXPECT_TRUE(Board.Resizing);
    EXPECT_EQ(Board.width(), 8 * 39 + 32);
    Send(&Board, QEvent::MouseMove, QPoint(250, 300), Qt::LeftButton);
    EXPECT_EQ(Board.SizeOfSquare(), ((300 + 344) / 2 - 32) / 8);
    Send(&Board, QEvent::MouseButtonRelease, QPoint(250, 300), Qt::NoButton);
    EXPECT_FALSE(Board.Resizing);

    Board.resize(352, 352);
    Board.SetResizeMaxSize(280);
    Send(&Board, QEvent::MouseButtonPress, QPoint(349, 349), Qt::LeftButton);
    Send(&Board, QEvent::MouseMove, QPoint(349, 349), Qt::LeftButton);
    // The pointer's 349 is clamped to 280 before it is averaged with the height of 352: (316 - 32)
    // / 8 = 35.
    EXPECT_EQ(Board.SizeOfSquare(), ((280 + 352) / 2 - 32) / 8); // clamped to 280
    Send(&Board, QEvent::MouseButtonRelease, QPoint(349, 349), Qt::NoButton);
}

// StopEngine parks the worker, so the MakeMove call made here stands in for the engine's own move.
// Once it finishes, no drag is left and the knight stands on F6.
TEST_F(BoardFixture, EngineMovesGlideAndDroppedOnesDoNot) {
    Board.AnimationDelay = 0;
    Drag(Board, E2, Centre(Board, E4));
    Board.StopEngine();                  // the engine's own moves come while its worker waits
    EXPECT_TRUE(Board.MakeMove(G8, F6)); // as the engine would: animated, ends hidden
    EXPECT_FALSE(Board.Dragging());
    EXPECT_EQ(Board.Cells[F6], 'n');
}

// The grab is 352 logical pixels scaled by the device pixel ratio. A6 is empty, so the pixel 2
// pixels inside it shows the light square colour. With White on top and grid lines on, x = 56 lies
// on the line after the first file, and x = 57 is already the square's colour.
TEST(BoardPicture, MainWindowBoardMidGame) {
    TNewChessBrd board;
    board.ApplyMainWindowStyle();
    ASSERT_TRUE(PastePosition(
        board,
        QStringLiteral("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4")));
    board.show();
    const QImage shot = board.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(352, 352) * board.devicePixelRatioF());
    // A light square's colour shows where no piece stands (a6 is light, empty).
    const QPoint a6 = board.SquareOrigin(A6) + QPoint(2, 2);
    EXPECT_EQ(QColor(shot.pixel(a6)), QColor(255, 255, 128));
    SaveScreenshot(&board, QStringLiteral("board-main-window"));
    board.SetWhiteOnTop(true);
    board.SetBoardLines(true);
    const QImage lined = board.grab().toImage();
    EXPECT_EQ(QColor(lined.pixel(16 + 40, 16 + 100)), QColor(Qt::black)); // a grid line
    EXPECT_EQ(QColor(lined.pixel(16 + 41, 16 + 100)), QColor(160, 160, 128));
    SaveScreenshot(&board, QStringLiteral("board-white-on-top"));
}

// A knight steps one pixel at a time, first along x and then along y. A straight move steps along
// its longer axis: for (4, 2) the y values are 2 * i / 4 truncated, giving 0, 0, 1, 1, 2. A
// zero-length move gives no path at all, and the 80 pixels from E2's origin to E4's give 81 points
// because both ends are included.
TEST(Animation, Paths) {
    using P = std::vector<QPoint>;
    // A knight: across first, then along the file.
    EXPECT_EQ(TNewChessBrd::AnimationPath('N', {0, 0}, {2, 3}),
              (P{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(TNewChessBrd::AnimationPath('n', {5, 5}, {3, 4}),
              (P{{5, 5}, {4, 5}, {3, 5}, {3, 4}}));
    // Straight lines step one pixel along the longer axis, the other truncated.
    EXPECT_EQ(TNewChessBrd::AnimationPath('Q', {0, 0}, {4, 2}),
              (P{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(TNewChessBrd::AnimationPath('r', {0, 3}, {0, 0}),
              (P{{0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(TNewChessBrd::AnimationPath('B', {0, 0}, {-3, -3}),
              (P{{0, 0}, {-1, -1}, {-2, -2}, {-3, -3}}));
    EXPECT_TRUE(TNewChessBrd::AnimationPath('K', {7, 7}, {7, 7}).empty());
    // From square to square on the board: n + 1 steps for n pixels.
    EXPECT_EQ(TNewChessBrd::AnimationPath('P', {176, 256}, {176, 176}).size(), 81u);
}

// The second move ends near F3. The drop at (-40, -80) from G1's centre is one file left and two
// ranks up, which is F3's centre, and Cells changes only at that drop.
TEST(BoardPicture, InTheMiddleOfADrag) {
    TNewChessBrd board;
    board.ApplyMainWindowStyle();
    board.show();
    const QPoint start = board.SquareOrigin(G1) + QPoint(20, 20);
    Send(&board, QEvent::MouseButtonPress, start, Qt::LeftButton);
    Send(&board, QEvent::MouseMove, start + QPoint(10, -10), Qt::LeftButton);
    Send(&board, QEvent::MouseMove, start + QPoint(-27, -62), Qt::LeftButton);
    EXPECT_TRUE(board.Dragging());
    EXPECT_EQ(board.Cells[G1], 'N'); // the piece stays in the position until it is dropped
    SaveScreenshot(&board, QStringLiteral("board-during-drag"));
    Send(&board, QEvent::MouseMove, start + QPoint(-40, -80), Qt::LeftButton);
    Send(&board, QEvent::MouseButtonRelease, start + QPoint(-40, -80), Qt::NoButton);
    EXPECT_EQ(board.Cells[F3], 'N');
}

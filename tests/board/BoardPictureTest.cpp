// What the board shows after its position changes without a move, and where a gliding piece
// is drawn in the window that holds the board.

#include "board/ChessBrd.h"
#include "board/DragImage.h"
#include "board/Paste.h"

#include "Screenshots.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

void SetUpBoard(TNewChessBrd& b) {
    b.ApplyMainWindowStyle();
    b.AnimateMoves = true;
    b.AnimationDelay = 0;
}

// The picture of a board that was only ever given this position.
QImage FreshPicture(const TNewChessBrd& like) {
    TNewChessBrd fresh;
    SetUpBoard(fresh);
    fresh.SetSizeOfSquare(like.SizeOfSquare());
    fresh.SetPosition(like.GetPosition());
    fresh.show();
    return fresh.grab().toImage();
}

// The names of the squares whose pixels differ between two pictures of the board.
std::string DifferingSquares(const TNewChessBrd& b, const QImage& shown, const QImage& expected) {
    std::string names;
    const qreal ratio = b.devicePixelRatioF();
    for (int s = 1; s <= 64; ++s) {
        const QRect r(b.SquareOrigin(s) * ratio, QSize(b.SizeOfSquare(), b.SizeOfSquare()) * ratio);
        if (shown.copy(r) != expected.copy(r))
            names += std::string(names.empty() ? "" : " ") + SquareName(s);
    }
    return names;
}

int Sq(const char* name) {
    return SquareFromName(name);
}

std::string Squares(const char* fen) {
    TBoardRules rules;
    EXPECT_TRUE(PastePosition(rules, QString::fromLatin1(fen)));
    return rules.GetPosition();
}

struct TPositionChange {
    const char* Name;
    std::function<void(TNewChessBrd&)> Change;
    const char* From;
    const char* To;
};

} // namespace

// Every way of giving the board a position without a move leaves a picture on which the
// next move, gliding, draws only its own squares: nothing of the old picture may remain.
TEST(BoardPicture, ShowsThePositionAfterItIsChangedWithoutAMove) {
    const TPositionChange changes[] = {
        {"new game, then the first replayed move", [](TNewChessBrd& b) { b.NewGame(); }, "e2",
         "e4"},
        {"game reset", [](TNewChessBrd& b) { b.ResetGame(); }, "e2", "e4"},
        {"start position written", [](TNewChessBrd& b) { b.SetPosition("init"); }, "e2", "e4"},
        {"position set up, then castling",
         [](TNewChessBrd& b) { b.SetPosition(Squares("4k3/8/8/8/8/8/8/4K2R w K - 0 1")); }, "e1",
         "g1"},
        {"position pasted",
         [](TNewChessBrd& b) {
             ASSERT_TRUE(PastePosition(
                 b, u"rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2"_s));
         },
         "g1", "f3"},
        {"board resized", [](TNewChessBrd& b) { b.SetSizeOfSquare(36); }, "g1", "f3"},
    };
    for (const TPositionChange& c : changes) {
        SCOPED_TRACE(c.Name);
        QWidget window; // the board sits in a window, as in the program
        window.resize(400, 400);
        TNewChessBrd& board = *new TNewChessBrd(&window);
        SetUpBoard(board);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A game in progress, already on screen.
        ASSERT_TRUE(board.PlayMove(Sq("e2"), Sq("e4")));
        ASSERT_TRUE(board.PlayMove(Sq("e7"), Sq("e5")));
        QApplication::processEvents();

        // The change and the move come one after the other, as when a game is resumed.
        c.Change(board);
        ASSERT_TRUE(board.PlayMove(Sq(c.From), Sq(c.To)));
        const QImage shown = board.grab().toImage();
        const QImage expected = FreshPicture(board);
        EXPECT_EQ(DifferingSquares(board, shown, expected), "");
        EXPECT_TRUE(shown == expected);
        if (std::string(c.Name).starts_with("new game"))
            SaveScreenshot(&board, u"board-after-first-replayed-move"_s);
    }
}

namespace {

// Notes where a floating piece appears and where it is drawn, in its parent's coordinates.
class TGlideWatch : public QObject {
public:
    TGlideWatch() { qApp->installEventFilter(this); }
    ~TGlideWatch() override { qApp->removeEventFilter(this); }
    std::vector<QPoint> Shown;
    std::vector<QPoint> Drawn;
    std::vector<QWidget*> Hosts;

    // Every point drawn lies on the glide's path, in its order, and the last is its end.
    void ExpectDrawnAlong(const std::vector<QPoint>& path) const {
        ASSERT_FALSE(Drawn.empty());
        auto at = path.begin();
        for (const QPoint& p : Drawn) {
            at = std::find(at, path.end(), p);
            ASSERT_TRUE(at != path.end()) << "drawn off the path at " << p.x() << "," << p.y();
        }
        EXPECT_EQ(Drawn.back(), path.back());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool seen = e->type() == QEvent::Show || e->type() == QEvent::Paint;
        auto* image = seen ? dynamic_cast<TDragImage*>(o) : nullptr;
        if (!image)
            return false;
        if (e->type() == QEvent::Show) {
            Shown.push_back(image->pos());
            Hosts.push_back(image->parentWidget());
        } else {
            Drawn.push_back(image->pos());
        }
        return false;
    }
};

struct THost {
    const char* Name;
    // Makes the window that holds the board and answers it (the board itself when alone).
    std::function<QWidget*(std::unique_ptr<QWidget>& keep, TNewChessBrd*& board)> Make;
};

} // namespace

// The first glide on a board starts on its from-square: the floating piece lives in the
// board's window, so its path is in that window's coordinates from the first step.
TEST(BoardGlide, FirstGlideStartsOnTheFromSquareOfItsWindow) {
    const THost hosts[] = {
        {"main window with a menu bar",
         [](std::unique_ptr<QWidget>& keep, TNewChessBrd*& board) -> QWidget* {
             auto* w = new QMainWindow;
             keep.reset(w);
             w->menuBar()->addMenu(u"&Игра"_s);
             auto* client = new QWidget;
             w->setCentralWidget(client);
             board = new TNewChessBrd(client);
             board->move(0, 2);
             w->resize(480, 420);
             return w;
         }},
        {"plain window, board off its corner",
         [](std::unique_ptr<QWidget>& keep, TNewChessBrd*& board) -> QWidget* {
             keep = std::make_unique<QWidget>();
             keep->resize(420, 420);
             board = new TNewChessBrd(keep.get());
             board->move(30, 50);
             return keep.get();
         }},
        {"board alone",
         [](std::unique_ptr<QWidget>& keep, TNewChessBrd*& board) -> QWidget* {
             keep = std::make_unique<TNewChessBrd>();
             board = static_cast<TNewChessBrd*>(keep.get());
             return board;
         }},
    };
    for (const THost& h : hosts) {
        SCOPED_TRACE(h.Name);
        std::unique_ptr<QWidget> keep;
        TNewChessBrd* board = nullptr;
        QWidget* window = h.Make(keep, board);
        SetUpBoard(*board);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        if (auto* main = qobject_cast<QMainWindow*>(window)) {
            ASSERT_GT(board->mapTo(main, QPoint(0, 0)).y(), 0); // the menu bar is above it
        }

        TGlideWatch watch;
        board->StopEngine();
        ASSERT_TRUE(board->MakeMove(Sq("g1"), Sq("f3"))); // a knight: across, then up
        const QPoint start = board->mapTo(window, board->SquareOrigin(Sq("g1")));
        const QPoint end = board->mapTo(window, board->SquareOrigin(Sq("f3")));
        ASSERT_EQ(watch.Shown.size(), 1u);
        EXPECT_EQ(watch.Hosts.front(), window);
        EXPECT_EQ(watch.Shown.front(), start);
        watch.ExpectDrawnAlong(TNewChessBrd::AnimationPath('N', start, end));
        EXPECT_FALSE(board->Dragging());
    }
}

// A board moved into another window glides its pieces there, even once the window it
// glided in before is gone.
TEST(BoardGlide, FollowsTheBoardIntoAnotherWindow) {
    auto first = std::make_unique<QWidget>();
    first->resize(400, 400);
    QPointer<TNewChessBrd> board = new TNewChessBrd(first.get());
    SetUpBoard(*board);
    first->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    board->StopEngine();
    ASSERT_TRUE(board->MakeMove(Sq("e2"), Sq("e4")));

    QWidget second;
    second.resize(440, 440);
    board->setParent(&second);
    board->move(40, 60);
    first.reset();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QApplication::processEvents();

    TGlideWatch watch;
    board->StopEngine();
    ASSERT_TRUE(board->MakeMove(Sq("e7"), Sq("e5")));
    const QPoint start = board->mapTo(&second, board->SquareOrigin(Sq("e7")));
    const QPoint end = board->mapTo(&second, board->SquareOrigin(Sq("e5")));
    ASSERT_EQ(watch.Shown.size(), 1u);
    EXPECT_EQ(watch.Hosts.front(), &second);
    EXPECT_EQ(watch.Shown.front(), start);
    watch.ExpectDrawnAlong(TNewChessBrd::AnimationPath('p', start, end));
}

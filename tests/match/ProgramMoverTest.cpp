// An outside program playing one side: what it is told, how its answers and its lines are
// read, and every way it can fail — each ending with its process gone.
#include "match/ProgramMover.h"

#include "board/BoardRules.h"
#include "board/Paste.h"
#include "board/Pgn.h"
#include "board/Squares.h"
#include "support/FakeProgram.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace FakeProgram;

namespace {

// The position pasted (a paste starts at move 1; moveNumber stands for a game that got there),
// then the moves played.
TBoardRules Played(const QString& start, const std::vector<TGameMove>& moves, int moveNumber = 1) {
    // An empty start means the standard opening. A paste that fails is reported by EXPECT_TRUE, so
    // a mistyped position fails the test instead of being played from a wrong board.
    TBoardRules board;
    if (start.isEmpty())
        board.NewGame();
    else
        EXPECT_TRUE(PastePosition(board, start));
    // All three counters are set together, so the board behaves as a game that reached this move.
    // That is where "0 40" in a StartFen and "12. ..." in a record line come from.
    board.CurrentMove = board.FirstMoveNumber = board.LastMoveNumber = moveNumber;
    for (const TGameMove& m : moves) {
        // PromotionPiece must be set before each MakeMove. A zero Promotion falls back to a queen.
        board.PromotionPiece = m.Promotion ? m.Promotion : 'q';
        EXPECT_TRUE(board.MakeMove(m.From, m.To));
    }
    return board;
}

// A game begun from the standard start has an empty StartFen. A pasted start keeps its FEN, and
// each move keeps its promotion letter, including underpromotions.
TEST(RecordedGame, TellsTheStartAndTheMovesWithTheirPromotions) {
    const TBoardRules fromStart = Played({}, {{E2, E4, 0}, {E7, E5, 0}, {G1, F3, 0}});
    const TRecordedGame a = RecordedGame(fromStart);
    EXPECT_TRUE(a.StartFen.isEmpty());
    ASSERT_EQ(a.Moves.size(), 3u);
    EXPECT_EQ(a.Moves[2].From, G1);
    EXPECT_EQ(a.Moves[2].To, F3);

    // A set-up position, Black to move, and an underpromotion.
    const TBoardRules setUp =
        Played(u"7k/P7/8/8/8/8/6p1/K7 b - - 0 1"_s, {{G2, G1, 'n'}, {A7, A8, 'r'}}, 40);
    const TRecordedGame b = RecordedGame(setUp);
    // The full-move field reads 40, taken from the board's move counter, not the 1 written in the
    // pasted text.
    EXPECT_EQ(b.StartFen, u"7k/P7/8/8/8/8/6p1/K7 b - - 0 40"_s);
    ASSERT_EQ(b.Moves.size(), 2u);
    EXPECT_EQ(b.Moves[0].Promotion, 'n');
    EXPECT_EQ(b.Moves[1].Promotion, 'r');
}

// The moves are played from the given start. Black moving first gets the "N. ...," prefix.
// Captures use ':' and plain moves '-'. Castling is written as O-O. Once a move is not legal,
// writing stops: the second e2-e4 is dropped. An empty line gives empty text.
TEST(RecordNotationLine, WritesTheLineAsTheMoveRecordDoes) {
    struct TCase {
        const char* Name;
        QString Start;
        std::vector<TGameMove> Line;
        QString Text;
        int MoveNumber = 1;
    } cases[] = {
        {"from the start",
         {},
         {{E2, E4, 0}, {E7, E5, 0}, {G1, F3, 0}},
         u"1. e2-e4 e7-e5 2. Кg1-f3"_s},
        {"black first, a capture",
         u"4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 1"_s,
         {{D5, E4, 0}, {E1, E2, 0}},
         u"12. ...,d5:e4 13. Крe1-e2"_s,
         12},
        {"castling", u"4k3/8/8/8/8/8/8/4K2R w K - 0 1"_s, {{E1, G1, 0}}, u"5. O-O"_s, 5},
        {"stops at a move that is not legal", {}, {{E2, E4, 0}, {E2, E4, 0}}, u"1. e2-e4"_s},
        {"nothing", {}, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The board passed in has no moves played yet, only the start position and its move
        // number.
        EXPECT_EQ(RecordNotationLine(Played(c.Start, {}, c.MoveNumber), c.Line), c.Text);
    }
}

// Centipawns pass through but are capped at 9000. A mate in n for the side to move becomes 10000 -
// (2n - 1): mate 1 gives 9999 and mate 3 gives 9995. Being mated in n becomes -(10000 - 2n): mate
// -1 gives -9998. A default score gives 0.
TEST(ProgramMoverScale, ScoresComeInTheEnginesScale) {
    const auto cp = [](int v) { return TUciScore{TUciScore::TKind::Centipawns, v, false, false}; };
    const auto mate = [](int v) { return TUciScore{TUciScore::TKind::Mate, v, false, false}; };
    EXPECT_EQ(TProgramMover::EngineScale(cp(35)), 35);
    EXPECT_EQ(TProgramMover::EngineScale(cp(-120)), -120);
    EXPECT_EQ(TProgramMover::EngineScale(cp(25000)), 9000); // never mistaken for a mate
    EXPECT_EQ(TProgramMover::EngineScale(mate(1)), 9999);
    EXPECT_EQ(TProgramMover::EngineScale(mate(3)), 9995);
    EXPECT_EQ(TProgramMover::EngineScale(mate(-1)), -9998);
    EXPECT_EQ(TProgramMover::EngineScale({}), 0);
}

// What a mover reported, collected from its signals.
struct TReport {
    // Moves counts the Moved signals and Move keeps the last one. Failures keeps every text, so
    // tests can demand exactly one. Illegal holds the flag of the latest failure.
    int Moves = 0;
    TGameMove Move;
    QStringList Failures;
    bool Illegal = false;
    void Listen(TProgramMover& m) {
        QObject::connect(&m, &TProgramMover::Moved, [this](int from, int to, char promotion) {
            ++Moves;
            Move = {from, to, promotion};
        });
        QObject::connect(&m, &TProgramMover::Failed, [this](const QString& text, bool illegal) {
            Failures << text;
            Illegal = illegal;
        });
    }
};

// Dir holds the fake program's script together with the log and pid files it leaves beside it. All
// of them go when the fixture ends.
class ProgramMoverTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    // The project's own engine comes from a build-time path. A default depth of 2 keeps its search
    // short.
    TProgramSettings Own(TProgramLimit limit = TProgramLimit::Depth, uint32_t value = 2) {
        TProgramSettings s;
        s.Program = QString::fromUtf8(BORVIDY_ENGINE_PATH);
        s.Limit = limit;
        s.LimitValue = value;
        return s;
    }
    // Write turns the script into an executable named "fake" in Dir. Input and Pid later read what
    // that program recorded.
    TProgramSettings Fake(const TScript& script) {
        TProgramSettings s;
        s.Program = Write(QDir(Dir.path()), u"fake"_s, script);
        return s;
    }
};

TEST_F(ProgramMoverTest, OurOwnEnginePlaysALegalMoveAndShowsItsLine) {
    TBoardRules board = Played({}, {{E2, E4, 0}});
    TProgramSettings settings = Own();
    settings.Options = {{u"FirstMoveTruncation"_s, u"false"_s}};
    auto mover = std::make_unique<TProgramMover>();
    TReport report;
    report.Listen(*mover);
    mover->Start(settings, u"Борвиды-2"_s);
    mover->Think(board, 60000, 60000); // asked before the handshake is over: sent once ready
    // Asserting on WaitFor ends the test when neither a move nor a failure arrives.
    ASSERT_TRUE(WaitFor([&] { return report.Moves > 0 || !report.Failures.isEmpty(); }));
    ASSERT_TRUE(report.Failures.isEmpty()) << report.Failures.join(u' ').toStdString();
    EXPECT_TRUE(board.IsLegalMove(report.Move.From, report.Move.To));
    EXPECT_TRUE(mover->HasScore());
    EXPECT_GT(mover->Nodes(), 0);
    // The line starts with "1. ...," because Black is to move after e2-e4 in a game numbered from
    // move 1.
    EXPECT_TRUE(mover->Line().startsWith(u"1. ...,"_s)) << mover->Line().toStdString();
    // The process id is taken before Quit, since it is needed to check that the process disappears
    // afterwards.
    const qint64 pid = mover->ProcessId();
    ASSERT_GT(pid, 0);
    mover->Quit();
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); }));
}

// One scripted answer serves all three limits. Mate 2 maps to 9997 through EngineScale, the node
// count is 77, and the coordinate PV is rewritten in record notation. GameClock sends the two
// times given to Think, White's first. Depth and MoveTime send LimitValue instead.
TEST_F(ProgramMoverTest, TheGameAndTheClocksAreSentAsTheLimitSays) {
    TScript script;
    script.Go = u"echo 'info depth 3 score mate 2 nodes 77 pv d7d5 e4d5'; echo 'bestmove d7d5'"_s;
    struct TCase {
        TProgramLimit Limit;
        uint32_t Value;
        QString Go;
    } cases[] = {{TProgramLimit::GameClock, 0, u"go wtime 61000 btime 59000"_s},
                 {TProgramLimit::Depth, 4, u"go depth 4"_s},
                 {TProgramLimit::MoveTime, 1500, u"go movetime 1500"_s}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Go.toStdString());
        // The log is removed so Input sees only this case's lines.
        QFile::remove(Dir.filePath(u"fake.log"_s));
        TBoardRules board = Played({}, {{E2, E4, 0}});
        TProgramSettings settings = Fake(script);
        settings.Limit = c.Limit;
        settings.LimitValue = c.Value;
        // Options reach the program as "setoption" lines.
        settings.Options = {{u"Skill Level"_s, u"3"_s}};
        TProgramMover mover;
        TReport report;
        report.Listen(mover);
        mover.Start(settings, u"Фальшивка"_s);
        mover.Think(board, 61000, 59000);
        ASSERT_TRUE(WaitFor([&] { return report.Moves > 0 || !report.Failures.isEmpty(); }));
        EXPECT_TRUE(report.Failures.isEmpty()) << report.Failures.join(u' ').toStdString();
        EXPECT_EQ(report.Move.From, D7);
        EXPECT_EQ(mover.Score(), 9997);
        EXPECT_EQ(mover.Nodes(), 77);
        EXPECT_EQ(mover.Line(), u"1. ...,d7-d5 2. e4:d5"_s);
        const QStringList input = Input(settings.Program);
        EXPECT_TRUE(input.contains(u"setoption name Skill Level value 3"_s));
        // The position goes as "startpos" followed by the moves in coordinate form.
        EXPECT_TRUE(input.contains(u"position startpos moves e2e4"_s));
        EXPECT_TRUE(input.contains(c.Go)) << input.join(u" | ").toStdString();
        const qint64 pid = Pid(settings.Program);
        mover.Quit();
        EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); }));
    }
}

// The fake answers go to a board where Black has legal moves. So "0000" counts as an illegal move,
// and a move in algebraic form such as "Nf6" counts as no move at all.
TEST_F(ProgramMoverTest, EveryFaultIsOneRussianFailureAndNoProcessStays) {
    struct TCase {
        const char* Name;
        TScript Script;
        QString Words; // in the failure's text
        bool Illegal;
        bool MissingProgram = false;
    };
    TScript illegal;
    illegal.Go = u"echo 'bestmove e7e1'"_s;
    TScript noMove;
    noMove.Go = u"echo 'bestmove 0000'"_s;
    TScript garbage;
    garbage.Go = u"echo 'bestmove Nf6'"_s;
    TScript silent;
    silent.Go = u":"_s;
    silent.Quit = u":"_s;       // it ignores quit too: the kill ends it
    TScript notReadyForTheGame; // ready after the handshake, never for the new game
    // The shell variable r counts "isready" lines. Only the first, which is the handshake's, gets
    // "readyok", so the readiness check before the new game waits forever.
    notReadyForTheGame.Ready = u"r=$((r+1)); if [ $r -eq 1 ]; then echo readyok; fi"_s;
    TScript crashAtStart;
    crashAtStart.Before = u"exit 3"_s;
    TScript crashMidGame;
    // The script kills itself with SIGKILL when asked to search, so it dies in the middle of a
    // game.
    crashMidGame.Go = u"kill -9 $$"_s;
    const TCase cases[] = {
        {"an illegal move", illegal, u"недопустимым ходом «e7e1»"_s, true},
        {"no move where there are moves", noMove, u"недопустимым ходом «0000»"_s, true},
        {"not a move at all", garbage, u"ответила не ходом"_s, true},
        {"no answer", silent, u"не ответила ходом вовремя"_s, false},
        {"never ready for the new game", notReadyForTheGame, u"не ответила на приветствие"_s,
         false},
        {"a crash at the start", crashAtStart, u"завершилась"_s, false},
        {"a crash mid-game", crashMidGame, u"неожиданно завершилась"_s, false},
        {"no such program", {}, u"не запускается"_s, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The pid file is removed so Pid cannot return the previous case's process.
        QFile::remove(Dir.filePath(u"fake.pid"_s));
        TBoardRules board = Played({}, {{E2, E4, 0}});
        TProgramSettings settings = Fake(c.Script);
        if (c.MissingProgram)
            settings.Program = Dir.filePath(u"nowhere/engine"_s);
        TProgramMover mover;
        // The short grace and start timeouts, with 300 ms on each clock, let the silent and
        // never-ready programs fail within the WaitFor window.
        mover.GraceMs = 200;
        mover.StartTimeoutMs = 1000;
        TReport report;
        report.Listen(mover);
        mover.Start(settings, u"Фальшивка"_s);
        mover.Think(board, 300, 300);
        ASSERT_TRUE(WaitFor([&] { return !report.Failures.isEmpty(); }));
        // Each fault must be reported exactly once, not once more when the process exits after it.
        EXPECT_EQ(report.Failures.size(), 1);
        EXPECT_EQ(report.Moves, 0);
        EXPECT_TRUE(report.Failures[0].contains(c.Words)) << report.Failures[0].toStdString();
        EXPECT_EQ(report.Illegal, c.Illegal);
        if (!c.MissingProgram) {
            // A pid of 0 counts as gone. The missing program is skipped above because no process
            // ever started.
            const qint64 pid = Pid(settings.Program, 2000);
            EXPECT_TRUE(WaitFor([&] { return pid == 0 || ProcessGone(pid); }));
        }
    }
}

} // namespace

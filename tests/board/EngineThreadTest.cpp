// The engine's worker thread behind the board. These tests never show a board, so that
// nothing but the board and its worker runs threads (they also run under ThreadSanitizer).

#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "engine/ChessThread.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// Processes events until the condition holds; a generous bound only guards against a hang.
bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 60000);
}
} // namespace

TEST(EngineThread, ComputerAnswersAPersonsMove) {
    TNewChessBrd board;
    board.AnimateMoves = false;
    board.SetSearchDepth(2);
    int computerMoves = 0;
    board.OnLegalMove = [&](TBoardRules* b, int, int) {
        if (b->WhiteToMove)
            ++computerMoves;
    };
    board.SetComputerPlaysBlack(true);
    ASSERT_TRUE(board.PlayMove(E2, E4));
    ASSERT_TRUE(WaitFor([&] { return computerMoves == 1; }));
    EXPECT_TRUE(board.WhiteToMove);
    EXPECT_EQ(board.CurrentMove, 2);
    board.StopEngine();
    EXPECT_TRUE(board.EngineThread()->Parked());
}

TEST(EngineThread, ComputerPlaysBothSidesAndStopsPromptly) {
    TNewChessBrd board;
    board.AnimateMoves = false;
    board.SetSearchDepth(1);
    board.SetComputerPlaysWhite(true);
    board.SetComputerPlaysBlack(true);
    ASSERT_TRUE(WaitFor([&] { return board.CurrentMove >= 4; }));
    board.StopEngine();
    const int made = board.CurrentMove;
    EXPECT_TRUE(board.EngineThread()->Parked());
    QTest::qWait(300);
    EXPECT_EQ(board.CurrentMove, made); // parked: no move without StartEngine
}

TEST(EngineThread, GameOverLeavesTheWorkerParked) {
    TNewChessBrd board;
    board.AnimateMoves = false;
    ASSERT_TRUE(PastePosition(board, QStringLiteral("6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1")));
    board.OnMate = [](TBoardRules*, int, int) {};
    ASSERT_TRUE(board.PlayMove(A1, A8));
    EXPECT_TRUE(board.GameOver);
    board.SetComputerPlaysBlack(true); // game over: raises the stop flag only
    board.ResumeEngine();              // one idle cycle at most
    QTest::qWait(300);
    EXPECT_EQ(board.Cells[A8], 'R');
    EXPECT_TRUE(board.EngineThread()->StopRaised());
}

TEST(EngineThread, ComputerPlaysAWholeGameAgainstItself) {
    TNewChessBrd board;
    board.AnimateMoves = false;
    board.SetSearchDepth(1);
    int moves = 0;
    std::vector<std::string> positions;
    bool allLegal = true;
    board.OnLegalMove = [&](TBoardRules* b, int from, int to) {
        ++moves;
        // Every move the engine hands over must be one the rules allow in the position before.
        const auto& record = b->GameRecord[b->WhiteToMove ? b->CurrentMove - 1 : b->CurrentMove]
                                          [b->WhiteToMove ? 1 : 0];
        TBoardRules before;
        before.SetPosition(record.Board);
        before.WhiteToMove = !b->WhiteToMove;
        before.CastlingAllowed = record.Castling;
        before.EnPassant = record.EnPassant;
        allLegal = allLegal && before.IsLegalMove(from, to);
    };
    bool ended = false;
    const auto end = [&](TBoardRules*) { ended = true; };
    board.OnDraw = end;
    board.OnResign = end;
    board.OnMate = [&](TBoardRules*, int, int) { ended = true; };
    board.SetComputerPlaysWhite(true);
    board.SetComputerPlaysBlack(true);
    ASSERT_TRUE(WaitFor([&] { return ended; }));
    EXPECT_TRUE(board.GameOver);
    EXPECT_GT(moves, 4);
    EXPECT_TRUE(allLegal);
    const int made = moves;
    QTest::qWait(250);
    EXPECT_EQ(moves, made); // the game is over: the engine stays parked
}

TEST(EngineThread, SettingTheComputerOnItsMoveStartsASearch) {
    TNewChessBrd board;
    board.AnimateMoves = false;
    board.SetSearchDepth(1);
    QTest::qWait(150); // the engine idles: nobody is the computer
    EXPECT_EQ(board.CurrentMove, 1);
    board.SetComputerPlaysWhite(true);
    ASSERT_TRUE(WaitFor([&] { return !board.WhiteToMove; }));
}

TEST(EngineThread, StopDuringADeepSearchPlaysNoMove) {
    TNewChessBrd board;
    board.AnimateMoves = false;
    ASSERT_TRUE(PastePosition(
        board,
        QStringLiteral("r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/2NP1N2/PPP1QPPP/R4RK1 w - - 0 10")));
    board.SetSearchDepth(12);
    board.SetMaxPositions(2000000000);
    board.SetComputerPlaysWhite(true);
    ASSERT_TRUE(WaitFor([&] { return board.Thinking(); }));
    board.StopEngine();
    EXPECT_FALSE(board.Thinking());
    EXPECT_TRUE(board.EngineThread()->Parked());
    EXPECT_TRUE(board.WhiteToMove);
    EXPECT_TRUE(board.RepetitionList.empty());
}

TEST(EngineThread, CustomEngineWithoutHandlerNeverMoves) {
    TNewChessBrd board;
    board.CustomEngine = true;
    board.SetComputerPlaysWhite(true);
    QTest::qWait(300);
    EXPECT_TRUE(board.WhiteToMove);
    EXPECT_FALSE(board.EngineThread()->isRunning());
}

TEST(EngineThread, DestroyingABoardWhileItThinks) {
    auto board = std::make_unique<TNewChessBrd>();
    board->AnimateMoves = false;
    board->SetSearchDepth(12);
    board->SetMaxPositions(2000000000);
    board->SetComputerPlaysWhite(true);
    ASSERT_TRUE(WaitFor([&] { return board->Thinking(); }));
    board.reset(); // must not wait for the search to finish
    SUCCEED();
}

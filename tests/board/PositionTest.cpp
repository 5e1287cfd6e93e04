/*
 * Checks the board's position state: GetPosition gives 64 characters from a8 to h1 with a space
 * for each empty square, SetPosition writes only those squares, and PositionText builds the text
 * form with or without the two clock fields. Play takes moves in coordinate form such as e2e4, so
 * several tests first advance the game and then check what SetPosition, ResetGame and
 * HistoryForEngine keep or rebuild.
 */
#include "BoardTestSupport.h"

namespace {
// Rank 8 comes first: 16 black men, then four empty ranks of 8 spaces each, then 16 white men, 64
// characters in all.
const std::string Start = "rnbqkbnrpppppppp" + std::string(32, ' ') + "PPPPPPPPRNBQKBNR";
}

TEST(Position, StartPositionAfterConstructionAndReset) {
    TBoardRules b;
    EXPECT_EQ(b.GetPosition(), Start);
    EXPECT_EQ(b.PositionText(false), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // The short form stops after the en-passant field and its trailing space, leaving out both
    // clocks.
    EXPECT_EQ(b.PositionText(true), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
    EXPECT_TRUE(b.RepetitionList.empty());
    EXPECT_EQ(b.Cells[65], '\0');
}

TEST(Position, WritingTheSquares) {
    struct Case {
        std::string text;
        std::string expected;
    };
    std::string seventy = Start + "KKKKKK";
    std::string withX = Start;
    withX[4] = 'x';
    std::string expectedX = Start;
    expectedX[4] = ' ';
    // An empty text clears the board, and the keywords in any of the shown spellings give the
    // start. A text longer than 64 keeps only its first 64 characters, and an unknown letter
    // becomes an empty square. A short text, or one cut by a zero character, leaves the remaining
    // squares as spaces.
    const Case cases[] = {
        {"", std::string(64, ' ')},
        {"INIT", Start},
        {"Init", Start},
        {"NewGame", Start},
        {seventy, Start},
        {withX, expectedX},
        {"K", "K" + std::string(63, ' ')},
        {std::string("kk\0K", 4), "kk" + std::string(62, ' ')},
    };
    for (const Case& c : cases) {
        TBoardRules b;
        b.SetPosition(c.text);
        EXPECT_EQ(b.GetPosition(), c.expected) << c.text;
    }
}

TEST(Position, WritingSquaresLeavesTheGameState) {
    TBoardRules b;
    Play(b, "e2e4 e7e5");
    // SetPosition changes squares only: the move counter, the repetition list and the side to move
    // stay as they were after the two moves.
    b.SetPosition("init");
    EXPECT_EQ(b.CurrentMove, 2);
    EXPECT_EQ(b.RepetitionList.size(), 2u);
    EXPECT_TRUE(b.WhiteToMove);
}

TEST(Position, EnPassantSetterTakesOnlyThirdAndSixthRanks) {
    TBoardRules b;
    b.SetEnPassant(E4);
    EXPECT_EQ(b.EnPassant, None);
    b.SetEnPassant(E3);
    EXPECT_EQ(b.EnPassant, E3);
    b.SetEnPassant(None);
    EXPECT_EQ(b.EnPassant, E3);
    b.SetEnPassant(H6);
    EXPECT_EQ(b.EnPassant, H6);
}

TEST(Position, PositionTextForms) {
    TBoardRules b;
    Play(b, "e2e4");
    EXPECT_EQ(b.PositionText(true), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 ");
    EXPECT_EQ(b.PositionText(false), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");

    TBoardRules bare;
    bare.SetPosition(std::string(4, ' ') + "k" + std::string(55, ' ') + "K");
    bare.CastlingAllowed = 0;
    EXPECT_EQ(bare.PositionText(true), "4k3/8/8/8/8/8/8/4K3 w  - ");
}

TEST(Position, ResetGameRestoresEverything) {
    TBoardRules b;
    Play(b, "e2e4 e7e5 g1f3");
    b.HalfMoveClock = 7;
    b.EngineTimeLeft = 3;
    b.GameOver = true;
    b.PromotionPiece = 'n';
    b.ResetGame();
    EXPECT_EQ(b.GetPosition(), Start);
    EXPECT_TRUE(b.WhiteToMove);
    EXPECT_EQ(b.CurrentMove, 1);
    EXPECT_EQ(b.FirstMoveNumber, 1);
    EXPECT_EQ(b.LastMoveNumber, 1);
    EXPECT_TRUE(b.LastWhiteToMove);
    EXPECT_EQ(b.EnPassant, None);
    EXPECT_EQ(b.HalfMoveClock, 0);
    EXPECT_EQ(b.EngineTimeLeft, 100);
    EXPECT_EQ(b.CastlingAllowed, AllCastling);
    EXPECT_FALSE(b.GameOver);
    EXPECT_TRUE(b.EngineHold);
    EXPECT_TRUE(b.RepetitionList.empty());
    EXPECT_EQ(b.PromotionPiece, 'n');
}

TEST(Position, HistoryForEngineListsPositionsBeforeEachHalfMove) {
    TBoardRules b;
    Play(b, "e2e4 e7e5 g1f3");
    const auto h = b.HistoryForEngine();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0], Start);
    EXPECT_EQ(h[2].substr(32, 8), "    P   ");
    EXPECT_EQ(h[2].substr(24, 8), "    p   ");
}

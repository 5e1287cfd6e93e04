/*
 * Checks IsLegalMove against a table of positions. Each case sets up its FEN, asks about one move,
 * and compares the answer with the expected flag, using why as the failure message and as the
 * generated test name. Separate tests cover squares off the board and the refusal of every move
 * once a position has occurred three times.
 */
#include "BoardTestSupport.h"

// One row of the table: the FEN position, the source and target square names, the expected answer,
// and a short reason that must be unique because it becomes the test's name.
struct LegalCase {
    const char* fen;
    const char* from;
    const char* to;
    bool legal;
    const char* why;
};

// Gives gtest a readable parameter in failure output, the FEN followed by the move, such as "...
// e2e4".
void PrintTo(const LegalCase& c, std::ostream* os) {
    *os << c.fen << " " << c.from << c.to;
}

class Legality : public ::testing::TestWithParam<LegalCase> {};

// SetupFen asserts that the FEN parses, so a bad position fails here instead of checking legality
// on a default board.
TEST_P(Legality, Move) {
    const LegalCase& c = GetParam();
    TBoardRules b;
    SetupFen(b, c.fen);
    EXPECT_EQ(b.IsLegalMove(Sq(c.from), Sq(c.to)), c.legal) << c.why;
}

const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

INSTANTIATE_TEST_SUITE_P(
    Rules, Legality,
    ::testing::Values(
        LegalCase{StartFen, "e2", "e4", true, "double step"},
        LegalCase{StartFen, "g1", "f3", true, "knight"},
        LegalCase{StartFen, "e2", "e5", false, "three steps"},
        LegalCase{StartFen, "e7", "e5", false, "wrong side"},
        LegalCase{StartFen, "e1", "e2", false, "own piece"},
        LegalCase{StartFen, "d1", "d3", false, "queen blocked"},
        LegalCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", true, "en passant"},
        LegalCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "f6", false, "empty diagonal"},
        LegalCase{"8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", "e4", "d3", true,
                  "en passant takes the checking pawn"},
        LegalCase{"8/8/8/8/k2Pp2R/8/8/4K3 b - d3 0 1", "e4", "d3", false,
                  "en passant opens the rank"},
        LegalCase{"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", true, "castle king side"},
        LegalCase{"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true, "castle queen side"},
        LegalCase{"4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", "e1", "g1", false, "right gone"},
        LegalCase{"4k3/8/8/8/8/8/8/R3K1R1 w KQ - 0 1", "e1", "g1", false, "rook not in corner"},
        LegalCase{"4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1", "e1", "g1", false, "square occupied"},
        LegalCase{"4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false, "king in check"},
        LegalCase{"5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false, "crosses attack"},
        LegalCase{"6rk/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false, "lands on attack"},
        LegalCase{"1r4k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true, "only b1 attacked"},
        LegalCase{"r3k2r/8/8/8/8/8/8/1R2K3 b kq - 0 1", "e8", "c8", true, "only b8 attacked"},
        LegalCase{"r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", "e8", "c8", false, "d8 attacked"},
        LegalCase{"8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "d4", false, "kings side by side"},
        LegalCase{"8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "c3", true, "king step"},
        LegalCase{"8/8/8/3k4/8/8/8/R7 w - - 0 1", "a1", "a5", true, "no white king: safe"},
        LegalCase{"8/8/8/8/8/8/8/r3K3 b - - 0 1", "a1", "a2", false, "no black king: refused"},
        LegalCase{"4k3/8/8/8/8/8/8/4KB2 w - - 0 1", "f1", "a6", true, "bishop long diagonal"},
        LegalCase{"4k3/8/8/8/8/8/6P1/4KB2 w - - 0 1", "f1", "h3", false, "bishop blocked"},
        LegalCase{"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1", "e2", true, "king takes rook"},
        LegalCase{"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", "d3", false, "pinned bishop"},
        LegalCase{"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2", "a1", true, "black promotes"},
        LegalCase{"4k3/8/8/8/8/4p3/8/4K3 b - - 0 1", "e3", "e1", false, "pawn two from rank 3"}),
    [](const ::testing::TestParamInfo<LegalCase>& info) {
        // gtest names allow only letters, digits and underscores, so every other character becomes
        // '_'. For example, "en passant takes the checking pawn" becomes
        // en_passant_takes_the_checking_pawn.
        std::string n = info.param.why;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// The default position is used; each pair has at least one square off the board, and the answer
// must be false for all of them.
TEST(LegalityOutOfRange, SquaresOutsideTheBoard) {
    TBoardRules b;
    EXPECT_FALSE(b.IsLegalMove(0, E4));
    EXPECT_FALSE(b.IsLegalMove(E2, 65));
    EXPECT_FALSE(b.IsLegalMove(-3, 200));
}

// The knights go out and back twice, so the position after g1f3 has occurred after plies 1 and 5.
// The next g1f3 makes it three, after which no move is legal.
TEST(LegalityRepetition, NoMoveAfterThreefold) {
    TBoardRules b;
    Play(b, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    // Every position has now arisen twice (the start of the game itself is not counted).
    EXPECT_FALSE(b.IsThreefold());
    Play(b, "g1f3");
    EXPECT_TRUE(b.IsThreefold());
    EXPECT_FALSE(b.IsLegalMove(G8, F6));
    EXPECT_FALSE(b.HasLegalMove());
}

// Leaf counts through the board's own rules: every (from, to) pair asked of IsLegalMove,
// each legal one made with MakeMove on a copy, four pieces for a promoting pawn.

#include "BoardTestSupport.h"

#include <cstdint>

namespace {

// True when a white pawn lands on rank 8 or a black pawn on rank 1; such a move counts once for
// each promotion piece.
bool Promotes(const TBoardRules& b, int from, int to) {
    const char c = b.Cells[from];
    return (c == 'P' && RankOf(to) == 8) || (c == 'p' && RankOf(to) == 1);
}

// Counts the leaf positions depth half-moves ahead by recursion. At depth 1 the legal moves are
// only counted, never made, which spares the copies of the last level.
uint64_t Perft(const TBoardRules& b, int depth) {
    uint64_t total = 0;
    for (int from = 1; from <= 64; ++from) {
        // Skips every square that does not hold a piece of the side to move.
        if (b.PieceColour(from) != (b.WhiteToMove ? 1 : 0))
            continue;
        for (int to = 1; to <= 64; ++to) {
            if (!b.IsLegalMove(from, to))
                continue;
            const int pieces = Promotes(b, from, to) ? 4 : 1;
            if (depth == 1) {
                total += pieces;
                continue;
            }
            for (int i = 0; i < pieces; ++i) {
                // Each branch plays on its own copy so b stays unchanged for the next pair; the
                // promotion piece is set before MakeMove, taking q, r, b and n in turn.
                TBoardRules next = b;
                next.PromotionPiece = "qrbn"[i];
                EXPECT_TRUE(next.MakeMove(from, to));
                total += Perft(next, depth - 1);
            }
        }
    }
    return total;
}

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    uint64_t nodes;
};

// Names a case in failure output by its name and depth rather than its raw bytes.
void PrintTo(const PerftCase& c, std::ostream* os) {
    *os << c.name << " depth " << c.depth;
}

class BoardPerft : public ::testing::TestWithParam<PerftCase> {};

} // namespace

TEST_P(BoardPerft, MatchesTheStandardCount) {
    const PerftCase& c = GetParam();
    TBoardRules b;
    SetupFen(b, c.fen);
    EXPECT_EQ(Perft(b, c.depth), c.nodes);
}

// The lambda makes each case's name its test name, so the names must be unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Standard, BoardPerft,
    ::testing::Values(
        PerftCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
        PerftCase{"Kiwipete",
                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
        PerftCase{"Position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        PerftCase{"Position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                  3, 9467},
        PerftCase{"Position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3,
                  62379},
        PerftCase{"Position6",
                  "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/2NP1N2/PPP1QPPP/R4RK1 w - - 0 10", 3,
                  75352}),
    [](const ::testing::TestParamInfo<PerftCase>& info) { return std::string(info.param.name); });

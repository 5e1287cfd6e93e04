#include <gtest/gtest.h>

#include "engine/EngineBoard.h"
#include "engine/Perft.h"

namespace {

struct PerftCase {
    const char* Fen;
    int Depth;
    uint64_t Nodes;
};

class PerftTest : public testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, MatchesPublishedCounts) {
    TEnginePosition p;
    ASSERT_TRUE(ParseFen(GetParam().Fen, p));
    EngineBoard board;
    board.Load(p);
    EXPECT_EQ(Perft(board, GetParam().Depth), GetParam().Nodes);
}

INSTANTIATE_TEST_SUITE_P(
    Suite, PerftTest,
    testing::Values(
        PerftCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
        PerftCase{"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4,
                  4085603},
        PerftCase{"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6, 11030083},
        PerftCase{"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 15833292},
        PerftCase{"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
        PerftCase{"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/2NP1N2/PPP1QPPP/R4RK1 w - - 0 10", 4,
                  2834258}));

} // namespace

/*
 * Tests EngineBoard after ParseFen and Load. Perft counts for fixed positions check generation
 * together with MakeMove and UnmakeMove, and targeted cases check castling, promotion, en passant,
 * the position key, Export and FEN errors. Squares here run from 0 for a8 to 63 for h1, while
 * Export's Cells sit one place later, so square s is read at Cells[1 + s]. MakeMove returns false
 * for an illegal move and must then leave the board as before. Each generate call fills MoveStack
 * between FirstMove and EndMove of the current Ply.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineBoard.h"
#include "engine/Perft.h"

namespace {

struct PerftCase {
    const char* Fen;
    int Depth;
    uint64_t Nodes;
};

class PerftTest : public testing::TestWithParam<PerftCase> {};

// Any change in which moves are generated, or in how MakeMove and UnmakeMove restore the board,
// changes these totals.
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

namespace {

std::unique_ptr<EngineBoard> Load(const char* fen) {
    TEnginePosition p;
    EXPECT_TRUE(ParseFen(fen, p)) << fen;
    auto board = std::make_unique<EngineBoard>();
    board->Load(p);
    return board;
}

// The generated entry from -> to (first of a promotion's four), or null.
const MoveEntry* Find(EngineBoard& b, int from, int to) {
    // Only the current ply's slice of MoveStack is searched, so GenerateAll must already have run
    // at this ply.
    for (int i = b.FirstMove[b.Ply]; i < b.EndMove[b.Ply]; ++i)
        if (b.MoveStack[i].From == from && b.MoveStack[i].To == to)
            return &b.MoveStack[i];
    return nullptr;
}

// These are 0-based square numbers: e1 is 7 * 8 + 4 = 60, and e8 is 4.
constexpr int E1 = 60, G1 = 62, C1 = 58, E8 = 4, G8 = 6;

TEST(EngineBoard, CastlingIsTestedWhenTheMoveIsMade) {
    struct Case {
        const char* Fen;
        int From, To;
        bool Legal;
        const char* Why;
    };
    // The castle entry is generated from the rights alone. Whether the rook is there, whether the
    // squares between are empty, and whether the king's start, crossing or target square is
    // attacked are checked only in MakeMove. The queen side may still castle when only b1 is
    // attacked, since the king never crosses b1.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", E1, G1, true, "free"},
        {"4k3/8/8/8/8/8/8/R3K3 w KQ - 0 1", E1, G1, false, "rook gone, right kept"},
        {"4k3/8/8/8/8/8/8/R3K2n w KQ - 0 1", E1, G1, false, "a knight on the rook's square"},
        {"4k3/8/8/8/8/8/8/R3K2r w KQ - 0 1", E1, G1, false, "an enemy rook on h1"},
        {"4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1", E1, G1, false, "g1 occupied"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", E1, C1, true, "queen side free"},
        {"4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", E1, G1, false, "out of check"},
        {"5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1", E1, G1, false, "across f1"},
        {"6rk/8/8/8/8/8/8/R3K2R w KQ - 0 1", E1, G1, false, "onto g1"},
        {"1r4k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", E1, C1, true, "only b1 attacked"},
        {"3r2k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", E1, C1, false, "across d1"},
        {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", E8, G8, true, "Black king side"},
        {"r3k2r/8/8/8/8/8/8/4KR2 b kq - 0 1", E8, G8, false, "Black across f8"},
    };
    for (const Case& c : cases) {
        auto b = Load(c.Fen);
        b->GenerateAll();
        const MoveEntry* e = Find(*b, c.From, c.To);
        ASSERT_NE(e, nullptr) << c.Why;
        EXPECT_EQ(e->Flags, FlagCastle) << c.Why;
        const auto before = b->Export();
        EXPECT_EQ(b->MakeMove(e->Packed()), c.Legal) << c.Why;
        if (c.Legal) {
            const char rook = c.From == E1 ? 'R' : 'r';
            // King side puts the rook beside the king on f1 (61) or f8 (5); queen side puts it on
            // d1 (59) or d8 (3).
            const int rookTo = c.To == G1 ? 61 : c.To == C1 ? 59 : c.To == G8 ? 5 : 3;
            EXPECT_EQ(b->Export().Cells[1 + rookTo], rook) << c.Why;
            // White's rights are the bits of 3 and Black's the bits of 12, and castling clears
            // both of the mover's.
            EXPECT_EQ(b->CastleRights & (c.From == E1 ? 3 : 12), 0) << c.Why;
            b->UnmakeMove();
        }
        // This holds on both paths: a refused castle leaves the board untouched, and a played one
        // is undone exactly.
        EXPECT_EQ(b->Export().Cells, before.Cells) << c.Why;
        EXPECT_EQ(b->CastleRights, before.CastlingAllowed) << c.Why;
    }
}

TEST(EngineBoard, PromotingCaptureGivesFourEntries) {
    // The white pawn on a7 (square 8) can step to a8 (square 0) or take the knight on b8 (square
    // 1).
    auto b = Load("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    b->GenerateAll();
    std::vector<MoveEntry> capture, step;
    for (int i = b->FirstMove[0]; i < b->EndMove[0]; ++i) {
        const MoveEntry& e = b->MoveStack[i];
        if (e.From == 8 && e.To == 1)
            capture.push_back(e);
        if (e.From == 8 && e.To == 0)
            step.push_back(e);
    }
    ASSERT_EQ(capture.size(), 4u);
    ASSERT_EQ(step.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(capture[k].Promotion, k + 1);
        EXPECT_EQ(capture[k].Flags, 49);
        // The ordering score grows with the promotion piece: the first entry scores 1000010 and
        // the fourth 1000040.
        EXPECT_EQ(capture[k].Score, 1000000 + 10 * (k + 1));
        EXPECT_EQ(step[k].Flags, 48);
    }
    ASSERT_TRUE(b->MakeMove(capture[1].Packed())); // bishop
    EXPECT_EQ(b->Piece[1], PieceBishop);
    EXPECT_EQ(b->Colour[1], ColourWhite);
    b->UnmakeMove();
    EXPECT_EQ(b->Piece[8], PiecePawn);
    EXPECT_EQ(b->Piece[1], PieceKnight);
    EXPECT_EQ(b->Colour[1], ColourBlack);
}

TEST(EngineBoard, EnPassantCaptureAndItsUndo) {
    auto b = Load("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    b->GenerateAll();
    // Square 28 is e5 and 19 is d6; the captured pawn stands on d5, square 27.
    const MoveEntry* e = Find(*b, 28, 19); // e5 takes d6
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Flags, 21);
    EXPECT_EQ(e->Score, 1000060);
    ASSERT_TRUE(b->MakeMove(e->Packed()));
    EXPECT_EQ(b->Piece[27], PieceNone);
    EXPECT_EQ(b->HalfMoveCount, 0);
    b->UnmakeMove();
    EXPECT_EQ(b->Piece[27], PiecePawn);
    EXPECT_EQ(b->Colour[27], ColourBlack);
    EXPECT_EQ(b->EnPassant, 19);

    // Taking en passant may not uncover the own king along the rank both pawns leave.
    auto exposed = Load("8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 2");
    exposed->GenerateAll();
    EXPECT_FALSE(exposed->MakeMove(Find(*exposed, 28, 19)->Packed()));
}

TEST(EngineBoard, PositionKeyAndExport) {
    auto b = Load("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    char key[64];
    b->PositionKey(key);
    // The key has one character per square and no side, castling or en-passant field; e4 (36)
    // holds P and e2 (52) is empty.
    EXPECT_EQ(std::string(key, 64), "rnbqkbnrpppppppp" + std::string(20, ' ') + "P" +
                                        std::string(11, ' ') + "PPPP PPPRNBQKBNR");
    EXPECT_EQ(ToFen(b->Export()), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
}

TEST(EngineBoard, FenErrorsAreRefused) {
    TEnginePosition p = StartPosition();
    const TEnginePosition before = p;
    // The bad texts are, in order: empty, seven ranks, a rank of nine, an unknown piece, a wrong
    // side, a wrong castling letter, en passant on rank 4, and a clock that is not a number.
    for (const char* bad : {"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",
                            "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "rnbqkbnr/ppppXppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1"}) {
        std::string why;
        EXPECT_FALSE(ParseFen(bad, p, &why)) << bad;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(p.Cells, before.Cells);
    }
    ASSERT_TRUE(ParseFen("8/8/8/8/8/8/8/K6k b - - 12 40", p));
    EXPECT_EQ(p.HalfMoveClock, 12);
    EXPECT_FALSE(p.WhiteToMove);
    EXPECT_EQ(p.CastlingAllowed, 0);
}

// Odd set-ups the board's own editor could produce must not upset the generator.
TEST(EngineBoard, PawnsOnTheEdgeRanksStayInsideTheBoard) {
    // White has pawns on a8 and h1, and Black on h8 and a1; for two of them a forward step would
    // leave the board.
    auto b = Load("P3k2p/8/8/8/8/8/8/p3K2P w - - 0 1");
    EXPECT_TRUE(b->GenerateAll());
    EXPECT_GT(Perft(*b, 3), 0u);
    auto black = Load("P3k2p/8/8/8/8/8/8/p3K2P b - - 0 1");
    EXPECT_TRUE(black->GenerateAll());
    EXPECT_GT(Perft(*black, 3), 0u);
}

} // namespace

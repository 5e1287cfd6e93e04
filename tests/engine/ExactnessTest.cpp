// The engine against the literal reference: the same move lists in the same order, the same
// attacks, evaluations, scores, principal variations and evaluation counts.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "ReferenceEngine.h"
#include "engine/Engine.h"

namespace {

// The first six are the Perft positions of the board tests. The rest add an opening position, rook
// and pawn endings, king and knight against king, and an en-passant chance on f6.
const char* const Positions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/2NP1N2/PPP1QPPP/R4RK1 w - - 0 10",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "8/5pk1/6p1/3R4/7P/6P1/r4PK1/8 w - - 0 40",
    "8/8/4kpp1/3p4/3P1PP1/4K3/8/8 w - - 0 45",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "4k3/8/8/8/8/8/8/4K2N w - - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
};

TEnginePosition Fen(const char* fen) {
    TEnginePosition p;
    EXPECT_TRUE(ParseFen(fen, p)) << fen;
    // Engine and reference both load from this one object, so the time allowance set here is the
    // same for both.
    p.EngineTimeLeft = 1000;
    return p;
}

// Builds random evaluation settings: square tables from -30 to 30, piece values in per-piece
// ranges with the king fixed at 10000, and each term from -40 to 40. One generator feeds every
// game, so the results depend on the order of the draws.
EngineParameters RandomParameters(std::mt19937& random) {
    EngineParameters p = EngineParameters::DialogDefaults();
    std::uniform_int_distribution<int> table(-30, 30), term(-40, 40);
    for (auto* t : {&p.PawnTable, &p.KnightTable, &p.BishopTable, &p.RookTable, &p.QueenTable})
        for (auto& v : *t)
            v = table(random);
    p.PieceValues = {std::uniform_int_distribution<int>(50, 150)(random),
                     std::uniform_int_distribution<int>(200, 400)(random),
                     std::uniform_int_distribution<int>(200, 400)(random),
                     std::uniform_int_distribution<int>(400, 600)(random),
                     std::uniform_int_distribution<int>(800, 1100)(random),
                     10000};
    p.DoubledPawn = term(random);
    p.PassedPawn = term(random);
    p.IsolatedPawn = term(random);
    p.RookOpenFile = term(random);
    p.RookHalfOpenFile = term(random);
    return p;
}

// Compares the board's list at the current ply with the reference list entry by entry. The order
// and each ordering score must therefore match, not only the set of moves.
void ExpectSameMoves(const EngineBoard& board, const std::vector<TReferenceEngine::Move>& ref) {
    const int first = board.FirstMove[board.Ply];
    ASSERT_EQ(board.EndMove[board.Ply] - first, int(ref.size()));
    for (size_t i = 0; i < ref.size(); ++i) {
        const MoveEntry& e = board.MoveStack[first + int(i)];
        EXPECT_EQ(e.Packed(), ref[i].Packed()) << "entry " << i;
        EXPECT_EQ(e.Score, ref[i].Score) << "entry " << i;
    }
}

// Random games from every position: at each step the generators, the attack test and the
// evaluation agree with the reference.
TEST(Exactness, GeneratorsAttacksAndEvaluationAlongRandomGames) {
    // A fixed seed keeps the games, the parameters and the history values the same on every run.
    std::mt19937 random(12345);
    auto board = std::make_unique<EngineBoard>();
    auto evaluation = std::make_unique<TEvaluation>();
    auto ref = std::make_unique<TReferenceEngine>();
    int positionsChecked = 0;
    for (const char* fen : Positions) {
        // Game 0 uses the dialog defaults; games 1 to 5 use random parameters.
        for (int game = 0; game < 6; ++game) {
            const TEnginePosition p = Fen(fen);
            const EngineParameters params =
                game == 0 ? EngineParameters::DialogDefaults() : RandomParameters(random);
            board->Load(p);
            ref->Load(p);
            evaluation->Prepare(*board, params);
            ref->Params = params;
            ref->Prepare(params);
            for (int step = 0; step < 60; ++step) {
                // Both sides get the same random history values, 0 to 49, before the lists are
                // generated and compared together with their scores.
                for (int from = 0; from < 64; ++from)
                    for (int to = 0; to < 64; ++to)
                        board->History[from][to] = ref->History[from][to] = int(random() % 50);
                ++positionsChecked;
                const auto captures = ref->GenerateCaptures();
                board->GenerateCaptures();
                ExpectSameMoves(*board, captures);
                const auto all = ref->GenerateAll();
                board->GenerateAll();
                ExpectSameMoves(*board, all);
                // Attacked is compared for every square and for both sides, not only for the
                // kings' squares.
                for (int s = 0; s < 64; ++s)
                    for (int side = 0; side < 2; ++side)
                        ASSERT_EQ(board->Attacked(s, side), ref->Attacked(s, side)) << s;
                ASSERT_EQ(board->InCheck(0), ref->InCheck(0));
                ASSERT_EQ(board->InCheck(1), ref->InCheck(1));
                ASSERT_EQ(evaluation->Evaluate(*board), ref->Evaluate()) << fen << " step " << step;

                // Play a random legal move on both boards, the same entry of the same list.
                std::vector<int> legal;
                // Each entry is tried on both boards, and the two must agree on legality. Each
                // legal move is undone, so the next try starts from the same position.
                for (size_t i = 0; i < all.size(); ++i) {
                    const bool ok = board->MakeMove(all[i].Packed());
                    TReferenceEngine::Move m = all[i];
                    ASSERT_EQ(ok, ref->MakeMove(m));
                    if (ok) {
                        board->UnmakeMove();
                        ref->UnmakeMove();
                        legal.push_back(int(i));
                    }
                }
                // No legal move means mate or stalemate, and this game ends early.
                if (legal.empty())
                    break;
                const auto& m = all[legal[random() % legal.size()]];
                board->GenerateAll(); // the stack is refilled, the move is played as packed
                ASSERT_TRUE(board->MakeMove(m.Packed()));
                ASSERT_TRUE(ref->MakeMove(m));
                // Keep the ply at 0 so that the walk can run as long as it likes.
                const TEnginePosition now = board->Export();
                board->Load(now);
                ref->Load(now);
                // Prepare ran only once per game, so the reloaded board is given the tables built
                // for the game's first position, not new ones.
                board->SetPieceSquareTables(evaluation->Combined);
            }
        }
    }
    // At most 12 positions * 6 games * 60 steps = 4320 positions are checked. Games that end early
    // lower the total, and this bound checks that the walks are not cut short too often.
    EXPECT_GT(positionsChecked, 2000);
}

// Holds the depth of the first think, whether first-move truncation is on, and the position limit
// given to both searches.
struct SearchCase {
    int Depth;
    bool Truncation;
    uint64_t MaxPositions;
};

// Whole searches: score, evaluation count, principal variation, history and the root score
// list equal the reference's, also for a second think that starts from the first one's line.
TEST(Exactness, SearchesMatchTheReference) {
    auto engine = std::make_unique<TEngine>();
    auto ref = std::make_unique<TReferenceEngine>();
    const SearchCase cases[] = {
        {1, false, 30000000}, {2, false, 30000000}, {3, true, 30000000}, {3, true, 2000}};
    for (const SearchCase& c : cases) {
        for (const char* fen : Positions) {
            const TEnginePosition p = Fen(fen);
            engine->Parameters = ref->Params = EngineParameters::DialogDefaults();
            engine->FirstMoveTruncation = ref->FirstMoveTruncation = c.Truncation;
            // The engine takes the limit as int and the reference as uint64_t; 30000000 fits in
            // both.
            engine->MaxPositions = int(c.MaxPositions);
            ref->MaxPositions = c.MaxPositions;
            // The same engine and reference serve every case and position, and the second think of
            // each pair searches one ply deeper.
            for (int think = 0; think < 2; ++think) {
                const int depth = c.Depth + think;
                engine->PrepareSearch(p.View());
                // The count is cleared here so that it covers this search alone.
                engine->EvaluationCount = 0;
                engine->FollowVariation = true;
                const int score = engine->Search(-30000, 30000, depth, 2);
                const int refScore = ref->Think(p, depth);
                SCOPED_TRACE(std::string(fen) + " depth " + std::to_string(depth));
                ASSERT_EQ(score, refScore);
                ASSERT_EQ(engine->EvaluationCount, ref->Count);
                ASSERT_EQ(engine->VariationLength[0], ref->PvLength[0]);
                for (int j = 0; j < ref->PvLength[0]; ++j)
                    ASSERT_EQ(engine->PrincipalVariation[0][j], ref->Pv[0][j]);
                for (int from = 0; from < 64; ++from)
                    for (int to = 0; to < 64; ++to)
                        ASSERT_EQ(engine->Board.History[from][to], ref->History[from][to]);
                if (!c.Truncation) {
                    ASSERT_EQ(engine->RootScoreCount, int(ref->RootList.size()));
                    for (size_t i = 0; i < ref->RootList.size(); ++i) {
                        EXPECT_EQ(engine->RootScoreList[i].Move, ref->RootList[i].first);
                        EXPECT_EQ(engine->RootScoreList[i].Score, ref->RootList[i].second);
                    }
                }
            }
        }
    }
}

} // namespace

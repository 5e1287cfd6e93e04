#include <gtest/gtest.h>

#include <memory>

#include "engine/Evaluation.h"

namespace {

struct Evaluated {
    std::unique_ptr<EngineBoard> Board = std::make_unique<EngineBoard>();
    TEvaluation Evaluation;
    int Score = 0;
};

std::unique_ptr<Evaluated> Evaluate(const char* fen, const EngineParameters& p) {
    TEnginePosition position;
    EXPECT_TRUE(ParseFen(fen, position)) << fen;
    auto e = std::make_unique<Evaluated>();
    e->Board->Load(position);
    e->Evaluation.Prepare(*e->Board, p);
    e->Score = e->Evaluation.Evaluate(*e->Board);
    return e;
}

// Piece values only, no tables and no terms, so that a single term can be seen alone.
EngineParameters Plain() {
    EngineParameters p = EngineParameters::EngineDefaults();
    p.PieceValues = {100, 300, 300, 500, 1000, 10000};
    return p;
}

TEST(Evaluation, TooLittleMaterialOnBothSidesIsADraw) {
    EXPECT_EQ(Evaluate("4k3/8/8/8/8/8/8/4K3 w - - 0 1", Plain())->Score, 0);
    EXPECT_EQ(Evaluate("4k3/8/8/8/8/8/8/3NK3 w - - 0 1", Plain())->Score, 0);
    EXPECT_EQ(Evaluate("4k3/8/8/8/8/8/8/2NNK3 w - - 0 1", Plain())->Score, 0);
    // King, bishop and knight count 3: not a draw.
    EXPECT_NE(Evaluate("4k3/8/8/8/8/8/8/2NBK3 w - - 0 1", Plain())->Score, 0);
    // A lone pawn counts 3.
    EXPECT_NE(Evaluate("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", Plain())->Score, 0);
}

TEST(Evaluation, MaterialLeadGrowsAsMaterialLeaves) {
    // White: 1300 and its king on e1 in the endgame table (-5) = 1295; Black: 1000 and its
    // king in the middle-game table (0). d = 295 * 100 / 2295 = 12, truncated.
    EXPECT_EQ(Evaluate("3qk3/8/8/8/8/8/8/2NQK3 w - - 0 1", Plain())->Score, 1307 - 988);
    // The same from Black's side is the negation.
    EXPECT_EQ(Evaluate("3qk3/8/8/8/8/8/8/2NQK3 b - - 0 1", Plain())->Score, -(1307 - 988));
    // One pawn up with nothing else left: White 100 - 5 = 95, Black -5 (both kings on the
    // endgame table's edge); d = 100 * 100 / 90 = 111, so the pawn is worth 322.
    EXPECT_EQ(Evaluate("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", Plain())->Score, 206 + 116);
}

TEST(Evaluation, PassedPawnComparesOnlyTheMostAdvancedPawnOfAFile) {
    // Black's e5 is passed: of White's e-file pawns only e6, the one nearest rank 8, is
    // compared. White's e6 is passed too, e3 is not. White's queen and rook keep Black's
    // bonus single; Black's lone rook is below the threshold, so White's counts twice.
    const char* fen = "r3k3/8/4P3/4p3/8/4P3/8/RQ2K3 b - - 0 1";
    EngineParameters p = Plain();
    p.PassedPawn = 25;
    const int with = Evaluate(fen, p)->Score;
    p.PassedPawn = 0;
    EXPECT_EQ(with - Evaluate(fen, p)->Score, 25 - 50);

    // With e6 gone, e3 and e5 block each other.
    const char* blocked = "r3k3/8/8/4p3/8/4P3/8/RQ2K3 b - - 0 1";
    p.PassedPawn = 25;
    const int blockedWith = Evaluate(blocked, p)->Score;
    p.PassedPawn = 0;
    EXPECT_EQ(blockedWith - Evaluate(blocked, p)->Score, 0);
}

TEST(Evaluation, DoubledAndIsolatedPawnsCountPerPawn) {
    EngineParameters p = Plain();
    const auto base = Evaluate("4k3/8/8/8/8/4P3/4P3/4K3 w - - 0 1", p);
    p.DoubledPawn = -7;
    const auto doubled = Evaluate("4k3/8/8/8/8/4P3/4P3/4K3 w - - 0 1", p);
    p.DoubledPawn = 0;
    p.IsolatedPawn = -3;
    const auto isolated = Evaluate("4k3/8/8/8/8/4P3/4P3/4K3 w - - 0 1", p);
    EXPECT_EQ(doubled->Score - base->Score, -14);
    EXPECT_EQ(isolated->Score - base->Score, -6);
}

TEST(Evaluation, RooksOnOpenAndHalfOpenFiles) {
    EngineParameters p = Plain();
    p.RookOpenFile = 10;
    p.RookHalfOpenFile = 4;
    // a1 rook: open file; h1 rook: Black's pawn on h7, none of White's: half open; d1 rook:
    // White's own pawn on d2: nothing.
    const auto e = Evaluate("4k3/7p/8/8/8/8/3P4/R2RK2R w - - 0 1", p);
    p.RookOpenFile = p.RookHalfOpenFile = 0;
    const auto base = Evaluate("4k3/7p/8/8/8/8/3P4/R2RK2R w - - 0 1", p);
    EXPECT_EQ(e->Score - base->Score, 14);
}

TEST(Evaluation, KingSideShelterAddsToThePawnsInFrontOfTheKing) {
    const EngineParameters p = EngineParameters::DialogDefaults();
    const auto e = Evaluate("r2qk2r/pppppppp/8/8/8/8/PPPPPPPP/R2Q1RK1 w - - 0 1", p);
    const int f2 = 53, g2 = 54, h2 = 55, e2 = 52;
    const auto& pawn = e->Evaluation.Combined[ColourWhite][PiecePawn];
    EXPECT_EQ(pawn[f2], 100 + p.PawnTable[f2] + 20);
    EXPECT_EQ(pawn[g2], 100 + p.PawnTable[g2] + 20);
    EXPECT_EQ(pawn[h2], 100 + p.PawnTable[h2] + 20);
    EXPECT_EQ(pawn[e2], 100 + p.PawnTable[e2]);
    // Black's king on e8 gets no shelter; its king uses the middle-game table, mirrored.
    const auto& blackPawn = e->Evaluation.Combined[ColourBlack][PiecePawn];
    EXPECT_EQ(blackPawn[13], 100 + p.PawnTable[53]);
    EXPECT_EQ(e->Evaluation.Combined[ColourBlack][PieceKing][6], KingMiddleGameTable[62]);
}

TEST(Evaluation, EndgameKingTableWhenTheOpponentHasLittleMaterial) {
    const EngineParameters p = EngineParameters::DialogDefaults();
    // Black has a rook and a knight (800), not above 300 + 300 + 500.
    const auto e = Evaluate("r3k1n1/8/8/8/8/8/8/R2QK1NR w - - 0 1", p);
    EXPECT_EQ(e->Evaluation.Combined[ColourWhite][PieceKing][60], KingEndgameTable[60]);
    EXPECT_EQ(e->Evaluation.Combined[ColourBlack][PieceKing][4], KingMiddleGameTable[60]);
}

} // namespace

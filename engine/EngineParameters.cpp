/*
 * Builds the two parameter sets the engine can start from. DialogDefaults sets the search depth,
 * piece values, five piece-square tables laid out rank 8 first with files a to h, the draw and
 * resign levels, the pawn-structure and rook-file terms and a position limit. EngineDefaults
 * starts from a default-constructed object and changes only the piece values, so the result of one
 * never depends on the other.
 */
#include "engine/EngineParameters.h"

namespace {

// Rank 8 first, files a to h.
constexpr EngineParameters::Table DialogPawn = {0, 0,  0,  0,   0,   0,  0,  0, //
                                                5, 10, 15, 20,  20,  15, 10, 5, //
                                                4, 8,  12, 16,  16,  12, 8,  4, //
                                                3, 6,  9,  12,  12,  9,  6,  3, //
                                                2, 4,  6,  8,   8,   6,  4,  2, //
                                                1, 2,  3,  4,   4,   3,  2,  1, //
                                                0, 0,  0,  -20, -20, 0,  0,  0, //
                                                0, 0,  0,  0,   0,   0,  0,  0};

// Every edge square is -10, except the last row (rank 1), which is -20 across, and the four centre
// squares score highest at 10.
constexpr EngineParameters::Table DialogKnight = {-10, -10, -10, -10, -10, -10, -10, -10, //
                                                  -10, 0,   0,   0,   0,   0,   0,   -10, //
                                                  -10, 0,   5,   5,   5,   5,   0,   -10, //
                                                  -10, 0,   5,   10,  10,  5,   0,   -10, //
                                                  -10, 0,   5,   10,  10,  5,   0,   -10, //
                                                  -10, 0,   5,   5,   5,   5,   0,   -10, //
                                                  -10, 0,   0,   0,   0,   0,   0,   -10, //
                                                  -20, -20, -20, -20, -20, -20, -20, -20};

// Same frame as the knight table, except that the third row (rank 6) is 5 across, edge files
// included, and the fourth row peaks at 15 on the d and e files.
constexpr EngineParameters::Table DialogBishop = {-10, -10, -10, -10, -10, -10, -10, -10, //
                                                  -10, 0,   0,   0,   0,   0,   0,   -10, //
                                                  5,   5,   5,   5,   5,   5,   5,   5,   //
                                                  -10, 9,   10,  15,  15,  10,  9,   -10, //
                                                  -10, 5,   10,  10,  10,  10,  5,   -10, //
                                                  -10, 0,   5,   5,   5,   5,   0,   -10, //
                                                  -10, 0,   0,   0,   0,   0,   0,   -10, //
                                                  -20, -20, -20, -20, -20, -20, -20, -20};

// Rank 8 is 15 across, and rank 1 scores only the d and e files, at 10. Rank 2 is negative on
// every file but d and e, down to -20 in the corners.
constexpr EngineParameters::Table DialogRook = {15,  15,  15,  15, 15, 15,  15,  15,  //
                                                10,  15,  15,  15, 15, 15,  15,  10,  //
                                                5,   5,   5,   10, 10, 5,   5,   5,   //
                                                0,   0,   0,   5,  5,  0,   0,   0,   //
                                                0,   0,   0,   5,  5,  0,   0,   0,   //
                                                0,   0,   0,   5,  5,  0,   0,   0,   //
                                                -20, -10, -10, 0,  0,  -10, -10, -20, //
                                                0,   0,   0,   10, 10, 0,   0,   0};

// Only ranks 6 and 5 carry a bonus, 2 and 1 on every file; all other squares are 0.
constexpr EngineParameters::Table DialogQueen = {0, 0, 0, 0, 0, 0, 0, 0, //
                                                 0, 0, 0, 0, 0, 0, 0, 0, //
                                                 2, 2, 2, 2, 2, 2, 2, 2, //
                                                 1, 1, 1, 1, 1, 1, 1, 1, //
                                                 0, 0, 0, 0, 0, 0, 0, 0, //
                                                 0, 0, 0, 0, 0, 0, 0, 0, //
                                                 0, 0, 0, 0, 0, 0, 0, 0, //
                                                 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

// Any field not assigned here keeps the value EngineParameters gives it on default construction.
EngineParameters EngineParameters::DialogDefaults() {
    EngineParameters p;
    p.SearchDepth = 3;
    // The queen value of 1000 is the only entry that differs from the 900 used by EngineDefaults.
    p.PieceValues = {100, 300, 300, 500, 1000, 10000};
    p.PawnTable = DialogPawn;
    p.KnightTable = DialogKnight;
    p.BishopTable = DialogBishop;
    p.RookTable = DialogRook;
    p.QueenTable = DialogQueen;
    p.DrawLevel = -200;
    p.ResignLevel = -1000;
    p.DoubledPawn = -5;
    p.PassedPawn = 25;
    p.IsolatedPawn = -5;
    p.RookOpenFile = 10;
    p.RookHalfOpenFile = 5;
    p.MaxPositions = 150000000;
    return p;
}

// Search depth, tables and all other terms stay at their default-constructed values; only the six
// piece values are replaced.
EngineParameters EngineParameters::EngineDefaults() {
    EngineParameters p;
    p.PieceValues = {100, 300, 300, 500, 900, 10000};
    return p;
}

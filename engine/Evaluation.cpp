#include "engine/Evaluation.h"

#include <bit>

// Rank 8 first, files a to h.
const int32_t KingMiddleGameTable[64] = {-40, -40, -40, -40, -40, -40, -40, -40, //
                                         -40, -40, -40, -40, -40, -40, -40, -40, //
                                         -40, -40, -40, -40, -40, -40, -40, -40, //
                                         -40, -40, -40, -40, -40, -40, -40, -40, //
                                         -40, -40, -40, -40, -40, -40, -40, -40, //
                                         -40, -40, -40, -40, -40, -40, -40, -40, //
                                         -20, -20, -20, -20, -20, -20, -20, -20, //
                                         -10, 0,   10,  -20, 0,   -20, 10,  0};

const int32_t KingEndgameTable[64] = {-5, -5, -5, -5, -5, -5, -5, -5, //
                                      -5, 0,  0,  0,  0,  0,  0,  -5, //
                                      -5, 0,  5,  5,  5,  5,  0,  -5, //
                                      -5, 0,  5,  10, 10, 5,  0,  -5, //
                                      -5, 0,  5,  10, 10, 5,  0,  -5, //
                                      -5, 0,  5,  5,  5,  5,  0,  -5, //
                                      -5, 0,  0,  0,  0,  0,  0,  -5, //
                                      -5, -5, -5, -5, -5, -5, -5, -5};

const int32_t KingSideShelterTable[64] = {0, 0, 0, 0, 0, 0,  0,  0,  //
                                          0, 0, 0, 0, 0, 0,  0,  0,  //
                                          0, 0, 0, 0, 0, 0,  0,  0,  //
                                          0, 0, 0, 0, 0, 0,  0,  0,  //
                                          0, 0, 0, 0, 0, 5,  5,  5,  //
                                          0, 0, 0, 0, 0, 10, 10, 10, //
                                          0, 0, 0, 0, 0, 20, 20, 20, //
                                          0, 0, 0, 0, 0, 0,  0,  0};

const int32_t QueenSideShelterTable[64] = {0,  0,  0,  0, 0, 0, 0, 0, //
                                           0,  0,  0,  0, 0, 0, 0, 0, //
                                           0,  0,  0,  0, 0, 0, 0, 0, //
                                           0,  0,  0,  0, 0, 0, 0, 0, //
                                           5,  5,  5,  0, 0, 0, 0, 0, //
                                           10, 10, 10, 0, 0, 0, 0, 0, //
                                           20, 20, 20, 0, 0, 0, 0, 0, //
                                           0,  0,  0,  0, 0, 0, 0, 0};

namespace {

constexpr int Mirror(int s) {
    return (7 - s / 8) * 8 + s % 8;
}

} // namespace

void TEvaluation::Prepare(EngineBoard& board, const EngineParameters& p) {
    const EngineParameters::Table* tables[5] = {&p.PawnTable, &p.KnightTable, &p.BishopTable,
                                                &p.RookTable, &p.QueenTable};
    for (int piece = PiecePawn; piece <= PieceQueen; ++piece) {
        for (int s = 0; s < 64; ++s) {
            Combined[ColourWhite][piece][s] = (*tables[piece])[s] + p.PieceValues[piece];
            Combined[ColourBlack][piece][s] = (*tables[piece])[Mirror(s)] + p.PieceValues[piece];
        }
    }

    Threshold = p.PieceValues[PieceKnight] + p.PieceValues[PieceBishop] + p.PieceValues[PieceRook];
    int kingSquare[2] = {-1, -1};
    for (int colour : {ColourWhite, ColourBlack}) {
        Material[colour] = 0;
        for (int s = 0; s < 64; ++s) {
            if (board.Colour[s] != colour)
                continue;
            const int piece = board.Piece[s];
            if (piece >= PieceKnight && piece <= PieceQueen)
                Material[colour] += p.PieceValues[piece];
            else if (piece == PieceKing && kingSquare[colour] < 0)
                kingSquare[colour] = s;
        }
    }

    // A colour's king plays the middle game while the opponent keeps more than a minor
    // piece, a second minor piece and a rook; then the pawns in front of it earn shelter.
    for (int colour : {ColourWhite, ColourBlack}) {
        const int opponent = ColourBlack - colour;
        const bool middleGame = Material[opponent] > Threshold;
        const int file = kingSquare[colour] >= 0 ? kingSquare[colour] % 8 : -1;
        const int32_t* shelter = nullptr;
        if (middleGame && file >= 5)
            shelter = KingSideShelterTable;
        else if (middleGame && file >= 0 && file <= 2)
            shelter = QueenSideShelterTable;
        for (int s = 0; s < 64; ++s) {
            const int t = colour == ColourWhite ? s : Mirror(s);
            Combined[colour][PieceKing][s] =
                middleGame ? KingMiddleGameTable[t] : KingEndgameTable[t];
            if (shelter)
                Combined[colour][PiecePawn][s] += shelter[t];
        }
    }

    PawnValue = p.PieceValues[PiecePawn];
    DoubledPawn = p.DoubledPawn;
    PassedPawn = p.PassedPawn;
    IsolatedPawn = p.IsolatedPawn;
    RookOpenFile = p.RookOpenFile;
    RookHalfOpenFile = p.RookHalfOpenFile;
    PassedTwice[ColourWhite] = Material[ColourBlack] < Threshold;
    PassedTwice[ColourBlack] = Material[ColourWhite] < Threshold;
    MaterialMayRunOut = int64_t(Material[0]) + Material[1] < 2 * int64_t(Threshold);
    for (TPawnEntry& e : PawnTable)
        e.Pawns[0] = e.Pawns[1] = ~uint64_t(0);

    board.SetPieceSquareTables(Combined);
}

namespace {

constexpr uint64_t FileA = 0x0101010101010101ull;
constexpr uint64_t FileH = FileA << 7;

// The squares at and below (towards rank 1) the given ones, file by file.
constexpr uint64_t FillDown(uint64_t x) {
    x |= x << 8;
    x |= x << 16;
    return x | x << 32;
}

// The squares at and above (towards rank 8) the given ones, file by file.
constexpr uint64_t FillUp(uint64_t x) {
    x |= x >> 8;
    x |= x >> 16;
    return x | x >> 32;
}

// What stands on the file to the left moved onto its own file, and the same from the right.
constexpr uint64_t FromLeft(uint64_t x) {
    return (x & ~FileH) << 1;
}
constexpr uint64_t FromRight(uint64_t x) {
    return (x & ~FileA) >> 1;
}

int Count(uint64_t x) {
    int n = 0;
    for (; x; x &= x - 1)
        ++n;
    return n;
}

} // namespace

// Rows count from rank 8. A pawn is doubled when another of its colour stands on its file,
// isolated when neither neighbouring file holds one. A White pawn is passed when no Black
// pawn stands in front of it on its file or, a row ahead or more, on a neighbouring file. A
// Black pawn is passed when the White pawns of its file, if any, include one on a row before
// its own, and those of each neighbouring file, if any, one on its own row or before.
void TEvaluation::FillPawnEntry(TPawnEntry& e, uint64_t white, uint64_t black) {
    const uint64_t pawns[2] = {white, black};
    uint64_t files[2];
    int64_t score[2];
    for (int colour = 0; colour < 2; ++colour) {
        const uint64_t p = pawns[colour];
        files[colour] = FillUp(FillDown(p));
        const uint64_t besideOwn = FillUp(p >> 8) | FillDown(p << 8);
        const uint64_t neighbours = FromLeft(files[colour]) | FromRight(files[colour]);
        score[colour] = int64_t(Count(p & besideOwn)) * DoubledPawn +
                        int64_t(Count(p & ~neighbours)) * IsolatedPawn;
    }
    const uint64_t blackSpan = black | FromLeft(black) | FromRight(black);
    const uint64_t whitePassed = white & ~FillDown(blackSpan << 8);
    const uint64_t atOrBelowWhite = FillDown(white);
    const uint64_t blackPassed = black & (~files[0] | atOrBelowWhite) &
                                 (~FromLeft(files[0]) | FromLeft(atOrBelowWhite)) &
                                 (~FromRight(files[0]) | FromRight(atOrBelowWhite));
    const uint64_t passed[2] = {whitePassed, blackPassed};
    for (int colour = 0; colour < 2; ++colour)
        score[colour] += int64_t(Count(passed[colour])) *
                         (PassedTwice[colour] ? 2 * int64_t(PassedPawn) : int64_t(PassedPawn));

    e.Pawns[0] = white;
    e.Pawns[1] = black;
    e.Lead = score[0] - score[1];
    for (int colour = 0; colour < 2; ++colour)
        e.Files[colour] = uint8_t(files[colour]); // the files of the first row
}

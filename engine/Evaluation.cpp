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
        e.Used = false;

    board.SetPieceSquareTables(Combined);
}

inline const TEvaluation::TPawnEntry& TEvaluation::PawnStructure(uint64_t white, uint64_t black) {
    static_assert(PawnTableSize == 1 << 12);
    const uint64_t hash = (white * 0x9E3779B97F4A7C15ull) ^ (black * 0xC2B2AE3D27D4EB4Full);
    TPawnEntry& e = PawnTable[hash >> 52]; // the high bits depend on every square
    if (e.Used && e.Pawns[0] == white && e.Pawns[1] == black) [[likely]]
        return e;
    FillPawnEntry(e, white, black);
    return e;
}

void TEvaluation::FillPawnEntry(TPawnEntry& e, uint64_t white, uint64_t black) {
    // Pawns per file and the row (1 = rank 8) of the pawn of each colour nearest rank 8;
    // index 0 and 9 are the imaginary files beside a and h.
    int count[2][10] = {};
    int nearest[2][10] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}};
    const uint64_t pawns[2] = {white, black};
    for (int colour = 0; colour < 2; ++colour) {
        for (uint64_t bits = pawns[colour]; bits; bits &= bits - 1) {
            const int s = std::countr_zero(bits);
            const int f = s % 8 + 1;
            if (count[colour][f]++ == 0)
                nearest[colour][f] = s / 8 + 1; // squares come lowest first
        }
    }

    int64_t score[2] = {0, 0};
    for (int colour = 0; colour < 2; ++colour) {
        const int* own = count[colour];
        const int* theirs = nearest[1 - colour];
        for (uint64_t bits = pawns[colour]; bits; bits &= bits - 1) {
            const int s = std::countr_zero(bits);
            const int f = s % 8 + 1, r = s / 8 + 1;
            if (own[f] > 1)
                score[colour] += DoubledPawn;
            if (own[f - 1] == 0 && own[f + 1] == 0)
                score[colour] += IsolatedPawn;
            const bool passed = colour == ColourWhite
                                    ? r <= theirs[f - 1] && r < theirs[f] && r <= theirs[f + 1]
                                    : r >= theirs[f - 1] && r > theirs[f] && r >= theirs[f + 1];
            if (passed)
                score[colour] += PassedTwice[colour] ? 2 * int64_t(PassedPawn) : PassedPawn;
        }
    }

    e.Pawns[0] = white;
    e.Pawns[1] = black;
    e.Used = true;
    for (int colour = 0; colour < 2; ++colour) {
        e.Score[colour] = score[colour];
        e.Files[colour] = 0;
        for (int f = 0; f < 8; ++f)
            if (count[colour][f + 1])
                e.Files[colour] |= uint8_t(1u << f);
    }
}

int32_t TEvaluation::Evaluate(const EngineBoard& b) {
    int64_t score[2] = {b.PieceSquareSum(ColourWhite), b.PieceSquareSum(ColourBlack)};
    const int64_t total = score[0] + score[1];
    if (total != 0) {
        // The same lead is worth more when less material is left on the board.
        const int64_t d = (score[0] - score[1]) * PawnValue / total;
        score[0] += d;
        score[1] -= d;
    }

    const TPawnEntry& pawns =
        PawnStructure(b.PieceBits[ColourWhite][PiecePawn], b.PieceBits[ColourBlack][PiecePawn]);
    score[0] += pawns.Score[0];
    score[1] += pawns.Score[1];
    for (int colour = 0; colour < 2; ++colour) {
        for (uint64_t bits = b.PieceBits[colour][PieceRook]; bits; bits &= bits - 1) {
            const int f = std::countr_zero(bits) % 8;
            if (!((pawns.Files[colour] >> f) & 1))
                score[colour] +=
                    ((pawns.Files[1 - colour] >> f) & 1) ? RookHalfOpenFile : RookOpenFile;
        }
    }

    if (MaterialMayRunOut) {
        // Fewer than a knight and a bishop, or a pawn, rook or queen, on both sides: a draw.
        int men[2];
        for (int colour = 0; colour < 2; ++colour) {
            const auto* bits = b.PieceBits[colour];
            men[colour] = std::popcount(bits[PieceKnight]) + 2 * std::popcount(bits[PieceBishop]) +
                          3 * std::popcount(bits[PiecePawn] | bits[PieceRook] | bits[PieceQueen]);
        }
        if (men[0] < 3 && men[1] < 3)
            score[0] = score[1] = 0;
    }

    return int32_t(score[b.Side] - score[b.OtherSide]);
}

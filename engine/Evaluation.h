#pragma once
// The static evaluation. Prepare combines the player's piece values and square tables with
// the king tables and pawn shelter chosen from the root position; Evaluate scores the
// engine board's position for the side to move from these tables and the pawn and rook terms.

#include <bit>
#include <cstdint>

#include "engine/EngineBoard.h"
#include "engine/EngineParameters.h"

class TEvaluation {
public:
    // Once per think, after the board has been loaded: fills the combined tables, hands them
    // to the board and notes the non-pawn material of both colours on the root board.
    void Prepare(EngineBoard& board, const EngineParameters& parameters);
    // Score of the board's position for the side to move (the caller counts evaluations).
    int32_t Evaluate(const EngineBoard& board);

    int32_t Combined[2][6][64] = {}; // [colour][piece][square], piece value included
    int32_t Material[2] = {0, 0};    // knights, bishops, rooks and queens on the root board
    int32_t Threshold = 0;           // knight + bishop + rook

private:
    // The pawn terms depend on the pawns alone (and on the root material, fixed for a think),
    // so they are kept per pawn structure; the table is emptied by every Prepare.
    // An entry is 32 bytes, two to a cache line. Only White's lead counts, so one score is
    // kept; an empty entry holds pawns on every square for both colours, which no board has.
    struct TPawnEntry {
        uint64_t Pawns[2];
        int64_t Lead;     // White's pawn terms less Black's
        uint8_t Files[2]; // bit f: the colour has a pawn on file f
    };
    static constexpr int PawnTableSize = 1 << 12;
    const TPawnEntry& PawnStructure(uint64_t white, uint64_t black);
    void FillPawnEntry(TPawnEntry& e, uint64_t white, uint64_t black);

    TPawnEntry PawnTable[PawnTableSize] = {};
    int32_t PawnValue = 100;
    int32_t DoubledPawn = 0;
    int32_t PassedPawn = 0;
    int32_t IsolatedPawn = 0;
    int32_t RookOpenFile = 0;
    int32_t RookHalfOpenFile = 0;
    bool PassedTwice[2] = {false, false}; // the opponent's root material is below the threshold
    bool MaterialMayRunOut = false;       // both root materials together below twice the threshold
};

// The engine's fixed king tables and pawn shelters, written from White's side, a8 first.
extern const int32_t KingMiddleGameTable[64];
extern const int32_t KingEndgameTable[64];
extern const int32_t KingSideShelterTable[64];
extern const int32_t QueenSideShelterTable[64];

inline const TEvaluation::TPawnEntry& TEvaluation::PawnStructure(uint64_t white, uint64_t black) {
    static_assert(PawnTableSize == 1 << 12 && sizeof(TPawnEntry) == 32);
    const uint64_t hash = (white * 0x9E3779B97F4A7C15ull) ^ (black * 0xC2B2AE3D27D4EB4Full);
    TPawnEntry& e = PawnTable[hash >> 52]; // the high bits depend on every square
    if (e.Pawns[0] == white && e.Pawns[1] == black) [[likely]]
        return e;
    FillPawnEntry(e, white, black);
    return e;
}

// Only the difference of the two colours' scores is returned, so White's lead is summed.
inline int32_t TEvaluation::Evaluate(const EngineBoard& b) {
    const int64_t white = b.PieceSquareSum(ColourWhite), black = b.PieceSquareSum(ColourBlack);
    int64_t lead = white - black;
    const int64_t total = white + black;
    if (total != 0) {
        // The same lead is worth more when less material is left on the board.
        lead += 2 * (lead * PawnValue / total);
    }

    const TPawnEntry& pawns =
        PawnStructure(b.PieceBits[ColourWhite][PiecePawn], b.PieceBits[ColourBlack][PiecePawn]);
    lead += pawns.Lead;
    // A rook on a file without a pawn of its own colour.
    constexpr uint64_t EveryRow = 0x0101010101010101ull;
    const uint64_t files[2] = {pawns.Files[0] * EveryRow, pawns.Files[1] * EveryRow};
    for (uint64_t bits = b.PieceBits[ColourWhite][PieceRook] & ~files[0]; bits; bits &= bits - 1)
        lead += (files[1] & bits & (0 - bits)) ? RookHalfOpenFile : RookOpenFile;
    for (uint64_t bits = b.PieceBits[ColourBlack][PieceRook] & ~files[1]; bits; bits &= bits - 1)
        lead -= (files[0] & bits & (0 - bits)) ? RookHalfOpenFile : RookOpenFile;

    if (MaterialMayRunOut) {
        // Fewer than a knight and a bishop, or a pawn, rook or queen, on both sides: a draw.
        int men[2];
        for (int colour = 0; colour < 2; ++colour) {
            const auto* bits = b.PieceBits[colour];
            men[colour] = std::popcount(bits[PieceKnight]) + 2 * std::popcount(bits[PieceBishop]) +
                          3 * std::popcount(bits[PiecePawn] | bits[PieceRook] | bits[PieceQueen]);
        }
        if (men[0] < 3 && men[1] < 3)
            return 0;
    }

    return int32_t(b.Side == ColourWhite ? lead : -lead);
}

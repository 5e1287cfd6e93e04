#pragma once
// The static evaluation. Prepare combines the player's piece values and square tables with
// the king tables and pawn shelter chosen from the root position; Evaluate scores the
// engine board's position for the side to move from these tables and the pawn and rook terms.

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

#pragma once
// A computer player's engine settings: what the player file stores (bytes 56..1395 of a
// player record, field by field in this order), what the parameter dialog edits and what
// the board hands to its engine before each of that player's moves.

#include <array>
#include <cstdint>

struct EngineParameters {
    using Table = std::array<int32_t, 64>; // index 0 = a8 .. 63 = h1, from White's side

    int32_t SearchDepth = 0;              // > 0: the computer plays this player
    std::array<int32_t, 6> PieceValues{}; // pawn, knight, bishop, rook, queen, king
    Table PawnTable{};
    Table KnightTable{};
    Table BishopTable{};
    Table RookTable{};
    Table QueenTable{};
    int32_t DrawLevel = 0;   // accepts a draw offer when its score is below this
    int32_t ResignLevel = 0; // resigns after a move scored below this
    int32_t DoubledPawn = 0;
    int32_t PassedPawn = 0;
    int32_t IsolatedPawn = 0;
    int32_t RookOpenFile = 0;
    int32_t RookHalfOpenFile = 0;
    int32_t MaxPositions = 0; // cap on static evaluations per think

    // The values the parameter dialog starts with; a new computer player gets these.
    static EngineParameters DialogDefaults();
    // What an engine uses before it has been given any player's parameters.
    static EngineParameters EngineDefaults();

    bool operator==(const EngineParameters&) const = default;
};

// Number of int32 values in the stored form (1 + 6 + 5*64 + 8 = 335, 1340 bytes).
inline constexpr int EngineParameterCount = 1 + 6 + 5 * 64 + 8;

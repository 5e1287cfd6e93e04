#pragma once
// Counting the leaf positions of the engine's move tree, to check its move generation
// against the published numbers.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/EngineBoard.h"

// Legal move paths of the given length from the board's position (depth 0 counts 1).
uint64_t Perft(EngineBoard& board, int depth);

// The same count split by the legal moves of the position, in the generator's order.
std::vector<std::pair<PackedMove, uint64_t>> PerftDivide(EngineBoard& board, int depth);

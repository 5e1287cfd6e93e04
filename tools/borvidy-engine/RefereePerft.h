#pragma once
// Perft counted by the board's own rules instead of the engine's generator: every one of
// the 64 x 64 square pairs is asked for legality, and a legal move is made on a copy of the
// board, a promoting one four times, once for each piece.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoardView.h"

// The count per legal move of the position ("e2e4", "e7e8q"), in square order.
std::vector<std::pair<std::string, uint64_t>> RefereePerftDivide(const TEnginePosition& position,
                                                                 int depth);
uint64_t RefereePerft(const TEnginePosition& position, int depth);

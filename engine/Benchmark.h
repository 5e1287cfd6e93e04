#pragma once
// The engine's own yardstick: fixed-depth searches of ten positions from every phase of the
// game with the parameter dialog's initial settings. The benchmarks under bench/ and the
// "bench" command of borvidy-engine run the same searches, so their figures compare.

#include <cstdint>
#include <vector>

#include "engine/Engine.h"

// Start position, two openings, four middle games and three endgames, as FEN.
extern const char* const BenchmarkPositions[10];

struct TBenchmarkSearch {
    int32_t Score = 0;
    uint64_t Evaluations = 0;
    PackedMove Move = 0; // first move of the principal variation, 0 when there is none
};

// Readies the engine as the benchmark wants it: the dialog's initial parameters, its
// evaluation cap and the first-move truncation.
void PrepareBenchmarkEngine(TEngine& engine);
// One search of each benchmark position to the given depth on an engine readied as above.
std::vector<TBenchmarkSearch> RunBenchmark(TEngine& engine, int depth);

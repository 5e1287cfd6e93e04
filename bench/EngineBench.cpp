// Speed of the engine's move generation and search.
//   perft: leaf positions per second from the start position (and deeper, Kiwipete).
//   search: static evaluations per second of depth-5 and depth-6 searches of the benchmark
//   positions (engine/Benchmark.h), positions from every phase of the game.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/Benchmark.h"
#include "engine/Engine.h"
#include "engine/Perft.h"

namespace {

TEnginePosition FromFen(const char* fen) {
    TEnginePosition p;
    if (!ParseFen(fen, p))
        std::abort();
    p.EngineTimeLeft = 1000;
    return p;
}

void PerftBench(benchmark::State& state, const char* fen, int depth) {
    const TEnginePosition p = FromFen(fen);
    auto board = std::make_unique<EngineBoard>();
    uint64_t nodes = 0;
    for (auto _ : state) {
        board->Load(p);
        nodes += Perft(*board, depth);
    }
    state.counters["nodes"] = double(nodes) / double(state.iterations());
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

// Static evaluations per second of the fixed-depth searches of the benchmark positions (the
// same searches as borvidy-engine's "bench").
void SearchBench(benchmark::State& state, int depth) {
    auto engine = std::make_unique<TEngine>();
    PrepareBenchmarkEngine(*engine);
    uint64_t evaluations = 0;
    for (auto _ : state) {
        for (const TBenchmarkSearch& r : RunBenchmark(*engine, depth))
            evaluations += r.Evaluations;
    }
    state.counters["evaluations"] = double(evaluations) / double(state.iterations());
    state.counters["evaluations/s"] =
        benchmark::Counter(double(evaluations), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(PerftBench, StartDepth5,
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PerftBench, StartDepth6,
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(PerftBench, KiwipeteDepth5,
                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(SearchBench, Depth5, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchBench, Depth6, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

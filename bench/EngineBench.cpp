// Speed of the engine's move generation and search.
//   perft: leaf positions per second from the start position (and deeper, Kiwipete).
//   search: static evaluations per second of a depth-5 search on positions from every phase.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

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

const char* const SearchPositions[] = {
    // opening
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5",
    // middle game
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/2NP1N2/PPP1QPPP/R4RK1 w - - 0 10",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9",
    "r1bq1rk1/pp3ppp/2nbpn2/3p4/2PP4/2NBPN2/PP3PPP/R1BQ1RK1 w - - 0 9",
    // endgame
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/5pk1/6p1/3R4/7P/6P1/r4PK1/8 w - - 0 40",
    "8/8/4kpp1/3p4/3P1PP1/4K3/8/8 w - - 0 45",
};

void SearchBench(benchmark::State& state) {
    auto engine = std::make_unique<TEngine>();
    engine->Parameters = EngineParameters::DialogDefaults();
    engine->MaxPositions = engine->Parameters.MaxPositions;
    engine->FirstMoveTruncation = true;
    std::vector<TEnginePosition> positions;
    for (const char* fen : SearchPositions)
        positions.push_back(FromFen(fen));
    uint64_t evaluations = 0;
    for (auto _ : state) {
        for (const TEnginePosition& p : positions) {
            engine->PrepareSearch(p.View());
            engine->EvaluationCount = 0;
            engine->FollowVariation = true;
            benchmark::DoNotOptimize(engine->Search(-EngineInfinity, EngineInfinity, 5, 2));
            evaluations += engine->EvaluationCount;
        }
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
BENCHMARK(SearchBench)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

/*
 * Runs the fixed benchmark. Each FEN of the table is parsed into a position held by value, the
 * engine is readied for that position, and it is searched over a full window to the requested
 * depth. The score, evaluation count and first principal-variation move of each search are
 * collected in table order. PrepareBenchmarkEngine must run first so that every search starts from
 * the same parameters.
 */
#include "engine/Benchmark.h"

#include <cstdlib>
#include <iterator>

const char* const BenchmarkPositions[10] = {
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

void PrepareBenchmarkEngine(TEngine& engine) {
    engine.Parameters = EngineParameters::DialogDefaults();
    engine.MaxPositions = engine.Parameters.MaxPositions;
    engine.FirstMoveTruncation = true;
    // The largest representable limit, so the evaluation count does not cut a benchmark search
    // short.
    engine.EvaluationLimit = UINT64_MAX;
    engine.ClearStop();
}

std::vector<TBenchmarkSearch> RunBenchmark(TEngine& engine, int depth) {
    std::vector<TBenchmarkSearch> results;
    results.reserve(std::size(BenchmarkPositions));
    for (const char* fen : BenchmarkPositions) {
        TEnginePosition p;
        if (!ParseFen(fen, p))
            std::abort(); // the table above is the program's own
        // Set after parsing, because ParseFen carries over the value the target position already
        // holds.
        p.EngineTimeLeft = 1000;
        engine.PrepareSearch(p.View());
        // Reset for each position so that r.Evaluations counts only this search.
        engine.EvaluationCount = 0;
        engine.FollowVariation = true;
        TBenchmarkSearch r;
        r.Score = engine.Search(-EngineInfinity, EngineInfinity, depth, 2);
        r.Evaluations = engine.EvaluationCount;
        // Left at 0 when the search produced an empty principal variation.
        r.Move = engine.VariationLength[0] > 0 ? engine.PrincipalVariation[0][0] : 0;
        results.push_back(r);
    }
    return results;
}

// Speed of what the UCI client does on every line and every move:
//   info: reading a full "info" line with a principal variation of 20 moves;
//   position: writing the "position … moves …" command of a game 200 half-moves long,
//   which is sent again before each of the program's moves.

#include <benchmark/benchmark.h>

#include "board/Squares.h"
#include "uci/UciLine.h"
#include "uci/UciMove.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void InfoLine(benchmark::State& state) {
    const QString line =
        u"info depth 24 seldepth 33 multipv 1 score cp -35 upperbound nodes 12345678 nps "
        u"1890000 hashfull 512 tbhits 0 time 6530 pv e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 "
        u"e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6b8 d2d4 b8d7"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseUciLine(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(InfoLine);

void PositionCommand(benchmark::State& state) {
    // Knights going back and forth: 200 well-formed half-moves.
    std::vector<TUciMove> moves;
    const TUciMove cycle[] = {{G1, F3, 0}, {G8, F6, 0}, {F3, G1, 0}, {F6, G8, 0}};
    for (int i = 0; i < 200; ++i)
        moves.push_back(cycle[i % 4]);
    for (auto _ : state)
        benchmark::DoNotOptimize(UciPositionCommand(QString(), moves));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PositionCommand);

} // namespace

BENCHMARK_MAIN();

// Speed of the PGN reader on a file of 10,000 games (written in memory by the board's PGN
// writer: eight games of 80 half-moves, each written with its own tags again and again).
//   list: the listing that the games window shows first (tags and places, no move read).
//   read: every game read in full, each move checked by the board's rules.

#include <benchmark/benchmark.h>

#include "archive/PgnReader.h"
#include "board/BoardRules.h"
#include "board/Pgn.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int GameCount = 10000;
constexpr int DistinctGames = 8;
constexpr int HalfMoves = 80;

// A game of legal moves picked by a fixed sequence of numbers; it stops early at a mate.
TBoardRules PlayedGame(uint32_t seed) {
    TBoardRules board;
    for (int ply = 0; ply < HalfMoves && !board.GameOver; ++ply) {
        int moves[256][2];
        int count = 0;
        for (int from = 1; from <= 64; ++from)
            for (int to = 1; to <= 64 && count < 256; ++to)
                if (board.IsLegalMove(from, to)) {
                    moves[count][0] = from;
                    moves[count][1] = to;
                    ++count;
                }
        if (count == 0)
            break;
        seed = seed * 1664525u + 1013904223u;
        const int pick = int((seed >> 8) % uint32_t(count));
        board.MakeMove(moves[pick][0], moves[pick][1]);
    }
    return board;
}

const QByteArray& TenThousandGames() {
    static const QByteArray text = [] {
        std::vector<TBoardRules> games;
        for (int i = 0; i < DistinctGames; ++i)
            games.push_back(PlayedGame(uint32_t(i) * 7919u + 1u));
        QString all;
        for (int n = 0; n < GameCount; ++n) {
            TPgnTags tags;
            tags.Event = QStringLiteral("Турнир «Весна»");
            tags.Site = QStringLiteral("Москва");
            tags.Date = QStringLiteral("2024.05.%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
            tags.Round = QString::number(n + 1);
            tags.White = QStringLiteral("Игрок %1").arg(n % 97);
            tags.Black = QStringLiteral("Игрок %1").arg(n % 89);
            tags.Result = PgnResult(n % 3 - 1);
            all += GamePgn(games[size_t(n % DistinctGames)], tags);
        }
        return all.toUtf8();
    }();
    return text;
}

void ListGames(benchmark::State& state) {
    const QByteArray& text = TenThousandGames();
    size_t games = 0;
    for (auto _ : state) {
        const std::vector<TPgnGameHeader> listed = ListPgnText(text);
        if (listed.size() != GameCount)
            std::abort();
        games += listed.size();
    }
    state.counters["MB"] = double(text.size()) / 1e6;
    state.counters["games/s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
}

void ReadGames(benchmark::State& state) {
    const QByteArray& text = TenThousandGames();
    size_t games = 0;
    size_t moves = 0;
    for (auto _ : state) {
        const TPgnImport read = ReadPgnText(text);
        if (read.Games.size() != GameCount || !read.Errors.empty())
            std::abort();
        games += read.Games.size();
        for (const TPgnGame& g : read.Games)
            moves += g.Moves.size();
    }
    state.counters["games/s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
    state.counters["moves/s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(ListGames)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadGames)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

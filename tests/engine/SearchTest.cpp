#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <random>

#include "engine/Engine.h"
#include "engine/Perft.h"

namespace {

TEnginePosition Fen(const char* fen, int timeLeft = 100) {
    TEnginePosition p;
    EXPECT_TRUE(ParseFen(fen, p)) << fen;
    p.EngineTimeLeft = timeLeft;
    return p;
}

std::unique_ptr<TEngine> MakeEngine(int depth) {
    auto engine = std::make_unique<TEngine>();
    engine->Parameters = EngineParameters::DialogDefaults();
    engine->SetSearchDepth(depth);
    engine->SetMaxPositions(engine->Parameters.MaxPositions);
    return engine;
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ';') {
            items.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return items;
}

// The score of one root move searched on its own with the full window.
int ScoreAfter(const TEnginePosition& p, const std::string& move, int depth) {
    auto engine = MakeEngine(1);
    engine->PrepareSearch(p.View());
    EngineBoard& b = engine->Board;
    b.GenerateAll();
    for (int i = b.FirstMove[0]; i < b.EndMove[0]; ++i) {
        const PackedMove m = b.MoveStack[i].Packed();
        if (SquareText(MoveFrom(m)) + "-" + SquareText(MoveTo(m)) != move)
            continue;
        EXPECT_TRUE(b.MakeMove(m));
        engine->FollowVariation = false;
        return -engine->Search(-EngineInfinity, EngineInfinity, depth - 1, 1);
    }
    ADD_FAILURE() << "no move " << move;
    return 0;
}

TEST(Search, FullFirstMoveAnalysisListsEveryRootMoveSortedWithItsExactScore) {
    const TEnginePosition p =
        Fen("r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3");
    auto engine = MakeEngine(2);
    engine->FirstMoveTruncation = false;
    engine->Think(p.View());
    ASSERT_EQ(engine->LastDepth, 2);

    const auto items = SplitList(engine->ScoreListText);
    EXPECT_EQ(items.size(), 30u); // every legal reply of Black here
    int previous = EngineInfinity;
    for (const std::string& item : items) {
        const size_t blank = item.find(' ');
        ASSERT_EQ(blank, 5u) << item;
        const int score = std::stoi(item.substr(blank + 1));
        EXPECT_LE(score, previous) << "sorted highest first";
        previous = score;
        EXPECT_EQ(score, ScoreAfter(p, item.substr(0, 5), 2)) << item;
    }
    EXPECT_EQ(std::stoi(items.front().substr(6)), engine->LastScore);
    EXPECT_EQ(engine->LineText.substr(0, 6), items.front().substr(0, 5) + " ");

    engine->FirstMoveTruncation = true;
    engine->Think(p.View());
    EXPECT_EQ(engine->ScoreListText,
              "Режим полного анализа первого хода не включен. Включение этого режима приводит к "
              "существенному увеличению времени расчета;");
}

TEST(Search, MateInOneScores9999) {
    auto engine = MakeEngine(1);
    engine->Think(Fen("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1").View());
    EXPECT_EQ(engine->LastScore, 9999);
    ASSERT_TRUE(engine->HasBestMove);
    EXPECT_EQ(MoveToUci(engine->BestMove), "d1d8");
    EXPECT_EQ(engine->LineText, "D1-D8 ");
}

TEST(Search, DepthBonusAndTimeCap) {
    struct Case {
        const char* Fen;
        int SearchDepth, TimeLeft, Depth;
    };
    const Case cases[] = {
        {"8/8/8/4k3/8/8/3PPK2/8 w - - 0 1", 3, 100, 5},                        // 5 men: + 2
        {"8/8/8/4k3/8/2P5/3PPPK1/8 w - - 0 1", 3, 100, 4},                     // 6 men: + 1
        {"8/ppp5/8/4k3/8/8/PPPPPPPK/8 w - - 0 1", 3, 100, 4},                  // 12 men: + 1
        {"8/ppp5/8/4k3/8/8/PPPPPPPK/7P w - - 0 1", 3, 100, 3},                 // 13 men
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 9, 3, 1}, // 3 minutes
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2, 0, 1},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 7, 3},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 60, 100, 50},
    };
    auto engine = MakeEngine(1);
    for (const Case& c : cases) {
        engine->SetSearchDepth(c.SearchDepth);
        EXPECT_EQ(engine->PrepareSearch(Fen(c.Fen, c.TimeLeft).View()), c.Depth) << c.Fen;
    }
    engine->SetSearchDepth(3);
    engine->Think(Fen(cases[0].Fen).View());
    EXPECT_EQ(engine->LastDepth, 5);
}

TEST(Search, ThirdOccurrenceOfAPlacementScoresZero) {
    const TEnginePosition p = Fen("6k1/8/8/8/8/8/8/QK6 w - - 0 1");
    auto engine = MakeEngine(2);
    engine->FirstMoveTruncation = false;
    engine->Think(p.View());
    EXPECT_GT(engine->LastScore, 500);

    // The placement after Qa1-a2 has been on the board twice already: that move draws.
    const TEnginePosition after = Fen("6k1/8/8/8/8/8/Q7/1K6 b - - 1 1");
    engine->SetEarlierPositions({after.Placement(), p.Placement(), after.Placement()});
    engine->Think(p.View());
    EXPECT_NE(engine->ScoreListText.find("A1-A2 0;"), std::string::npos) << engine->ScoreListText;

    // Seen once only: no draw.
    engine->SetEarlierPositions({after.Placement()});
    engine->Think(p.View());
    EXPECT_EQ(engine->ScoreListText.find("A1-A2 0;"), std::string::npos);
}

TEST(Search, HalfmoveCountAbove100ScoresZero) {
    auto engine = MakeEngine(2);
    engine->Think(Fen("6k1/8/8/8/8/8/8/QK6 w - - 101 80").View());
    EXPECT_EQ(engine->LastScore, 0);
    engine->Think(Fen("6k1/8/8/8/8/8/8/QK6 w - - 90 80").View());
    EXPECT_GT(engine->LastScore, 500);
}

TEST(Search, RootWithoutLegalMoveHandsNothingOver) {
    auto engine = MakeEngine(2);
    engine->Think(Fen("6k1/8/8/8/8/8/8/QK6 w - - 0 1").View()); // leaves a line behind
    ASSERT_TRUE(engine->HasBestMove);

    engine->Think(Fen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1").View()); // stalemate
    EXPECT_FALSE(engine->HasBestMove);
    EXPECT_EQ(engine->LastScore, 0);
    EXPECT_EQ(engine->LineText, "");

    engine->Think(Fen("R5k1/5ppp/8/8/8/8/8/1K6 b - - 0 1").View()); // mated
    EXPECT_FALSE(engine->HasBestMove);
    EXPECT_EQ(engine->LastScore, -EngineMateScore);
}

TEST(Search, StopFlagEndsTheThinkPromptly) {
    auto engine = MakeEngine(40);
    const TEnginePosition p =
        Fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    std::thread worker([&] { engine->Think(p.View()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine->RequestStop();
    worker.join(); // a search to depth 40 would never end on its own
    EXPECT_GT(engine->EvaluationCount, 0u);

    // With the flag already raised a think searches nothing.
    engine->Think(p.View());
    EXPECT_EQ(engine->EvaluationCount, 0u);
    EXPECT_FALSE(engine->HasBestMove);
    engine->ClearStop();
}

TEST(Search, EvaluationCapStopsQuiescenceWithoutCallingItMate) {
    // White always has a rook check; once the cap is reached a quiescence node in check is
    // scored by what it saw, not as mate, so no mate is announced where there is none.
    const TEnginePosition p = Fen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    auto engine = MakeEngine(1);
    engine->MaxPositions = 1;
    engine->Think(p.View());
    EXPECT_LT(engine->LastScore, 9000);
    EXPECT_GT(engine->EvaluationCount, 1u);
}

TEST(Search, GuardsKeepDeepSearchesInsideTheirArrays) {
    auto engine = MakeEngine(1);
    engine->PrepareSearch(Fen("4k3/8/8/8/8/8/8/4K2Q w - - 0 1").View());
    // Start as if 58 plies were already played: the search must stop at the last ply.
    EngineBoard& b = engine->Board;
    b.Ply = 58;
    b.FirstMove[58] = 0;
    engine->FollowVariation = false;
    const int score = engine->Search(-EngineInfinity, EngineInfinity, 12, 0);
    EXPECT_EQ(b.Ply, 58);
    EXPECT_GT(score, -EngineInfinity);

    // A move stack nearly full: the position is scored as it stands.
    b.Ply = 3;
    b.FirstMove[3] = EngineMoveStackSize - 5;
    EXPECT_FALSE(b.GenerateAll());
    EXPECT_EQ(b.EndMove[3], EngineMoveStackSize - 5);
    const uint64_t before = engine->EvaluationCount;
    engine->Search(-EngineInfinity, EngineInfinity, 3, 0);
    EXPECT_EQ(engine->EvaluationCount, before + 1);
}

} // namespace

namespace {

// Whatever a hand-made set-up holds (no king, several kings, pawns on the first or last
// rank, a king that can be taken, odd rights and en-passant squares, stray bytes), a think
// and a perft stay inside their arrays and leave the board as they found it.
TEST(Search, ArbitraryBoardStatesAreSafe) {
    std::mt19937 random(99);
    auto engine = MakeEngine(2);
    engine->FirstMoveTruncation = false;
    engine->MaxPositions = 20000; // such positions are full of captures: keep each think short
    const std::string letters = " PNBRQKpnbrqk";
    for (int round = 0; round < 200; ++round) {
        TEnginePosition p;
        for (int s = 1; s <= 64; ++s) {
            const int r = int(random() % 100);
            if (r < 65)
                p.Cells[s] = ' ';
            else if (r < 98)
                p.Cells[s] = letters[1 + random() % 12];
            else
                p.Cells[s] = char(random() % 256);
        }
        p.WhiteToMove = random() % 2;
        p.CastlingAllowed = uint8_t(random() % 16);
        p.EnPassant = int(random() % 65);
        p.HalfMoveClock = int(random() % 120);
        p.EngineTimeLeft = 100;
        engine->Think(p.View());
        EXPECT_EQ(engine->Board.Ply, 0);
        auto board = std::make_unique<EngineBoard>();
        board->Load(p);
        const TEnginePosition before = board->Export();
        Perft(*board, 2);
        EXPECT_EQ(board->Export().Cells, before.Cells);
    }
}

} // namespace

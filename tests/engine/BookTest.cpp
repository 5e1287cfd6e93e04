/*
 * Tests the opening book. Text loaded into TOpeningBook is read as pairs of lines: a key built
 * like the short position text, then a line of moves, each with a weight in braces. TEngine::Think
 * plays a weighted choice among the entries for the current key that are legal, and falls back to
 * its search otherwise; FromBook and HasBestMove show which path Think took.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Engine.h"

namespace {

const std::string StartKey = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

TEnginePosition Fen(const char* fen) {
    TEnginePosition p;
    EXPECT_TRUE(ParseFen(fen, p)) << fen;
    return p;
}

// A fixed seed makes the weighted choice repeatable, and depth 1 keeps any fallback search short.
std::unique_ptr<TEngine> EngineWithBook(const std::string& text, uint32_t seed = 7) {
    auto engine = std::make_unique<TEngine>();
    engine->Book.LoadText(text);
    engine->SeedRandom(seed);
    engine->SetSearchDepth(1);
    return engine;
}

TEST(Book, KeysAreBuiltLikeThePositionText) {
    // Castling value 15 gives all four letters and en passant 0 gives '-'. With castling 0 the
    // field is empty, so two spaces follow the side.
    EXPECT_EQ(BookKey(StartPosition().Placement(), true, 15, 0), StartKey);
    const TEnginePosition afterE4 =
        Fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(BookKey(afterE4.Placement(), false, 15, afterE4.EnPassant),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
    EXPECT_EQ(BookKey(Fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1").Placement(), true, 0, 0),
              "4k3/8/8/8/8/8/8/4K3 w  -");
}

TEST(Book, WeightedChoiceFollowsTheWeights) {
    auto engine = EngineWithBook(StartKey + "\ne2e4{3} d2d4{1}\n", 2024);
    const TEnginePosition start = StartPosition();
    int e4 = 0, d4 = 0;
    for (int i = 0; i < 4000; ++i) {
        engine->Think(start.View());
        ASSERT_TRUE(engine->FromBook);
        const std::string move = MoveToUci(engine->BestMove);
        e4 += move == "e2e4";
        d4 += move == "d2d4";
    }
    EXPECT_EQ(e4 + d4, 4000);
    // Weights 3 and 1 give e2e4 a share of 3 / 4 = 0.75. Over 4000 thinks, the tolerance of 0.03
    // allows about 120 choices either way.
    EXPECT_NEAR(double(e4) / 4000.0, 0.75, 0.03);
    EXPECT_EQ(engine->LastScore, 0);
    EXPECT_EQ(engine->LineText, "Библиотека дебютов");
    EXPECT_EQ(engine->ScoreListText, "Библиотека дебютов;");
}

TEST(Book, LinesAreEndedByLineFeedsOnly) {
    // A key ended by a carriage return never matches.
    EXPECT_FALSE(EngineWithBook(StartKey + "\r\ne2e4{1}\r\n")->Book.GetEntries().empty());
    auto crlf = EngineWithBook(StartKey + "\r\ne2e4{1}\r\n");
    crlf->Think(StartPosition().View());
    EXPECT_FALSE(crlf->FromBook);

    // Without a final line feed the last line is lost, and with it the last pair.
    auto cut = EngineWithBook(StartKey + "\ne2e4{1}");
    EXPECT_EQ(cut->Book.Count(), 0);
    cut->Think(StartPosition().View());
    EXPECT_FALSE(cut->FromBook);

    // A key with no moves line after it adds no entry.
    auto whole = EngineWithBook(StartKey + "\ne2e4{1}\n" + "dangling key\n");
    EXPECT_EQ(whole->Book.Count(), 1);
}

TEST(Book, EntriesWithoutWeightArePassedBy) {
    // Zero and unreadable weights count nothing; a later entry with the same key serves.
    auto engine = EngineWithBook(StartKey + "\ne2e4{0} d2d4{x}\n" + StartKey + "\n g1f3 {5}\n");
    engine->Think(StartPosition().View());
    ASSERT_TRUE(engine->FromBook);
    EXPECT_EQ(MoveToUci(engine->BestMove), "g1f3");

    auto none = EngineWithBook(StartKey + "\ne2e4{0}\n");
    none->Think(StartPosition().View());
    EXPECT_FALSE(none->FromBook);
    EXPECT_TRUE(none->HasBestMove); // the search ran instead
}

TEST(Book, AMoveThatCannotBePlayedIsPassedBy) {
    // Too short, off the board, or not legal here: the next entry, else the search.
    for (const char* moves : {"e2{1}", "e2e9{1}", "e2e5{1}", "e7e5{1}"}) {
        auto engine = EngineWithBook(StartKey + "\n" + moves + "\n" + StartKey + "\nd2d4{1}\n");
        engine->Think(StartPosition().View());
        ASSERT_TRUE(engine->FromBook) << moves;
        EXPECT_EQ(MoveToUci(engine->BestMove), "d2d4") << moves;
    }
}

TEST(Book, LoadKeepsTheOldBookWhenTheFileIsMissing) {
    TOpeningBook book;
    book.LoadText(StartKey + "\ne2e4{1}\n");
    EXPECT_FALSE(book.Load("/nonexistent/Opening.dat"));
    EXPECT_EQ(book.Count(), 1);

    const auto path = std::filesystem::temp_directory_path() / "borvidy_book_test.dat";
    {
        std::ofstream out(path, std::ios::binary);
        // Binary mode keeps the line feeds as written.
        out << StartKey << "\nd2d4{2}\n" << StartKey << "\nc2c4{1}\n";
    }
    EXPECT_TRUE(book.Load(path.string()));
    // A successful load replaces the old entry instead of adding to it, which leaves two entries,
    // and it keeps each moves line as raw text.
    EXPECT_EQ(book.Count(), 2);
    EXPECT_EQ(book.GetEntries()[1].Moves, "c2c4{1}");
    std::filesystem::remove(path);
}

} // namespace

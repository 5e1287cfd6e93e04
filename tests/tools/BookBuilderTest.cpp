/*
 * Checks the opening-book builder: move tokens resolved against the board rules, weighted lines
 * parsed from text, positions shared by several lines merged with their weights added, and the
 * resulting text read back by the book loader. The builder's position keys are compared with the
 * engine's over random games, and the book in data is compared with a fresh build and then played
 * from by the engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>

#include "board/BoardRules.h"
#include "engine/Engine.h"
#include "tools/bookbuilder/BookBuilder.h"

namespace {

// The whole file as bytes; a file that cannot be opened fails the test and gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plays the tokens from the start position; a token that fails is reported with the token, and the
// rest are still tried.
TBoardRules BoardAfter(const std::vector<std::string>& moves) {
    TBoardRules board;
    board.ResetGame();
    for (const std::string& m : moves) {
        int from = 0, to = 0;
        char promotion = 0;
        EXPECT_TRUE(ResolveMove(board, m, from, to, promotion)) << m;
        EXPECT_TRUE(board.MakeMove(from, to)) << m;
    }
    return board;
}

// From and to square names plus the lower-case promotion letter, e.g. "a8=Q+" gives "a7a8q"; "-"
// when ResolveMove refuses the token.
std::string Resolved(const TBoardRules& board, const std::string& token) {
    int from = 0, to = 0;
    char promotion = 0;
    if (!ResolveMove(board, token, from, to, promotion))
        return "-";
    return std::string(SquareName(from)) + SquareName(to) +
           (promotion ? std::string(1, promotion) : "");
}

TEST(BookBuilder, ReadsStandardNotation) {
    const TBoardRules start = BoardAfter({});
    EXPECT_EQ(Resolved(start, "e4"), "e2e4");
    EXPECT_EQ(Resolved(start, "Nf3"), "g1f3");
    EXPECT_EQ(Resolved(start, "g1f3"), "g1f3");
    EXPECT_EQ(Resolved(start, "e5"), "-");  // not White's
    EXPECT_EQ(Resolved(start, "Nd2"), "-"); // occupied
    EXPECT_EQ(Resolved(start, "Ke2"), "-");

    // Both knights reach d7: only the named one may go.
    const TBoardRules knights =
        BoardAfter({"d4", "d5", "c4", "e6", "Nc3", "Nf6", "Bg5", "Be7", "e3", "O-O"});
    EXPECT_EQ(Resolved(knights, "Nf3"), "g1f3");
    const TBoardRules black = BoardAfter(
        {"d4", "Nf6", "c4", "e6", "Nc3", "Bb4", "Qc2", "O-O", "a3", "Bxc3+", "Qxc3", "d6", "Nf3"});
    EXPECT_EQ(Resolved(black, "Nd7"), "-"); // b8 or f6: ambiguous
    EXPECT_EQ(Resolved(black, "Nbd7"), "b8d7");
    EXPECT_EQ(Resolved(black, "Nfd7"), "f6d7");

    const TBoardRules castle = BoardAfter({"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5"});
    EXPECT_EQ(Resolved(castle, "O-O"), "e1g1");
    EXPECT_EQ(Resolved(castle, "O-O-O"), "-");
    const TBoardRules capture = BoardAfter({"e4", "d5"});
    EXPECT_EQ(Resolved(capture, "exd5"), "e4d5");
    EXPECT_EQ(Resolved(capture, "dxe5"), "-");

    TBoardRules promote;
    // The 64 characters run from a8 to h1 rank by rank: a white pawn on a7, the black king on h7,
    // the white king on h1.
    promote.SetPosition(std::string(8, ' ') + "P      k" + std::string(40, ' ') + "       K");
    EXPECT_EQ(Resolved(promote, "a8=Q+"), "a7a8q");
    EXPECT_EQ(Resolved(promote, "a8=N"), "a7a8n");
    EXPECT_EQ(Resolved(promote, "a8"), "-"); // a promotion names its piece
}

TEST(BookBuilder, WeightsOfSharedPositionsAddUp) {
    std::vector<TOpeningLine> lines;
    std::string error, book;
    ASSERT_TRUE(
        ParseOpeningLines("# comment\n3 e4 e5 Nf3\n\n1 1.e4 c5\n2 Nf3 e5 e4\n", lines, error))
        << error;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].Moves, (std::vector<std::string>{"e4", "c5"}));
    ASSERT_TRUE(BuildBook(lines, book, error)) << error;
    EXPECT_EQ(book.find('\r'), std::string::npos);
    // The first two lines of the book: the start position's key, then its moves with their
    // weights.
    EXPECT_EQ(book.substr(0, book.find('\n', book.find('\n') + 1) + 1),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\ne2e4{4} g1f3{2}\n");
    // 1.e4 e5 2.Nf3 and 1.Nf3 e5 2.e4 meet; the position after 1.e4 e5 lists Nf3 once.
    EXPECT_NE(book.find("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6\ng1f3{3}\n"),
              std::string::npos)
        << book;
    EXPECT_NE(book.find("rnbqkbnr/pppp1ppp/8/4p3/8/5N2/PPPPPPPP/RNBQKB1R w KQkq e6\ne2e4{2}\n"),
              std::string::npos);

    TOpeningBook loaded;
    loaded.LoadText(book);
    // Five positions have moves: the start, and after 1.e4, 1.e4 e5, 1.Nf3 and 1.Nf3 e5.
    EXPECT_EQ(loaded.Count(), 5);
}

TEST(BookBuilder, RefusesAnIllegalMoveAndBadLines) {
    std::vector<TOpeningLine> lines;
    std::string error, book;
    ASSERT_TRUE(ParseOpeningLines("5 e4 e5\n2 d4 d5 Nc3 Bb4\n", lines, error));
    EXPECT_FALSE(BuildBook(lines, book, error));
    // The error names the line and the token that failed.
    EXPECT_NE(error.find("line 2: Bb4"), std::string::npos) << error;

    // A line must begin with a weight.
    EXPECT_FALSE(ParseOpeningLines("e4 e5\n", lines, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    // A weight of 0 is refused.
    EXPECT_FALSE(ParseOpeningLines("3 e4\n0 d4\n", lines, error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    // A weight with no moves after it is refused.
    EXPECT_FALSE(ParseOpeningLines("3\n", lines, error));
}

// The builder's keys are the keys the engine builds for the same positions.
TEST(BookBuilder, KeysMatchTheEnginesKeys) {
    // A fixed seed makes the 20 games of up to 30 random legal plies the same on every run.
    std::mt19937 random(5);
    auto board = std::make_unique<EngineBoard>();
    for (int game = 0; game < 20; ++game) {
        TBoardRules rules;
        rules.ResetGame();
        for (int ply = 0; ply < 30; ++ply) {
            TEnginePosition p;
            p.SetPlacement(rules.GetPosition());
            p.WhiteToMove = rules.WhiteToMove;
            p.CastlingAllowed = rules.CastlingAllowed;
            p.EnPassant = rules.EnPassant;
            board->Load(p);
            char placement[64];
            board->PositionKey(placement);
            ASSERT_EQ(BookKeyOf(rules), BookKey(std::string_view(placement, 64), board->Side == 0,
                                                board->CastleRights, rules.EnPassant));
            std::vector<std::pair<int, int>> legal;
            // Squares are numbered 1 to 64, and every from-to pair is tried.
            for (int from = 1; from <= 64; ++from)
                for (int to = 1; to <= 64; ++to)
                    if (rules.IsLegalMove(from, to))
                        legal.emplace_back(from, to);
            // No legal move: the game is over.
            if (legal.empty())
                break;
            const auto [from, to] = legal[random() % legal.size()];
            ASSERT_TRUE(rules.MakeMove(from, to));
        }
    }
}

// data/Opening.dat is what the builder makes of the opening lines, and the engine plays from it.
TEST(BookBuilder, ShippedBookIsBuiltFromTheOpeningLines) {
    const std::string text = ReadFile(BORVIDY_SOURCE_DIR "/tools/bookbuilder/openings.txt");
    std::vector<TOpeningLine> lines;
    std::string error, book;
    ASSERT_TRUE(ParseOpeningLines(text, lines, error)) << error;
    EXPECT_GE(lines.size(), 150u);
    ASSERT_TRUE(BuildBook(lines, book, error)) << error;
    EXPECT_EQ(ReadFile(BORVIDY_SOURCE_DIR "/data/Opening.dat"), book)
        << "rebuild it: cmake --build build --target opening_book";

    auto engine = std::make_unique<TEngine>();
    ASSERT_TRUE(engine->LoadBook(BORVIDY_SOURCE_DIR "/data/Opening.dat"));
    EXPECT_GT(engine->Book.Count(), 500);
    // The first moves come in proportion to their weights (e2e4{391} d2d4{339} g1f3{72}
    // c2c4{70}).
    engine->SeedRandom(11);
    const TEnginePosition start = StartPosition();
    std::map<std::string, int> firstMoves;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        engine->Think(start.View());
        ASSERT_TRUE(engine->FromBook);
        ++firstMoves[MoveToUci(engine->BestMove)];
    }
    EXPECT_EQ(firstMoves.size(), 4u);
    EXPECT_NEAR(firstMoves["e2e4"] / double(draws), 391.0 / 872, 0.03);
    EXPECT_NEAR(firstMoves["d2d4"] / double(draws), 339.0 / 872, 0.03);
    EXPECT_NEAR(firstMoves["c2c4"] / double(draws), 70.0 / 872, 0.02);
    EXPECT_NEAR(firstMoves["g1f3"] / double(draws), 72.0 / 872, 0.02);
}

} // namespace

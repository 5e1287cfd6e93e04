// Games played on the board, written by the program's PGN writer and read back: the same
// moves (squares and promotion pieces), the same tags and starting position.

#include "PgnTestSupport.h"

#include "board/BoardRules.h"
#include "board/Paste.h"
#include "board/Pgn.h"

#include <ostream>

namespace {

struct TPlayedGame {
    const char* Name;
    const char* Fen;   // nullptr: the standard start
    const char* Moves; // "e2e4 e7e8q ...": played in this order
    const char* Result;
};

void PrintTo(const TPlayedGame& g, std::ostream* out) {
    *out << g.Name;
}

const TPlayedGame PlayedGames[] = {
    {"castling_both_ways", nullptr,
     "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 d7d6 d2d3 c8g4 b1c3 d8d7 c1e3 e8c8 a2a3 g8f6", "*"},
    {"en_passant_both_sides", nullptr, "e2e4 a7a6 e4e5 d7d5 e5d6 c7c5 a2a3 c5c4 b2b4 c4b3",
     "1/2-1/2"},
    {"every_promotion_piece", "1n6/P1P1P3/7k/8/8/7K/p1p1p3/1N6 w - - 0 1",
     "a7b8q a2b1n c7c8r c2c1b e7e8n e2e1q", "*"},
    {"set_up_with_black_to_move", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 4 30", "e8c8 e1g1 d8d1 f1d1",
     "0-1"},
    {"ending_in_mate", nullptr, "f2f3 e7e5 g2g4 d8h4", "0-1"},
    {"scholars_mate", nullptr, "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", "1-0"},
};

// "e7e8q" into the move and its promotion letter.
bool PlayText(TBoardRules& board, const std::string& moves) {
    // The loop runs only while a whole four-letter from-to pair remains, so an empty string plays
    // nothing and returns true, and a shorter leftover at the end is ignored.
    for (size_t i = 0; i + 4 <= moves.size();) {
        const int from = SquareFromName(moves.substr(i, 2));
        const int to = SquareFromName(moves.substr(i + 2, 2));
        i += 4;
        // Reset before every move so that a letter from an earlier move never carries over; a move
        // written without a letter promotes, if at all, to 'q'. For "e7e8q a2b1n": i=0 reads e7
        // and e8, i becomes 4, moves[4]='q' is taken and i becomes 5; the skip below brings i to
        // 6, where a2 b1 and then 'n' at moves[10] are read.
        board.PromotionPiece = 'q';
        if (i < moves.size() && moves[i] != ' ')
            board.PromotionPiece = moves[i++];
        // The first move the board refuses ends the replay with false; the moves before it stay
        // made.
        if (!board.MakeMove(from, to))
            return false;
        // Steps over the single space that separates moves.
        ++i;
    }
    return true;
}

// Called twice with the same round, once to write and once to compare, so it must build equal tags
// each time. Cyrillic text checks the UTF-8 path, the quotes in White and the backslash in Black
// are the characters a PGN tag string must escape, and the round comes from the caller so the file
// test can number its games.
TPgnTags Tags(const TPlayedGame& g, int round) {
    TPgnTags tags;
    tags.Event = u"Турнир «Весна»"_s;
    tags.Site = u"Москва"_s;
    tags.Date = u"2024.05.17"_s;
    tags.Round = QString::number(round);
    tags.White = u"Иван \"Гроза\" Петров"_s;
    tags.Black = u"C:\\Компьютер"_s;
    tags.Result = QLatin1StringView(g.Result);
    return tags;
}

class PgnRoundTrip : public ::testing::TestWithParam<TPlayedGame> {};

TEST_P(PgnRoundTrip, TheWrittenGameReadsBackTheSame) {
    const TPlayedGame& g = GetParam();
    TBoardRules board;
    if (g.Fen != nullptr) {
        // Only set-up positions are pasted; the other cases keep the board's initial position.
        ASSERT_TRUE(PastePosition(board, QLatin1StringView(g.Fen)));
    }
    ASSERT_TRUE(PlayText(board, g.Moves)) << g.Moves;
    const QString pgn = GamePgn(board, Tags(g, 3));

    // ReadOne adds a failure for any read error, or when the text holds other than exactly one
    // game.
    const TPgnGame read = ReadOne(pgn.toUtf8());
    // Compared as squares and promotion letters, so a written move that reads back as another move
    // fails here; the whole PGN is printed to show why.
    EXPECT_EQ(MovesText(read), g.Moves) << pgn.toStdString();
    EXPECT_EQ(read.Result.toStdString(), g.Result);
    const TPgnTags tags = Tags(g, 3);
    EXPECT_EQ(read.Header.Event, tags.Event);
    EXPECT_EQ(read.Header.Site, tags.Site);
    EXPECT_EQ(read.Header.Date, tags.Date);
    EXPECT_EQ(read.Header.Round, tags.Round);
    EXPECT_EQ(read.Header.White, tags.White);
    EXPECT_EQ(read.Header.Black, tags.Black);
    EXPECT_EQ(read.Header.Result, tags.Result);
    // StartFen is empty exactly for games from the standard start: a set-up position must travel
    // with the game, the standard one must not.
    EXPECT_EQ(read.StartFen.isEmpty(), g.Fen == nullptr);

    // Replayed on a board of its own, the read game ends where the played one did.
    TBoardRules replay;
    // Replaying the read moves on a separate board and comparing PositionText(true) of both boards
    // checks that each read move is legal in order.
    ASSERT_TRUE(SetUpPgnStart(replay, read));
    for (const TPgnMove& m : read.Moves)
        ASSERT_TRUE(PlayPgnMove(replay, m)) << m.San.toStdString();
    EXPECT_EQ(replay.PositionText(true), board.PositionText(true));
}

// The case names serve as test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Games, PgnRoundTrip, ::testing::ValuesIn(PlayedGames),
                         [](const ::testing::TestParamInfo<TPlayedGame>& info) {
                             return std::string(info.param.Name);
                         });

TEST(PgnRoundTripFile, AFileOfAllTheGamesReadsGameByGame) {
    QByteArray file;
    int round = 0;
    for (const TPlayedGame& g : PlayedGames) {
        TBoardRules board;
        if (g.Fen != nullptr) {
            ASSERT_TRUE(PastePosition(board, QLatin1StringView(g.Fen)));
        }
        ASSERT_TRUE(PlayText(board, g.Moves));
        // Rounds run 1 to 6 in file order, so the listed header at index i must carry round i+1.
        file += GamePgn(board, Tags(g, ++round)).toUtf8();
    }
    // The same bytes go to both the quick listing and the full reader; their counts and order must
    // agree.
    const std::vector<TPgnGameHeader> listed = ListPgnText(file);
    const TPgnImport read = ReadPgnText(file);
    EXPECT_TRUE(read.Errors.empty());
    ASSERT_EQ(read.Games.size(), std::size(PlayedGames));
    ASSERT_EQ(listed.size(), std::size(PlayedGames));
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(MovesText(read.Games[i]), PlayedGames[i].Moves);
        EXPECT_EQ(listed[i].Round, QString::number(i + 1));
        // The listing's ply count must equal the number of moves the full read found.
        EXPECT_EQ(listed[i].Plies, int(read.Games[i].Moves.size()));
    }
}

} // namespace

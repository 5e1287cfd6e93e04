// The listing of a file's games: their tags and places, the games read again from those
// places (in memory and from the file), and files that cannot be listed.

#include "PgnTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QByteArray ThreeGames = "% written by hand\n"
                              "[Event \"Первый\"]\n[White \"Иван\"]\n[Black \"Мария\"]\n"
                              "[Result \"1-0\"]\n[PlyCount \"5\"]\n\n"
                              "1. e4 e5 (1... c5 2. Nf3) 2. Nf3 {good} Nc6 3. Bb5 1-0\n\n"
                              "[Event \"Второй\"]\n[Date \"2024.05.17\"]\n\n1. d4 d5 *\n"
                              "[Event \"Третий\"]\n\n1. c4 $1 1/2-1/2";

// The file is truncated first, so a shorter text fully replaces a longer one; the result is true
// only when every byte was written.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

TEST(PgnListing, KeepsTagsPlacesAndHalfMoveCounts) {
    const std::vector<TPgnGameHeader> games = ListPgnText(ThreeGames);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].Number, 1);
    EXPECT_EQ(games[0].Event, u"Первый");
    EXPECT_EQ(games[0].White, u"Иван");
    EXPECT_EQ(games[0].Result, u"1-0");
    EXPECT_EQ(games[0].PlyCount, u"5");
    EXPECT_EQ(games[0].Plies, 5); // the variation's moves and the numbers do not count
    EXPECT_EQ(games[0].Line, 2);
    EXPECT_EQ(games[1].Date, u"2024.05.17");
    EXPECT_EQ(games[1].Line, 10);
    // The NAG "$1" after c4 is not a ply, so the count is one.
    EXPECT_EQ(games[2].Plies, 1);

    // Each place holds exactly its game: from its first tag to its result.
    const char* ends[] = {"1-0", "*", "1/2-1/2"};
    for (size_t i = 0; i < games.size(); ++i) {
        const QByteArray text = ThreeGames.mid(games[i].Offset, games[i].Length);
        EXPECT_TRUE(text.startsWith("[Event")) << i;
        EXPECT_TRUE(text.endsWith(ends[i])) << i;
    }
}

TEST(PgnListing, EachListedGameReadsFromItsPlace) {
    const std::vector<TPgnGameHeader> games = ListPgnText(ThreeGames);
    const char* moves[] = {"e2e4 e7e5 g1f3 b8c6 f1b5", "d2d4 d7d5", "c2c4"};
    ASSERT_EQ(games.size(), 3u);
    for (size_t i = 0; i < games.size(); ++i) {
        TPgnGame game;
        TPgnError error;
        // Each game is read again from the whole text by its listed place, and its number and tags
        // must match the listing.
        ASSERT_TRUE(ReadPgnGame(ThreeGames, games[i], game, error))
            << error.Message().toStdString();
        EXPECT_EQ(MovesText(game), moves[i]);
        EXPECT_EQ(game.Header.Number, int(i) + 1);
        EXPECT_EQ(game.Header.Event, games[i].Event);
    }

    // A header that does not belong to the text is refused, not trusted.
    TPgnGameHeader wrong = games[1];
    // Shifted three bytes, the place no longer starts at a tag, so the read is refused.
    wrong.Offset += 3;
    TPgnGame game;
    TPgnError error;
    EXPECT_FALSE(ReadPgnGame(ThreeGames, wrong, game, error));
    // A length running past the end of the text is refused, and so is a negative offset after it.
    wrong.Offset = ThreeGames.size() - 2;
    wrong.Length = 1000;
    EXPECT_FALSE(ReadPgnGame(ThreeGames, wrong, game, error));
    wrong.Offset = -5;
    EXPECT_FALSE(ReadPgnGame(ThreeGames, wrong, game, error));
    // Even when the read is refused, the error names the header's game number, 2.
    EXPECT_EQ(error.Game, 2);
}

TEST(PgnListing, GamesWithoutResultsAreSplitAtTheNextTags) {
    // Game a has no result, so it ends where the next tags start; game b has tags and no moves.
    const QByteArray text = "[Event \"a\"]\n\n1. e4 e5\n\n[Event \"b\"]\n[Site \"s\"]\n\n"
                            "[Event \"c\"]\n\n1. d4\n\n{a comment after the last game}\n";
    const std::vector<TPgnGameHeader> games = ListPgnText(text);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].Event, u"a");
    EXPECT_EQ(games[1].Event, u"b"); // tags only: its repeated Event starts the next game
    EXPECT_EQ(games[1].Site, u"s");
    EXPECT_EQ(games[2].Event, u"c");
    // Missing results are no errors when the whole text is read, and the comment after the last
    // game becomes game c's final comment.
    const TPgnImport read = ReadPgnText(text);
    EXPECT_TRUE(read.Errors.empty());
    ASSERT_EQ(read.Games.size(), 3u);
    EXPECT_EQ(read.Games[2].FinalComment, u"a comment after the last game");
}

TEST(PgnListing, TextsWithoutGames) {
    // Empty text, the three-byte prefix alone, whitespace, a lone comment and an escape line all
    // list no games.
    for (const char* text : {"", "\xEF\xBB\xBF", "  \n\r\n\t", "{only a comment}", "% escape\n"})
        EXPECT_TRUE(ListPgnText(QByteArray(text)).empty()) << text;
}

TEST(PgnListing, ARaisedStopFlagEndsTheListing) {
    // A flag already raised when the listing starts stops it with nothing listed; a lowered flag
    // lets all three games be listed.
    const std::atomic<bool> stop{true};
    EXPECT_TRUE(ListPgnText(ThreeGames, &stop).empty());
    const std::atomic<bool> go{false};
    EXPECT_EQ(ListPgnText(ThreeGames, &go).size(), 3u);
}

class PgnFile : public ::testing::Test {
protected:
    // Dir is declared first, so Path can be taken from it.
    QTemporaryDir Dir;
    QString Path = Dir.filePath(u"Games.pgn"_s);
};

TEST_F(PgnFile, AGameIsReadFromTheFileByItsPlaceEvenAfterTheFileGrew) {
    ASSERT_TRUE(WriteFile(Path, ThreeGames));
    std::vector<TPgnGameHeader> games;
    QString error;
    ASSERT_TRUE(ListPgnFile(Path, games, error)) << error.toStdString();
    ASSERT_EQ(games.size(), 3u);

    // A fourth game is appended, and the bytes of the first three stay where they were, so their
    // listed places still hold them.
    ASSERT_TRUE(WriteFile(Path, ThreeGames + "\n\n[Event \"Четвёртый\"]\n\n1. g3 *\n"));
    TPgnGame game;
    ASSERT_TRUE(ReadPgnGameFromFile(Path, games[2], game, error)) << error.toStdString();
    EXPECT_EQ(MovesText(game), "c2c4");
    ASSERT_TRUE(ReadPgnGameFromFile(Path, games[0], game, error)) << error.toStdString();
    // The game has five moves because the variation is left out; "good" follows Nf3, the third
    // ply, at index 2.
    EXPECT_EQ(game.Moves.size(), 5u);
    EXPECT_EQ(game.Moves[2].Comment, u"good");
}

TEST_F(PgnFile, AFileChangedUnderTheListingIsReported) {
    ASSERT_TRUE(WriteFile(Path, ThreeGames));
    std::vector<TPgnGameHeader> games;
    QString error;
    ASSERT_TRUE(ListPgnFile(Path, games, error));
    // The new text is shorter and different, so the listed places no longer hold their games.
    ASSERT_TRUE(WriteFile(Path, "[Event \"other\"]\n\n1. e4 *\n"));
    TPgnGame game;
    EXPECT_FALSE(ReadPgnGameFromFile(Path, games[1], game, error));
    EXPECT_EQ(error,
              u"Файл «%1» изменился после того, как был прочитан список его партий."_s.arg(Path));
    // The first game is refused as well, since its place now holds other bytes too.
    EXPECT_FALSE(ReadPgnGameFromFile(Path, games[0], game, error));
}

TEST_F(PgnFile, ADamagedGameReadFromTheFileIsNamed) {
    ASSERT_TRUE(
        WriteFile(Path, "[Event \"a\"]\n\n1. e4 *\n\n[Event \"b\"]\n\n1. e4 e5 2. Ke3 *\n"));
    std::vector<TPgnGameHeader> games;
    QString error;
    ASSERT_TRUE(ListPgnFile(Path, games, error));
    ASSERT_EQ(games.size(), 2u);
    TPgnGame game;
    EXPECT_FALSE(ReadPgnGameFromFile(Path, games[1], game, error));
    EXPECT_EQ(error, u"Партия 2, строка 7: недопустимый ход «Ke3».");
}

TEST_F(PgnFile, MissingAndOversizedFilesAreRefusedWithAMessage) {
    std::vector<TPgnGameHeader> games;
    TPgnImport import;
    QString error;
    // There is no file at Path yet, so both listing and reading fail with the open message.
    EXPECT_FALSE(ListPgnFile(Path, games, error));
    EXPECT_EQ(error, u"Не удаётся открыть файл «%1»."_s.arg(Path));
    EXPECT_FALSE(ReadPgnFile(Path, import, error));

    {
        QFile file(Path); // sparse: nothing is written
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is one byte past PgnFileLimit; resize gives it that size without data, so the
        // refusal comes from the size alone.
        ASSERT_TRUE(file.resize(PgnFileLimit + 1));
    }
    EXPECT_FALSE(ListPgnFile(Path, games, error));
    EXPECT_EQ(error,
              u"Файл «%1» слишком велик: файлы партий больше 256 МБ не читаются."_s.arg(Path));
    EXPECT_FALSE(ReadPgnFile(Path, import, error));
    // The file is refused before any reading, so no games are filled in.
    EXPECT_TRUE(import.Games.empty());
}

TEST_F(PgnFile, ReadingAWholeFileGivesGoodGamesAndErrors) {
    ASSERT_TRUE(WriteFile(Path, ThreeGames + "\n[Event \"bad\"]\n\n1. e5 *\n"));
    TPgnImport import;
    QString error;
    ASSERT_TRUE(ReadPgnFile(Path, import, error)) << error.toStdString();
    // Reading the file still succeeds with one damaged game in it, and the three good games load.
    EXPECT_EQ(import.Games.size(), 3u);
    ASSERT_EQ(import.Errors.size(), 1u);
    EXPECT_EQ(import.Errors[0].Message(), u"Партия 4, строка 19: недопустимый ход «e5».");
}

} // namespace

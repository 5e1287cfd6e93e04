// The notation a PGN reader meets in real files: a table of games, each showing one feature,
// read to board squares; then comments, the starting position and the text encodings.

#include "PgnTestSupport.h"

#include "board/BoardRules.h"

#include <ostream>

namespace {

// One notation feature: the PGN text, the moves expected as from and to squares, and the result
// text.
struct TNotationCase {
    const char* Name;
    const char* Pgn;
    const char* Moves; // as MovesText writes them
    const char* Result;
};

// GoogleTest prints a parameter with this, so only the case name is shown.
void PrintTo(const TNotationCase& c, std::ostream* out) {
    *out << c.Name;
}

// Moves are written as from-square then to-square, with a lowercase letter for a promotion
// ("e7d8n"), and castling is the king's move, such as e1g1 or e1c1. A result missing at the end is
// taken from the Result tag, and a game that goes past a threefold repetition is read to its end.
const TNotationCase NotationCases[] = {
    {"plain_game", "[Event \"x\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1/2-1/2\n",
     "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6", "1/2-1/2"},
    {"no_tags", "1. d4 d5 0-1", "d2d4 d7d5", "0-1"},
    {"numbers_without_space_and_black_numbers", "1.e4 e5 2.Nf3 2...Nc6 3.Bc4 3... Bc5 *",
     "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5", "*"},
    {"brace_and_line_comments",
     "1. e4 {best by test} e5 ; the rest of a line\n2. Nf3 {a [bracket] and (paren)} 1-0",
     "e2e4 e7e5 g1f3", "1-0"},
    {"variations_nested_and_with_comments",
     "1. e4 (1. d4 d5 (1... Nf6 2. c4 {a ) inside}) 2. c4) 1... e5 (1... c5 2. Nf3 (2. c3)) "
     "2. Nf3 *",
     "e2e4 e7e5 g1f3", "*"},
    {"nags_and_annotation_marks", "1. e4! $1 e5?! $6 2. Nf3!! Nc6?? 3. Bb5!? a6 ? 4. Ba4 !? *",
     "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4", "*"},
    {"castling_with_letters_and_zeros", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. 0-0 Nf6 5. d3 O-O *",
     "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6 d2d3 e8g8", "*"},
    {"queen_side_castling_from_a_position",
     "[SetUp \"1\"]\n[FEN \"r3k3/3p4/8/8/8/8/8/R3K3 w Qq - 0 1\"]\n\n1. O-O-O 0-0-0 *", "e1c1 e8c8",
     "*"},
    {"promotions_with_and_without_equals",
     "[FEN \"3r3k/4P3/8/8/8/8/5p2/K7 w - - 0 1\"]\n\n1. exd8=N f1Q+ 2. Ka2 Qf7 *",
     "e7d8n f2f1q a1a2 f1f7", "*"},
    {"promotion_small_letter_and_check", "[FEN \"7k/P7/8/8/8/8/8/K7 w - - 0 1\"]\n\n1. a8=r+ *",
     "a7a8r", "*"},
    {"en_passant", "1. e4 Nf6 2. e5 d5 3. exd6 exd6 *", "e2e4 g8f6 e4e5 d7d5 e5d6 e7d6", "*"},
    {"mate_with_mark", "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0",
     "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", "1-0"},
    {"disambiguation_by_file_and_rank",
     "1. Nf3 d5 2. d3 e5 3. Nbd2 Nc6 4. Rb1 Nf6 5. Ra1 Nd7 6. Rb1 Nb6 7. Ra1 Nd7 8. h4 h5 "
     "9. Rh3 a5 10. Rb1 a4 11. Rhh1 *",
     "g1f3 d7d5 d2d3 e7e5 b1d2 b8c6 a1b1 g8f6 b1a1 f6d7 a1b1 d7b6 b1a1 b6d7 h2h4 h7h5 h1h3 a7a5 "
     "a1b1 a5a4 h3h1",
     "*"},
    {"long_form_and_colon_captures", "1. e2-e4 d7-d5 2. e4:d5 Qd8xd5 3. Ng1-f3 *",
     "e2e4 d7d5 e4d5 d8d5 g1f3", "*"},
    {"pawn_letter_written_out", "1. Pe4 Pe5 *", "e2e4 e7e5", "*"},
    {"crlf_lines_bom_and_escape_line",
     "\xEF\xBB\xBF[Event \"x\"]\r\n% a line for programs only\r\n\r\n1. e4\r\ne5 1-0\r\n",
     "e2e4 e7e5", "1-0"},
    {"result_missing_at_the_end", "[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4#", "f2f3 e7e5 g2g4 d8h4",
     "0-1"},
    {"no_moves", "[Event \"x\"]\n\n*", "", "*"},
    {"moves_past_a_threefold_repetition",
     "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. e4 1/2-1/2",
     "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 e2e4", "1/2-1/2"},
};

class PgnNotation : public ::testing::TestWithParam<TNotationCase> {};

TEST_P(PgnNotation, ReadsTheMovesOnTheBoard) {
    const TNotationCase& c = GetParam();
    // ReadOne gives the single game in the text; both its moves and its result text are compared.
    const TPgnGame game = ReadOne(QByteArray(c.Pgn));
    EXPECT_EQ(MovesText(game), c.Moves);
    EXPECT_EQ(game.Result.toStdString(), c.Result);
}

INSTANTIATE_TEST_SUITE_P(Features, PgnNotation, ::testing::ValuesIn(NotationCases),
                         [](const ::testing::TestParamInfo<TNotationCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(PgnNotation, KeepsTheMoveAsWrittenWithItsMarks) {
    // The annotation marks stay in San, the move as written.
    const TPgnGame game = ReadOne("1. e4! e5?! 2. Qh5 Nc6 3. Bc4 Nf6?? 4. Qxf7# 1-0");
    ASSERT_EQ(game.Moves.size(), 7u);
    EXPECT_EQ(game.Moves[0].San, u"e4!");
    EXPECT_EQ(game.Moves[1].San, u"e5?!");
    EXPECT_EQ(game.Moves[6].San, u"Qxf7#");
}

TEST(PgnNotation, CommentsGoWithTheMoveBeforeThemAndTheLastCloseTheGame) {
    // The comment before move 1 becomes the start comment, "{first}" and "{and more}" both follow
    // e4 and are joined by a space, and the comment inside the variation is dropped. The line
    // comment and the last brace comment come after the final move, so they form the final comment
    // instead of Nf3's.
    const TPgnGame game = ReadOne("[Event \"x\"]\n\n{Before the game} 1. e4 {first}\n{and more}"
                                  " e5 (1... c5 {not this one}) 2. Nf3 ; line\n"
                                  "{Мат. Черные\n   выиграли.} 1-0");
    ASSERT_EQ(game.Moves.size(), 3u);
    EXPECT_EQ(game.StartComment, u"Before the game");
    EXPECT_EQ(game.Moves[0].Comment, u"first and more");
    EXPECT_EQ(game.Moves[1].Comment, u"");
    EXPECT_EQ(game.Moves[2].Comment, u"");
    // The line break and the indent inside the last comment become one space.
    EXPECT_EQ(game.FinalComment, u"line Мат. Черные выиграли.");
}

TEST(PgnNotation, ACommentMayHoldBracketsAtTheStartOfItsLines) {
    const TPgnGame game =
        ReadOne("1. e4 {see\n[%clk 0:01:00]\n[the note]\n[Event \"x\"] above} e5 *");
    EXPECT_EQ(MovesText(game), "e2e4 e7e5");
    EXPECT_EQ(game.Moves[0].Comment, u"see [%clk 0:01:00] [the note] [Event \"x\"] above");
}

TEST(PgnNotation, AGameWithoutMovesKeepsItsCommentAsTheFinalOne) {
    // With no move to hold it, the comment becomes the final one.
    const TPgnGame game = ReadOne("[Event \"x\"]\n\n{Партия не состоялась.} *");
    EXPECT_TRUE(game.Moves.empty());
    EXPECT_EQ(game.FinalComment, u"Партия не состоялась.");
}

TEST(PgnNotation, ASetUpGameStartsFromItsPositionAndNumber) {
    const TPgnGame game =
        ReadOne("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3  b   -  -  3  40\"]\n\n"
                "40... Kd7 41. e4 *");
    EXPECT_EQ(game.StartFen, u"4k3/8/8/8/8/8/4P3/4K3 b - - 3 40");
    EXPECT_EQ(game.FirstMoveNumber, 40);
    EXPECT_TRUE(game.BlackStarts);
    EXPECT_EQ(MovesText(game), "e8d7 e2e4");

    // The window replays it from the same position.
    TBoardRules board;
    // The start is set up from the game's FEN, then each move is played, so both moves must be
    // legal from that position.
    ASSERT_TRUE(SetUpPgnStart(board, game));
    for (const TPgnMove& m : game.Moves)
        ASSERT_TRUE(PlayPgnMove(board, m));
    // The result is checked on the replayed board: one row of GetPosition must hold only the black
    // king, and E4 the white pawn.
    EXPECT_EQ(board.GetPosition().substr(8, 8), "   k    ");
    EXPECT_EQ(board.Cells[E4], 'P');
}

TEST(PgnNotation, TheStandardStartWrittenAsFenIsNoSetUp) {
    const TPgnGame game =
        ReadOne("[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\"]\n\n"
                "1. e4 *");
    EXPECT_TRUE(game.StartFen.isEmpty());
    EXPECT_EQ(game.FirstMoveNumber, 1);
}

TEST(PgnNotation, TagsKeepTheirOrderAndEscapes) {
    const TPgnGame game =
        ReadOne("[Event \"Кубок \\\"Борвиды\\\"\"]\n[Site \"C:\\\\games\"]\n"
                "[White \"Иван Петров\"]\n[Black \"Компьютер\"]\n"
                "[WhiteElo \"1850\"]\n[BlackElo \"-\"]\n[Custom \"1\"]\n\n1. e4 *");
    const TPgnGameHeader& h = game.Header;
    EXPECT_EQ(h.Event, u"Кубок \"Борвиды\"");
    EXPECT_EQ(h.Site, u"C:\\games");
    EXPECT_EQ(h.White, u"Иван Петров");
    EXPECT_EQ(h.Black, u"Компьютер");
    // TagNumber gives the number of a numeric value and 0 for "-".
    EXPECT_EQ(TPgnGameHeader::TagNumber(h.WhiteElo), 1850);
    EXPECT_EQ(TPgnGameHeader::TagNumber(h.BlackElo), 0);
    // All seven tags are kept in file order, the custom one last; Tag looks up a value by name and
    // gives an empty value for a missing tag.
    ASSERT_EQ(h.Tags.size(), 7u);
    EXPECT_EQ(h.Tags[6].Name, u"Custom");
    EXPECT_EQ(h.Tag(u"Custom"), u"1");
    EXPECT_TRUE(h.Tag(u"Missing").isEmpty());
}

TEST(PgnNotation, ATagValueThatIsNotUtf8IsReadAsLatin1) {
    // Bytes that are not valid UTF-8 are read as Latin-1, one character for each byte.
    const TPgnGame game = ReadOne("[White \"J\xF6rg\"]\n[Black \"\xFF\xFE\"]\n\n1. e4 *");
    EXPECT_EQ(game.Header.White, u"Jörg");
    EXPECT_EQ(game.Header.Black, u"ÿþ");
}

} // namespace

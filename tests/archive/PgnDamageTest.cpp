// Damaged games: each fault a file may hold is named with its game and line, the game is left
// out, and the games around it still load.

#include "PgnTestSupport.h"

#include <ostream>

namespace {

// One damaged game with the line and the message expected for it; the test builds the file around
// it.
struct TDamageCase {
    const char* Name;
    const char* Pgn; // the damaged game, which is the second of its file
    int Line;        // of the fault, counted from the file's first line
    const char* Problem;
};

// GoogleTest prints a parameter with this, so only the case name is shown, never the raw PGN.
void PrintTo(const TDamageCase& c, std::ostream* out) {
    *out << c.Name;
}

// Every damaged game stands between two good ones; the damaged one starts on line 5.
constexpr const char* GoodGame = "[Event \"good\"]\n\n1. e4 e5 1-0\n";

const TDamageCase DamageCases[] = {
    {"illegal_knight_move", "[Event \"x\"]\n\n1. e4 e5\n2. Nf7 Nc6 *\n", 8,
     "недопустимый ход «Nf7»"},
    {"move_of_the_wrong_side", "1. e4 d5 2. d4 d5 *\n", 5, "недопустимый ход «d5»"},
    {"ambiguous_knight", "1. Nf3 d5 2. d3 e5 3. Nd2 *\n", 5, "неоднозначный ход «Nd2»"},
    {"unreadable_move", "1. e4 e5\n2. Zz9 *\n", 6, "непонятный ход «Zz9»"},
    {"square_off_the_board", "1. e9 *\n", 5, "непонятный ход «e9»"},
    {"promotion_without_piece", "[FEN \"7k/P7/8/8/8/8/8/K7 w - - 0 1\"]\n\n1. a8 *\n", 7,
     "ход «a8» не называет фигуру, в которую превращается пешка"},
    {"promotion_where_none_is", "1. e4=Q *\n", 5, "недопустимый ход «e4=Q»"},
    {"castling_through_pieces", "1. e4 e5 2. O-O *\n", 5, "недопустимый ход «O-O»"},
    {"king_two_squares_written_as_a_king_move",
     "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n\n1. Kg1 *\n", 7, "недопустимый ход «Kg1»"},
    {"move_after_mate", "1. f3 e5 2. g4 Qh4# 3. a3 *\n", 5, "недопустимый ход «a3»"},
    {"unclosed_comment", "1. e4 {never\nclosed\n", 5, "комментарий без закрывающей скобки «}»"},
    {"unclosed_variation", "1. e4 (1. d4\nd5 2. c4 e5 *\n", 5,
     "вариант без закрывающей скобки «)»"},
    {"stray_closing_paren", "1. e4 e5 ) 2. Nf3 *\n", 5, "лишняя скобка «)»"},
    {"foreign_characters", "1. e4 e5\n2. Кf3 *\n", 6, "непонятная запись «К»"},
    {"broken_tag", "[Event x]\n\n1. e4 *\n", 5, "неверная запись тега"},
    {"tag_value_not_closed", "[Event \"x]\n\n1. e4 *\n", 5,
     "значение тега без закрывающей кавычки"},
    {"set_up_without_fen", "[SetUp \"1\"]\n\n1. e4 *\n", 5, "тег SetUp без тега FEN"},
    {"fen_with_nine_squares",
     "[FEN \"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]"
     "\n\n1. e4 *\n",
     5, "неверная позиция в теге FEN «rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1»"},
    {"other_variant", "[Variant \"Chess960\"]\n\n1. e4 *\n", 5,
     "вариант шахмат «Chess960» не поддерживается"},
};

class PgnDamage : public ::testing::TestWithParam<TDamageCase> {};

TEST_P(PgnDamage, TheGameIsNamedAndTheOthersLoad) {
    const TDamageCase& c = GetParam();
    // The damaged game is the second of three, with a newline after each part before it.
    const QByteArray file = QByteArray(GoodGame) + '\n' + c.Pgn + '\n' + GoodGame;
    const TPgnImport read = ReadPgnText(file);
    ASSERT_EQ(read.Errors.size(), 1u);
    const TPgnError& e = read.Errors.front();
    // Game numbers count the damaged game too, so the games that load are numbered 1 and 3.
    EXPECT_EQ(e.Game, 2);
    EXPECT_EQ(e.Line, c.Line);
    EXPECT_EQ(e.Problem.toStdString(), c.Problem);
    ASSERT_EQ(read.Games.size(), 2u);
    EXPECT_EQ(read.Games[0].Header.Number, 1);
    EXPECT_EQ(read.Games[1].Header.Number, 3);
    // The third game reads in full, so reading starts over cleanly after the fault.
    EXPECT_EQ(MovesText(read.Games[1]), "e2e4 e7e5");
}

// Each case name becomes the test name, so every Name must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, PgnDamage, ::testing::ValuesIn(DamageCases),
                         [](const ::testing::TestParamInfo<TDamageCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(PgnDamage, TheMessageNamesGameLineAndMove) {
    TPgnError e;
    e.Game = 3;
    e.Line = 41;
    e.Problem = u"недопустимый ход «Nf7»"_s;
    // The message is the game number, the line number and the problem, ending with a period.
    EXPECT_EQ(e.Message(), u"Партия 3, строка 41: недопустимый ход «Nf7».");
}

TEST(PgnDamage, SeveralDamagedGamesInAFileAreEachNamed) {
    QByteArray file;
    for (int i = 1; i <= 6; ++i) {
        file += "[Round \"" + QByteArray::number(i) + "\"]\n\n";
        file += (i == 2 || i == 5) ? "1. e4 e5 2. Ke3 *\n\n" : "1. d4 d5 *\n\n";
    }
    const TPgnImport read = ReadPgnText(file);
    ASSERT_EQ(read.Errors.size(), 2u);
    EXPECT_EQ(read.Errors[0].Message(), u"Партия 2, строка 7: недопустимый ход «Ke3».");
    EXPECT_EQ(read.Errors[1].Message(), u"Партия 5, строка 19: недопустимый ход «Ke3».");
    ASSERT_EQ(read.Games.size(), 4u);
    for (const TPgnGame& g : read.Games)
        EXPECT_EQ(MovesText(g), "d2d4 d7d5") << g.Header.Round.toStdString();
}

TEST(PgnDamage, LinesAreCountedWhateverEndsThem) {
    // Each kind of line end counts once, so the "\r\n" pair must not count twice. The break inside
    // the comment counts as well: tag 1, blank 2, "1. e4 {a" 3, "b} e5" 4, Ke3 5.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const QByteArray e(end);
        const QByteArray file = "[Event \"x\"]" + e + e + "1. e4 {a" + e + "b} e5" + e + "2. Ke3 *";
        const TPgnImport read = ReadPgnText(file);
        ASSERT_EQ(read.Errors.size(), 1u) << file.toStdString();
        EXPECT_EQ(read.Errors[0].Line, 5) << file.toStdString();
    }
}

TEST(PgnDamage, AMessageQuotesOnlyTheStartOfAVeryLongToken) {
    // A token of 5000 characters is quoted only by its start, keeping the problem text under 60
    // characters.
    const QByteArray file = "1. e4 " + QByteArray(5000, 'a') + " *";
    const TPgnImport read = ReadPgnText(file);
    ASSERT_EQ(read.Errors.size(), 1u);
    EXPECT_LT(read.Errors[0].Problem.size(), 60);
}

TEST(PgnDamage, AnEndlessGameIsCutAtTheMoveLimitAndTheNextGameStillLoads) {
    QByteArray file = "[Event \"endless\"]\n\n";
    // Each line holds four plies, and there is one line more than the limit needs; the knights
    // going back and forth keep every move legal.
    for (int i = 0; i < PgnMoveLimit / 4 + 1; ++i)
        file += "Nf3 Nf6 Ng1 Ng8\n";
    file += "*\n\n[Event \"next\"]\n\n1. e4 *\n";
    const TPgnImport read = ReadPgnText(file);
    ASSERT_EQ(read.Errors.size(), 1u);
    EXPECT_EQ(read.Errors[0].Line, 3 + PgnMoveLimit / 4);
    EXPECT_EQ(read.Errors[0].Problem, u"в партии больше 12000 полуходов");
    ASSERT_EQ(read.Games.size(), 1u);
    // The endless game is left out, so only the next one loads.
    EXPECT_EQ(read.Games[0].Header.Event, u"next");
}

} // namespace

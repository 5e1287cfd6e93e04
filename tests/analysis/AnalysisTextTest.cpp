// How scores, times and counts are shown, and an archived game written with its analysis.
#include "analysis/AnalysisLine.h"
#include "analysis/AnalysisPgn.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each case pairs a score with its text and its MateInMoves value. Ordinary scores print as pawns
// with a decimal comma and a true minus sign (−), so -120 becomes "−1,20". 9000 still prints as
// pawns, while 9999 and 9995 read as mate in 1 and 3, and -9998 and -9994 as mate against in 1 and
// 3. Every non-mate score gives MateInMoves 0.
TEST(AnalysisText, ScoresFromWhitesSide) {
    const struct {
        int Score;
        QString Text;
        int Mate;
    } cases[] = {
        {35, u"+0,35"_s, 0},      {-120, u"−1,20"_s, 0},      {0, u"0,00"_s, 0},
        {-5, u"−0,05"_s, 0},      {9000, u"+90,00"_s, 0},     {9999, u"+Мат в 1"_s, 1},
        {9995, u"+Мат в 3"_s, 3}, {-9998, u"−Мат в 1"_s, -1}, {-9994, u"−Мат в 3"_s, -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalysisScoreText(c.Score), c.Text) << c.Score;
        EXPECT_EQ(MateInMoves(c.Score), c.Mate) << c.Score;
    }
    // WhiteScore turns a score for the side to move into White's view. A score of 50 with Black to
    // move therefore prints as "−0,50".
    TAnalysisLine blackToMove;
    blackToMove.WhiteToMove = false;
    blackToMove.Score = 50; // good for Black
    EXPECT_EQ(AnalysisScoreText(blackToMove.WhiteScore()), u"−0,50"_s);
}

// WhiteShare maps a score onto the bar as a fraction from 0 to 1. Zero is the middle, mates are
// the two ends, 100 gives about 0.59, and opposite scores sum to 1. Larger scores give more, yet
// 8999 still stays below a full bar.
TEST(AnalysisText, TheBarSharesLikeOtherPrograms) {
    EXPECT_DOUBLE_EQ(WhiteShare(0), 0.5);
    EXPECT_DOUBLE_EQ(WhiteShare(9999), 1.0);
    EXPECT_DOUBLE_EQ(WhiteShare(-9998), 0.0);
    EXPECT_NEAR(WhiteShare(100), 0.59, 0.01);
    EXPECT_NEAR(WhiteShare(-100) + WhiteShare(100), 1.0, 1e-9);
    EXPECT_LT(WhiteShare(300), WhiteShare(800));
    EXPECT_LT(WhiteShare(8999), 1.0);
}

TEST(AnalysisText, TimesAndCounts) {
    // Short times show tenths with a comma: 1450 ms gives "1,4 с". 42000 ms shows whole seconds,
    // and 125000 ms shows minutes and seconds, "2:05". Counts are grouped in threes with a
    // non-breaking space.
    EXPECT_EQ(AnalysisTimeText(0), u"0,0 с"_s);
    EXPECT_EQ(AnalysisTimeText(1450), u"1,4 с"_s);
    EXPECT_EQ(AnalysisTimeText(42000), u"42 с"_s);
    EXPECT_EQ(AnalysisTimeText(125000), u"2:05"_s);
    EXPECT_EQ(AnalysisCountText(7), u"7"_s);
    EXPECT_EQ(AnalysisCountText(1234567), u"1\u00A0234\u00A0567"_s);
}

// This expects exactly one game and no read errors. It returns an empty game when nothing was
// read, so the tests never index an empty list.
TPgnGame ReadOne(const char* text) {
    const TPgnImport read = ReadPgnText(QByteArray(text));
    EXPECT_EQ(read.Games.size(), 1u);
    EXPECT_TRUE(read.Errors.empty());
    return read.Games.empty() ? TPgnGame() : read.Games.front();
}

TEST(AnalysisPgn, CommentsFollowTheAnalysedMovesAndTheGameStaysAsItWas) {
    const TPgnGame game = ReadOne("[Event \"Турнир\"]\n[Site \"?\"]\n[Date \"2026.12.01\"]\n"
                                  "[Round \"2\"]\n[White \"Белов\"]\n[Black \"Чернов\"]\n"
                                  "[Result \"1-0\"]\n[WhiteElo \"1500\"]\n[PlyCount \"5\"]\n\n"
                                  "1. e4 e5 {свой} 2. Nf3 Nc6 3. Bb5 {Черные сдались.} 1-0\n\n");
    QString text, error;
    // An empty comment map must give back the game as read, with its extra tags and its own move
    // comments.
    ASSERT_TRUE(AnalysedGamePgn(game, {}, text, error)) << error.toStdString();
    const QString plain = text;
    EXPECT_TRUE(plain.contains(u"[WhiteElo \"1500\"]"_s));
    EXPECT_TRUE(plain.contains(u"[PlyCount \"5\"]"_s));
    EXPECT_TRUE(plain.contains(u"1. e4 e5 {свой} 2. Nf3 Nc6 3. Bb5 {Черные сдались.} 1-0"_s))
        << plain.toStdString();

    // A key n places its comment after the nth ply, and 0 places it before the first move. Key 2
    // joins the existing comment after e5, key 5 joins the one after Bb5, and braces inside a
    // comment come out as parentheses.
    ASSERT_TRUE(AnalysedGamePgn(game,
                                {{0, u"Анализ: +0,20"_s},
                                 {2, u"Анализ: +0,35 (глубина 5) 2. Кg1-f3"_s},
                                 {3, u"Анализ: {скобки}"_s},
                                 {5, u"Анализ: +1,00"_s},
                                 {9, u"past the end"_s}},
                                text, error));
    // (The move text wraps at 80 characters; the words are what counts.)
    EXPECT_TRUE(
        text.simplified().contains(u"{Анализ: +0,20} 1. e4 e5 {свой Анализ: +0,35 (глубина 5) 2. "
                                   "Кg1-f3} 2. Nf3 {Анализ: (скобки)} Nc6"_s))
        << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(u"3. Bb5 {Черные сдались. Анализ: +1,00} 1-0"_s))
        << text.toStdString();
    // A ply number past the last move (9 for a five-ply game) is dropped.
    EXPECT_FALSE(text.contains(u"past the end"_s));
    // Everything but the move text is as before.
    EXPECT_EQ(text.left(text.indexOf(u"\n\n"_s)), plain.left(plain.indexOf(u"\n\n"_s)));
    // The copy reads back with the same moves.
    const TPgnImport back = ReadPgnText(text.toUtf8());
    ASSERT_EQ(back.Games.size(), 1u);
    EXPECT_EQ(back.Games.front().Moves.size(), game.Moves.size());
}

// In a game set up with Black to move at move 40, key 1 falls after h6, and the numbering stays
// "40..." and "41.".
TEST(AnalysisPgn, AGameFromASetUpPositionKeepsItsNumbers) {
    const TPgnGame game = ReadOne("[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n"
                                  "[Round \"?\"]\n[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n"
                                  "[SetUp \"1\"]\n[FEN \"6k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 "
                                  "40\"]\n\n40... h6 41. Rd8+ Kh7 *\n\n");
    QString text, error;
    ASSERT_TRUE(AnalysedGamePgn(game, {{1, u"Анализ: +Мат в 1"_s}}, text, error))
        << error.toStdString();
    EXPECT_TRUE(text.contains(u"40... h6 {Анализ: +Мат в 1} 41. Rd8+ Kh7 *"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"[FEN \"6k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 40\"]"_s));
}

} // namespace

/*
 * Tests the rating rules: ExpectedScore maps a rating difference to an expected score from 0 to
 * 100 in steps of 10, RatingDelta takes a result of 1, 0 or -1 for a White win, draw or Black win,
 * and ApplyGameResult counts the game for both players and moves the points from one to the other.
 * The cases pin the band edges, worked deltas and the behaviour at the limits of int32_t.
 */
#include "players/Rating.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ExpectedScore, BandEdges) {
    // Each pair of rows marks a band edge, the last d of one score and the first of the next: -456
    // still gives 0 and -455 gives 10.
    const struct {
        int64_t d;
        int32_t e;
    } cases[] = {
        {-100000, 0}, {-456, 0},  {-455, 10}, {-290, 10}, {-289, 20},    {-188, 20},
        {-187, 30},   {-106, 30}, {-105, 40}, {-32, 40},  {-31, 50},     {0, 50},
        {32, 50},     {33, 60},   {106, 60},  {107, 70},  {188, 70},     {189, 80},
        {290, 80},    {291, 90},  {456, 90},  {457, 100}, {100000, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpectedScore(c.d), c.e) << "d = " << c.d;
    }
}

TEST(ExpectedScore, IsNotSymmetricAtTheUpperBandEdges) {
    for (int64_t d : {32, 106, 188, 290, 456}) {
        // At these edges d falls in the higher band and -d in the lower one: 32 gives 50 and -32
        // gives 40, summing to 90.
        EXPECT_EQ(ExpectedScore(d) + ExpectedScore(-d), 90) << d;
    }
    for (int64_t d : {0, 31, 33, 105, 107, 200, 457, 1000}) {
        EXPECT_EQ(ExpectedScore(d) + ExpectedScore(-d), 100) << d;
    }
}

struct GameCase {
    int32_t white;
    int32_t black;
    GameResult r;
    int32_t delta;
};

TEST(RatingDelta, WorkedExamples) {
    // Each delta equals (100 for a win, 50 for a draw or 0 for a loss, minus ExpectedScore(white -
    // black)) / 10: 1900 against 2300 has d = -400 and score 10, so a win gives (100 - 10) / 10 =
    // 9.
    const GameCase cases[] = {
        {1900, 1900, 1, 5},    {1900, 1900, 0, 0},   {1900, 1900, -1, -5}, {1900, 2300, 1, 9},
        {1900, 2300, 0, 4},    {1900, 2300, -1, -1}, {2400, 1900, 1, 0},   {2400, 1900, 0, -5},
        {2400, 1900, -1, -10}, {1900, 2356, 1, 10},  {1900, 2355, 1, 9}, // d = -456 and -455
        {1932, 1900, 0, 0},    {1933, 1900, 0, -1},                      // d = 32 and 33
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RatingDelta(c.white, c.black, c.r), c.delta)
            << c.white << " - " << c.black << ", r = " << c.r;
    }
}

TEST(ApplyGameResult, CountsTheGameAndMovesThePoints) {
    const struct {
        GameResult r;
        int whiteWins, whiteLosses, whiteDraws;
        int blackWins, blackLosses, blackDraws;
    } cases[] = {
        {1, 1, 0, 0, 0, 1, 0},
        {0, 0, 0, 1, 0, 0, 1},
        {-1, 0, 1, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        PlayerRecord w;
        PlayerRecord b;
        w.Rating = 1900;
        b.Rating = 2300;
        ApplyGameResult(w, b, c.r);
        EXPECT_EQ(w.Wins, c.whiteWins);
        EXPECT_EQ(w.Losses, c.whiteLosses);
        EXPECT_EQ(w.Draws, c.whiteDraws);
        EXPECT_EQ(b.Wins, c.blackWins);
        EXPECT_EQ(b.Losses, c.blackLosses);
        EXPECT_EQ(b.Draws, c.blackDraws);
        // Black starts 400 higher, so White moves by 9, 4 or -1 for a win, draw or loss.
        EXPECT_EQ(w.Rating, 1900 + RatingDelta(1900, 2300, c.r));
    }
}

TEST(ApplyGameResult, TheSumOfTheRatingsNeverChanges) {
    for (int32_t d = -700; d <= 700; ++d) {
        for (GameResult r : {1, 0, -1}) {
            PlayerRecord w;
            PlayerRecord b;
            w.Rating = 2000 + d;
            b.Rating = 2000;
            ApplyGameResult(w, b, r);
            // Whatever White gains Black loses, and the change stays within 10 either way, the
            // widest gap between 100 or 0 and an expected score.
            ASSERT_EQ(w.Rating + b.Rating, 4000 + d) << d << " " << r;
            ASSERT_GE(w.Rating - 2000 - d, -10);
            ASSERT_LE(w.Rating - 2000 - d, 10);
        }
    }
}

TEST(ApplyGameResult, OtherValuesChangeNothing) {
    for (GameResult r : {2, -2, 100, std::numeric_limits<int32_t>::min()}) {
        PlayerRecord w;
        PlayerRecord b;
        w.Rating = 1900;
        b.Rating = 1900;
        ApplyGameResult(w, b, r);
        EXPECT_EQ(w.Rating, 1900);
        EXPECT_EQ(b.Rating, 1900);
        EXPECT_EQ(w.Wins + w.Losses + w.Draws + b.Wins + b.Losses + b.Draws, 0);
    }
}

TEST(ApplyGameResult, DamagedRecordsStopAtTheLimitsInsteadOfWrapping) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    PlayerRecord w;
    PlayerRecord b;
    w.Rating = Max;
    b.Rating = Min; // d needs 33 bits: Black is far weaker, White gains nothing
    w.Wins = Max;
    b.Losses = Max;
    ApplyGameResult(w, b, 1);
    EXPECT_EQ(w.Rating, Max);
    EXPECT_EQ(b.Rating, Min);
    EXPECT_EQ(w.Wins, Max);
    EXPECT_EQ(b.Losses, Max);

    w.Rating = Max;
    // Only White is stopped at the top; Black still loses the full 5.
    b.Rating = Max; // equal: +5 for White stops at the top
    ApplyGameResult(w, b, 1);
    EXPECT_EQ(w.Rating, Max);
    EXPECT_EQ(b.Rating, Max - 5);
}

} // namespace

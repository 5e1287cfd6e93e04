/*
 * Updates both players' counters and ratings after a game, from White's expected score looked up
 * by rating difference. The same delta is added to White and taken from Black, with every field
 * clamped to the int32 range.
 */
#include "players/Rating.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The band of 50 runs from -31 to +32, so the table is not symmetric around 0.
constexpr std::array<int64_t, 10> Thresholds = {-455, -289, -187, -105, -31,
                                                33,   107,  189,  291,  457};

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void Add(int32_t& field, int64_t amount) {
    field = Saturate(int64_t(field) + amount);
}

} // namespace

// Adds 10 for each threshold at or below d. For d = 0 the five negative thresholds count, giving
// 50; for d = 40 six count, giving 60.
int32_t ExpectedScore(int64_t d) {
    int32_t e = 0;
    for (int64_t t : Thresholds) {
        if (d >= t) {
            e += 10;
        }
    }
    return e;
}

bool IsGameResult(GameResult r) {
    return r == 1 || r == 0 || r == -1;
}

int32_t RatingDelta(int32_t whiteRating, int32_t blackRating, GameResult r) {
    if (!IsGameResult(r)) {
        return 0;
    }
    // The difference of two int32 values needs 33 bits.
    const int64_t d = int64_t(whiteRating) - int64_t(blackRating);
    // Integer division truncates toward zero. Equal ratings and a White win give (100 - 50) / 10 =
    // 5. A draw with d = 40 gives (50 - 60) / 10 = -1. A Black win with d = 500 gives -10.
    return (50 * r + 50 - ExpectedScore(d)) / 10;
}

void ApplyGameResult(PlayerRecord& white, PlayerRecord& black, GameResult r) {
    switch (r) {
    case 1:
        Add(white.Wins, 1);
        Add(black.Losses, 1);
        break;
    case 0:
        Add(white.Draws, 1);
        Add(black.Draws, 1);
        break;
    case -1:
        Add(white.Losses, 1);
        Add(black.Wins, 1);
        break;
    default:
        return;
    }
    const int32_t delta = RatingDelta(white.Rating, black.Rating, r);
    Add(white.Rating, delta);
    // Negated in 64 bits, so the negation itself cannot overflow; the sum of the ratings stays the
    // same unless one side is clamped.
    Add(black.Rating, -int64_t(delta));
}

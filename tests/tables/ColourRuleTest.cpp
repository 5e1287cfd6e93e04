/*
 * Checks WhiteOfPairing(n, p, q), which names the participant of pairing p-q who plays white in a
 * table of n. It is checked against full tables for four, five and six, a colour balance for every
 * size from 2 to 16, and a zero answer for pairs that are not in the table. Each pairing is also
 * checked in both argument orders.
 */
#include "tables/ColourRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Pairing {
    int32_t p, q, white;
};

void ExpectTable(int32_t n, const std::vector<Pairing>& table) {
    // The table must list every pairing exactly once: n(n-1)/2 rows, so 6 for four and 15 for six.
    ASSERT_EQ(table.size(), size_t(n * (n - 1) / 2));
    for (const auto& e : table) {
        EXPECT_EQ(WhiteOfPairing(n, e.p, e.q), e.white) << n << ": " << e.p << "-" << e.q;
        // The answer must not depend on which of the two is named first.
        EXPECT_EQ(WhiteOfPairing(n, e.q, e.p), e.white) << n << ": " << e.q << "-" << e.p;
    }
}

TEST(ColourRule, TableOfFour) {
    ExpectTable(4, {{1, 2, 1}, {1, 3, 3}, {2, 3, 2}, {1, 4, 1}, {2, 4, 2}, {3, 4, 4}});
}

TEST(ColourRule, TableOfFive) {
    ExpectTable(5, {{1, 2, 1},
                    {1, 3, 3},
                    {1, 4, 1},
                    {1, 5, 5},
                    {2, 3, 2},
                    {2, 4, 4},
                    {2, 5, 2},
                    {3, 4, 3},
                    {3, 5, 5},
                    {4, 5, 4}});
}

TEST(ColourRule, TableOfSix) {
    ExpectTable(6, {{1, 2, 1},
                    {1, 3, 3},
                    {1, 4, 1},
                    {1, 5, 5},
                    {1, 6, 1},
                    {2, 3, 2},
                    {2, 4, 4},
                    {2, 5, 2},
                    {2, 6, 2},
                    {3, 4, 3},
                    {3, 5, 5},
                    {3, 6, 3},
                    {4, 5, 4},
                    {4, 6, 6},
                    {5, 6, 6}});
}

TEST(ColourRule, EveryoneGetsWhiteAboutHalfTheTime) {
    for (int32_t n = 2; n <= 16; ++n) {
        // Counts are indexed by participant number 1..n; slot 0 is not checked.
        std::vector<int> whites(size_t(n) + 1, 0);
        for (int32_t p = 1; p <= n; ++p) {
            for (int32_t q = p + 1; q <= n; ++q) {
                ++whites[size_t(WhiteOfPairing(n, p, q))];
            }
        }
        for (int32_t p = 1; p <= n; ++p) {
            // Each participant plays n - 1 games, and the ones without white are black. With n = 5
            // that is 4 games, so 2-2 is required; with n = 4 it is 3 games, so 2-1 is allowed.
            const int blacks = n - 1 - whites[size_t(p)];
            EXPECT_LE(std::abs(whites[size_t(p)] - blacks), 1) << "n " << n << ", " << p;
        }
    }
}

TEST(ColourRule, NoWhiteOutsideTheTable) {
    // Participant 0, a pairing with itself, 5 beyond a table of four, and a negative number.
    for (auto [p, q] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {3, 5}, {-1, 2}}) {
        EXPECT_EQ(WhiteOfPairing(4, p, q), 0) << p << "-" << q;
    }
}

} // namespace

/*
 * Picks White for a table pairing from the two numbers and the table size alone.
 */
#include "tables/ColourRule.h"

#include <utility>

int32_t WhiteOfPairing(int32_t n, int32_t p, int32_t q) {
    if (p > q) {
        std::swap(p, q);
    }
    if (p < 1 || q > n || p == q) {
        return 0;
    }
    if (q < n || n % 2 == 1) {
        return (p + q) % 2 == 1 ? p : q;
    }
    return p <= n / 2 ? p : n;
}

#pragma once
// Which of two participants plays White in a table game.

#include <cstdint>

// For participants p and q (1-based, in table order) of a table of n: the number of the one
// who plays White. The order of p and q does not matter. 0 when the pairing is not one of
// the table (p = q, or either number outside 1..n).
//
// With p < q: when q < n or n is odd, p plays White if p + q is odd and q if it is even;
// when q = n and n is even, p plays White if p <= n / 2, otherwise n does.
int32_t WhiteOfPairing(int32_t n, int32_t p, int32_t q);

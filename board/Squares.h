#pragma once
// Squares of the board: 0 is no square, 1 = a8 .. 8 = h8, 9 = a7 .. 64 = h1
// (rank 8 first, files a to h within a rank).

#include <cstdint>
#include <string_view>

enum Square : uint8_t {
    None = 0,
    // clang-format off
    A8 = 1, B8, C8, D8, E8, F8, G8, H8,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A1, B1, C1, D1, E1, F1, G1, H1,
    // clang-format on
};

// Castling rights, one bit each in a CastleSet byte.
enum CanStillCastle : uint8_t {
    WhiteKingSide = 1 << 0,
    WhiteQueenSide = 1 << 1,
    BlackKingSide = 1 << 2,
    BlackQueenSide = 1 << 3,
};
using CastleSet = uint8_t;
inline constexpr CastleSet AllCastling =
    WhiteKingSide | WhiteQueenSide | BlackKingSide | BlackQueenSide;

// 1 = file a .. 8 = file h.
constexpr int FileOf(int s) {
    return ((s - 1) % 8) + 1;
}
// 1 .. 8.
constexpr int RankOf(int s) {
    return 8 - (s - 1) / 8;
}
// None unless both lie in 1..8.
constexpr int SquareAt(int file, int rank) {
    return (file >= 1 && file <= 8 && rank >= 1 && rank <= 8) ? (8 - rank) * 8 + file : None;
}
// a8 and h1 are light, a1 and h8 dark.
constexpr bool IsLightSquare(int s) {
    return ((s % 2) ^ (((s - 1) / 8) % 2)) == 1;
}

// 1 for a white piece letter, 0 for a black one, -1 for anything else (an empty square).
constexpr int PieceColourOf(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 66 && u <= 82)
        return 1;
    if (u >= 98 && u <= 114)
        return 0;
    return -1;
}

// "e3" or "E3" gives E3; anything that is not exactly a file letter and a rank digit gives None.
int SquareFromName(std::string_view text);

// "e3" for E3; an empty text for None.
const char* SquareName(int s);

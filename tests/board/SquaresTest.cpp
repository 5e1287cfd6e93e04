/*
 * Checks the square helpers against each other. Files and ranks count from 1, and square numbers
 * grow from a8 towards h1, so a1 is 57 and e3 is 45. A name must be exactly two characters: a
 * letter from a to h in either case, then a digit from 1 to 8.
 */
#include "board/Squares.h"

#include <gtest/gtest.h>

TEST(Squares, FunctionsAgreeOnCorners) {
    struct Case {
        int square, file, rank;
        bool light;
    };
    const Case cases[] = {
        {A8, 1, 8, true}, {H8, 8, 8, false}, {A1, 1, 1, false}, {H1, 8, 1, true},
        {E4, 5, 4, true}, {D4, 4, 4, false}, {E3, 5, 3, false}, {B7, 2, 7, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileOf(c.square), c.file) << c.square;
        EXPECT_EQ(RankOf(c.square), c.rank) << c.square;
        EXPECT_EQ(SquareAt(c.file, c.rank), c.square);
        EXPECT_EQ(IsLightSquare(c.square), c.light) << c.square;
    }
    EXPECT_EQ(SquareAt(0, 4), None);
    EXPECT_EQ(SquareAt(4, 9), None);
}

TEST(Squares, SquareFromName) {
    const std::pair<const char*, int> cases[] = {
        {"E3", E3},   {"e3", 45},  {"A1", 57},    {"h8", H8}, {"a0", None}, {"e9", None},
        {"i1", None}, {"e", None}, {"e3 ", None}, {"", None}, {"3e", None},
    };
    for (const auto& [name, square] : cases)
        EXPECT_EQ(SquareFromName(name), square) << name;
}

TEST(Squares, PieceColourByCodeRange) {
    for (char c : std::string("PNBRQK"))
        EXPECT_EQ(PieceColourOf(c), 1) << c;
    for (char c : std::string("pnbrqk"))
        EXPECT_EQ(PieceColourOf(c), 0) << c;
    // Space, underscore and the zero character are not pieces and give -1.
    for (char c : std::string(" _\0", 3))
        EXPECT_EQ(PieceColourOf(c), -1);
}

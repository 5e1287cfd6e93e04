/*
 * Checks that UCI move text and TUciMove values convert both ways, which texts and values are
 * refused, and how UciPositionCommand joins a start position and a move list into one command.
 * SCOPED_TRACE or a streamed message in each table loop names the input when a row fails.
 */
#include "uci/UciMove.h"

#include "board/Squares.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(UciMove, TextAndSquaresBothWays) {
    struct Case {
        QString Text;
        TUciMove Move;
    };
    // The rows cover corner-to-corner moves and each of the four promotion letters. They also
    // cover the two castling king moves, which are written as plain king moves.
    const Case cases[] = {
        {u"e2e4"_s, {E2, E4, 0}},    {u"a8h1"_s, {A8, H1, 0}},    {u"h1a8"_s, {H1, A8, 0}},
        {u"e7e8q"_s, {E7, E8, 'q'}}, {u"b2a1n"_s, {B2, A1, 'n'}}, {u"g7g8r"_s, {G7, G8, 'r'}},
        {u"c2c1b"_s, {C2, C1, 'b'}}, {u"e1g1"_s, {E1, G1, 0}},    {u"e8c8"_s, {E8, C8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const auto move = UciMoveFromText(c.Text);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(*move, c.Move);
        EXPECT_EQ(UciMoveText(c.Move), c.Text);
    }
}

TEST(UciMove, NotMoves) {
    // The null move "0000", "(none)", a move to its own square, and an uppercase or unknown
    // promotion letter are all refused.
    for (const QString& text : {u""_s, u"0000"_s, u"(none)"_s, u"e2e"_s, u"e2e4qq"_s, u"e0e4"_s,
                                u"e2e9"_s, u"j2e4"_s, u"e2e2"_s, u"e7e8x"_s, u"e7e8Q"_s})
        EXPECT_FALSE(UciMoveFromText(text).has_value()) << text.toStdString();

    // Each value here gives empty text: From of 0 or −1, To of 65, equal squares, or a 'k'
    // promotion. An uppercase 'Q' is refused when read but is written lowercased.
    const TUciMove unwritable[] = {
        {0, E4, 0}, {E2, 65, 0}, {E2, E2, 0}, {E7, E8, 'k'}, {-1, E4, 0}};
    for (const TUciMove& m : unwritable)
        EXPECT_TRUE(UciMoveText(m).isEmpty()) << m.From << ' ' << m.To << ' ' << m.Promotion;
    EXPECT_EQ(UciMoveText({E7, E8, 'Q'}), u"e7e8q"_s);
}

TEST(UciMove, PositionCommands) {
    // Kings on e8 and e1 with a white pawn on a7, so a7a8q can follow the FEN as a promotion.
    const QString fen = u"4k3/P7/8/8/8/8/8/4K3 w - - 0 1"_s;
    struct Case {
        QString StartFen;
        std::vector<TUciMove> Moves;
        QString Command;
    };
    const Case cases[] = {
        {u""_s, {}, u"position startpos"_s},
        {u"  "_s, {}, u"position startpos"_s},
        {u""_s,
         {{E2, E4, 0}, {E7, E5, 0}, {G1, F3, 0}},
         u"position startpos moves e2e4 e7e5 g1f3"_s},
        {fen, {}, u"position fen "_s + fen},
        {fen, {{A7, A8, 'q'}, {E8, D7, 0}}, u"position fen "_s + fen + u" moves a7a8q e8d7"_s},
        // A move that cannot be written spoils the whole command rather than a shorter game.
        {u""_s, {{E2, E4, 0}, {0, E5, 0}}, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UciPositionCommand(c.StartFen, c.Moves), c.Command) << c.Command.toStdString();
}

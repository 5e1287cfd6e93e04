#include "BoardTestSupport.h"

TEST(Paste, CopyThenPasteGivesBackTheSamePosition) {
    const char* const games[] = {
        "",
        "e2e4",
        "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5c6 d7c6 e1g1",
        "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 d1c2 e8g8 a2a3 b4c3 c2c3",
    };
    for (const char* moves : games) {
        TBoardRules from;
        Play(from, moves);
        QStringList ignored;
        from.FillMoveRecord(ignored); // the half-move clock as the game shows it
        const QString text = QString::fromStdString(from.PositionText(false));
        TBoardRules to;
        Play(to, "g1f3 g8f6"); // something to be replaced
        ASSERT_TRUE(PastePosition(to, text)) << text.toStdString();
        EXPECT_EQ(to.GetPosition(), from.GetPosition()) << moves;
        EXPECT_EQ(to.WhiteToMove, from.WhiteToMove) << moves;
        EXPECT_EQ(to.CastlingAllowed, from.CastlingAllowed) << moves;
        EXPECT_EQ(to.EnPassant, from.EnPassant) << moves;
        EXPECT_EQ(to.HalfMoveClock, from.HalfMoveClock) << moves;
        EXPECT_EQ(to.FirstMoveNumber, 0);
        EXPECT_EQ(to.LastMoveNumber, 0);
        EXPECT_TRUE(to.RepetitionList.empty());
    }
}

TEST(Paste, AcceptedTexts) {
    struct Case {
        const char* text;
        const char* key; // PositionText(true) afterwards
        int halfMoves;
    };
    const Case cases[] = {
        // the program's own text of an empty board with no castling right
        {"8/8/8/8/8/8/8/8 w  - 0 1", "8/8/8/8/8/8/8/8 w  - ", 0},
        // standard FEN texts
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ", 0},
        {"4k3/8/8/8/8/8/8/4K3 b - - 12 40", "4k3/8/8/8/8/8/8/4K3 b  - ", 12},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 0 3",
         "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b Kq e3 ", 0},
        // a FEN with no castling right but an en-passant square
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/3pP3/8/8/4K3 b  e3 ", 0},
        {"4k3/8/8/8/8/8/8/4K3 w - - 7", nullptr, 0}, // no space after the count: refused
        // upper-case square names are read too
        {"4k3/8/8/3pP3/8/8/8/4K3 w - D6 3 9", "4k3/8/8/3pP3/8/8/8/4K3 w  d6 ", 3},
        // letters that are no pieces become empty squares
        {"xnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "1nbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ", 0},
    };
    for (const Case& c : cases) {
        TBoardRules b;
        const bool ok = PastePosition(b, QString::fromLatin1(c.text));
        EXPECT_EQ(ok, c.key != nullptr) << c.text;
        if (!ok || !c.key)
            continue;
        EXPECT_EQ(b.PositionText(true), c.key) << c.text;
        EXPECT_EQ(b.HalfMoveClock, c.halfMoves) << c.text;
    }
}

TEST(Paste, RefusedTexts) {
    const char* const texts[] = {
        "",
        "rnbqkbnr/pppppppp",                                        // only two ranks
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",              // nothing after the squares
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1", // count not a number
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN8 w KQkq - 0 1", // runs past square 64
    };
    for (const char* text : texts) {
        TBoardRules b;
        Play(b, "e2e4");
        EXPECT_FALSE(PastePosition(b, QString::fromLatin1(text))) << text;
        EXPECT_EQ(b.CurrentMove, 1) << text; // at least the new-game reset happened
        EXPECT_TRUE(b.RepetitionList.empty()) << text;
    }
}

TEST(Paste, PastedPositionPlaysOn) {
    TBoardRules b;
    SetupFen(b, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 5 30");
    EXPECT_TRUE(b.IsLegalMove(E5, D6));
    Play(b, "e5d6");
    QStringList list;
    b.FillMoveRecord(list);
    EXPECT_EQ(list, QStringList{u"1. e5-d6"_s});
    EXPECT_EQ(b.HalfMoveClock, 0); // counted again from the record
}

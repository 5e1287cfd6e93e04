/*
 * Checks how TBoardRules turns the moves it has played into a record: the numbered text lines
 * FillMoveRecord appends, the half-move clock it leaves behind, and the square bytes WriteMoves
 * emits for each half-move. Each test sets up a board from a FEN or the start, plays moves through
 * Play, then reads the record back. The last two tests push CurrentMove near its limit to see the
 * game end once move 256 is complete and the limit events fire.
 */
#include "BoardTestSupport.h"

namespace {
// FillMoveRecord appends to the list it is given, so this wrapper hands it an empty one for each
// comparison.
QStringList Record(TBoardRules& b) {
    QStringList list;
    b.FillMoveRecord(list);
    return list;
}
} // namespace

TEST(MoveRecord, ShortGames) {
    struct Case {
        const char* fen;
        const char* moves;
        QStringList lines;
        // The clock FillMoveRecord leaves in HalfMoveClock: after e2e4 e7e5 g1f3 it is 1, since
        // only the knight move follows the last pawn move.
        int halfMoveClock;
    };
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const Case cases[] = {
        {start, "", {}, 0},
        {start, "e2e4 e7e5 g1f3", {u"1. e2-e4,e7-e5"_s, u"2. Кg1-f3"_s}, 1},
        {start, "e2e4 e7e5 g1f3 b8c6", {u"1. e2-e4,e7-e5"_s, u"2. Кg1-f3,Кb8-c6"_s}, 2},
        {start,
         "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5",
         {u"1. e2-e4,d7-d5"_s, u"2. e4:d5,Фd8:d5"_s, u"3. Кb1-c3,Фd5-a5"_s},
         2},
        {start, "g1f3 g8f6 e2e4", {u"1. Кg1-f3,Кg8-f6"_s, u"2. e2-e4"_s}, 0},
        {start,
         "e2e4 e7e5 f1c4 f8c5 g1f3 g8f6 e1g1 e8g8",
         {u"1. e2-e4,e7-e5"_s, u"2. Сf1-c4,Сf8-c5"_s, u"3. Кg1-f3,Кg8-f6"_s, u"4. O-O,O-O"_s},
         6},
        {"r3k3/3p4/8/8/8/8/8/R3K3 w Qq - 0 1", "e1c1 e8c8", {u"1. O-O-O,O-O-O"_s}, 2},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", {u"1. e5-d6"_s}, 0},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1",
         "a7a8 e8d7 a8a1",
         {u"1. a7-a8,Крe8-d7"_s, u"2. Фa8-a1"_s},
         2},
    };
    for (const Case& c : cases) {
        TBoardRules b;
        SetupFen(b, c.fen);
        b.FirstMoveNumber = b.LastMoveNumber = 1; // number the moves as a new game does
        Play(b, c.moves);
        EXPECT_EQ(Record(b), c.lines) << c.moves;
        EXPECT_EQ(b.HalfMoveClock, c.halfMoveClock) << c.moves;
    }
}

TEST(MoveRecord, AppendsToTheCallersList) {
    TBoardRules b;
    Play(b, "e2e4 e7e5");
    QStringList list{u"Белые - Черные"_s};
    // Calling twice appends the record twice after the caller's header line, so nothing in the
    // list is cleared or replaced.
    b.FillMoveRecord(list);
    b.FillMoveRecord(list);
    EXPECT_EQ(list, (QStringList{u"Белые - Черные"_s, u"1. e2-e4,e7-e5"_s, u"1. e2-e4,e7-e5"_s}));
}

TEST(MoveRecord, GameStartingWithBlackGetsAPlaceholderLine) {
    TBoardRules b;
    // An earlier game leaves its moves in the record...
    Play(b, "d2d4 d7d5 c2c4");
    // ...then a position with Black to move is pasted.
    SetupFen(b, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    QStringList list{u"Игрок - Компьютер"_s};
    b.FillMoveRecord(list);
    // Right after the paste no move has been played, so only the header stands and the earlier
    // game's lines are gone.
    EXPECT_EQ(list.size(), 1);
    Play(b, "e7e5 g1f3");
    list = {u"Игрок - Компьютер"_s};
    b.FillMoveRecord(list);
    EXPECT_EQ(list, (QStringList{u"Игрок - Компьютер"_s, u"1. ...,e7-e5"_s, u"2. Кg1-f3"_s}));
    QByteArray moves;
    b.WriteMoves(moves);
    // Entry 0 and White's unplayed first half are written as empty squares.
    EXPECT_EQ(moves, QByteArray("\0\0\0\0\0\0\x0d\x1d\x3f\x2e", 10));
}

TEST(MoveRecord, WriteMovesGivesTheSquaresOfEveryHalfMove) {
    TBoardRules b;
    QByteArray none;
    b.WriteMoves(none);
    EXPECT_TRUE(none.isEmpty());
    Play(b, "e2e4 e7e5 g1f3");
    QByteArray moves;
    b.WriteMoves(moves);
    // Each half-move adds a from byte and a to byte, in playing order: three half-moves give six
    // bytes.
    EXPECT_EQ(moves, QByteArray("\x35\x25\x0d\x1d\x3f\x2e", 6));
}

TEST(MoveRecord, TenWhiteMovesMakeNineteenHalfMoves) {
    TBoardRules b;
    Play(b, "g1f3 g8f6 f3g1 f6g8 b1c3 b8c6 c3b1 c6b8 e2e4 e7e5 d2d4 d7d5 c2c4 c7c5 b2b4 b7b5 "
            "a2a4 a7a5 h2h4");
    QByteArray moves;
    b.WriteMoves(moves);
    // Black's unplayed half of move ten adds no bytes, so 19 half-moves at two bytes each give 38.
    EXPECT_EQ(moves.size(), 38);
}

TEST(MoveRecord, TheRecordEndsTheGameAtItsLastMove) {
    TBoardRules b;
    SetupFen(b, "k7/8/8/8/8/8/8/4K2R w - - 0 1");
    b.FirstMoveNumber = b.LastMoveNumber = 1;
    // Jump the move number ahead instead of playing 254 moves without a repetition.
    b.CurrentMove = 255;
    // From 255, these four half-moves complete moves 255 and 256, and CurrentMove then stands at
    // 257.
    Play(b, "h1h2 a8b8 h2h3 b8a8");
    EXPECT_EQ(b.CurrentMove, 257);
    EXPECT_TRUE(b.GameOver);
    EXPECT_TRUE(b.EngineHold);
    // With the game over, further moves are refused both as a legality check and when made.
    EXPECT_FALSE(b.IsLegalMove(H3, H4));
    EXPECT_FALSE(b.MakeMove(H3, H4));
    QStringList list;
    b.FillMoveRecord(list);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.last(), u"256. Лh2-h3,Крb8-a8"_s);
    QByteArray moves;
    b.WriteMoves(moves);
    EXPECT_EQ(moves.size(), 256 * 4); // moves 1..254 were never played: empty pairs
}

TEST(MoveRecord, MoveLimitFiresItsEventsOnce) {
    TBoardRules b;
    // White's e2e4 is played before the log attaches, so only Black's reply is seen; it completes
    // move 256 and raises MoveLimit, Draw and Paint once each.
    b.CurrentMove = 256;
    TEventLog log;
    Play(b, "e2e4");
    log.Attach(b);
    Play(b, "e7e5");
    EXPECT_EQ(log.Events,
              (std::vector<std::string>{"LegalMove e7e5", "MoveLimit", "Draw", "Paint"}));
}

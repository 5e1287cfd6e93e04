/*
 * Checks what MakeMove fires and what state it leaves. The EventOrder table plays a FEN's setup
 * moves before attaching the log, so only the final move's events are recorded, and it compares
 * them in exact order. The remaining tests cover refused moves, what handlers see in the middle of
 * a move, castling rights, promotion choice, the material-draw flags, resignation, and the custom
 * engine callbacks.
 */
#include "BoardTestSupport.h"

using Events = std::vector<std::string>;

// The events are strings built by TEventLog, a handler name followed by from and to when the
// handler has squares.
struct EventCase {
    const char* name;
    const char* fen;
    const char* moves; // all but the last are played before logging starts
    const char* last;
    Events expected;
};

// Failure output shows only the case name, which is also its test name.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class EventOrder : public ::testing::TestWithParam<EventCase> {};

// last is split into two squares, "e4d5" into e4 and d5. An empty moves string makes Play do
// nothing.
TEST_P(EventOrder, FiresInOrder) {
    const EventCase& c = GetParam();
    TBoardRules b;
    SetupFen(b, c.fen);
    Play(b, c.moves);
    TEventLog log;
    log.Attach(b);
    ASSERT_TRUE(b.MakeMove(Sq(std::string(c.last).substr(0, 2).c_str()),
                           Sq(std::string(c.last).substr(2, 2).c_str())));
    EXPECT_EQ(log.Events, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, EventOrder,
    ::testing::Values(EventCase{"quiet",
                                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                "",
                                "e2e4",
                                {"LegalMove e2e4", "Paint"}},
                      EventCase{"capture",
                                "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1",
                                "",
                                "e4d5",
                                {"LegalMove e4d5", "Capture p", "Paint"}},
                      EventCase{"en_passant",
                                "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1",
                                "d7d5",
                                "e5d6",
                                {"LegalMove e5d6", "Capture p", "Paint"}},
                      EventCase{"castling",
                                "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
                                "",
                                "e1g1",
                                {"LegalMove e1g1", "Castle e1g1", "Paint"}},
                      EventCase{"check",
                                "4k3/8/8/8/8/8/8/R3K3 w - - 0 1",
                                "",
                                "a1a8",
                                {"LegalMove a1a8", "Check a1a8", "Paint"}},
                      EventCase{"mate",
                                "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1",
                                "",
                                "a1a8",
                                {"LegalMove a1a8", "Check a1a8", "Mate a1a8", "Paint"}},
                      EventCase{"stalemate",
                                "7k/8/6Q1/8/8/8/8/4K3 w - - 0 1",
                                "",
                                "g6f7",
                                {"LegalMove g6f7", "StaleMate g6f7", "Draw", "Paint"}},
                      EventCase{
                          "no_mating_material",
                          "4k3/8/8/8/8/8/3r4/4KB2 w - - 0 1",
                          "",
                          "e1d2",
                          {"LegalMove e1d2", "Capture r", "NoMatingMaterial", "Draw", "Paint"}},
                      EventCase{"threefold",
                                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8",
                                "g1f3",
                                {"LegalMove g1f3", "Threefold", "Draw", "Paint"}},
                      EventCase{"king_captures",
                                "4k3/8/8/8/8/8/4q3/4KR2 w - - 0 1",
                                "",
                                "e1e2",
                                {"LegalMove e1e2", "Capture q", "Paint"}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// GameOver is set beforehand to show that even a refused move, including one from square 0, clears
// it. Nothing else changes: no event fires, not even Paint, and the position text stays the same.
TEST(MakeMove, IllegalMoveChangesNothingAndFiresNothing) {
    TBoardRules b;
    TEventLog log;
    log.Attach(b);
    b.GameOver = true;
    const std::string before = b.PositionText(false);
    EXPECT_FALSE(b.MakeMove(E2, E5));
    EXPECT_FALSE(b.MakeMove(0, E4));
    EXPECT_TRUE(log.Events.empty());
    EXPECT_EQ(b.PositionText(false), before);
    EXPECT_FALSE(b.GameOver); // every attempt clears it
}

// Inside the handler the king is already on G1 and the turn has passed to Black, but the rook
// still stands on H1 and the right is still WhiteKingSide. Only after the handler returns does the
// rook reach F1 and the rights drop to 0.
TEST(MakeMove, WhatTheLegalMoveHandlerSees) {
    TBoardRules b;
    SetupFen(b, "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    bool seen = false;
    b.OnLegalMove = [&](TBoardRules* s, int, int) {
        seen = true;
        EXPECT_EQ(s->Cells[G1], 'K');
        EXPECT_EQ(s->Cells[H1], 'R'); // the castling rook is still in its corner
        EXPECT_FALSE(s->WhiteToMove);
        EXPECT_EQ(s->CastlingAllowed, WhiteKingSide);
        QStringList record;
        s->FillMoveRecord(record);
        EXPECT_EQ(record, QStringList{QStringLiteral("1. O-O")});
    };
    Play(b, "e1g1");
    EXPECT_TRUE(seen);
    EXPECT_EQ(b.Cells[F1], 'R');
    EXPECT_EQ(b.Cells[H1], ' ');
    EXPECT_EQ(b.CastlingAllowed, 0);
}

// d7d5 sets EnPassant to D6. The capture handler still finds the pawn on D5, which is emptied
// afterwards, and EnPassant is reset to None.
TEST(MakeMove, EnPassantCaptureSeesTheVictimStillStanding) {
    TBoardRules b;
    SetupFen(b, "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    Play(b, "d7d5");
    EXPECT_EQ(b.EnPassant, D6);
    char standing = '?';
    b.OnCapture = [&](TBoardRules* s, int, int, char) { standing = s->Cells[D5]; };
    Play(b, "e5d6");
    EXPECT_EQ(standing, 'p');
    EXPECT_EQ(b.Cells[D5], ' ');
    EXPECT_EQ(b.EnPassant, None);
}

// Only the square a piece leaves affects the rights. a1a8 removes White's queen side but keeps
// Black's queen side, even though it captures the a8 rook. Likewise h8h1 leaves White's king side
// in place.
TEST(MakeMove, CastlingRightsFollowTheFromSquare) {
    struct Case {
        const char* fen;
        const char* move;
        CastleSet after;
    };
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h2",
         WhiteQueenSide | BlackKingSide | BlackQueenSide},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a8",
         WhiteKingSide | BlackKingSide | BlackQueenSide},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1e2", BlackKingSide | BlackQueenSide},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", WhiteKingSide | WhiteQueenSide},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "h8h1",
         WhiteKingSide | WhiteQueenSide | BlackQueenSide},
    };
    for (const Case& c : cases) {
        TBoardRules b;
        SetupFen(b, c.fen);
        Play(b, c.move);
        EXPECT_EQ(b.CastlingAllowed, c.after) << c.fen << " " << c.move;
    }
}

// The handler's 'n' becomes 'N' for White. Once the handler is removed, Black's promotion reuses
// the stored 'n'.
TEST(MakeMove, PromotionUsesTheHandlersChoiceAndKeepsIt) {
    TBoardRules b;
    SetupFen(b, "8/P6k/8/8/8/8/p6K/8 w - - 0 1");
    b.OnPromotion = [](TBoardRules* s, int, int, char& piece) {
        EXPECT_FALSE(s->WhiteToMove); // already names the opponent
        piece = 'n';
    };
    Play(b, "a7a8");
    EXPECT_EQ(b.Cells[A8], 'N');
    b.OnPromotion = nullptr;
    Play(b, "a2a1");
    EXPECT_EQ(b.Cells[A1], 'n'); // no handler: the last choice again
    EXPECT_EQ(b.PromotionPiece, 'n');
}

// Without a handler the pawn becomes a queen, and check is found from that queen on a8 along the
// eighth rank.
TEST(MakeMove, PromotionWithCheckIsFoundOnTheNewPiece) {
    TBoardRules b;
    SetupFen(b, "7k/P7/8/8/8/8/8/K7 w - - 0 1");
    TEventLog log;
    log.Attach(b);
    Play(b, "a7a8");
    EXPECT_EQ(b.Cells[A8], 'Q');
    EXPECT_EQ(log.Events, (Events{"LegalMove a7a8", "Check a7a8", "Paint"}));
}

// The position is mate, but with no OnMate handler attached GameOver stays false.
TEST(MakeMove, MateWithoutHandlerDoesNotEndTheGame) {
    TBoardRules b;
    SetupFen(b, "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1");
    Play(b, "a1a8");
    EXPECT_FALSE(b.GameOver);
    EXPECT_FALSE(b.HasLegalMove());
}

// CurrentMove counts full moves, rising from 1 to 2 only after Black's reply. After e7e5,
// LastWhiteToMove is true.
TEST(MakeMove, MoveNumbersAndSide) {
    TBoardRules b;
    Play(b, "e2e4");
    EXPECT_EQ(b.CurrentMove, 1);
    EXPECT_FALSE(b.WhiteToMove);
    Play(b, "e7e5");
    EXPECT_EQ(b.CurrentMove, 2);
    EXPECT_EQ(b.LastMoveNumber, 2);
    EXPECT_TRUE(b.LastWhiteToMove);
}

// Each case plays e1e2 and then reads both flags. A side holding only the listed minor pieces is
// flagged short, and the draw, with GameOver, follows only when both sides are short.
TEST(MakeMove, MaterialFlags) {
    struct Case {
        const char* fen;
        bool whiteShort, blackShort, drawn;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", false, true, false},  // lone pawn plays on
        {"4k3/8/8/8/8/8/8/3NKB2 w - - 0 1", false, true, false}, // bishop and knight: 5
        {"4k3/8/8/8/8/8/8/2N1K1N1 w - - 0 1", true, true, true}, // two knights: 4
        {"4k3/8/8/8/8/8/8/4KB2 w - - 0 1", true, true, true},    // bishop: 3
        {"3nk3/8/8/8/8/8/8/4KB2 w - - 0 1", true, true, true},   // bishop against knight
    };
    for (const Case& c : cases) {
        TBoardRules b;
        SetupFen(b, c.fen);
        bool drawn = false;
        b.OnDraw = [&](TBoardRules*) { drawn = true; };
        Play(b, "e1e2");
        EXPECT_EQ(b.WhiteNoMatingMaterial, c.whiteShort) << c.fen;
        EXPECT_EQ(b.BlackNoMatingMaterial, c.blackShort) << c.fen;
        EXPECT_EQ(drawn, c.drawn) << c.fen;
        EXPECT_EQ(b.GameOver, c.drawn) << c.fen;
    }
}

// The overridden score replaces the LegalMove event with Resign. The game ends and EngineHold is
// set, yet the pawn still reaches E4.
TEST(MakeMove, ResignationReplacesTheLegalMoveEvent) {
    struct TLosingEngine : TBoardRules {
        int EngineScore() const override { return -6000; }
    } b;
    TEventLog log;
    log.Attach(b);
    Play(b, "e2e4");
    EXPECT_EQ(log.Events, (Events{"Resign", "Paint"}));
    EXPECT_TRUE(b.GameOver);
    EXPECT_TRUE(b.EngineHold);
    EXPECT_EQ(b.Cells[E4], 'P');
}

// SetComputerPlaysBlack holds the engine, so it is not asked yet. PlayMove lifts the hold, and the
// handler, given None as its from square, answers within the same call. In the second part the
// handler returns e7e1, which OnCalculationFailed reports once, while White's d2d4 itself still
// succeeds.
TEST(MakeMove, CustomEngineIsAskedForItsMove) {
    TBoardRules b;
    b.CustomEngine = true;
    int asked = 0;
    b.OnCalculateMove = [&](TBoardRules*, int& from, int& to) {
        ++asked;
        EXPECT_EQ(from, None);
        from = E7;
        to = E5;
    };
    b.SetComputerPlaysBlack(true); // holds the engine: nothing happens yet
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(b.PlayMove(E2, E4)); // the hold is lifted and black answers at once
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(b.Cells[E5], 'p');

    int failed = 0;
    b.OnCalculateMove = [](TBoardRules*, int& from, int& to) { from = E7, to = E1; };
    b.OnCalculationFailed = [&](TBoardRules*, int, int) { ++failed; };
    EXPECT_TRUE(b.PlayMove(D2, D4));
    EXPECT_EQ(failed, 1);
}

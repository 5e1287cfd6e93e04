// Every end of a game as the referee words it: the result, the message, the record line and
// what the archive keeps, for the windows and the table player alike.
#include "match/GameReferee.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each row pairs a verdict built by a Referee factory with what its fields and ArchiveComment()
// must equal. Result is 1 when White wins, -1 when Black wins and 0 for a draw: "white mated"
// expects -1, and "black mated" expects 1.
struct TEndCase {
    const char* Name;
    TGameVerdict Verdict;
    GameResult Result;
    QString Message;
    QString Line;
    TTermination Termination;
    QString Comment; // what the archive keeps
};

// Message, Line and the archive comment can all differ for one ending. A stalemate's message names
// the reason, but its Line is only "Ничья.". Agreed draws archive a fuller sentence than their
// message. The flag messages lack the full stop that their Line has. FlagFell(false, true) is a
// draw because White cannot mate, yet its termination is still TimeForfeit. ProgramFailed gives
// RulesInfraction when its last argument is true and Abandoned otherwise, and its Line names the
// winner.
TEST(GameReferee, EveryEndHasItsResultWordsAndTermination) {
    const TEndCase cases[] = {
        {"white mated", Referee::Mate(true), -1, u"Мат. Черные выиграли."_s,
         u"Мат. Черные выиграли."_s, TTermination::Normal, u"Мат. Черные выиграли."_s},
        {"black mated", Referee::Mate(false), 1, u"Мат. Белые выиграли."_s,
         u"Мат. Белые выиграли."_s, TTermination::Normal, u"Мат. Белые выиграли."_s},
        {"stalemate", Referee::StaleMate(), 0, u"Пат. Ничья."_s, u"Ничья."_s, TTermination::Normal,
         u"Пат. Ничья."_s},
        {"threefold", Referee::Threefold(), 0, u"Три повторения позиции. Ничья."_s, u"Ничья."_s,
         TTermination::Normal, u"Три повторения позиции. Ничья."_s},
        {"move limit", Referee::MoveLimit(), 0, u"Партия достигла 256-го хода. Ничья."_s,
         u"Ничья."_s, TTermination::Normal, u"Партия достигла 256-го хода. Ничья."_s},
        // White to move after Black's move: Black gave up.
        {"black resigned", Referee::Resigned(true), 1, u"Черные сдались."_s, u"Черные сдались."_s,
         TTermination::Normal, u"Черные сдались."_s},
        {"white flag", Referee::FlagFell(true, false), -1, u"Белые просрочили время"_s,
         u"Белые просрочили время."_s, TTermination::TimeForfeit, u"Белые просрочили время."_s},
        {"black flag, white cannot mate", Referee::FlagFell(false, true), 0,
         u"Черные просрочили время"_s, u"Черные просрочили время."_s, TTermination::TimeForfeit,
         u"Черные просрочили время."_s},
        {"draw agreed", Referee::DrawAgreed(), 0, u"Согласен."_s, u"Ничья."_s, TTermination::Normal,
         u"Ничья по соглашению."_s},
        {"black program crashed", Referee::ProgramFailed(false, u"Рыба"_s, u"сбой"_s, false), 1,
         u"Черные (Рыба) проиграли: сбой"_s, u"Белые выиграли."_s, TTermination::Abandoned,
         u"Черные (Рыба) проиграли: сбой"_s},
        {"white program illegal", Referee::ProgramFailed(true, u"Рыба"_s, u"ход"_s, true), -1,
         u"Белые (Рыба) проиграли: ход"_s, u"Черные выиграли."_s, TTermination::RulesInfraction,
         u"Белые (Рыба) проиграли: ход"_s},
    };
    // SCOPED_TRACE adds the case name to any failing expectation, so one loop can cover every
    // ending.
    for (const TEndCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Verdict.Result, c.Result);
        EXPECT_EQ(c.Verdict.Message, c.Message);
        EXPECT_EQ(c.Verdict.Line, c.Line);
        EXPECT_EQ(c.Verdict.Termination, c.Termination);
        EXPECT_EQ(c.Verdict.ArchiveComment(), c.Comment);
    }
    // MessageMs is checked only for the agreed draw.
    EXPECT_EQ(Referee::DrawAgreed().MessageMs, 1000);
}

// Both checks use strict comparisons. The first argument must be below the second: -501 against
// -500 resigns, but -500 against -500 does not. Likewise -1 against 0 accepts a draw, but 0
// against 0 does not.
TEST(GameReferee, TheLevelsAreStrictBounds) {
    EXPECT_TRUE(Referee::ResignsWith(-501, -500));
    EXPECT_FALSE(Referee::ResignsWith(-500, -500));
    EXPECT_TRUE(Referee::AcceptsDrawWith(-1, 0));
    EXPECT_FALSE(Referee::AcceptsDrawWith(0, 0));
}

} // namespace

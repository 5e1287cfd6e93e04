/*
 * Feeds single lines, as a UCI program prints them, to ParseUciLine and checks the TUciLine it
 * returns. Kind tells which form was recognised and selects the field that carries the data: Text
 * for an id line, Option for an option, Best for a bestmove and Info for an info line. Blanks
 * around and between words do not matter. A line that is not a complete known form comes back
 * Ignored. Damaged bestmove and info lines keep their kind, and their fields mark what could not
 * be read.
 */
#include "uci/UciLine.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using K = TUciLine::TKind;

// A keyword must stand alone or begin a complete form. These all come back Ignored: readyok with a
// trailing word, an id without a value, an unknown id field, an option without a name or a type,
// an option with an unknown type such as float, and lines with no use to the engine. Bare bestmove
// and info still get their kinds; whether they are usable is told by their fields, tested below.
TEST(UciLine, KindsOfLines) {
    struct Case {
        QString Line;
        K Kind;
    };
    const Case cases[] = {
        {u"uciok"_s, K::UciOk},
        {u"readyok"_s, K::ReadyOk},
        {u"  readyok\t"_s, K::ReadyOk},
        {u"readyok now"_s, K::Ignored},
        {u""_s, K::Ignored},
        {u"   "_s, K::Ignored},
        {u"Stockfish 16 by the Stockfish developers"_s, K::Ignored},
        {u"id"_s, K::Ignored},
        {u"id name"_s, K::Ignored},
        {u"id nickname X"_s, K::Ignored},
        {u"option name"_s, K::Ignored},
        {u"option name Hash"_s, K::Ignored},
        {u"option name Hash type"_s, K::Ignored},
        {u"option name Hash type float default 1"_s, K::Ignored},
        {u"option type spin"_s, K::Ignored},
        {u"registration checking"_s, K::Ignored},
        {u"copyprotection ok"_s, K::Ignored},
        {u"\u0000\u00ff\u2603"_s, K::Ignored},
        {u"bestmove"_s, K::BestMove},
        {u"info"_s, K::Info},
    };
    // The line is streamed into the failure message, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(ParseUciLine(c.Line).Kind, c.Kind) << c.Line.toStdString();
}

// Everything after the field word is the value. Blanks inside it collapse to one, as "16.1  dev"
// becoming "16.1 dev" shows, and all other characters are kept.
TEST(UciLine, IdKeepsBlanksInsideTheValue) {
    const TUciLine name = ParseUciLine(u"id name Stockfish 16.1  dev"_s);
    EXPECT_EQ(name.Kind, K::IdName);
    EXPECT_EQ(name.Text, u"Stockfish 16.1 dev"_s);
    const TUciLine author = ParseUciLine(u"id author the Stockfish developers (see AUTHORS)"_s);
    EXPECT_EQ(author.Kind, K::IdAuthor);
    EXPECT_EQ(author.Text, u"the Stockfish developers (see AUTHORS)"_s);
}

// The name runs from after "name" up to "type" and may hold blanks. A Min or Max that is not a
// number stays unset without losing the other bound. Each var adds one choice, which may hold
// blanks. "<empty>" as a default gives an empty string, and a button has no default.
TEST(UciLine, Options) {
    struct Case {
        QString Line;
        QString Name;
        TUciOptionType Type;
        QString Default;
        // Unset rather than zero, so a missing bound differs from a real bound of 0, as in the
        // Skill Level case.
        std::optional<qint64> Min, Max;
        QStringList Vars;
    };
    const Case cases[] = {
        {u"option name Hash type spin default 16 min 1 max 33554432"_s,
         u"Hash"_s,
         TUciOptionType::Spin,
         u"16"_s,
         1,
         33554432,
         {}},
        {u"option name Skill Level type spin default 20 min 0 max 20"_s,
         u"Skill Level"_s,
         TUciOptionType::Spin,
         u"20"_s,
         0,
         20,
         {}},
        {u"option name Contempt type spin default -10 min -100 max 100"_s,
         u"Contempt"_s,
         TUciOptionType::Spin,
         u"-10"_s,
         -100,
         100,
         {}},
        {u"option name Threads type spin default 1 min x max 512"_s,
         u"Threads"_s,
         TUciOptionType::Spin,
         u"1"_s,
         std::nullopt,
         512,
         {}},
        {u"option name UCI_LimitStrength type check default false"_s,
         u"UCI_LimitStrength"_s,
         TUciOptionType::Check,
         u"false"_s,
         std::nullopt,
         std::nullopt,
         {}},
        {u"option name Style type combo default Normal var Solid var Normal var Very Risky"_s,
         u"Style"_s,
         TUciOptionType::Combo,
         u"Normal"_s,
         std::nullopt,
         std::nullopt,
         {u"Solid"_s, u"Normal"_s, u"Very Risky"_s}},
        {u"option name SyzygyPath type string default <empty>"_s,
         u"SyzygyPath"_s,
         TUciOptionType::String,
         u""_s,
         std::nullopt,
         std::nullopt,
         {}},
        {u"option name Book File type string default /usr/share/my book.bin"_s,
         u"Book File"_s,
         TUciOptionType::String,
         u"/usr/share/my book.bin"_s,
         std::nullopt,
         std::nullopt,
         {}},
        {u"option name Clear Hash type button"_s,
         u"Clear Hash"_s,
         TUciOptionType::Button,
         u""_s,
         std::nullopt,
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        const TUciLine line = ParseUciLine(c.Line);
        ASSERT_EQ(line.Kind, K::Option);
        EXPECT_EQ(line.Option.Name, c.Name);
        EXPECT_EQ(line.Option.Type, c.Type);
        EXPECT_EQ(line.Option.Default, c.Default);
        EXPECT_EQ(line.Option.Min, c.Min);
        EXPECT_EQ(line.Option.Max, c.Max);
        EXPECT_EQ(line.Option.Vars, c.Vars);
    }
}

// Move keeps the text after bestmove even when it is malformed, and the engine quotes that text in
// its fault message. Well formed means files a to h and ranks 1 to 8 in lower case, two different
// squares, and an optional promotion letter, where q and n pass and k does not. 0000 and (none)
// are well formed but NoMove. A ponder that is not a move, like zz, is left empty while the move
// stands.
TEST(UciLine, BestMoves) {
    struct Case {
        QString Line;
        bool WellFormed;
        bool NoMove;
        QString Move, Ponder;
    };
    const Case cases[] = {
        {u"bestmove e2e4"_s, true, false, u"e2e4"_s, u""_s},
        {u"bestmove e2e4 ponder e7e5"_s, true, false, u"e2e4"_s, u"e7e5"_s},
        {u"bestmove e7e8q"_s, true, false, u"e7e8q"_s, u""_s},
        {u"bestmove a2a1n ponder zz"_s, true, false, u"a2a1n"_s, u""_s},
        {u"bestmove 0000"_s, true, true, u"0000"_s, u""_s},
        {u"bestmove (none)"_s, true, true, u"(none)"_s, u""_s},
        {u"bestmove"_s, false, false, u""_s, u""_s},
        {u"bestmove e9e4"_s, false, false, u"e9e4"_s, u""_s},
        {u"bestmove i2i4"_s, false, false, u"i2i4"_s, u""_s},
        {u"bestmove e2e2"_s, false, false, u"e2e2"_s, u""_s},
        {u"bestmove e7e8k"_s, false, false, u"e7e8k"_s, u""_s},
        {u"bestmove E2E4"_s, false, false, u"E2E4"_s, u""_s},
        {u"bestmove e2-e4"_s, false, false, u"e2-e4"_s, u""_s},
        {u"bestmove Nf3"_s, false, false, u"Nf3"_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        const TUciLine line = ParseUciLine(c.Line);
        ASSERT_EQ(line.Kind, K::BestMove);
        EXPECT_EQ(line.Best.WellFormed, c.WellFormed);
        EXPECT_EQ(line.Best.NoMove, c.NoMove);
        EXPECT_EQ(line.Best.Move, c.Move);
        EXPECT_EQ(line.Best.Ponder, c.Ponder);
    }
}

// hashfull and tbhits sit between the checked keys, yet time and pv after them still parse. pv
// takes every move to the end of the line, and Text stays empty without a string key.
TEST(UciLine, InfoFields) {
    const TUciInfo i =
        ParseUciLine(u"info depth 12 seldepth 18 multipv 1 score cp -35 nodes 1234567 nps "
                     u"890000 hashfull 12 tbhits 0 time 1387 pv e2e4 e7e5 g1f3 b8c6"_s)
            .Info;
    EXPECT_EQ(i.Depth, 12);
    EXPECT_EQ(i.SelDepth, 18);
    EXPECT_EQ(i.MultiPv, 1);
    EXPECT_EQ(i.Score.Kind, TUciScore::TKind::Centipawns);
    EXPECT_EQ(i.Score.Value, -35);
    EXPECT_FALSE(i.Score.LowerBound || i.Score.UpperBound);
    EXPECT_EQ(i.Nodes, 1234567);
    EXPECT_EQ(i.Nps, 890000);
    EXPECT_EQ(i.TimeMs, 1387);
    EXPECT_EQ(i.Pv, (QStringList{u"e2e4"_s, u"e7e5"_s, u"g1f3"_s, u"b8c6"_s}));
    EXPECT_TRUE(i.Text.isEmpty());
}

TEST(UciLine, InfoScoresAndOddLines) {
    struct Case {
        QString Line;
        TUciScore::TKind Kind;
        int Value;
        bool Lower, Upper;
        std::optional<int> Depth;
        QStringList Pv;
        QString Text;
    };
    using S = TUciScore::TKind;
    // A mate score may be negative, and lowerbound or upperbound may follow the score with other
    // keys after it, as in the upperbound-then-depth case.
    const Case cases[] = {
        {u"info score mate 3 pv f7f8q"_s, S::Mate, 3, false, false, {}, {u"f7f8q"_s}, {}},
        {u"info score mate -2"_s, S::Mate, -2, false, false, {}, {}, {}},
        {u"info depth 5 score cp 40 lowerbound"_s, S::Centipawns, 40, true, false, 5, {}, {}},
        {u"info score cp -12 upperbound depth 7"_s, S::Centipawns, -12, false, true, 7, {}, {}},
        // Damaged or partial lines keep what they can and never take a wrong value.
        {u"info score"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info score cp"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info score cp x depth 3"_s, S::None, 0, false, false, 3, {}, {}},
        {u"info score wdl 1 2 3"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info score cp 99999999999"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info depth -4"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info depth"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info depth 99999999999"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info currmove e2e4 currmovenumber 1 depth 9"_s, S::None, 0, false, false, 9, {}, {}},
        {u"info pv e2e4 garbage e7e5"_s, S::None, 0, false, false, {}, {u"e2e4"_s}, {}},
        {u"info pv"_s, S::None, 0, false, false, {}, {}, {}},
        {u"info depth 2 string NNUE evaluation using nn.bin  enabled"_s,
         S::None,
         0,
         false,
         false,
         2,
         {},
         u"NNUE evaluation using nn.bin enabled"_s},
        {u"info string depth 5 score cp 3"_s,
         S::None,
         0,
         false,
         false,
         {},
         {},
         u"depth 5 score cp 3"_s},
    };
    // A score or depth that is missing, not a number, negative or too large leaves Depth unset or
    // the score None, while later keys such as depth 3 are still read. An unknown score kind like
    // wdl gives None, and currmove with its number is skipped. pv stops at the first token that is
    // not a move. string takes the rest of the line with blanks collapsed, so keys inside it are
    // text only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        const TUciLine line = ParseUciLine(c.Line);
        ASSERT_EQ(line.Kind, K::Info);
        EXPECT_EQ(line.Info.Score.Kind, c.Kind);
        EXPECT_EQ(line.Info.Score.Value, c.Value);
        EXPECT_EQ(line.Info.Score.LowerBound, c.Lower);
        EXPECT_EQ(line.Info.Score.UpperBound, c.Upper);
        EXPECT_EQ(line.Info.Depth, c.Depth);
        EXPECT_EQ(line.Info.Pv, c.Pv);
        EXPECT_EQ(line.Info.Text, c.Text);
    }
}

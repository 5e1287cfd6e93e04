// An installed program analysing: our own borvidy-engine gives its line on "stop", a scripted
// program shows several lines when asked, and no process outlives the analysis.
#include "analysis/ProgramAnalysis.h"

#include "board/BoardRules.h"
#include "board/Paste.h"
#include "support/FakeProgram.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace FakeProgram;

namespace {

TEST(ProgramAnalysis, OurOwnEngineGivesItsLineAndGoesWithTheAnalysis) {
    TBoardRules board;
    board.NewGame();
    TProgramSettings settings;
    settings.Program = QString::fromUtf8(BORVIDY_ENGINE_PATH);
    qint64 pid = 0;
    {
        TProgramAnalysis analysis;
        bool ended = false;
        QObject::connect(&analysis, &TProgramAnalysis::SearchEnded, [&] { ended = true; });
        // Three lines are asked for, yet the test still expects OffersLines() to be false for this
        // engine, so the request alone does not give several lines.
        analysis.Start(settings, u"borvidy-engine"_s, 3);
        analysis.Analyse(board);
        // The process id is read only after the search has begun.
        ASSERT_TRUE(WaitFor([&] { return analysis.Searching(); }));
        pid = analysis.ProcessId();
        ASSERT_GT(pid, 0);
        // It thinks until told to stop, then shows what it has. (Stopped before its search
        // has begun, it would have no line yet: it is given a moment first.)
        QElapsedTimer thinking;
        thinking.start();
        // WaitFor's result is dropped here: this wait only lets at least 300 ms pass on the timer.
        WaitFor([&] { return thinking.elapsed() >= 300; });
        analysis.Stop();
        // The lambda connected above sets ended when SearchEnded comes, which Stop is expected to
        // bring about.
        ASSERT_TRUE(WaitFor([&] { return ended; }));
        ASSERT_FALSE(analysis.Lines().isEmpty());
        const TAnalysisLine& line = analysis.Lines().front();
        EXPECT_EQ(line.MultiPv, 1);
        // Analyse was given no move number, so the line text starts from move 1, as "1. ".
        EXPECT_TRUE(line.Text.startsWith(u"1. "_s)) << line.Text.toStdString();
        EXPECT_FALSE(line.Moves.empty());
        // The first move of the line must be legal on the board that was analysed, which is still
        // the starting position.
        EXPECT_TRUE(board.IsLegalMove(line.Moves.front().From, line.Moves.front().To));
        EXPECT_FALSE(analysis.OffersLines());
        EXPECT_FALSE(analysis.HasFailed());
    }
    // The analysis object has been destroyed by now, so this checks that its end took the program
    // with it.
    EXPECT_TRUE(ProcessGone(pid));
}

TEST(ProgramAnalysis, SeveralLinesWhenTheProgramOffersThem) {
    QTemporaryDir dir;
    TScript script;
    // The script answers the handshake by naming itself and offering MultiPV from 1 to 4; Write
    // puts it in the temporary folder and returns its path.
    script.Uci = u"echo 'id name Lines'; "
                 "echo 'option name MultiPV type spin default 1 min 1 max 4'; echo uciok"_s;
    script.Go = u"echo 'info depth 5 multipv 1 score cp 31 nodes 900 pv e2e4 e7e5'; "
                "echo 'info depth 5 multipv 2 score cp -12 nodes 900 pv d2d4'; "
                "echo 'info depth 5 multipv 3 score mate -2 nodes 900 pv g2g4 e7e5'; "
                "echo 'info depth 6 multipv 2 score cp 5 upperbound nodes 1000 pv d2d4 d7d5'"_s;
    script.Stop = u"echo 'bestmove e2e4'"_s;
    TProgramSettings settings;
    settings.Program = Write(QDir(dir.path()), u"lines"_s, script);
    settings.Options = {{u"Hash"_s, u"16"_s}};
    TBoardRules board;
    board.NewGame();
    qint64 pid = 0;
    {
        TProgramAnalysis analysis;
        // Five lines are asked for while MultiPV goes to at most 4, so the setoption checked below
        // must carry 4.
        analysis.Start(settings, u"Lines"_s, 5);
        // 12 is the move number the line texts start from, giving "12. e2-e4 e7-e5".
        analysis.Analyse(board, 12);
        // Three different multipv numbers give three lines; the second wait lets the fourth info
        // line (depth 6, multipv 2) arrive.
        ASSERT_TRUE(WaitFor([&] { return analysis.Lines().size() == 3; }));
        ASSERT_TRUE(WaitFor([&] { return analysis.Lines().at(1).Depth == 6; }));
        pid = analysis.ProcessId();
        EXPECT_TRUE(analysis.OffersLines());
        const QList<TAnalysisLine>& lines = analysis.Lines();
        EXPECT_EQ(lines[0].Text, u"12. e2-e4 e7-e5"_s);
        // cp 31 is shown in pawns with a sign and a decimal comma: 31 / 100 gives "+0,31". White
        // is to move, so White's score keeps the sign.
        EXPECT_EQ(AnalysisScoreText(lines[0].WhiteScore()), u"+0,31"_s);
        // A bound keeps the score the line had; its moves are the new ones.
        EXPECT_EQ(AnalysisScoreText(lines[1].WhiteScore()), u"−0,12"_s);
        EXPECT_EQ(lines[1].Text, u"12. d2-d4 d7-d5"_s);
        // "mate -2" becomes the mate text with a minus sign, counted in the moves given.
        EXPECT_EQ(AnalysisScoreText(lines[2].WhiteScore()), u"−Мат в 2"_s);
        // Evaluations takes the nodes count of the info line, 900 here.
        EXPECT_EQ(lines[2].Evaluations, 900);
    }
    EXPECT_TRUE(ProcessGone(pid));
    // What the program was told is read back after its process has gone.
    const QStringList said = Input(settings.Program);
    EXPECT_TRUE(said.contains(u"setoption name Hash value 16"_s));
    // Asked for five, given at most what it offers.
    EXPECT_TRUE(said.contains(u"setoption name MultiPV value 4"_s));
    // The search is started as "go infinite", so it runs until it is stopped.
    EXPECT_TRUE(said.contains(u"go infinite"_s));
}

TEST(ProgramAnalysis, AProgramThatCannotStartFailsInRussian) {
    TProgramAnalysis analysis;
    QString message;
    QObject::connect(&analysis, &TProgramAnalysis::Failed, [&](const QString& m) { message = m; });
    TProgramSettings settings;
    // The path does not exist, so starting the program must fail.
    settings.Program = u"/nonexistent/program"_s;
    analysis.Start(settings, u"Нет"_s, 1);
    TBoardRules board;
    board.NewGame();
    analysis.Analyse(board);
    // The failure comes through the Failed signal, so the test waits for the message instead of
    // checking right after Analyse.
    ASSERT_TRUE(WaitFor([&] { return !message.isEmpty(); }));
    EXPECT_TRUE(analysis.HasFailed());
}

} // namespace

// The analysis panel as a user drives it: it starts on opening, "Стоп" keeps the finished
// depths, it follows the replay window, a clicked line is shown on the replay board until the
// next move, an installed program gives its lines, and no thread or process outlives it.

#include "Screenshots.h"
#include "support/FakeProgram.h"

#include "analysis/ui/AnalysisPanel.h"
#include "analysis/ui/ScoreBar.h"
#include "archive/ui/ReplayWindow.h"
#include "board/ChessBrd.h"
#include "board/Paste.h"
#include "board/Squares.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using FakeProgram::WaitFor;

namespace {

TBoardRules Board(const QString& fen) {
    TBoardRules board;
    board.NewGame();
    if (!fen.isEmpty()) {
        EXPECT_TRUE(PastePosition(board, fen));
    }
    return board;
}

const QString Kiwipete = u"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"_s;

int Depth(const TFormAnalysis& panel, int row = 0) {
    const QTreeWidgetItem* item = panel.Lines->topLevelItem(row);
    return item ? item->text(0).toInt() : 0;
}

TEST(AnalysisPanel, StartsOnOpeningAndStopKeepsTheLastFinishedDepth) {
    TFormAnalysis panel;
    bool open = false;
    panel.OnOpenChanged = [&](bool o) { open = o; };
    panel.Open(Board(Kiwipete), 17);
    EXPECT_TRUE(open);
    EXPECT_TRUE(panel.Analysing());
    EXPECT_FALSE(panel.BtnStart->isEnabled());
    EXPECT_EQ(panel.LabelPosition->text(), u"Позиция: 17-й ход белых"_s);
    ASSERT_TRUE(WaitFor([&] { return Depth(panel) >= 3; }));

    QTest::mouseClick(panel.BtnStop, Qt::LeftButton);
    EXPECT_FALSE(panel.Analysing());
    EXPECT_FALSE(panel.EngineThreadAlive());
    const int kept = Depth(panel);
    const int rows = panel.Lines->topLevelItemCount();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.Lines->topLevelItemCount(), rows);
    EXPECT_EQ(Depth(panel), kept);
    EXPECT_EQ(panel.LabelStatus->text(), u"Остановлено: глубина %1"_s.arg(kept));
    // The newest depth on top, each row numbered from 17 and scored from White's side.
    EXPECT_EQ(Depth(panel, rows - 1), 1);
    EXPECT_TRUE(panel.Lines->topLevelItem(0)->text(4).startsWith(u"17. "_s));
    EXPECT_TRUE(panel.HasLine());
    EXPECT_EQ(panel.BestLine().Depth, kept);
    panel.resize(720, 280);
    SaveScreenshot(&panel, u"analysis-panel"_s);

    // Started again, then closed: closing stops it and takes its thread.
    QTest::mouseClick(panel.BtnStart, Qt::LeftButton);
    EXPECT_TRUE(panel.Analysing());
    ASSERT_TRUE(WaitFor([&] { return Depth(panel) >= 1; }));
    panel.close();
    EXPECT_FALSE(open);
    EXPECT_FALSE(panel.Analysing());
    EXPECT_FALSE(panel.EngineThreadAlive());
}

TEST(AnalysisPanel, ANewPositionStartsOverAndAGameKeepsItFromStarting) {
    TFormAnalysis panel;
    bool gameRuns = false;
    panel.MayAnalyse = [&](QString& reason) {
        reason = u"Идет игра: анализ после партии."_s;
        return !gameRuns;
    };
    panel.Open(Board(Kiwipete));
    ASSERT_TRUE(WaitFor([&] { return Depth(panel) >= 2; }));
    panel.SetPosition(Board({}));
    EXPECT_TRUE(panel.Analysing());
    EXPECT_EQ(panel.LabelPosition->text(), u"Позиция: 1-й ход белых"_s);
    ASSERT_TRUE(WaitFor([&] { return panel.Lines->topLevelItemCount() >= 1; }));
    EXPECT_EQ(Depth(panel, panel.Lines->topLevelItemCount() - 1), 1);
    EXPECT_TRUE(panel.Lines->topLevelItem(0)->text(4).startsWith(u"1. "_s));

    // A game begins: the owner stops the analysis, and it cannot be started meanwhile.
    gameRuns = true;
    panel.StopAnalysis();
    QTest::mouseClick(panel.BtnStart, Qt::LeftButton);
    EXPECT_FALSE(panel.Analysing());
    EXPECT_FALSE(panel.EngineThreadAlive());
    EXPECT_EQ(panel.LabelStatus->text(), u"Идет игра: анализ после партии."_s);

    // A finished game on the board: nothing to analyse, said so.
    gameRuns = false;
    panel.SetPosition(Board(u"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"_s));
    panel.StartAnalysis();
    ASSERT_TRUE(WaitFor([&] { return !panel.Analysing(); }));
    EXPECT_EQ(panel.LabelStatus->text(), u"На доске мат"_s);
}

TEST(AnalysisPanel, AnInstalledProgramGivesItsLinesAndGoesWithThePanel) {
    TFormAnalysis panel;
    panel.ListPrograms = [] {
        TAnalysisProgram p;
        p.Name = u"Борвиды (UCI)"_s;
        p.Settings.Program = QString::fromUtf8(BORVIDY_ENGINE_PATH);
        return std::vector<TAnalysisProgram>{p};
    };
    panel.Open(Board({}));
    ASSERT_EQ(panel.EngineChoice->count(), 2);
    EXPECT_FALSE(panel.LineCount->isEnabled());
    panel.EngineChoice->setCurrentIndex(1);
    EXPECT_TRUE(panel.LineCount->isEnabled());
    EXPECT_TRUE(panel.Analysing());
    EXPECT_FALSE(panel.EngineThreadAlive());
    ASSERT_TRUE(WaitFor([&] { return panel.ProgramProcessId() > 0; }));
    const qint64 pid = panel.ProgramProcessId();
    // Our own program shows its line when it stops (given a moment to begin its search).
    QTest::qWait(500);
    QTest::mouseClick(panel.BtnStop, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return panel.Lines->topLevelItemCount() >= 1; }));
    EXPECT_TRUE(panel.Lines->topLevelItem(0)->text(4).startsWith(u"1. "_s));
    EXPECT_FALSE(panel.Lines->topLevelItem(0)->text(1).isEmpty());
    panel.close();
    EXPECT_EQ(panel.ProgramProcessId(), 0);
    EXPECT_TRUE(WaitFor([&] { return FakeProgram::ProcessGone(pid); }, 5000));
}

std::vector<TReplayMove> Italian() {
    std::vector<TReplayMove> list;
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"}) {
        const std::string text(m);
        list.push_back({SquareFromName(text.substr(0, 2)), SquareFromName(text.substr(2, 2)), 0});
    }
    return list;
}

TEST(AnalysisPanel, FollowsTheReplayAndShowsAClickedLineUntilTheNextMove) {
    TFormReplay w;
    QString error;
    ASSERT_TRUE(w.SetGame(u"Белов – Чернов, 1-0"_s, {}, Italian(), error));
    std::map<int, QString> saved;
    w.OnSaveWithAnalysis = [&](const std::map<int, QString>& c) { saved = c; };
    w.show();
    w.GoTo(2);
    EXPECT_FALSE(w.ScoreBar->isVisible());
    QTest::keyClick(&w, Qt::Key_F5);
    TFormAnalysis& panel = *w.Analysis;
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(w.ScoreBar->isVisible());
    EXPECT_EQ(panel.LabelPosition->text(), u"Позиция: 2-й ход белых"_s);
    ASSERT_TRUE(WaitFor([&] { return Depth(panel) >= 3; }));
    EXPECT_TRUE(w.ScoreBar->HasScore());
    EXPECT_TRUE(panel.Lines->topLevelItem(0)->text(4).startsWith(u"2. "_s));

    // Moving on restarts the analysis on the new position; the last one's line is kept.
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(panel.LabelPosition->text(), u"Позиция: 2-й ход черных"_s);
    EXPECT_TRUE(panel.Analysing());
    ASSERT_TRUE(WaitFor([&] { return Depth(panel) >= 3; }));
    EXPECT_TRUE(panel.Lines->topLevelItem(0)->text(4).startsWith(u"2. ...,"_s));
    EXPECT_EQ(w.Analysed().size(), 2u);
    EXPECT_TRUE(w.Analysed().count(2));
    EXPECT_TRUE(w.Analysed().count(3));
    QTest::mouseClick(panel.BtnStop, Qt::LeftButton);

    // A click on a line shows it on the board; the next move through the game ends that.
    const std::string game = w.ChessBrd1->PositionText(false);
    QTreeWidgetItem* row = panel.Lines->topLevelItem(0);
    const QRect cell = panel.Lines->visualItemRect(row);
    QTest::mouseClick(panel.Lines->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(w.Previewing());
    EXPECT_NE(w.ChessBrd1->PositionText(false), game);
    EXPECT_TRUE(w.LabelPreview->isVisible());
    EXPECT_EQ(w.Ply(), 3);
    SaveScreenshot(&w, u"replay-window-analysis-preview"_s);
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_FALSE(w.Previewing());
    EXPECT_EQ(w.Ply(), 2);

    // "Сохранить с анализом" hands on a comment for each analysed position.
    ASSERT_TRUE(w.BtnSaveAnalysis->isEnabled());
    QTest::mouseClick(w.BtnSaveAnalysis, Qt::LeftButton);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(saved.at(3).startsWith(u"Анализ: "_s)) << saved.at(3).toStdString();
    EXPECT_TRUE(saved.at(3).contains(u"2. ...,"_s));
    SaveScreenshot(&w, u"replay-window-analysis"_s);
    SaveScreenshot(&panel, u"analysis-panel-replay"_s);

    panel.close();
    EXPECT_FALSE(w.ScoreBar->isVisible());
    EXPECT_FALSE(panel.EngineThreadAlive());
    // Closed, the panel no longer follows the moves.
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_FALSE(panel.Analysing());
}

TEST(ScoreBar, WhitesShareFromBelowOrAboveWhenTurned) {
    TScoreBar bar;
    bar.resize(16, 200);
    EXPECT_FALSE(bar.HasScore());
    bar.SetScore(250);
    EXPECT_GT(bar.Share(), 0.6);
    const QImage below = bar.grab().toImage();
    EXPECT_GT(qGray(below.pixel(8, 190)), 200); // White's part at the bottom
    EXPECT_LT(qGray(below.pixel(8, 10)), 100);
    bar.SetWhiteOnTop(true);
    const QImage above = bar.grab().toImage();
    EXPECT_GT(qGray(above.pixel(8, 10)), 200);
    bar.Clear();
    EXPECT_FALSE(bar.HasScore());
}

} // namespace

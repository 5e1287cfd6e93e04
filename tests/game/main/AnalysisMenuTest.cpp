// "&Анализ позиции" of the main window: the panel on the board's position, following a
// paste, with the score bar beside the board; a game stops it first; the program players of
// the data folder to analyse with; and the replay of an archived game saved with analysis.

#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "Screenshots.h"
#include "support/FakeProgram.h"

#include "analysis/ui/AnalysisPanel.h"
#include "analysis/ui/ScoreBar.h"
#include "archive/ui/ArchiveWindows.h"
#include "players/PlayerFile.h"
#include "players/ProgramPlayer.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using FakeProgram::WaitFor;

namespace {

const QString OneGame = uR"([Event "Борвиды"]
[Site "?"]
[Date "2026.12.10"]
[Round "-"]
[White "Белов"]
[Black "Чернов"]
[Result "0-1"]

1. f3 e5 2. g4 Qh4# {Мат. Черные выиграли.} 0-1
)"_s;

struct AnalysisMenuTest : MainWindowTesting::TMainWindowFixture {
    void SetUp() override {
        SeedAndOpen({{u"Белов"_s}, {u"Чернов"_s}, {u"Машина"_s, 2, -100000}});
        // The computer player becomes an installed program: our own borvidy-engine.
        std::vector<PlayerRecord> players;
        QString error;
        ASSERT_EQ(ReadPlayerFile(Dir.filePath(u"Players.rat"_s), players, error), TReadStatus::Ok);
        TProgramSettings s;
        s.Program = QString::fromUtf8(BORVIDY_ENGINE_PATH);
        for (PlayerRecord& p : players) {
            if (p.Name == u"Машина"_s) {
                ASSERT_TRUE(SetProgramSettings(p, s, error));
            }
        }
        ASSERT_TRUE(WritePlayerFile(Dir.filePath(u"Players.rat"_s), players, error));
        Open();
        ASSERT_TRUE(W.Select->Database.LoadPlayers(error)) << error.toStdString();
    }
    int Depth() const {
        const QTreeWidgetItem* item = W.Analysis->Lines->topLevelItem(0);
        return item ? item->text(0).toInt() : 0;
    }
};

TEST_F(AnalysisMenuTest, TheItemComesLastAndThePanelFollowsThePastedPosition) {
    const QList<QAction*> items = W.Main->NCheckPaste->actions();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0], W.Main->NPosition);
    EXPECT_EQ(items[1], W.Main->NAnalyze);
    EXPECT_EQ(items[3], W.Main->NCopy);
    EXPECT_EQ(items[4], W.Main->NPaste);
    EXPECT_TRUE(items[5]->isSeparator());
    EXPECT_EQ(items[6], W.Main->NAnalysisPanel);
    EXPECT_EQ(W.Main->NAnalysisPanel->text(), u"&Анализ позиции"_s);
    EXPECT_TRUE(W.Main->NAnalysisPanel->isEnabled());

    const int width = W.Main->centralWidget()->width();
    W.Main->NAnalysisPanel->trigger();
    TFormAnalysis* panel = W.Analysis;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->Analysing());
    EXPECT_TRUE(W.Main->ScoreBar->isVisible());
    EXPECT_EQ(W.Main->centralWidget()->width(), width + 18);
    // The program players of the data folder can be chosen instead of the built-in engine.
    ASSERT_EQ(panel->EngineChoice->count(), 2);
    EXPECT_EQ(panel->EngineChoice->itemText(1), u"Машина"_s);
    ASSERT_TRUE(WaitFor([&] { return Depth() >= 3; }));
    EXPECT_TRUE(W.Main->ScoreBar->HasScore());
    // The board is not touched: nobody can move on it, as before.
    EXPECT_EQ(Board->PositionText(false), TBoardRules().PositionText(false));

    // A pasted position: the panel starts over on it.
    QGuiApplication::clipboard()->setText(u"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"_s);
    W.Main->NCheckPaste->aboutToShow();
    W.Main->NPaste->trigger();
    EXPECT_TRUE(panel->Analysing());
    ASSERT_TRUE(WaitFor([&] { return !panel->Analysing(); }));
    EXPECT_EQ(panel->Lines->topLevelItem(0)->text(1), u"+Мат в 1"_s);
    EXPECT_EQ(W.Main->ScoreBar->Share(), 1.0);
    SaveScreenshot(W.Main.get(), u"main-window-analysis"_s);
    SaveScreenshot(panel, u"analysis-panel-main"_s);

    panel->close();
    EXPECT_FALSE(W.Main->ScoreBar->isVisible());
    EXPECT_EQ(W.Main->centralWidget()->width(), width);
    EXPECT_FALSE(panel->EngineThreadAlive());
}

TEST_F(AnalysisMenuTest, StartingAGameStopsTheAnalysisFirst) {
    W.Main->NAnalysisPanel->trigger();
    TFormAnalysis* panel = W.Analysis;
    ASSERT_TRUE(WaitFor([&] { return Depth() >= 1; }));
    for (const PlayerRecord& p : W.Select->PlayerList) {
        if (p.Name == u"Белов"_s)
            W.Select->WhitePlayer = p;
        if (p.Name == u"Чернов"_s)
            W.Select->BlackPlayer = p;
    }
    W.Main->ShowPlayers();
    W.Main->NNew->setEnabled(true);
    W.Main->NNew->trigger();
    ASSERT_TRUE(W.Main->GameRunning());
    EXPECT_FALSE(panel->Analysing());
    EXPECT_FALSE(panel->EngineThreadAlive());
    EXPECT_FALSE(W.Main->NAnalysisPanel->isEnabled());
    EXPECT_FALSE(W.Main->ScoreBar->HasScore());
    // It cannot be started again while the game runs; the board stays the players'.
    QTest::mouseClick(panel->BtnStart, Qt::LeftButton);
    EXPECT_FALSE(panel->Analysing());
    EXPECT_FALSE(panel->LabelStatus->text().isEmpty());
    Drag(E2, E4);
    EXPECT_EQ(Board->Cells[E4], 'P');
    MainWindowTesting::TModalAnswerer answer(u"Да"_s);
    W.Main->NResign->trigger();
    ASSERT_TRUE(WaitFor([&] { return !W.Main->GameRunning(); }));
    EXPECT_TRUE(W.Main->NAnalysisPanel->isEnabled());
    // After the game the panel shows its last position, ready to analyse.
    EXPECT_EQ(panel->LabelPosition->text(), u"Позиция: 1-й ход черных"_s);
}

TEST_F(AnalysisMenuTest, AnArchivedGameIsSavedWithItsAnalysisAndTheArchiveStaysAsItWas) {
    QFile f(Dir.filePath(u"Games.pgn"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(OneGame.toUtf8());
    f.close();
    W.Main->NGames->trigger();
    W.Archive->OpenGame(0);
    TFormReplay* replay = W.Archive->Replay();
    ASSERT_TRUE(replay->isVisible());
    replay->GoTo(3);
    QTest::mouseClick(replay->BtnAnalysis, Qt::LeftButton);
    TFormAnalysis* panel = replay->Analysis;
    ASSERT_TRUE(WaitFor([&] { return !panel->Analysing(); })); // Qh4# is found at once
    ASSERT_TRUE(replay->BtnSaveAnalysis->isEnabled());
    panel->close();

    const QString path = Dir.filePath(u"С анализом.pgn"_s);
    W.Archive->GetSavePgnName = [&](QWidget*, const QString&) { return path; };
    QTest::mouseClick(replay->BtnSaveAnalysis, Qt::LeftButton);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll()).simplified();
    EXPECT_TRUE(text.contains(u"2. g4 {Анализ: −Мат в 1 (глубина 1) 2. ...,Фd8-h4} Qh4#"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"[White \"Белов\"]"_s));
    QFile archive(Dir.filePath(u"Games.pgn"_s));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(archive.readAll()), OneGame);

    // The archive itself is never the file written.
    MainWindowTesting::TModalAnswerer answer(u"OK"_s);
    W.Archive->GetSavePgnName = [&](QWidget*, const QString&) {
        return Dir.filePath(u"Games.pgn"_s);
    };
    QTest::mouseClick(replay->BtnSaveAnalysis, Qt::LeftButton);
    ASSERT_EQ(answer.Seen.size(), 1);
    EXPECT_TRUE(answer.Seen.front().contains(u"Архив партий не меняется"_s));
    archive.seek(0);
    EXPECT_EQ(QString::fromUtf8(archive.readAll()), OneGame);
}

} // namespace

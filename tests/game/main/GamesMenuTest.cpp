// The archive reached from the program's menus: "&Партии" under "&Вид", a game's position
// taken onto the main board, and "&Статистика" in a player tile's menu.

#include "../windows/ModalHelper.h"
#include "MainWindowFixture.h"

#include "archive/ui/ArchiveWindows.h"
#include "board/Squares.h"
#include "game/ChessMessage.h"
#include "game/FormLook.h"
#include "players/PhotoFrame.h"
#include "players/Select.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString OneGame = uR"([Event "Борвиды"]
[Site "?"]
[Date "2026.12.10"]
[Round "-"]
[White "Белов"]
[Black "Чернов"]
[Result "0-1"]
[WhiteElo "1900"]
[BlackElo "1900"]

1. f3 e5 2. g4 Qh4# {Мат. Черные выиграли.} 0-1
)"_s;

struct GamesMenuTest : MainWindowTesting::TMainWindowFixture {
    void SetUp() override {
        SeedAndOpen({{u"Белов"_s}, {u"Чернов"_s}});
        QFile f(Dir.filePath(u"Games.pgn"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(OneGame.toUtf8());
    }
};

TEST_F(GamesMenuTest, TheGamesItemListsTheArchiveAndAPositionGoesToTheBoard) {
    ASSERT_NE(W.Main->NGames, nullptr);
    EXPECT_EQ(W.Main->NGames->text(), u"&Партии"_s);
    W.Main->NGames->trigger();
    TFormGames* games = W.Archive->Games();
    ASSERT_TRUE(games->isVisible());
    EXPECT_EQ(games->windowTitle(), u"Партии"_s);
    ASSERT_EQ(games->ShownCount(), 1);
    games->GameList->selectRow(0);
    games->BtnOpen->click();
    TFormReplay* replay = W.Archive->Replay();
    ASSERT_TRUE(replay->isVisible());
    replay->GoTo(2); // after 1. f3 e5

    // No game runs: the position goes onto the main board.
    replay->BtnContinue->click();
    EXPECT_FALSE(replay->isVisible());
    EXPECT_EQ(Board->PositionText(true),
              "rnbqkbnr/pppp1ppp/8/4p3/8/5P2/PPPPP1PP/RNBQKBNR w KQkq e6 ");

    // While a game runs it is refused with a message and the board keeps its game.
    QString error;
    ASSERT_TRUE(W.Select->Database.LoadPlayers(error));
    W.Select->WhitePlayer = Stored(u"Белов"_s);
    W.Select->BlackPlayer = Stored(u"Чернов"_s);
    W.Main->NNew->setEnabled(true);
    W.Main->NNew->trigger();
    replay->show();
    replay->GoTo(4);
    QString said;
    WhenModal([&](QWidget* modal) {
        said = static_cast<TFormChessMessage*>(modal)->Panel2->Caption();
        modal->close();
    });
    replay->BtnContinue->click();
    EXPECT_EQ(said, u"Идет игра. Позицию можно взять, когда партия закончится."_s);
    EXPECT_TRUE(replay->isVisible());
    EXPECT_EQ(Board->PositionText(true), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
    W.Main->Timer1->stop();
}

TEST_F(GamesMenuTest, StatisticsFromAPlayerTilesMenu) {
    W.Select->FormActivate(); // the tiles, as the window shows them
    TFrame1* tile = nullptr;
    for (TFrame1* t : W.Select->Tiles())
        if (t->PlayerName() == u"Чернов"_s)
            tile = t;
    ASSERT_NE(tile, nullptr);
    W.Select->HighlightTile(tile->Image1);
    ASSERT_TRUE(W.Select->ActionStatistics->isEnabled());
    EXPECT_TRUE(W.Select->PopupMenu1->actions().contains(W.Select->ActionStatistics));
    W.Select->ActionStatistics->trigger();
    TFormStatistics* s = W.Archive->Statistics();
    ASSERT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), u"Статистика: Чернов"_s);
    EXPECT_EQ(s->GameList->rowCount(), 1);
    EXPECT_EQ(s->Opponents->rowCount(), 1);
}

TEST_F(GamesMenuTest, StatisticsOpenedInTheModalSelectionWindowCanBeUsed) {
    // The selection window is modal: the statistics and the replay it opens must stand
    // over it as its children, or they could not be used until it closes.
    QWidget* statisticsParent = nullptr;
    QWidget* replayParent = nullptr;
    bool shown = false;
    WhenModal([&](QWidget* modal) {
        ASSERT_EQ(modal, W.Select);
        for (TFrame1* t : W.Select->Tiles())
            if (t->PlayerName() == u"Белов"_s)
                W.Select->HighlightTile(t->Image1);
        W.Select->ActionStatistics->trigger();
        TFormStatistics* s = W.Archive->Statistics();
        shown = s->isVisible() && s->GameList->rowCount() == 1;
        statisticsParent = s->parentWidget();
        s->OnOpenGame(0);
        replayParent = W.Archive->Replay()->parentWidget();
        W.Archive->Replay()->close();
        s->close();
        W.Select->reject();
    });
    W.Main->NSelect->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(statisticsParent, W.Select);
    EXPECT_EQ(replayParent, W.Select);
    // Opened from the main window's menu later, the windows belong to it again.
    W.Main->NGames->trigger();
    EXPECT_EQ(W.Archive->Games()->parentWidget(), W.Main.get());
}

} // namespace

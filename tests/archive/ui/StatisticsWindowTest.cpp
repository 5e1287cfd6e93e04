// A player's statistics window: the rating chart, the score against each opponent, the list
// of games that opens them, and a player without archived games.

#include "Screenshots.h"

#include "archive/ui/StatisticsWindow.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A missing item reads as an empty string, so a compared row shows a gap instead of crashing.
QStringList Row(const QTableWidget* t, int row) {
    QStringList texts;
    for (int column = 0; column < t->columnCount(); ++column)
        texts << (t->item(row, column) ? t->item(row, column)->text() : QString());
    return texts;
}

TEST(StatisticsWindow, ChartScoresAndGamesOfAPlayer) {
    TFormStatistics w;
    // The fields are date, opponent, whether the player had White (false shows "черные" below),
    // rating, score from the player's side (1, 0, -1), result and the game's index passed to
    // OnOpenGame.
    const std::vector<TPlayerGame> games = {
        {QDate(2026, 12, 1), u"Чернов"_s, true, 1900, 1, u"1-0"_s, 0},
        {QDate(2026, 12, 3), u"Мастер"_s, false, 1910, -1, u"1-0"_s, 3},
        {QDate(2026, 12, 5), u"Чернов"_s, false, 1898, 0, u"1/2-1/2"_s, 4},
        {QDate(2026, 12, 9), u"Чернов"_s, true, 1899, 1, u"1-0"_s, 7},
    };
    w.SetPlayer(u"Белов"_s, games);
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Статистика: Белов"_s);
    EXPECT_FALSE(w.LabelNote->isVisible());
    ASSERT_EQ(w.Chart->Points().size(), 4u);
    EXPECT_EQ(w.Chart->Points().front(), std::make_pair(QDate(2026, 12, 1), 1900));
    // The rating axis holds every point with room to spare, on round lines.
    EXPECT_LT(w.Chart->AxisLow(), 1898);
    EXPECT_GT(w.Chart->AxisHigh(), 1910);
    EXPECT_EQ(w.Chart->AxisLow() % w.Chart->AxisStep(), 0);

    // Opponents come sorted by name. Against Чернов the scores 1, 0, 1 make three games, two wins,
    // a draw and no loss; against Мастер, one loss.
    ASSERT_EQ(w.Opponents->rowCount(), 2);
    EXPECT_EQ(Row(w.Opponents, 0), (QStringList{u"Мастер"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(Row(w.Opponents, 1), (QStringList{u"Чернов"_s, u"3"_s, u"2"_s, u"1"_s, u"0"_s}));
    ASSERT_EQ(w.GameList->rowCount(), 4);
    // Dates are shown as dd.MM.yyyy, and the colour as a word.
    EXPECT_EQ(Row(w.GameList, 1),
              (QStringList{u"03.12.2026"_s, u"черные"_s, u"Мастер"_s, u"1-0"_s}));
    SaveScreenshot(&w, u"statistics-window"_s);

    std::vector<int> opened;
    w.OnOpenGame = [&](int game) { opened.push_back(game); };
    const QRect cell = w.GameList->visualItemRect(w.GameList->item(2, 2));
    QTest::mouseClick(w.GameList->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.GameList->viewport(), Qt::LeftButton, {}, cell.center());
    // Row 2 opens game 4, its last field, not its row number.
    EXPECT_EQ(opened, (std::vector<int>{4}));
}

TEST(StatisticsWindow, APlayerWithoutArchivedGames) {
    TFormStatistics w;
    w.SetPlayer(u"Новичок"_s, {});
    w.show();
    // With no games, the note is shown and the chart and both tables stay empty.
    EXPECT_TRUE(w.LabelNote->isVisible());
    EXPECT_EQ(w.LabelNote->text(), u"В архиве нет партий этого игрока."_s);
    EXPECT_TRUE(w.Chart->Points().empty());
    EXPECT_EQ(w.Opponents->rowCount(), 0);
    EXPECT_EQ(w.GameList->rowCount(), 0);
    SaveScreenshot(&w, u"statistics-window-empty"_s);
}

} // namespace

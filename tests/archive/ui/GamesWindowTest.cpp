// The games window as a user drives it: sorting by a column, the filter by player, opening
// a game by double click and by Enter, and the PGN file command.

#include "Screenshots.h"

#include "archive/ui/GamesWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const std::vector<TGameListEntry> Games = {
    {u"2026.12.10"_s, u"Белов"_s, u"Чернов"_s, u"1-0"_s, 24, u"Борвиды"_s},
    {u"2026.12.12"_s, u"Мастер"_s, u"Белов"_s, u"1/2-1/2"_s, 117, u"Кубок.tbl"_s},
    {u"2026.12.11"_s, u"Чернов"_s, u"Мастер"_s, u"0-1"_s, 9, u"Борвиды"_s},
};

std::vector<int> ShownOrder(const TFormGames& w) {
    std::vector<int> order;
    for (int row = 0; row < w.ShownCount(); ++row)
        order.push_back(w.GameOfRow(row));
    return order;
}

TEST(GamesWindow, SortsByAnyColumnAndFiltersByPlayer) {
    TFormGames w;
    w.SetGames(u"Архив: Games.pgn"_s, Games);
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Партии"_s);
    EXPECT_EQ(w.LabelSource->text(), u"Архив: Games.pgn"_s);
    EXPECT_EQ(ShownOrder(w), (std::vector<int>{0, 2, 1})); // by date
    // A click on a header sorts by it; the moves sort as numbers (9 < 24 < 117).
    QHeaderView* header = w.GameList->horizontalHeader();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    clickHeader(TFormGames::ColMoves);
    EXPECT_EQ(ShownOrder(w), (std::vector<int>{2, 0, 1}));
    clickHeader(TFormGames::ColMoves);
    EXPECT_EQ(ShownOrder(w), (std::vector<int>{1, 0, 2}));
    clickHeader(TFormGames::ColWhite);
    EXPECT_EQ(ShownOrder(w), (std::vector<int>{0, 1, 2})); // Белов, Мастер, Чернов
    SaveScreenshot(&w, u"games-window"_s);

    // Either colour counts, whatever the case of the letters typed.
    w.EditFilter->setText(u"мас"_s);
    EXPECT_EQ(ShownOrder(w), (std::vector<int>{1, 2}));
    w.EditFilter->setText(u"БЕЛОВ"_s);
    EXPECT_EQ(ShownOrder(w), (std::vector<int>{0, 1}));
    w.EditFilter->setText(u"Никто"_s);
    EXPECT_EQ(w.ShownCount(), 0);
    EXPECT_EQ(w.CurrentGame(), -1);
    w.EditFilter->clear();
    EXPECT_EQ(w.ShownCount(), 3);
}

TEST(GamesWindow, AGameOpensByDoubleClickEnterAndTheButton) {
    TFormGames w;
    w.SetGames(u"Архив"_s, Games);
    w.show();
    std::vector<int> opened;
    w.OnOpenGame = [&](int game) { opened.push_back(game); };
    w.EditFilter->setText(u"Мастер"_s);
    ASSERT_EQ(w.ShownCount(), 2);
    const QRect second = w.GameList->visualRect(w.GameList->model()->index(1, 1));
    // A double click: the first press and release, then the second press.
    QTest::mouseClick(w.GameList->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(w.GameList->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(opened, (std::vector<int>{1})); // the second shown row: 2026.12.12
    w.GameList->setFocus();
    w.GameList->selectRow(0);
    QTest::keyClick(w.GameList, Qt::Key_Return);
    EXPECT_EQ(opened, (std::vector<int>{1, 2}));
    w.BtnOpen->click();
    EXPECT_EQ(opened, (std::vector<int>{1, 2, 2}));

    int asked = 0;
    w.OnOpenPgn = [&] { ++asked; };
    w.BtnOpenPgn->click();
    EXPECT_EQ(asked, 1);
}

TEST(GamesWindow, ANewListReplacesTheOldOne) {
    TFormGames w;
    w.SetGames(u"Архив"_s, Games);
    w.SetGames(u"Файл: чужие.pgn (только просмотр)"_s, {Games[2]});
    EXPECT_EQ(w.ShownCount(), 1);
    EXPECT_EQ(w.GameOfRow(0), 0);
    EXPECT_EQ(w.CurrentGame(), 0);
    w.SetGames(u"Архив пуст"_s, {});
    EXPECT_EQ(w.ShownCount(), 0);
    EXPECT_EQ(w.CurrentGame(), -1);
}

} // namespace

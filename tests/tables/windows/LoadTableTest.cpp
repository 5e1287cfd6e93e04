// The load-table window: which cells offer a game and with which colours, taking a game
// by double click, and how the window sizes and places itself.

#include "TableTestSupport.h"
#include "WindowTestSupport.h"

#include "Screenshots.h"
#include "tables/LoadTable.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

class LoadTableTest : public ::testing::Test {
protected:
    // Loads a table of n participants ("Игрок 1", ... with ids 1..n) and shows the window.
    void Open(int n, const std::vector<TGame>& games = {}) {
        QStringList names;
        for (int i = 1; i <= n; ++i) {
            names << u"Игрок %1"_s.arg(i);
        }
        const QString path = Dir.filePath(u"Турнир %1.tbl"_s.arg(n));
        WriteTable(path, names, games);
        QString error;
        ASSERT_TRUE(Form.FixtureList1->LoadFromFile(path, error)) << error.toStdString();
        Form.SetTablePath(path);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    QTemporaryDir Dir;
    TFormLoadTable Form;
};

TEST_F(LoadTableTest, OnlyUnplayedPairingsOfferAGameWithTheColoursOfTheRule) {
    struct TCase {
        int Size;
        int Column, Row;
        bool Offered;
        int32_t White, Black;
    };
    // Ids are the participants' numbers. Column c is opponent c - 1, row r participant r.
    const TCase cases[] = {
        {4, 3, 1, true, 1, 2},  // 1-2: White 1
        {4, 2, 2, true, 1, 2},  // the same pairing from the other row
        {4, 4, 1, true, 3, 1},  // 1-3: White 3
        {4, 4, 2, true, 2, 3},  // 2-3: White 2
        {4, 5, 1, true, 1, 4},  // 1-4: White 1
        {4, 5, 3, true, 4, 3},  // 3-4: White 4
        {4, 3, 4, false, 0, 0}, // 2-4 is played
        {4, 5, 2, false, 0, 0}, // and from the other row too
        {4, 4, 3, false, 0, 0}, // diagonal
        {4, 1, 2, false, 0, 0}, // name
        {4, 6, 2, false, 0, 0}, // score
        {4, 7, 2, false, 0, 0}, // place
        {5, 6, 2, true, 2, 5},  // odd table, 2-5: White 2
        {5, 2, 5, true, 5, 1},  // 1-5: White 5
        {6, 7, 3, true, 3, 6},  // 3-6: White 3
        {6, 7, 4, true, 6, 4},  // 4-6: White 6
    };
    for (const TCase& c : cases) {
        if (Form.FixtureList1->FixtureSize() != c.Size) {
            Form.hide();
            Open(c.Size, {{2, 4, 1}});
            EXPECT_FALSE(Form.BitBtn1->isEnabled()) << "nothing picked yet";
        }
        // Something enabled before, so that a refusal shows.
        ClickCell(*Form.FixtureList1, 3, 1);
        ASSERT_TRUE(Form.BitBtn1->isEnabled()) << c.Size << ": " << c.Column << "," << c.Row;
        ClickCell(*Form.FixtureList1, c.Column, c.Row);
        EXPECT_EQ(Form.FixtureList1->Col(), c.Column) << "every cell may be selected";
        EXPECT_EQ(Form.BitBtn1->isEnabled(), c.Offered) << c.Column << "," << c.Row;
        if (c.Offered) {
            EXPECT_EQ(Form.WhiteId, c.White) << c.Column << "," << c.Row;
            EXPECT_EQ(Form.BlackId, c.Black) << c.Column << "," << c.Row;
            EXPECT_EQ(Form.BitBtn1->toolTip(),
                      u"Белые: Игрок %1, черные: Игрок %2"_s.arg(c.White).arg(c.Black));
        }
    }
}

TEST_F(LoadTableTest, ADoubleClickTakesOnlyAnUnplayedPairing) {
    Open(3, {{1, 2, 1}});
    // On the played pairing nothing happens.
    DoubleClickCell(*Form.FixtureList1, 2, 2);
    EXPECT_TRUE(Form.isVisible());
    Form.hide();

    int result = -1;
    AnswerModal(&Form, [this](QWidget*) { DoubleClickCell(*Form.FixtureList1, 4, 2); });
    result = Form.exec();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Form.WhiteId, 2);
    EXPECT_EQ(Form.BlackId, 3);

    AnswerModal(&Form, [this](QWidget*) {
        EXPECT_FALSE(Form.BitBtn1->isEnabled()) << "each showing starts with nothing picked";
        Form.BitBtn2->click();
    });
    EXPECT_EQ(Form.exec(), 2);
}

TEST_F(LoadTableTest, SizedToTheTableAndCentredOnItsPoint) {
    Form.CentrePoint = QPoint(500, 400);
    Open(4);
    EXPECT_EQ(Form.windowTitle(), Dir.filePath(u"Турнир 4.tbl"_s));
    const QSize grid = Form.FixtureList1->size();
    EXPECT_EQ(Form.FixtureList1->viewport()->size(), Form.FixtureList1->ContentSize());
    EXPECT_EQ(Form.width(), grid.width());
    EXPECT_EQ(Form.height(), grid.height() + 41);
    EXPECT_EQ(Form.Panel1->geometry(), QRect(0, grid.height(), grid.width(), 41));
    const int okLeft = Form.BitBtn1->x();
    EXPECT_EQ(Form.BitBtn2->x(), Form.Panel1->width() - okLeft - Form.BitBtn2->width());
    EXPECT_EQ(Form.BitBtn1->y(), Form.BitBtn2->y());
    const QRect outer = Form.frameGeometry();
    EXPECT_EQ(outer.left(), 500 - outer.width() / 2);
    EXPECT_EQ(outer.top(), 400 - outer.height() / 2);

    // A table of two is narrower than the buttons: the window keeps room for them and the
    // table stands in the middle.
    Form.hide();
    Open(2);
    const int buttons = Form.BitBtn2->geometry().right() + Form.BitBtn1->x() + 1;
    EXPECT_GE(Form.width(), buttons);
    EXPECT_GE(Form.width(), Form.FixtureList1->width());
    EXPECT_LE(std::abs(Form.FixtureList1->x() * 2 + Form.FixtureList1->width() - Form.width()), 1);
    EXPECT_LT(Form.BitBtn1->geometry().right(), Form.BitBtn2->x());
    SaveScreenshot(&Form, u"load_table_two"_s);
}

TEST_F(LoadTableTest, TheCentreIsTheScreensAtFirst) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(Form.CentrePoint, QPoint(screen.width() / 2, screen.height() / 2));
}

} // namespace

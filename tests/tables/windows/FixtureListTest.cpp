// The cross-table grid: its headers and geometry, the cells it draws and their sizes, and
// picking cells by mouse and keyboard, also in a table too large for the grid.

#include "TableTestSupport.h"
#include "WindowTestSupport.h"

#include "Screenshots.h"

#include <QScrollBar>
#include <QTemporaryDir>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// Collects the texts of row 0, the header row, across every column.
QStringList HeaderRow(const TFixtureList& grid) {
    QStringList texts;
    for (int c = 0; c < grid.ColCount(); ++c) {
        texts << grid.CellText(c, 0);
    }
    return texts;
}

TEST(FixtureList, NewGridHasEightEmptyParticipantsWithEnglishHeaders) {
    TFixtureList grid;
    // Eight participants give 9 rows, the header plus one per participant, and 12 columns: number,
    // name, eight opponents, score and place.
    EXPECT_EQ(grid.FixtureSize(), 8);
    EXPECT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.ColCount(), 12);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.CellSize(), 15);
    EXPECT_EQ(grid.CellNameSize(), 80);
    EXPECT_EQ(grid.Language(), TFixtureLanguage::english);
    EXPECT_EQ(HeaderRow(grid), QStringList({u"#"_s, u"name"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s,
                                            u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"sc."_s, u"pl."_s}));
    // Row 3 is participant 3. Its number cell reads "3.", its name is empty, column 4 (its own
    // column) shows the diagonal marker and column 5 an unplayed pairing.
    EXPECT_EQ(grid.CellText(0, 3), u"3."_s);
    EXPECT_EQ(grid.CellText(1, 3), QString());
    EXPECT_EQ(grid.CellText(4, 3), u"<->"_s);
    EXPECT_EQ(grid.CellText(5, 3), QString());
    EXPECT_EQ(grid.Col(), -1) << "no cell is current at first";
}

TEST(FixtureList, RussianHeadersAndSizes) {
    TFixtureList grid;
    grid.SetLanguage(TFixtureLanguage::russian);
    grid.SetFixtureSize(2);
    // Two participants give six columns: number, name, two opponents, score and place.
    EXPECT_EQ(HeaderRow(grid), QStringList({u"№"_s, u"имя"_s, u"1"_s, u"2"_s, u"о."_s, u"м."_s}));

    // The cell size sets every column, the name column then takes its own width.
    grid.SetColWidth(3, 40);
    // This overwrites the width of 40 just set on column 3.
    grid.SetCellSize(21);
    const std::vector<int> widths = {21, 80, 21, 21, 21, 21};
    for (int c = 0; c < grid.ColCount(); ++c) {
        EXPECT_EQ(grid.ColWidth(c), widths[size_t(c)]) << c;
        // c cycles over the three rows, so each row height is checked at least once.
        EXPECT_EQ(grid.RowHeight(c % grid.RowCount()), 21);
    }
    // Only the name column changes; the other columns keep 21.
    grid.SetCellNameSize(100);
    EXPECT_EQ(grid.ColWidth(1), 100);
    EXPECT_EQ(grid.ColWidth(2), 21);
    // Grid line, then every column with the line after it; likewise the rows.
    EXPECT_EQ(grid.ContentSize(), QSize(1 + 22 + 101 + 22 * 4, 1 + 22 * 3));

    // Without participants there is no fixed row and nothing to pick.
    grid.SetFixtureSize(0);
    // Only the header row remains, and the columns shrink to number, name, score and place.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.ColCount(), 4);
}

TEST(FixtureList, ChangingTheParticipantsOrTheLanguageClearsTheResults) {
    TFixtureList grid;
    grid.SetFixtureSize(0);
    grid.AddParticipant(5, u"Анна"_s);
    grid.AddParticipant(6, u"Борис"_s);
    grid.AddParticipant(7, u"Вера"_s);
    // The changes run one after another on the same grid, each on what the previous one left.
    const std::vector<std::function<void()>> changes = {
        [&] { grid.AddParticipant(8, u"Глеб"_s); },
        [&] { grid.DeleteParticipant(3); },
        [&] { grid.SetLanguage(TFixtureLanguage::russian); },
        [&] { grid.SetFixtureSize(3); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // Before each change, participant 1 (id 5) beats participant 2 (id 6), shown as "1" in row
        // 1 under column 3.
        grid.SetResult(5, 6, 1);
        ASSERT_EQ(grid.CellText(3, 1), u"1"_s);
        changes[i]();
        EXPECT_EQ(grid.CellText(3, 1), QString()) << "change " << i;
        // Column 2 in row 2 is the same game from participant 2's side, and it must be cleared
        // too.
        EXPECT_EQ(grid.CellText(2, 2), QString()) << "change " << i;
    }
    // A swap moves the records only; the matrix is not touched.
    grid.SetResult(5, 6, 1);
    grid.SwapParticipants(0);
    // After SwapParticipants(0), the first record is id 6 with inclusion number 2, yet row 1
    // column 3 still shows the "1" written before the swap.
    EXPECT_EQ(grid.GetParticipant(0).PlayerId, 6);
    EXPECT_EQ(grid.GetParticipant(0).InclusionNumber, 2);
    EXPECT_EQ(grid.CellText(3, 1), u"1"_s);
}

TEST(FixtureList, LoadingKeepsTheLoadedResults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.tbl"_s);
    // Games are triples of two participant numbers and the first one's result: 1 beats 2, 3 draws
    // with 1, and 2 loses to 3.
    WriteTable(path, {u"Анна"_s, u"Борис"_s, u"Вера"_s}, {{1, 2, 1}, {3, 1, 0}, {2, 3, -1}});
    TFixtureList grid;
    grid.SetLanguage(TFixtureLanguage::russian);
    QString error;
    ASSERT_TRUE(grid.LoadFromFile(path, error)) << error.toStdString();
    EXPECT_EQ(grid.FixtureSize(), 3);
    EXPECT_EQ(grid.ColCount(), 7);
    EXPECT_EQ(grid.CellText(3, 1), u"1"_s);
    // Row 3 against participant 1 is the draw, written "1/2"; the loss of 2 to 3 shows as "0" in
    // row 2 under column 4.
    EXPECT_EQ(grid.CellText(2, 3), u"1/2"_s);
    EXPECT_EQ(grid.CellText(4, 2), u"0"_s);
    EXPECT_EQ(grid.CellText(1, 0), u"имя"_s);

    TFixtureList fromStream;
    // Reading the same bytes from memory and writing them back must reproduce the file byte for
    // byte.
    ASSERT_TRUE(fromStream.LoadFromStream(FileBytes(path), error));
    EXPECT_EQ(fromStream.SaveToStream(), FileBytes(path));
}

TEST(FixtureList, ADamagedFileLeavesTheGridAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.tbl"_s);
    WriteTable(path, {u"Анна"_s, u"Борис"_s});
    QByteArray bytes = FileBytes(path);
    TFixtureList grid;
    grid.SetFixtureSize(0);
    grid.AddParticipant(9, u"Глеб"_s);
    // The variants are: the file cut short by one byte, the file extended by one, an empty file,
    // two bytes, the file with its first four bytes overwritten, and four bytes alone.
    const std::vector<QByteArray> damaged = {bytes.left(bytes.size() - 1),
                                             bytes + "x",
                                             QByteArray(),
                                             QByteArray("\x02\x00", 2),
                                             QByteArray::fromHex("ffffffff") + bytes.mid(4),
                                             QByteArray::fromHex("00000040")};
    // Each variant overwrites the same path. After every failed load, the grid must still hold
    // only the participant added above.
    for (const QByteArray& content : damaged) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QString error;
        EXPECT_FALSE(grid.LoadFromFile(path, error)) << content.toHex().toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(grid.FixtureSize(), 1);
        EXPECT_EQ(grid.GetParticipant(0).Name, u"Глеб"_s);
    }
    QString error;
    // A file that does not exist fails the same way, with a message.
    EXPECT_FALSE(grid.LoadFromFile(dir.filePath(u"нет.tbl"_s), error));
    EXPECT_FALSE(error.isEmpty());
}

// A grid of N participants with a game or two, shown.
class ShownGrid : public ::testing::Test {
protected:
    // Participant ids equal their numbers here. Showing the grid and waiting until it is exposed
    // lets geometry, painting and mouse tests work on real sizes.
    void Fill(int n) {
        Grid.SetLanguage(TFixtureLanguage::russian);
        Grid.SetFixtureSize(0);
        for (int i = 1; i <= n; ++i) {
            Grid.AddParticipant(i, u"Участник %1"_s.arg(i));
        }
        Grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    }
    TFixtureList Grid;
};

TEST_F(ShownGrid, FitToContentsShowsEveryCellAndEveryText) {
    Fill(3);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.tbl"_s);
    // The long names test the name column width. The games give participant 1 a win and a draw
    // (1.5), participant 2 nothing, and participant 3 a draw and a win (1.5).
    WriteTable(path, {u"Алексей Алёхин"_s, u"Ян"_s, u"Хосе Рауль Капабланка"_s},
               {{1, 2, 1}, {3, 1, 0}, {2, 3, -1}});
    QString error;
    ASSERT_TRUE(Grid.LoadFromFile(path, error));
    // Must size the widget and the name column so that no scroll bar is needed and every text fits
    // its cell.
    Grid.FitToContents();
    const int frame = 2 * Grid.frameWidth();
    // The frame is added on both sides of the content.
    EXPECT_EQ(Grid.size(), Grid.ContentSize() + QSize(frame, frame));
    EXPECT_EQ(Grid.viewport()->size(), Grid.ContentSize());
    EXPECT_EQ(Grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Grid.verticalScrollBar()->maximum(), 0);
    const QFontMetrics metrics = Grid.fontMetrics();
    for (int r = 0; r < Grid.RowCount(); ++r) {
        EXPECT_GE(Grid.RowHeight(r), metrics.height());
        for (int c = 0; c < Grid.ColCount(); ++c) {
            const QString text = Grid.CellText(c, r);
            EXPECT_LE(metrics.horizontalAdvance(text), Grid.ColWidth(c))
                << text.toStdString() << " fits cell " << c << "," << r;
        }
    }
    EXPECT_EQ(Grid.ColWidth(1), Grid.CellNameSize());
    // 1 + 0.5 = 1.5, printed with the locale's decimal point.
    EXPECT_EQ(Grid.CellText(5, 1), u"1,5"_s.replace(u',', QLocale().decimalPoint()));
    // Participants 1 and 3 tie on 1.5, so both get place "1-2"; participant 2, with 0, is third.
    EXPECT_EQ(Grid.CellText(6, 1), u"1-2"_s);
    EXPECT_EQ(Grid.CellText(6, 2), u"3"_s);
    SaveScreenshot(&Grid, u"fixture_list_fitted"_s);
}

TEST_F(ShownGrid, DrawsEveryVisibleCellWithItsState) {
    Fill(3);
    Grid.FitToContents();
    Grid.SetCurrentCell(3, 1);
    std::map<std::pair<int, int>, TGridDrawState> drawn;
    // Records the state of each drawn cell, and checks that the handler gets the grid as sender
    // and the cell's own rectangle.
    Grid.OnDrawCell = [&](QObject* sender, int c, int r, const QRect& rect, TGridDrawState state,
                          QPainter&) {
        EXPECT_EQ(sender, &Grid);
        EXPECT_EQ(rect, Grid.CellRect(c, r));
        drawn[{c, r}] = state;
    };
    // grab() paints the whole widget, which calls the handler for the cells.
    Grid.grab();
    // After fitting, every cell is visible, so each row and column pair must have been drawn.
    EXPECT_EQ(drawn.size(), size_t(Grid.RowCount() * Grid.ColCount()));
    auto state = [&drawn](int c, int r) { return drawn[std::make_pair(c, r)]; };
    // The header row and the number column carry gdFixed, the current cell (3, 1) carries
    // gdSelected, and an ordinary result cell carries no flag.
    EXPECT_EQ(state(0, 0) & gdFixed, gdFixed);
    EXPECT_EQ(state(0, 2) & gdFixed, gdFixed);
    EXPECT_EQ(state(4, 0) & gdFixed, gdFixed);
    EXPECT_EQ(state(3, 1) & gdSelected, gdSelected);
    EXPECT_EQ(state(4, 2), 0);
}

TEST_F(ShownGrid, ClicksPickTheCellUnderTheMouse) {
    Fill(3);
    Grid.FitToContents();
    std::vector<std::pair<int, int>> asked;
    int clicks = 0;
    bool allow = true;
    // Records each cell asked about and answers with allow, so a test can refuse a cell.
    Grid.OnSelectCell = [&](QObject*, int c, int r, bool& can) {
        asked.emplace_back(c, r);
        can = allow;
    };
    Grid.OnClick = [&](QObject*) { ++clicks; };
    // Column 4 in row 2 is participant 2 against 3. It is asked about, becomes current and fires
    // OnClick once.
    ClickCell(Grid, 4, 2);
    EXPECT_EQ(asked.back(), std::make_pair(4, 2));
    EXPECT_EQ(std::make_pair(Grid.Col(), Grid.Row()), std::make_pair(4, 2));
    EXPECT_EQ(clicks, 1);

    // Headers and the number column are never current.
    asked.clear();
    ClickCell(Grid, 3, 0);
    ClickCell(Grid, 0, 3);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(std::make_pair(Grid.Col(), Grid.Row()), std::make_pair(4, 2));

    // A refused cell does not become current.
    allow = false;
    // Refused: the handler is asked, but neither the current cell nor the click count changes.
    ClickCell(Grid, 2, 3);
    EXPECT_EQ(asked.back(), std::make_pair(2, 3));
    EXPECT_EQ(std::make_pair(Grid.Col(), Grid.Row()), std::make_pair(4, 2));
    EXPECT_EQ(clicks, 1);
    allow = true;

    // The keyboard moves the current cell, within the table.
    Grid.setFocus();
    // From (4, 2), Right goes to column 5.
    QTest::keyClick(&Grid, Qt::Key_Right);
    EXPECT_EQ(std::make_pair(Grid.Col(), Grid.Row()), std::make_pair(5, 2));
    QTest::keyClick(&Grid, Qt::Key_Down);
    // With three participants, row 3 is the last, so the second Down leaves the cell in row 3.
    QTest::keyClick(&Grid, Qt::Key_Down);
    EXPECT_EQ(std::make_pair(Grid.Col(), Grid.Row()), std::make_pair(5, 3));
    QTest::keyClick(&Grid, Qt::Key_Left);
    // The four key presses raise the count from 1 to 5.
    EXPECT_EQ(clicks, 5);

    // A double click counts only on the cell it made current.
    int doubles = 0;
    Grid.OnDblClick = [&](QObject*) { ++doubles; };
    // (3, 3) is a result cell and becomes current, so its double click counts; on the header row
    // the double click is ignored.
    DoubleClickCell(Grid, 3, 3);
    EXPECT_EQ(doubles, 1);
    DoubleClickCell(Grid, 3, 0);
    EXPECT_EQ(doubles, 1);
}

TEST_F(ShownGrid, ALargeTableScrollsUnderItsFixedRowAndColumn) {
    Fill(20);
    // At this size, twenty participants need both scroll bars.
    Grid.resize(265, 153);
    QApplication::processEvents();
    QScrollBar* h = Grid.horizontalScrollBar();
    QScrollBar* v = Grid.verticalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    ASSERT_GT(v->maximum(), 0);
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    QApplication::processEvents();

    // The last pairing is on screen now and a click there picks it.
    std::pair<int, int> asked{-1, -1};
    Grid.OnSelectCell = [&](QObject*, int c, int r, bool&) { asked = {c, r}; };
    const int last = Grid.FixtureSize();
    // After scrolling to the end, the centre of cell (20, 20) must lie inside the viewport.
    ASSERT_TRUE(Grid.viewport()->rect().contains(Grid.CellRect(last, last).center()));
    ClickCell(Grid, last, last);
    EXPECT_EQ(asked, std::make_pair(last, last));
    // The header and the number column stay where they are.
    EXPECT_EQ(Grid.CellRect(0, 0).topLeft(), QPoint(1, 1));
    // Fixed cells report their screen position, with left and top at 1 just inside the grid line,
    // whatever the scroll offset.
    EXPECT_EQ(Grid.CellRect(0, last).left(), 1);
    EXPECT_EQ(Grid.CellRect(last, 0).top(), 1);
    // A point over the number column means the number column, not what scrolled under it.
    int c = -1;
    int r = -1;
    // x = 5 lies in the number column, where scrolled cells pass underneath.
    ASSERT_TRUE(Grid.MouseToCell(QPoint(5, Grid.CellRect(0, last).center().y()), c, r));
    EXPECT_EQ(std::make_pair(c, r), std::make_pair(0, last));
    SaveScreenshot(&Grid, u"fixture_list_scrolled"_s);

    // Moving the current cell by keyboard brings it back into view.
    Grid.setFocus();
    // Row 1 and column 2 are scrolled out of view; making the cell current scrolls back to it.
    Grid.SetCurrentCell(2, 1);
    EXPECT_TRUE(Grid.viewport()->rect().contains(Grid.CellRect(2, 1).center()));
}

} // namespace

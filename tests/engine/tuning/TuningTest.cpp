// The engine parameter dialog: its pages and ranges, filling it from a parameter set and
// reading it back, and what it does with values that do not fit.

#include "engine/Tuning.h"

#include "Screenshots.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;

// Failures show texts as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// One row of the spin-edit table: a name printed with each failure, a pointer to a TFormTuning
// member, and the range and starting value that spin edit must have on a fresh form.
struct TSpinCase {
    const char* Name;
    // A pointer to a member names the field in the class rather than in one form, so the same
    // table serves any TFormTuning and is applied as form.*Spin.
    TSpinEdit* TFormTuning::*Spin;
    int Minimum;
    int Maximum;
    int Initial;
};

// There are fifteen spin edits. SpinDraw and SpinResign allow only negative values, and SpinMax
// reaches the largest int32_t, so its range is 1000000 to 2147483647.
const TSpinCase SpinCases[] = {
    {"SpinDepth", &TFormTuning::SpinDepth, 1, 12, 3},
    {"SpinDraw", &TFormTuning::SpinDraw, -100000, -1, -200},
    {"SpinResign", &TFormTuning::SpinResign, -100000, -1, -1000},
    {"SpinMax", &TFormTuning::SpinMax, 1000000, std::numeric_limits<int32_t>::max(), 150000000},
    {"SpinPawn", &TFormTuning::SpinPawn, 1, 10000, 100},
    {"SpinKnight", &TFormTuning::SpinKnight, 1, 10000, 300},
    {"SpinBishop", &TFormTuning::SpinBishop, 1, 10000, 300},
    {"SpinRook", &TFormTuning::SpinRook, 1, 10000, 500},
    {"SpinQueen", &TFormTuning::SpinQueen, 1, 10000, 1000},
    {"SpinKing", &TFormTuning::SpinKing, 1, 10000, 10000},
    {"SpinDouble", &TFormTuning::SpinDouble, -100, 100, -5},
    {"SpinPass", &TFormTuning::SpinPass, -100, 100, 25},
    {"SpinIsolate", &TFormTuning::SpinIsolate, -100, 100, -5},
    {"SpinOpen", &TFormTuning::SpinOpen, -100, 100, 10},
    {"SpinHalf", &TFormTuning::SpinHalf, -100, 100, 5},
};

// A parameter set with a different value in every field.
EngineParameters Distinct() {
    // Every scalar lies inside its spin edit's range, so a round trip can return it unchanged; for
    // example, depth 7 lies in 1..12 and MaxPositions 2000000 lies above 1000000.
    EngineParameters p;
    p.SearchDepth = 7;
    p.PieceValues = {90, 310, 320, 480, 950, 9000};
    // Each table gets its own formula, so no two tables are equal and entries differ from square
    // to square; RookTable reaches 63*63 = 3969 at entry 63.
    for (int i = 0; i < 64; ++i) {
        p.PawnTable[size_t(i)] = i - 30;
        p.KnightTable[size_t(i)] = 2 * i;
        p.BishopTable[size_t(i)] = -i;
        p.RookTable[size_t(i)] = i * i;
        p.QueenTable[size_t(i)] = 1000 - i;
    }
    p.DrawLevel = -150;
    p.ResignLevel = -2500;
    p.DoubledPawn = -12;
    p.PassedPawn = 40;
    p.IsolatedPawn = -9;
    p.RookOpenFile = 15;
    p.RookHalfOpenFile = 6;
    p.MaxPositions = 2000000;
    return p;
}

TEST(TuningTest, WindowCaptionSizeAndPages) {
    TFormTuning form;
    EXPECT_EQ(form.windowTitle(), u"Настройка алгоритма"_s);
    // The page control takes the full 293-pixel width and the top 177 pixels, leaving a 36-pixel
    // strip below it.
    EXPECT_EQ(form.size(), QSize(293, 213));
    EXPECT_EQ(form.PageControl1->geometry(), QRect(0, 0, 293, 177));
    const QStringList pages = {u"Расчет"_s,          u"Цена фигур"_s,      u"Положение пешек"_s,
                               u"Положение коня"_s,  u"Положение слона"_s, u"Положение ладьи"_s,
                               u"Положение ферзя"_s, u"Позиция"_s};
    // The assert stops the test before tabText is asked for a page that does not exist.
    ASSERT_EQ(form.PageControl1->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(form.PageControl1->tabText(i), pages[i]);
    }
    EXPECT_EQ(form.ButtonOk->text(), u"Ок"_s);
    EXPECT_EQ(form.ButtonCancel->text(), u"Отмена"_s);
}

TEST(TuningTest, SpinEditsHaveTheirRangesAndInitialValues) {
    TFormTuning form;
    for (const TSpinCase& c : SpinCases) {
        // This picks the spin edit named by the current case out of this particular form.
        TSpinEdit* spin = form.*c.Spin;
        EXPECT_EQ(spin->minimum(), c.Minimum) << c.Name;
        EXPECT_EQ(spin->maximum(), c.Maximum) << c.Name;
        EXPECT_EQ(spin->Value(), c.Initial) << c.Name;
    }
}

TEST(TuningTest, StartsWithTheInitialTablesAndReadsThemBack) {
    TFormTuning form;
    // A fresh form reads back exactly DialogDefaults(), so the spin edits' starting values and the
    // grids' starting tables agree with that set.
    EXPECT_EQ(form.ReadTuning(), EngineParameters::DialogDefaults());
    // Spot checks of the layout: entry i is column i mod 8, row i div 8 (row 0 = rank 8).
    EXPECT_EQ(form.GridPawn->item(6, 3)->text(), u"-20"_s); // d2
    // Here d1 is row 7, column 3, which is entry 7*8+3 = 59 of the rook table.
    EXPECT_EQ(form.GridRook->item(7, 3)->text(), u"10"_s);  // d1
    EXPECT_EQ(form.GridBishop->item(3, 1)->text(), u"9"_s); // b5
    // Only the first column's width and the first row's height are checked.
    for (QTableWidget* grid : form.Grids()) {
        EXPECT_EQ(grid->rowCount(), 8);
        EXPECT_EQ(grid->columnCount(), 8);
        EXPECT_EQ(grid->columnWidth(0), 20);
        EXPECT_EQ(grid->rowHeight(0), 16);
        EXPECT_TRUE(grid->horizontalHeader()->isHidden());
        EXPECT_TRUE(grid->verticalHeader()->isHidden());
    }
}

TEST(TuningTest, FillAndReadRoundTrip) {
    TFormTuning form;
    const EngineParameters p = Distinct();
    form.FillTuning(p);
    EXPECT_EQ(form.ReadTuning(), p);
    // Entry 63 is row 7, column 7; the grid shows the value 3969 as decimal text.
    EXPECT_EQ(form.GridRook->item(7, 7)->text(), u"3969"_s); // entry 63
}

TEST(TuningTest, OutOfRangeValuesArePulledToTheNearestBound) {
    TFormTuning form;
    EngineParameters p = Distinct();
    // Each value below falls outside its spin edit's range and is read back as the nearer bound.
    // For example, depth 40 becomes 12, draw level 5 becomes -1, and 10 positions become 1000000.
    p.SearchDepth = 40;
    p.DrawLevel = 5;
    p.ResignLevel = -999999;
    p.MaxPositions = 10;
    p.PieceValues[0] = 0;
    p.PieceValues[5] = 20000;
    p.DoubledPawn = -101;
    p.RookHalfOpenFile = 300;
    form.FillTuning(p);
    const EngineParameters read = form.ReadTuning();
    EXPECT_EQ(read.SearchDepth, 12);
    EXPECT_EQ(read.DrawLevel, -1);
    EXPECT_EQ(read.ResignLevel, -100000);
    EXPECT_EQ(read.MaxPositions, 1000000);
    EXPECT_EQ(read.PieceValues[0], 1);
    EXPECT_EQ(read.PieceValues[5], 10000);
    EXPECT_EQ(read.DoubledPawn, -100);
    EXPECT_EQ(read.RookHalfOpenFile, 100);
    EXPECT_EQ(read.PawnTable, p.PawnTable) << "the tables are free integers";
}

TEST(TuningTest, SpinTextThatIsNotANumberReadsAsTheMinimum) {
    TFormTuning form;
    // The form is shown so that key clicks reach the spin edit.
    form.show();
    const struct {
        const char* Typed;
        int Expected;
    } cases[] = {{"", 1}, {"-", 1}, {"7", 7}, {"0", 1}};
    for (const auto& c : cases) {
        // Selecting and deleting all of the inner line edit's text before each case means the
        // typed text stands alone.
        auto* edit = form.SpinDepth->findChild<QLineEdit*>();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(form.SpinDepth, QString::fromLatin1(c.Typed));
        EXPECT_EQ(form.ReadTuning().SearchDepth, c.Expected) << "typed \"" << c.Typed << '"';
    }
}

// Only an optional sign and decimal digits that fit int32_t count, with surrounding spaces
// allowed. Inner spaces, hex forms, exponents, trailing letters, a bare sign or anything past the
// int32_t range give 0, never a partial or clamped value.
TEST(TuningTest, GridCellsReadAsDecimalIntegersOrZero) {
    const struct {
        const char* Text;
        int32_t Expected;
    } cases[] = {
        {"15", 15},
        {"-20", -20},
        {"+7", 7},
        {" 12 ", 12},
        {"abc", 0},
        {"", 0},
        {"1 2", 0},
        {"0x10", 0},
        {"$1F", 0},
        {"1e3", 0},
        {"12a", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridCellValue(QString::fromLatin1(c.Text)), c.Expected) << c.Text;
    }
}

TEST(TuningTest, LettersTypedIntoACellAndOkStoreZero) {
    TFormTuning form;
    form.show();
    form.activateWindow();
    // Key events need an active window, so the test stops here if none becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTableWidget* grid = form.GridKnight;
    // Page 3 holds the knight grid, which makes the grid visible so it can take keys.
    form.PageControl1->setCurrentIndex(3);
    grid->setFocus();
    grid->setCurrentCell(2, 2);       // c6
    QTest::keyClick(grid, Qt::Key_A); // typing opens the cell's editor
    // Once the editor opens, focus leaves the grid, and the rest of the text is typed into that
    // editor.
    ASSERT_NE(QApplication::focusWidget(), grid);
    QTest::keyClicks(QApplication::focusWidget(), u"bc"_s);
    // Clicking Ok ends the edit, so the item's text becomes "abc".
    QTest::mouseClick(form.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(grid->item(2, 2)->text(), u"abc"_s);
    // The cell c6 is row 2, column 2, which is entry 2*8+2 = 18. Its text "abc" reads as 0, while
    // entry 19 keeps the value 5 it had before.
    EXPECT_EQ(form.ReadTuning().KnightTable[18], 0);
    EXPECT_EQ(form.ReadTuning().KnightTable[19], 5) << "its neighbour keeps its value";
}

TEST(TuningTest, OpensOnTheFirstPageEachTime) {
    TFormTuning form;
    // Each round leaves a different page current before hiding, yet the next show still starts on
    // page 0.
    for (int page : {5, 7, 1}) {
        form.show();
        EXPECT_EQ(form.PageControl1->currentIndex(), 0);
        form.PageControl1->setCurrentIndex(page);
        form.hide();
    }
}

TEST(TuningTest, ScreenshotOfEveryPage) {
    TFormTuning form;
    form.show();
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        form.PageControl1->setCurrentIndex(page);
        // Pending events are processed so that the new page is painted before the screenshot.
        QApplication::processEvents();
        SaveScreenshot(&form, u"tuning_page_%1"_s.arg(page + 1));
    }
}

} // namespace

/*
 * Builds the fixed-size dialog for one computer player's engine parameters. It holds a tab control
 * with a page of search spin edits, a page of piece values, five 8 × 8 square-table grids and a
 * page of pawn and rook terms, above "Ок" and "Отмена". The constructor gives the spin edits
 * DialogDefaults, then FormCreate fills the grids from the same defaults, so the grids' items must
 * exist first. FillTuning and ReadTuning move a whole EngineParameters into and out of the
 * controls, with grid text going back through GridCellValue so anything unreadable becomes 0. Each
 * non-spontaneous show returns to the first tab.
 */
#include "engine/Tuning.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Client area in pixels, against which every geometry below is laid out by hand; for example the
// buttons sit at y = PageControlHeight + 6 = 183 and end at 208, inside the 213-pixel height.
constexpr int ClientWidth = 293;
constexpr int ClientHeight = 213;
constexpr int PageControlHeight = 177;
// One grid cell; the grid is 8 cells plus 2 pixels of frame each way, 162 × 130.
constexpr int CellWidth = 20;
constexpr int CellHeight = 16;

// An 11-pixel sans-serif font for the whole dialog; the style hint lets Qt substitute a sans-serif
// family when none is named "Sans Serif".
QFont DialogFont() {
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// Grid cells of 20 × 16 hold numbers such as "-20": the text is drawn centred without the
// style's margins, and the editor has no frame.
class TCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The text is taken out before the style draws the item, so the style paints only
        // background, selection and focus, and its text margins, which would clip "-20" in a
        // 20-pixel cell, never apply.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // Saving and restoring keeps the font and pen set here from leaking into whatever the view
        // paints next.
        painter->save();
        painter->setFont(opt.font);
        // Selected cells need the highlighted-text colour or the number would vanish into the
        // selection.
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(opt.rect, Qt::AlignCenter, text);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The base delegate picks the editor for the item's data; only a line edit is adjusted,
        // and any other editor is returned unchanged.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setFrame(false);
            line->setAlignment(Qt::AlignCenter);
            // Frame and margins are off so the edited number has the whole 20 × 16 cell, centred
            // like the painted text.
            line->setTextMargins(0, 0, 0, 0);
        }
        return editor;
    }
};

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    // Rows are 21 pixels high, the same height the spin edits get.
    label->setGeometry(x, y, width, 21);
    return label;
}

// A labelled spin edit in one row of a page: label at x, spin at spinX.
TSpinEdit* AddSpin(QWidget* parent, const QString& caption, int x, int spinX, int y, int width,
                   int minimum, int maximum, int value) {
    // The label fills the gap up to 4 pixels before the spin, e.g. 136 − 12 − 4 = 120 pixels on
    // the search page; as buddy it passes focus to the spin.
    auto* label = AddLabel(parent, caption, x, y, spinX - x - 4);
    auto* spin = new TSpinEdit(minimum, maximum, value, parent);
    spin->setGeometry(spinX, y, width, 21);
    label->setBuddy(spin);
    return spin;
}

// A spin edit with its label above it.
TSpinEdit* AddSpinBelow(QWidget* parent, const QString& caption, int x, int y, int minimum,
                        int maximum, int value) {
    auto* label = new QLabel(caption, parent);
    // Label 14 pixels high, spin 15 pixels lower; callers step rows by 38, so the third spin (y
    // 93) ends at 129, inside a 136-pixel group box.
    label->setGeometry(x, y, 118, 14);
    auto* spin = new TSpinEdit(minimum, maximum, value, parent);
    spin->setGeometry(x, y + 15, 70, 21);
    label->setBuddy(spin);
    return spin;
}

// An 8 × 8 grid of 20 × 16 cells with the files below and the ranks to the left, so that
// the squares can be found at a glance.
QTableWidget* AddGridPage(QTabWidget* pages, const QString& caption) {
    auto* page = new QWidget;
    const int gridWidth = 8 * CellWidth + 2;
    const int gridHeight = 8 * CellHeight + 2;
    // Centres the grid in the page: (293 − 4 − 162) / 2 = 63.
    const int left = (ClientWidth - 4 - gridWidth) / 2;
    const int top = 4;

    auto* grid = new QTableWidget(8, 8, page);
    grid->setGeometry(left, top, gridWidth, gridHeight);
    // Headers are hidden and the rank and file labels below stand in for them; fixed 20 × 16
    // sections and no scroll bars keep all 64 cells exactly inside the 162 × 130 frame.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(CellWidth);
    grid->verticalHeader()->setMinimumSectionSize(CellHeight);
    grid->horizontalHeader()->setDefaultSectionSize(CellWidth);
    grid->verticalHeader()->setDefaultSectionSize(CellHeight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typing on a cell starts editing at once, as do double-click and the edit key.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setItemDelegate(new TCellDelegate(grid));
    QFont cellFont = grid->font();
    cellFont.setPixelSize(10);
    grid->setFont(cellFont);
    // Every cell gets an item now, because FillGrid calls setText on grid->item without checking
    // for null.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row, column, item);
        }
    }

    for (int row = 0; row < 8; ++row) {
        // Row 0 is rank 8, so the labels count down; each sits just left of the grid (x 49) and
        // one pixel lower for the frame.
        auto* rank = new QLabel(QString::number(8 - row), page);
        rank->setGeometry(left - 14, top + 1 + row * CellHeight, 10, CellHeight);
        rank->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < 8; ++column) {
        // Files a–h go under the columns, at y 134, just below the grid's 130-pixel height plus
        // its top margin.
        auto* file = new QLabel(QString(QChar(u'a' + column)), page);
        file->setGeometry(left + 1 + column * CellWidth, top + gridHeight, CellWidth, 14);
        file->setAlignment(Qt::AlignCenter);
    }
    pages->addTab(page, caption);
    return grid;
}

// Entry i goes to row i / 8, column i % 8, e.g. i = 9 lands on row 1, column 1, the square
// labelled b7.
void FillGrid(QTableWidget* grid, const EngineParameters::Table& table) {
    for (int i = 0; i < 64; ++i) {
        grid->item(i / 8, i % 8)->setText(QString::number(table[size_t(i)]));
    }
}

EngineParameters::Table ReadGrid(const QTableWidget* grid) {
    // Zero-initialised, and a cell without an item reads as 0, so all 64 entries of the result are
    // always defined.
    EngineParameters::Table table{};
    for (int i = 0; i < 64; ++i) {
        const QTableWidgetItem* item = grid->item(i / 8, i % 8);
        table[size_t(i)] = item ? GridCellValue(item->text()) : 0;
    }
    return table;
}

} // namespace

// Example: " -20 " trims to "-20", start is 1, only digits follow, so the result is -20. "+" alone
// and "" return 0 through the size check, "1 2", "0x1F" and "1e3" fail the digit loop, and
// "3000000000" parses but exceeds int32 and gives 0.
int32_t GridCellValue(const QString& text) {
    const QString trimmed = text.trimmed();
    // Digits only after an optional sign: no hexadecimal, no blanks inside, no exponent.
    int start = !trimmed.isEmpty() && (trimmed[0] == u'-' || trimmed[0] == u'+') ? 1 : 0;
    if (trimmed.size() == start) {
        return 0;
    }
    for (int i = start; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9') {
            return 0;
        }
    }
    // toLongLong can still fail for a digit string too long for qlonglong; ok is then false and
    // the result 0.
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return int32_t(value);
}

TFormTuning::TFormTuning(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"Настройка алгоритма"_s);
    // Fixed size, with only a title and a close button on the frame.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    setFixedSize(ClientWidth, ClientHeight);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, ClientWidth, PageControlHeight);
    // Eight tabs (two spin pages, five grids, the position page) do not fit in 293 pixels, so
    // scroll arrows are needed to reach the last ones.
    PageControl1->setUsesScrollButtons(true);

    // The spin edits start from these defaults and FormCreate fills the grids from DialogDefaults
    // too, so a dialog never given FillTuning still holds one consistent set.
    const EngineParameters start = EngineParameters::DialogDefaults();

    auto* search = new QWidget;
    SpinDepth = AddSpin(search, u"Глубина:"_s, 12, 136, 12, 130, 1, 12, start.SearchDepth);
    SpinDraw = AddSpin(search, u"Уровень ничьи:"_s, 12, 136, 40, 130, -100000, -1, start.DrawLevel);
    SpinResign =
        AddSpin(search, u"Уровень сдачи:"_s, 12, 136, 68, 130, -100000, -1, start.ResignLevel);
    // Positions below one million are not offered; the upper end is the largest int32.
    SpinMax = AddSpin(search, u"Максимум позиций:"_s, 12, 136, 96, 130, 1000000,
                      std::numeric_limits<int32_t>::max(), start.MaxPositions);
    PageControl1->addTab(search, u"Расчет"_s);

    auto* pieces = new QWidget;
    const auto& v = start.PieceValues;
    // PieceValues indices 0–5 are pawn, knight, bishop, rook, queen, king, the same order
    // ReadTuning writes back.
    SpinPawn = AddSpin(pieces, u"Пешка:"_s, 12, 62, 12, 72, 1, 10000, v[0]);
    SpinKnight = AddSpin(pieces, u"Конь:"_s, 12, 62, 40, 72, 1, 10000, v[1]);
    SpinBishop = AddSpin(pieces, u"Слон:"_s, 12, 62, 68, 72, 1, 10000, v[2]);
    SpinRook = AddSpin(pieces, u"Ладья:"_s, 152, 204, 12, 72, 1, 10000, v[3]);
    SpinQueen = AddSpin(pieces, u"Ферзь:"_s, 152, 204, 40, 72, 1, 10000, v[4]);
    SpinKing = AddSpin(pieces, u"Король:"_s, 152, 204, 68, 72, 1, 10000, v[5]);
    PageControl1->addTab(pieces, u"Цена фигур"_s);

    GridPawn = AddGridPage(PageControl1, u"Положение пешек"_s);
    GridKnight = AddGridPage(PageControl1, u"Положение коня"_s);
    GridBishop = AddGridPage(PageControl1, u"Положение слона"_s);
    GridRook = AddGridPage(PageControl1, u"Положение ладьи"_s);
    GridQueen = AddGridPage(PageControl1, u"Положение ферзя"_s);

    // The labels of this page are too long to stand beside their spin edits in two groups
    // side by side, so each stands above its own.
    auto* position = new QWidget;
    // Two 138-pixel boxes at x 4 and 147 share the 293-pixel width, leaving 8 pixels spare at the
    // right edge.
    auto* pawns = new QGroupBox(u" Пешки "_s, position);
    pawns->setGeometry(4, 2, 138, 136);
    SpinDouble = AddSpinBelow(pawns, u"Сдвоенные:"_s, 10, 17, -100, 100, start.DoubledPawn);
    SpinPass = AddSpinBelow(pawns, u"Проходные:"_s, 10, 55, -100, 100, start.PassedPawn);
    SpinIsolate = AddSpinBelow(pawns, u"Изолированные:"_s, 10, 93, -100, 100, start.IsolatedPawn);
    auto* rook = new QGroupBox(u"Ладья"_s, position);
    rook->setGeometry(147, 2, 138, 136);
    SpinOpen = AddSpinBelow(rook, u"Открытые:"_s, 10, 17, -100, 100, start.RookOpenFile);
    SpinHalf = AddSpinBelow(rook, u"Полуоткрытые:"_s, 10, 55, -100, 100, start.RookHalfOpenFile);
    PageControl1->addTab(position, u"Позиция"_s);

    ButtonOk = new QPushButton(u"Ок"_s, this);
    // Ок ends at 127 + 75 = 202, leaving 8 pixels before Отмена at 210, which ends 8 pixels from
    // the right edge.
    ButtonOk->setGeometry(ClientWidth - 2 * 75 - 16, PageControlHeight + 6, 75, 25);
    ButtonOk->setDefault(true);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    ButtonCancel = new QPushButton(u"Отмена"_s, this);
    ButtonCancel->setGeometry(ClientWidth - 75 - 8, PageControlHeight + 6, 75, 25);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Runs after every grid exists, because FillGrid needs their items.
    FormCreate();
}

std::array<QTableWidget*, 5> TFormTuning::Grids() const {
    return {GridPawn, GridKnight, GridBishop, GridRook, GridQueen};
}

void TFormTuning::FormCreate() {
    const EngineParameters start = EngineParameters::DialogDefaults();
    FillGrid(GridPawn, start.PawnTable);
    FillGrid(GridKnight, start.KnightTable);
    FillGrid(GridBishop, start.BishopTable);
    FillGrid(GridRook, start.RookTable);
    FillGrid(GridQueen, start.QueenTable);
}

void TFormTuning::FormActivate() {
    // Index 0 is the "Расчет" page.
    PageControl1->setCurrentIndex(0);
}

void TFormTuning::showEvent(QShowEvent* event) {
    // Only a show asked for by the program resets the tab; a spontaneous one from the window
    // system, such as un-minimising, leaves the page the user was on.
    if (!event->spontaneous()) {
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TFormTuning::FillTuning(const EngineParameters& p) {
    SpinDepth->SetValue(p.SearchDepth);
    SpinPawn->SetValue(p.PieceValues[0]);
    SpinKnight->SetValue(p.PieceValues[1]);
    SpinBishop->SetValue(p.PieceValues[2]);
    SpinRook->SetValue(p.PieceValues[3]);
    SpinQueen->SetValue(p.PieceValues[4]);
    SpinKing->SetValue(p.PieceValues[5]);
    FillGrid(GridPawn, p.PawnTable);
    FillGrid(GridKnight, p.KnightTable);
    FillGrid(GridBishop, p.BishopTable);
    FillGrid(GridRook, p.RookTable);
    FillGrid(GridQueen, p.QueenTable);
    SpinDraw->SetValue(p.DrawLevel);
    SpinResign->SetValue(p.ResignLevel);
    SpinDouble->SetValue(p.DoubledPawn);
    SpinPass->SetValue(p.PassedPawn);
    SpinIsolate->SetValue(p.IsolatedPawn);
    SpinOpen->SetValue(p.RookOpenFile);
    SpinHalf->SetValue(p.RookHalfOpenFile);
    SpinMax->SetValue(p.MaxPositions);
}

EngineParameters TFormTuning::ReadTuning() const {
    // Starts from a default-constructed EngineParameters, so any field with no control here keeps
    // that default value rather than anything FillTuning was given.
    EngineParameters p;
    p.SearchDepth = SpinDepth->Value();
    p.DrawLevel = SpinDraw->Value();
    p.ResignLevel = SpinResign->Value();
    p.PieceValues = {SpinPawn->Value(), SpinKnight->Value(), SpinBishop->Value(),
                     SpinRook->Value(), SpinQueen->Value(),  SpinKing->Value()};
    // Grid text goes through GridCellValue, so a cell left empty or holding letters comes back as
    // 0, not as its earlier value.
    p.PawnTable = ReadGrid(GridPawn);
    p.KnightTable = ReadGrid(GridKnight);
    p.BishopTable = ReadGrid(GridBishop);
    p.RookTable = ReadGrid(GridRook);
    p.QueenTable = ReadGrid(GridQueen);
    p.DoubledPawn = SpinDouble->Value();
    p.PassedPawn = SpinPass->Value();
    p.IsolatedPawn = SpinIsolate->Value();
    p.RookOpenFile = SpinOpen->Value();
    p.RookHalfOpenFile = SpinHalf->Value();
    p.MaxPositions = SpinMax->Value();
    return p;
}

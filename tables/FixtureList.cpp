/*
 * Draws a tournament table as a scrolling grid and lets the user pick a cell by mouse or arrow
 * keys; the table itself lives in FTable, and the widget keeps only column widths, the current
 * cell and the scroll positions. Column 0 holds numbers, column 1 names, columns 2 to n + 1 the
 * games, n + 2 the score and n + 3 the place; row 0 is the header and row p + 1 is participant p.
 * Changes to size or widths end in Changed, which drops a current cell that is no longer
 * selectable, resets the scroll ranges and repaints. The fixed rows and columns stay in place
 * while the rest scrolls under them.
 */
#include "tables/FixtureList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Room a text leaves in its cell: two pixels either side.
constexpr int TextMargin = 2;

} // namespace

TFixtureList::TFixtureList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    // The widths must exist for every column before Changed sizes the scroll bars from them.
    ResetColumnWidths();
    Changed();
}

// --- Properties ------------------------------------------------------------------------

void TFixtureList::SetFixtureSize(int32_t n) {
    FTable.SetFixtureSize(n);
    MatchColumnCount();
    Changed();
}

void TFixtureList::MatchColumnCount() {
    // Columns that stay keep their width; new ones come at the default width.
    const auto count = size_t(ColCount());
    // A vector that had no name column before gets the name width for column 1 rather than the
    // cell width; widths are kept by index, not by meaning.
    const bool hadName = FColWidths.size() > 1;
    FColWidths.resize(count, FCellSize);
    if (!hadName && count > 1) {
        FColWidths[1] = FCellNameSize;
    }
}

void TFixtureList::SetCellSize(int32_t v) {
    // The floor of 1 keeps cells from vanishing; this resets every width, so widths set one by one
    // are lost.
    FCellSize = std::max<int32_t>(v, 1);
    ResetColumnWidths();
    Changed();
}

void TFixtureList::SetCellNameSize(int32_t v) {
    FCellNameSize = std::max<int32_t>(v, 1);
    // Without a column 1 the value is only kept, for MatchColumnCount and ResetColumnWidths to
    // apply later.
    if (FColWidths.size() > 1) {
        FColWidths[1] = FCellNameSize;
    }
    Changed();
}

void TFixtureList::SetLanguage(TFixtureLanguage language) {
    FTable.SetLanguage(language);
    Changed();
}

void TFixtureList::ResetColumnWidths() {
    FColWidths.assign(size_t(ColCount()), FCellSize);
    if (FColWidths.size() > 1) {
        FColWidths[1] = FCellNameSize;
    }
}

int TFixtureList::ColWidth(int column) const {
    // Columns outside the vector have width 0, so the geometry sums treat them as empty.
    if (column < 0 || size_t(column) >= FColWidths.size()) {
        return 0;
    }
    return FColWidths[size_t(column)];
}

void TFixtureList::SetColWidth(int column, int width) {
    if (column < 0 || size_t(column) >= FColWidths.size()) {
        return;
    }
    // A negative width is taken as 0.
    FColWidths[size_t(column)] = std::max(width, 0);
    Changed();
}

// --- Geometry --------------------------------------------------------------------------

int TFixtureList::ColumnLeft(int column) const {
    // The first grid line, then each column and the line after it; with a line of 1 and widths 20
    // and 100, column 1 starts at 22 and column 2 at 123.
    int x = GridLineWidth();
    for (int c = 0; c < column && size_t(c) < FColWidths.size(); ++c) {
        x += FColWidths[size_t(c)] + GridLineWidth();
    }
    return x;
}

int TFixtureList::RowTop(int row) const {
    // Every row is spaced by FCellSize; with a line of 1 and a cell of 18, row 2 starts at 1 + 2 ×
    // 19 = 39.
    return GridLineWidth() + row * (FCellSize + GridLineWidth());
}

QSize TFixtureList::ContentSize() const {
    // The left edge of the column past the last one is the whole width including the final grid
    // line.
    return {ColumnLeft(ColCount()), RowTop(RowCount())};
}

QRect TFixtureList::CellRect(int column, int row) const {
    if (column < 0 || row < 0 || column >= ColCount() || row >= RowCount()) {
        return {};
    }
    // Scrolled columns and rows are shifted by the scroll bar values and fixed ones are not, so
    // the rectangle is in viewport coordinates.
    const int x = ColumnLeft(column) - (column >= FixedCols() ? horizontalScrollBar()->value() : 0);
    const int y = RowTop(row) - (row >= FixedRows() ? verticalScrollBar()->value() : 0);
    return {x, y, ColWidth(column), RowHeight(row)};
}

namespace {

// The index among [first, last) whose span holds pos, or -1 (a grid line, or outside).
template <typename Left, typename Size>
int IndexAt(int pos, int first, int last, Left left, Size size) {
    // A plain scan; a position on a grid line falls in no span and gives -1.
    for (int i = first; i < last; ++i) {
        if (pos >= left(i) && pos < left(i) + size(i)) {
            return i;
        }
    }
    return -1;
}

} // namespace

bool TFixtureList::MouseToCell(QPoint point, int& column, int& row) const {
    auto left = [this](int c) { return ColumnLeft(c); };
    auto width = [this](int c) { return ColWidth(c); };
    auto top = [this](int r) { return RowTop(r); };
    auto height = [this](int r) { return RowHeight(r); };
    // Fixed cells lie over the scrolled ones.
    const int c = point.x() < ColumnLeft(FixedCols())
                      ? IndexAt(point.x(), 0, FixedCols(), left, width)
                      : IndexAt(point.x() + horizontalScrollBar()->value(), FixedCols(), ColCount(),
                                left, width);
    const int r = point.y() < RowTop(FixedRows())
                      ? IndexAt(point.y(), 0, FixedRows(), top, height)
                      : IndexAt(point.y() + verticalScrollBar()->value(), FixedRows(), RowCount(),
                                top, height);
    // A point left of the fixed columns' right edge is looked up among them in viewport
    // coordinates, any other after adding the scroll value; on a miss column and row are left as
    // they were.
    if (c < 0 || r < 0) {
        return false;
    }
    column = c;
    row = r;
    return true;
}

void TFixtureList::SetCurrentCell(int column, int row) {
    // A cell that cannot be selected clears the current cell, so this also serves to deselect.
    if (!Selectable(column, row)) {
        FCol = -1;
        FRow = -1;
    } else {
        FCol = column;
        FRow = row;
        EnsureVisible(column, row);
    }
    viewport()->update();
}

void TFixtureList::EnsureVisible(int column, int row) {
    const QRect cell = CellRect(column, row);
    const int fixedWidth = ColumnLeft(FixedCols());
    const int fixedHeight = RowTop(FixedRows());
    const QSize area = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (cell.left() < fixedWidth) {
        h->setValue(h->value() - (fixedWidth - cell.left()));
    } else if (cell.right() >= area.width()) {
        h->setValue(h->value() + cell.right() + 1 - area.width() + GridLineWidth());
    }
    if (cell.top() < fixedHeight) {
        v->setValue(v->value() - (fixedHeight - cell.top()));
    } else if (cell.bottom() >= area.height()) {
        v->setValue(v->value() + cell.bottom() + 1 - area.height() + GridLineWidth());
    }
}

void TFixtureList::UpdateScrollBars() {
    const QSize content = ContentSize();
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - area.width()));
    // Only the scrolled part moves, so a page leaves out the fixed part.
    horizontalScrollBar()->setPageStep(std::max(1, area.width() - ColumnLeft(FixedCols())));
    horizontalScrollBar()->setSingleStep(FCellSize + GridLineWidth());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - area.height()));
    verticalScrollBar()->setPageStep(std::max(1, area.height() - RowTop(FixedRows())));
    verticalScrollBar()->setSingleStep(FCellSize + GridLineWidth());
}

void TFixtureList::Changed() {
    // A table that shrank may leave the current cell outside or unselectable.
    if (FCol >= 0 && !Selectable(FCol, FRow)) {
        FCol = -1;
        FRow = -1;
    }
    UpdateScrollBars();
    viewport()->update();
}

// --- The table -------------------------------------------------------------------------

void TFixtureList::AddParticipant(int32_t playerId, const QString& name) {
    FTable.AddParticipant(playerId, name);
    // Going through SetFixtureSize makes the column widths follow the new participant count.
    SetFixtureSize(FTable.FixtureSize());
}

void TFixtureList::DeleteParticipant(int k) {
    FTable.DeleteParticipant(k);
    SetFixtureSize(FTable.FixtureSize());
}

void TFixtureList::SwapParticipants(int k) {
    FTable.SwapParticipants(k);
    // A swap keeps the sizes, so a repaint is enough.
    viewport()->update();
}

void TFixtureList::SetResult(int32_t whiteId, int32_t blackId, int32_t result) {
    FTable.SetResult(whiteId, blackId, result);
    viewport()->update();
}

QString TFixtureList::CellText(int column, int row) const {
    return FTable.CellText(column, row, locale());
}

bool TFixtureList::LoadFromStream(const QByteArray& bytes, QString& error) {
    if (!FTable.LoadFromBytes(bytes, error)) {
        return false;
    }
    // The old current cell may not exist in the loaded table.
    FCol = -1;
    FRow = -1;
    MatchColumnCount();
    Changed();
    return true;
}

bool TFixtureList::SaveToFile(const QString& path, QString& error) const {
    return FTable.SaveToFile(path, error);
}

bool TFixtureList::LoadFromFile(const QString& path, QString& error) {
    // The file is read into a separate table with the same language and assigned only on success,
    // so a failed read leaves the shown table untouched.
    TFixtureTable loaded;
    loaded.SetLanguage(FTable.Language());
    if (!loaded.LoadFromFile(path, error)) {
        return false;
    }
    FTable = loaded;
    FCol = -1;
    FRow = -1;
    MatchColumnCount();
    Changed();
    return true;
}

void TFixtureList::FitToContents() {
    FitCellsToTexts();
    // Everything will show: the scroll bars go first, or they would keep the room they take
    // from the cells, and what was scrolled away comes back.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    // The frame on both sides is added so the viewport holds exactly the content.
    const int frame = 2 * frameWidth();
    resize(ContentSize() + QSize(frame, frame));
    UpdateScrollBars();
}

void TFixtureList::FitCellsToTexts() {
    const QFontMetrics metrics = fontMetrics();
    auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    const int n = FixtureSize();

    // Every result mark fits its cell, and a row is high enough for its text.
    SetCellSize(std::max({width(u"1/2"_s), width(u"<->"_s), metrics.height()}) + TextMargin);

    // SetCellSize above resets every column width, so the widths below must be set after it; the
    // sample texts only set a floor for each column.
    int numberWidth = std::max(width(u"88."_s), width(FTable.ColumnHeader(0)));
    numberWidth = std::max(numberWidth, width(FTable.RowHeader(n)));
    int nameWidth = std::max<int>(FCellSize, width(FTable.ColumnHeader(1)));
    int scoreWidth = std::max(width(u"88,5"_s), width(FTable.ColumnHeader(n + 2)));
    int placeWidth = std::max(width(u"88."_s), width(FTable.ColumnHeader(n + 3)));
    for (int p = 0; p < n; ++p) {
        nameWidth = std::max(nameWidth, width(FTable.GetParticipant(p).Name));
        scoreWidth = std::max(scoreWidth, width(CellText(n + 2, p + 1)));
        placeWidth = std::max(placeWidth, width(CellText(n + 3, p + 1)));
    }
    // Each column gets its widest text plus a margin on both sides; the name column goes through
    // SetCellNameSize.
    FColWidths[0] = numberWidth + 2 * TextMargin;
    SetCellNameSize(nameWidth + 2 * TextMargin);
    FColWidths[size_t(n) + 2] = scoreWidth + 2 * TextMargin;
    FColWidths[size_t(n) + 3] = placeWidth + 2 * TextMargin;
    Changed();
}

// --- Drawing ---------------------------------------------------------------------------

void TFixtureList::DrawCell(QPainter& p, int column, int row, const QRect& rect) {
    const int n = FixtureSize();
    // The header row is drawn as a header even while it is the only row.
    const bool fixed = column < FixedCols() || row == 0;
    const bool selected = column == FCol && row == FRow;
    const QPalette& pal = palette();
    TGridDrawState state = 0;
    QColor face = pal.color(QPalette::Base);
    QColor ink = pal.color(QPalette::Text);
    if (fixed) {
        state |= gdFixed;
        face = pal.color(QPalette::Button);
        ink = pal.color(QPalette::ButtonText);
    } else if (selected) {
        // The focus flag reaches OnDrawCell only while the widget has focus.
        state |= gdSelected | (hasFocus() ? gdFocused : 0);
        face = pal.color(QPalette::Highlight);
        ink = pal.color(QPalette::HighlightedText);
    } else if (row >= 1 && column >= 2 && column <= n + 1 && row - 1 == column - 2) {
        // A participant's own cell is shaded, so the diagonal reads at a glance.
        face = pal.color(QPalette::Window);
    }
    p.fillRect(rect, face);
    if (fixed) {
        // Fixed cells get a raised edge: light on top and left, darker on bottom and right.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
    }

    const QString text = CellText(column, row);
    if (!text.isEmpty()) {
        const QFontMetrics metrics = fontMetrics();
        const int textWidth = metrics.horizontalAdvance(text);
        // Cells right of the name column in participant rows are centred: left 100, width 30, text
        // 12 gives x = 109.
        const bool centred = row >= 1 && column >= 2;
        const int x =
            centred ? (2 * rect.left() + rect.width() - textWidth) / 2 : rect.left() + TextMargin;
        // Centred vertically, but never closer than the margin to the top.
        const int y = rect.top() + std::max(TextMargin, (rect.height() - metrics.height()) / 2);
        p.save();
        // The clip keeps a long text inside its cell; save and restore stop it carrying over to
        // later cells.
        p.setClipRect(rect, Qt::IntersectClip);
        p.setPen(ink);
        p.drawText(QRect(x, y, textWidth + 1, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   text);
        p.restore();
    }
    if (selected && hasFocus()) {
        p.save();
        QPen dotted(ink, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        p.restore();
    }
    if (OnDrawCell) {
        // The handler runs after the default drawing, so it draws over it.
        OnDrawCell(this, column, row, rect, state, p);
    }
}

void TFixtureList::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, palette().color(QPalette::Base));
    const QColor lines = palette().color(QPalette::Mid);
    const int fixedWidth = ColumnLeft(FixedCols());
    const int fixedHeight = RowTop(FixedRows());
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    const QSize content = ContentSize();

    // Four parts, each under its own clip: the scrolled cells, the header row (scrolled
    // sideways only), the number column (scrolled up and down only) and the corner.
    struct TPart {
        QRect Clip;
        bool FixedColumn;
        bool FixedRow;
    };
    const TPart parts[] = {
        {QRect(QPoint(fixedWidth, fixedHeight), area.bottomRight()), false, false},
        {QRect(fixedWidth, 0, std::max(0, area.width() - fixedWidth), fixedHeight), false, true},
        {QRect(0, fixedHeight, fixedWidth, std::max(0, area.height() - fixedHeight)), true, false},
        {QRect(0, 0, fixedWidth, fixedHeight), true, true},
    };
    for (const TPart& part : parts) {
        const QRect clip = part.Clip.intersected(area);
        if (clip.isEmpty()) {
            continue;
        }
        p.setClipRect(clip);
        const int ox = part.FixedColumn ? 0 : dx;
        const int oy = part.FixedRow ? 0 : dy;
        // The whole content is filled with the line colour first; the cells drawn over it leave
        // the grid lines showing in the gaps.
        p.fillRect(QRect(QPoint(-ox, -oy), content), lines);
        for (int r = 0; r < RowCount(); ++r) {
            // Each cell belongs to exactly one part, so nothing is drawn twice.
            if ((r < FixedRows()) != part.FixedRow) {
                continue;
            }
            const int top = RowTop(r) - oy;
            // Rows wholly outside the clip are skipped.
            if (top > clip.bottom() || top + RowHeight(r) < clip.top()) {
                continue;
            }
            for (int c = 0; c < ColCount(); ++c) {
                if ((c < FixedCols()) != part.FixedColumn) {
                    continue;
                }
                const QRect cell(ColumnLeft(c) - ox, top, ColWidth(c), RowHeight(r));
                if (cell.intersects(clip)) {
                    DrawCell(p, c, r, cell);
                }
            }
        }
    }
}

void TFixtureList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TFixtureList::scrollContentsBy(int, int) {
    // Nothing is moved here; the repaint reads the scroll values afresh.
    viewport()->update();
}

// --- Input -----------------------------------------------------------------------------

bool TFixtureList::TrySelect(int column, int row) {
    // The order matters: the handler may refuse a selectable cell, and OnClick fires only after
    // the cell has really become current.
    if (!Selectable(column, row)) {
        return false;
    }
    bool canSelect = true;
    if (OnSelectCell) {
        OnSelectCell(this, column, row, canSelect);
    }
    if (!canSelect) {
        return false;
    }
    SetCurrentCell(column, row);
    if (OnClick) {
        OnClick(this);
    }
    return true;
}

void TFixtureList::mousePressEvent(QMouseEvent* event) {
    // Focus is taken on any press, even off the cells.
    setFocus(Qt::MouseFocusReason);
    int column = -1;
    int row = -1;
    if (event->button() == Qt::LeftButton &&
        MouseToCell(event->position().toPoint(), column, row)) {
        TrySelect(column, row);
    }
    event->accept();
}

void TFixtureList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click comes only as this event: it picks its cell first,
    // as any press does.
    mousePressEvent(event);
    int column = -1;
    int row = -1;
    // Only a double click on a cell that is current counts: one on a header would act on
    // whatever cell happened to be current before.
    if (event->button() == Qt::LeftButton &&
        MouseToCell(event->position().toPoint(), column, row) && column == FCol && row == FRow &&
        OnDblClick) {
        OnDblClick(this);
    }
    event->accept();
}

void TFixtureList::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void TFixtureList::keyPressEvent(QKeyEvent* event) {
    int dc = 0;
    int dr = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dc = -1;
        break;
    case Qt::Key_Right:
        dc = 1;
        break;
    case Qt::Key_Up:
        dr = -1;
        break;
    case Qt::Key_Down:
        dr = 1;
        break;
    default:
        // Enter and Escape go on to the dialog's buttons.
        event->ignore();
        // Ignoring the event lets the parent handle the key.
        return;
    }
    if (RowCount() < 2) {
        // With only the header row there is nothing to select; the arrow key is used up without
        // moving anything.
        return;
    }
    int column = FCol;
    int row = FRow;
    // With no current cell the first arrow lands on column 2, row 1 (or the last column when there
    // are fewer), whatever its direction.
    if (column < 0 || row < 0) {
        column = std::min(2, ColCount() - 1);
        row = 1;
    } else {
        // At an edge the cell stays where it is; TrySelect may still refuse the new cell and keep
        // the old one.
        column = std::clamp(column + dc, FixedCols(), ColCount() - 1);
        row = std::clamp(row + dr, 1, RowCount() - 1);
    }
    TrySelect(column, row);
}

void TFixtureList::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The current cell is drawn differently with and without focus.
    viewport()->update();
}

void TFixtureList::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

#pragma once
// TFixtureList: the cross-table grid. It holds an all-play-all table (the participants in
// table order and the results matrix) and draws it: one row per participant with its
// number and name, one column per opponent, then the score and the place. Row 0 and
// column 0 are fixed; they stay in place when a large table scrolls. Every change of the
// participants or of the size clears the results, so a table with games played only comes
// from a file.

#include "tables/FixtureTable.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class QPainter;

// How a cell is being drawn, for OnDrawCell.
enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

class TFixtureList : public QAbstractScrollArea {
public:
    explicit TFixtureList(QWidget* parent = nullptr);

    // --- Published properties -----------------------------------------------------------
    int32_t FixtureSize() const { return FTable.FixtureSize(); }
    // N participants: N + 1 rows, N + 4 columns; records kept or added zeroed, every result
    // cleared.
    void SetFixtureSize(int32_t n);
    // Height of every row and default width of every column. Setting it resets every
    // column width; the name column then takes CellNameSize.
    int32_t CellSize() const { return FCellSize; }
    void SetCellSize(int32_t v);
    int32_t CellNameSize() const { return FCellNameSize; }
    void SetCellNameSize(int32_t v);
    TFixtureLanguage Language() const { return FTable.Language(); }
    // Rebuilds the headers in that language; like a change of the size it clears results.
    void SetLanguage(TFixtureLanguage language);

    // --- The grid -----------------------------------------------------------------------
    int RowCount() const { return FTable.RowCount(); }
    int ColCount() const { return FTable.ColumnCount(); }
    int FixedRows() const { return RowCount() > 1 ? 1 : 0; }
    int FixedCols() const { return 1; }
    int GridLineWidth() const { return 1; }
    int ColWidth(int column) const;
    void SetColWidth(int column, int width);
    int RowHeight(int) const { return FCellSize; }

    // The current cell; -1 and -1 while none is (after a load or a change of size).
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // Makes a cell current without asking OnSelectCell; outside the non-fixed cells it
    // leaves no cell current.
    void SetCurrentCell(int column, int row);
    // A cell of a participant's row outside the number column: one that can be current.
    bool Selectable(int column, int row) const {
        return column >= FixedCols() && row >= 1 && column < ColCount() && row < RowCount();
    }
    // The cell's rectangle in the viewport (as drawn, scrolling included); empty outside.
    QRect CellRect(int column, int row) const;
    // The cell under a viewport point; false when there is none.
    bool MouseToCell(QPoint point, int& column, int& row) const;
    // The client size that shows every cell: grid line + the columns each with its line,
    // and likewise the rows.
    QSize ContentSize() const;

    // --- The table ----------------------------------------------------------------------
    const TFixtureTable& Table() const { return FTable; }
    void AddParticipant(int32_t playerId, const QString& name);
    void DeleteParticipant(int k);
    void SwapParticipants(int k);
    TParticipant GetParticipant(int k) const { return FTable.GetParticipant(k); }
    void SetResult(int32_t whiteId, int32_t blackId, int32_t result);
    bool IsUnplayed(int c, int r) const { return FTable.IsUnplayed(c, r); }
    // What the cell shows, as drawn.
    QString CellText(int column, int row) const;

    // The table file (N, the matrix, the participants). A load that fails leaves the grid as
    // it was and gives a Russian message.
    QByteArray SaveToStream() const { return FTable.SaveToBytes(); }
    bool LoadFromStream(const QByteArray& bytes, QString& error);
    bool SaveToFile(const QString& path, QString& error) const;
    bool LoadFromFile(const QString& path, QString& error);

    // Sizes the cells to their texts and the grid to its cells, before the table is shown
    // for choosing a game.
    void FitToContents();
    // The cell sizes of FitToContents without resizing the grid: every text fits its cell.
    void FitCellsToTexts();

    // --- Events -------------------------------------------------------------------------
    std::function<void(QObject* Sender)> OnClick;
    std::function<void(QObject* Sender)> OnDblClick;
    // Asked before a cell becomes current by mouse or keyboard; CanSelect starts true.
    std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    // After the grid has drawn a cell, for drawing of the caller's own on top.
    std::function<void(QObject* Sender, int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                       QPainter& Canvas)>
        OnDrawCell;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Changed(); // geometry or contents changed: scroll bars, current cell, repaint
    void ResetColumnWidths();
    void MatchColumnCount(); // one width per column, the new ones at CellSize
    void UpdateScrollBars();
    int ColumnLeft(int column) const; // content coordinates, before scrolling
    int RowTop(int row) const;
    void DrawCell(QPainter& p, int column, int row, const QRect& rect);
    // Asks OnSelectCell, then makes the cell current and fires OnClick.
    bool TrySelect(int column, int row);
    void EnsureVisible(int column, int row);

    TFixtureTable FTable;
    int32_t FCellSize = 15;
    int32_t FCellNameSize = 80;
    std::vector<int> FColWidths;
    int FCol = -1;
    int FRow = -1;
};

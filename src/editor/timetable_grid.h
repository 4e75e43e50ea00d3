#pragma once

#include "editor/paint_rules.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <functional>
#include <vector>

namespace editor {

// A day-by-hour grid painted cell by cell from the paint rules. Row 0 and column 0 hold
// the headers and stay in place while the rest scrolls. One cell is selected by a click or
// the arrow keys; a grid that takes no clicks still shows a marked cell.
class TimetableGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using CellSource = std::function<CellPaint(int col, int row)>;
    // Drawn over the day cells, under the headers.
    using Overlay = std::function<void(QPainter&)>;

    explicit TimetableGrid(QWidget* parent = nullptr);

    void SetCellSource(CellSource source) { source_ = std::move(source); }
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    // The widths the columns want; columns first..last give way down to minimum when the
    // grid is narrower than all of them, so that a whole day stays in view.
    void SetColumnWidths(std::vector<int> widths);
    void SetShrinkableColumns(int first, int last, int minimum);
    int ColumnWidth(int col) const { return widths_.at(static_cast<std::size_t>(col)); }
    int ColCount() const { return static_cast<int>(widths_.size()); }
    // Rows including the header row.
    void SetRowCount(int rows);
    int RowCount() const { return rows_; }
    void SetRowHeights(int headerRow, int dayRows);
    int RowHeight(int row) const { return row == 0 ? headerHeight_ : rowHeight_; }
    void SetSelectable(bool selectable);

    // The selected cell; 0 and 0 when none.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrentCell(int col, int row);
    // The cell framed on a grid that takes no clicks.
    void SetMarkedCell(int col, int row);
    // A cell's rectangle in the viewport, as it lies now (scrolled), without the grid line.
    QRect CellRect(int col, int row) const;
    // Where the day cells may be drawn: below the header row, right of the header column.
    QRect BodyArea() const;
    // Width and height of every column and row, headers included.
    QSize ContentSize() const;

    static QFont GridFont();
    static QFont SmallFont();
    static void DrawCell(QPainter& painter, const QRect& rect, const CellPaint& paint);

    QSize sizeHint() const override;

signals:
    // The selection moved to a day cell, by the mouse or the keys.
    void cellSelected(int col, int row);
    void cellDoubleClicked(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    bool CellAt(const QPoint& point, int& col, int& row) const;
    void Select(int col, int row);
    void EnsureVisible(int col, int row);
    void UpdateScrollBars();
    void Relayout();
    void PaintCells(QPainter& painter, int firstCol, int lastCol, int firstRow, int lastRow);

    CellSource source_;
    Overlay overlay_;
    std::vector<int> preferred_;
    std::vector<int> widths_;
    int shrinkFirst_ = 0;
    int shrinkLast_ = -1;
    int shrinkMinimum_ = 0;
    int rows_ = 1;
    int headerHeight_ = 22;
    int rowHeight_ = 16;
    bool selectable_ = true;
    int col_ = 0;
    int row_ = 0;
    int markedCol_ = 0;
    int markedRow_ = 0;
};

} // namespace editor

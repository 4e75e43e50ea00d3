/*
 * Lays out a scrolling grid with pinned headers, paints it and turns mouse and key input into a
 * selected cell. Column widths, row count and row heights feed Relayout and UpdateScrollBars;
 * CellRect then turns a cell into viewport pixels by subtracting the scroll values, and CellAt
 * goes the other way by adding them. Painting pulls each visible cell from source_ at that moment,
 * so no cell content is stored here. Input goes through Select, which clamps, stores and announces
 * the cell, while SetCurrentCell stores without a signal. Column 0 and row 0 in the selection
 * stand for no cell.
 */
#include "editor/timetable_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace editor {

namespace {

constexpr int kLine = 1;
const QColor kLineColour(166, 172, 182);
const QColor kSelectionColour(20, 60, 140);
// Page Up and Page Down move this many rows, so row 5 goes to row 12; Select stops the move at the
// first or last day row.
constexpr int kDaysPerPage = 7;

QColor ToQColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

TimetableGrid::TimetableGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // This attribute tells Qt not to erase the viewport before a paint, so paintEvent has to cover
    // every pixel itself or old content would stay on screen.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(24);
    // With the default row height one step is exactly a row and its line, 16 + 1; SetRowHeights
    // leaves the step unchanged.
    verticalScrollBar()->setSingleStep(17);
}

QFont TimetableGrid::GridFont() {
    QFont font;
    font.setFamilies({"Cambria", "DejaVu Serif Condensed", "DejaVu Serif", "serif"});
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

QFont TimetableGrid::SmallFont() {
    QFont font;
    font.setPointSize(8);
    return font;
}

void TimetableGrid::SetColumnWidths(std::vector<int> widths) {
    preferred_ = std::move(widths);
    Relayout();
    col_ = std::min(col_, ColCount() - 1);
}

void TimetableGrid::SetShrinkableColumns(int first, int last, int minimum) {
    shrinkFirst_ = first;
    shrinkLast_ = last;
    shrinkMinimum_ = minimum;
    Relayout();
}

// Starts from preferred_ again each time, so columns squeezed in a narrow viewport regain their
// width when it grows. With widths 60, 100, 100, 100, columns 1 to 3 shrinkable and a viewport of
// 300, fixed is 61 and room is 239 / 3 - 1 = 78, which makes 298 pixels in all. The default range
// 0 to -1 is empty and shrinks nothing.
void TimetableGrid::Relayout() {
    widths_ = preferred_;
    const int count = ColCount();
    const int first = std::max(shrinkFirst_, 0);
    const int last = std::min(shrinkLast_, count - 1);
    if (last >= first) {
        int fixed = 0;
        for (int c = 0; c < count; ++c)
            if (c < first || c > last)
                fixed += widths_[static_cast<std::size_t>(c)] + kLine;
        const int shrinkable = last - first + 1;
        const int room = (viewport()->width() - fixed) / shrinkable - kLine;
        const int width = std::max(shrinkMinimum_, room);
        // The minimum stops the shrinking but widens nothing: a column that prefers less than the
        // computed width keeps its own.
        for (int c = first; c <= last; ++c)
            widths_[static_cast<std::size_t>(c)] =
                std::min(widths_[static_cast<std::size_t>(c)], width);
    }
    UpdateScrollBars();
    viewport()->update();
}

void TimetableGrid::SetRowCount(int rows) {
    // The header row is always counted, so the least is 1. If that leaves no day row, row_ drops
    // to 0 and col_ must follow, since both are 0 when nothing is selected.
    rows_ = std::max(rows, 1);
    row_ = std::min(row_, rows_ - 1);
    if (row_ == 0)
        col_ = 0;
    UpdateScrollBars();
    viewport()->update();
}

void TimetableGrid::SetRowHeights(int headerRow, int dayRows) {
    headerHeight_ = headerRow;
    rowHeight_ = dayRows;
    UpdateScrollBars();
    viewport()->update();
}

// The current cell is kept when selection is turned off, but paintEvent then frames the marked
// cell in its place.
void TimetableGrid::SetSelectable(bool selectable) {
    selectable_ = selectable;
    setFocusPolicy(selectable ? Qt::StrongFocus : Qt::NoFocus);
}

// A header cell or one outside the grid clears the selection instead of being clamped. No signal
// is sent, so a caller can set the cell from a cellSelected handler without starting a loop.
void TimetableGrid::SetCurrentCell(int col, int row) {
    if (col < 1 || row < 1 || col >= ColCount() || row >= rows_)
        col = row = 0;
    col_ = col;
    row_ = row;
    if (row_ > 0)
        EnsureVisible(col_, row_);
    viewport()->update();
}

void TimetableGrid::SetMarkedCell(int col, int row) {
    if (markedCol_ == col && markedRow_ == row)
        return;
    markedCol_ = col;
    markedRow_ = row;
    viewport()->update();
}

int TimetableGrid::ColumnLeft(int col) const {
    int x = 0;
    for (int c = 0; c < col && c < ColCount(); ++c)
        x += widths_[static_cast<std::size_t>(c)] + kLine;
    return x;
}

// Position in the unscrolled content. With a header of 22 and rows of 16, row 1 starts at 23 and
// row 2 at 40; passing rows_ gives the full height, last line included.
int TimetableGrid::RowTop(int row) const {
    return row <= 0 ? 0 : headerHeight_ + kLine + (row - 1) * (rowHeight_ + kLine);
}

QSize TimetableGrid::ContentSize() const {
    return {ColumnLeft(ColCount()), RowTop(rows_)};
}

QRect TimetableGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= rows_)
        return {};
    int x = ColumnLeft(col);
    int y = RowTop(row);
    // Column 0 ignores the horizontal scroll and row 0 the vertical one; this is what pins the
    // headers, while header cells still follow the other axis.
    if (col > 0)
        x -= horizontalScrollBar()->value();
    if (row > 0)
        y -= verticalScrollBar()->value();
    return {x, y, widths_[static_cast<std::size_t>(col)], RowHeight(row)};
}

QRect TimetableGrid::BodyArea() const {
    const int left = ColCount() > 0 ? widths_[0] + kLine : 0;
    const int top = headerHeight_ + kLine;
    return QRect(left, top, viewport()->width() - left, viewport()->height() - top);
}

bool TimetableGrid::CellAt(const QPoint& p, int& col, int& row) const {
    const QRect body = BodyArea();
    // Tested before the scroll is added: a point on a pinned header would otherwise match the day
    // cell scrolled beneath it.
    if (!body.contains(p))
        return false;
    const int x = p.x() + horizontalScrollBar()->value();
    const int y = p.y() + verticalScrollBar()->value();
    col = 0;
    // Each column's span includes the line at its right, so a click on a line counts for the cell
    // before it. Past the last column col stays 0 and the result is false.
    for (int c = 1; c < ColCount(); ++c)
        if (x >= ColumnLeft(c) && x < ColumnLeft(c + 1))
            col = c;
    row = y < RowTop(1) ? 0 : 1 + (y - RowTop(1)) / (rowHeight_ + kLine);
    return col >= 1 && row >= 1 && row < rows_;
}

void TimetableGrid::UpdateScrollBars() {
    const QSize content = ContentSize();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

// Scrolls by the least distance that brings the cell into the body. CellRect is already in
// viewport pixels, so the overlap with an edge is the change in scroll value: a cell 30 pixels too
// far right adds 30.
void TimetableGrid::EnsureVisible(int col, int row) {
    const QRect body = BodyArea();
    const QRect cell = CellRect(col, row);
    if (cell.isNull())
        return;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (cell.left() < body.left())
        h->setValue(h->value() - (body.left() - cell.left()));
    else if (cell.right() > body.right())
        h->setValue(h->value() + (cell.right() - body.right()));
    if (cell.top() < body.top())
        v->setValue(v->value() - (body.top() - cell.top()));
    else if (cell.bottom() > body.bottom())
        v->setValue(v->value() + (cell.bottom() - body.bottom()));
}

void TimetableGrid::Select(int col, int row) {
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max when there
    // are no day cells; that case then leaves without a signal. Otherwise cellSelected is sent
    // even if the cell stays the same, as at the grid's edge.
    col = std::clamp(col, 1, std::max(ColCount() - 1, 1));
    row = std::clamp(row, 1, std::max(rows_ - 1, 1));
    if (rows_ <= 1 || ColCount() <= 1)
        return;
    SetCurrentCell(col, row);
    emit cellSelected(col_, row_);
}

void TimetableGrid::DrawCell(QPainter& painter, const QRect& rect, const CellPaint& paint) {
    if (paint.painted)
        painter.fillRect(rect, ToQColor(paint.fill));
    for (const CellText& text : paint.texts) {
        const QRect area(rect.x() + text.x, rect.y() + text.y, rect.width() - text.x,
                         rect.height() - text.y);
        if (area.width() <= 0 || area.height() <= 0)
            continue;
        // The font has to be set before the text is shortened, because fontMetrics() measures with
        // the painter's current font.
        painter.setFont(text.font == Font::Small ? SmallFont() : GridFont());
        painter.setPen(ToQColor(text.colour));
        // A text wider than its cell loses its middle rather than its end, where class names
        // differ from each other.
        const QString full = QString::fromStdString(text.text);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(full, Qt::ElideMiddle, area.width() - 1));
    }
}

void TimetableGrid::PaintCells(QPainter& painter, int firstCol, int lastCol, int firstRow,
                               int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col) {
            const QRect rect = CellRect(col, row);
            // Skipping cells outside the clip also spares the call to source_, so the caller can
            // pass whole row and column ranges.
            if (!painter.clipBoundingRect().intersects(rect))
                continue;
            CellPaint paint = source_ ? source_(col, row) : CellPaint{};
            // An unpainted cell is filled white, since the line colour already lies under the
            // whole content and would show through.
            if (!paint.painted) {
                paint.painted = true;
                paint.fill = {255, 255, 255};
            }
            DrawCell(painter, rect, paint);
        }
}

void TimetableGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect all = viewport()->rect();
    painter.fillRect(all, palette().color(QPalette::Window));
    const QSize content = ContentSize();
    const int lastCol = ColCount() - 1;
    const int lastRow = rows_ - 1;
    if (lastCol < 0)
        return;
    // Grid lines show between the cells: the content's area takes their colour first.
    const QRect body = BodyArea();
    // Scrolling draws the content's far edge inwards, but the pinned headers keep their place, so
    // the line colour reaches at least across them.
    const int right =
        std::max(widths_[0] + kLine, content.width() - horizontalScrollBar()->value());
    const int bottom =
        std::max(headerHeight_ + kLine, content.height() - verticalScrollBar()->value());
    painter.fillRect(QRect(0, 0, right, bottom).intersected(all), kLineColour);

    painter.setClipRect(body);
    PaintCells(painter, 1, lastCol, 1, lastRow);
    if (overlay_)
        overlay_(painter);
    auto frame = [&](int col, int row, Qt::PenStyle style) {
        const QRect r = CellRect(col, row);
        if (r.isNull())
            return;
        QPen pen(kSelectionColour, 2, style);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Pulled in by one pixel so that the stroke, 2 pixels wide, stays within the cell and off
        // the grid lines.
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    };
    if (selectable_ && row_ > 0 && col_ > 0)
        frame(col_, row_, hasFocus() ? Qt::SolidLine : Qt::DotLine);
    if (!selectable_ && markedRow_ > 0 && markedCol_ > 0 && markedRow_ < rows_ &&
        markedCol_ < ColCount())
        frame(markedCol_, markedRow_, Qt::DashLine);

    // Each header strip gets its own clip: the day names or hours scroll along one axis and would
    // otherwise run into the corner cell, which is painted last.
    painter.setClipRect(QRect(body.left(), 0, body.width(), headerHeight_));
    PaintCells(painter, 1, lastCol, 0, 0);
    painter.setClipRect(QRect(0, body.top(), widths_[0], body.height()));
    PaintCells(painter, 0, 0, 1, lastRow);
    painter.setClipRect(QRect(0, 0, widths_[0], headerHeight_));
    PaintCells(painter, 0, 0, 0, 0);
}

void TimetableGrid::mousePressEvent(QMouseEvent* event) {
    if (!selectable_)
        return;
    setFocus(Qt::MouseFocusReason);
    int col = 0;
    int row = 0;
    if (CellAt(event->position().toPoint(), col, row))
        Select(col, row);
}

// Qt delivers the first click as an ordinary press, so a double click sends cellSelected twice and
// then cellDoubleClicked.
void TimetableGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!selectable_)
        return;
    int col = 0;
    int row = 0;
    if (CellAt(event->position().toPoint(), col, row)) {
        Select(col, row);
        emit cellDoubleClicked(col, row);
    }
}

void TimetableGrid::keyPressEvent(QKeyEvent* event) {
    if (!selectable_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Without a selection an arrow key lands on the first cell rather than stepping past it: Right
    // gives column 1 + 0, while from column 3 it gives 3 + 1.
    const int col = col_ > 0 ? col_ : 1;
    const int row = row_ > 0 ? row_ : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        Select(col - (col_ > 0 ? 1 : 0), row);
        break;
    case Qt::Key_Right:
        Select(col + (col_ > 0 ? 1 : 0), row);
        break;
    case Qt::Key_Up:
        Select(col, row - (row_ > 0 ? 1 : 0));
        break;
    case Qt::Key_Down:
        Select(col, row + (row_ > 0 ? 1 : 0));
        break;
    case Qt::Key_Home:
        Select(1, row);
        break;
    case Qt::Key_End:
        Select(ColCount() - 1, row);
        break;
    case Qt::Key_PageUp:
        Select(col, row - kDaysPerPage);
        break;
    case Qt::Key_PageDown:
        Select(col, row + kDaysPerPage);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TimetableGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

// The whole viewport is repainted, as shifting its pixels would carry the pinned headers along.
void TimetableGrid::scrollContentsBy(int, int) {
    viewport()->update();
}

void TimetableGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TimetableGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Uses the widths as they are now, after any shrinking, and leaves room for a vertical scroll bar.
// Sixty rows of default height need 23 + 59 * 17 = 1026 pixels, so the height is cut to 760 plus
// the frame.
QSize TimetableGrid::sizeHint() const {
    const QSize content = ContentSize();
    const int frame = 2 * frameWidth();
    return {content.width() + frame + verticalScrollBar()->sizeHint().width(),
            std::min(content.height(), 760) + frame};
}

} // namespace editor

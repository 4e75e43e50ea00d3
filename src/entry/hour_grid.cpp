/*
 * Draws a grid of days by hours and turns mouse and key input into calls of onToggle, without
 * changing a cell itself. The cells belong to the caller: the grid keeps only a pointer, which
 * must stay valid while the grid can be painted. SetupGrid gives the number of days and fixes the
 * widget size, while SetCells alone does not repaint. Days and hours count from 1 throughout, with
 * 0 standing for the header row or column.
 */
#include "entry/hour_grid.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace entry {

namespace {

QColor Colour(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

const QColor kLine(150, 160, 170);
const QColor kWeekLine(40, 60, 90);

} // namespace

HourGrid::HourGrid(const char* objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    Measure();
}

// Never narrower than the sizes the grid was laid out for; wider where the font needs it.
void HourGrid::Measure() {
    const QFontMetrics fm(font());
    dateWidth_ = std::max(100, fm.horizontalAdvance("00.00.0000   Ctesi") + 14);
    cellWidth_ = std::max(18, fm.horizontalAdvance("16") + 12);
    headerHeight_ = std::max(15, fm.height() + 6);
    rowHeight_ = std::max(15, fm.height() + 2);
}

void HourGrid::SetupGrid(int days, store::Date start) {
    days_ = days;
    start_ = start;
    // A current cell below the new last row is dropped. With the cell at day 20 and a new count of
    // 7 days, it goes back to (0, 0), which means no cell.
    if (current_.y() > days_)
        current_ = QPoint(0, 0);
    Measure();
    updateGeometry();
    // The size is fixed from sizeHint, which depends on days_ and on the sizes from Measure, so
    // both must be up to date by now.
    setFixedSize(sizeHint());
    update();
}

QSize HourGrid::sizeHint() const {
    // The extra pixel in each direction leaves room for the closing line at the right and bottom
    // edges.
    return {dateWidth_ + store::kHoursPerDay * cellWidth_ + 1,
            headerHeight_ + days_ * rowHeight_ + 1};
}

// Column 0 and row 0 have sizes of their own, so later cells are counted from the end of the
// header. At the smallest sizes, column 3 of row 2 starts at x = 100 + 2 * 18 = 136 and y = 15 +
// 15 = 30.
QRect HourGrid::CellRect(int column, int row) const {
    const int x = column == 0 ? 0 : dateWidth_ + (column - 1) * cellWidth_;
    const int y = row == 0 ? 0 : headerHeight_ + (row - 1) * rowHeight_;
    return {x, y, column == 0 ? dateWidth_ : cellWidth_, row == 0 ? headerHeight_ : rowHeight_};
}

void HourGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor header = Colour(kHeaderColour);
    auto headerFill = [&](const QRect& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, header.lighter(112));
        g.setColorAt(1, header);
        p.fillRect(r, g);
    };

    headerFill(CellRect(0, 0));
    for (int c = 1; c <= store::kHoursPerDay; ++c) {
        const QRect r = CellRect(c, 0);
        headerFill(r);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter, QString::number(c));
    }
    for (int row = 1; row <= days_; ++row) {
        const QRect r = CellRect(0, row);
        headerFill(r);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(DayRowText(start_, row)));
        for (int c = 1; c <= store::kHoursPerDay; ++c) {
            // Until SetCells has supplied cells, every cell is drawn as forbidden.
            const bool allowed = cells_ && CellAllowed((*cells_)[store::CellIndex(row, c)]);
            p.fillRect(CellRect(c, row), Colour(allowed ? kAllowedColour : kForbiddenColour));
        }
    }

    // Thin lines between cells, a strong one under the header and between weeks.
    const int right = dateWidth_ + store::kHoursPerDay * cellWidth_;
    // The lines come after all the fills, which would otherwise cover them. The loops draw the
    // left and top edges of the cells, so the outer right and bottom lines are drawn separately.
    const int bottom = headerHeight_ + days_ * rowHeight_;
    p.setPen(kLine);
    for (int c = 0; c <= store::kHoursPerDay; ++c) {
        const int x = c == 0 ? 0 : dateWidth_ + (c - 1) * cellWidth_;
        p.drawLine(x, 0, x, bottom);
    }
    p.drawLine(right, 0, right, bottom);
    for (int row = 0; row <= days_; ++row) {
        const int y = row == 0 ? 0 : headerHeight_ + (row - 1) * rowHeight_;
        p.drawLine(0, y, right, y);
    }
    p.drawLine(0, bottom, right, bottom);
    p.setPen(QPen(kWeekLine, 2));
    p.drawLine(0, headerHeight_, right, headerHeight_);
    p.drawLine(dateWidth_, 0, dateWidth_, bottom);
    // Starts at the first day of the second week and draws along its top edge, so the last week
    // gets no strong line below it.
    for (int row = 1 + store::kDaysPerWeek; row <= days_; row += store::kDaysPerWeek) {
        const int y = headerHeight_ + (row - 1) * rowHeight_;
        p.drawLine(0, y, right, y);
    }

    if (hasFocus() && current_.x() >= 1 && current_.y() >= 1) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(CellRect(current_.x(), current_.y()).adjusted(1, 1, -1, -1));
    }
}

void HourGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    // Header clicks must leave before the division. One pixel left of the cells, -1 / cellWidth_
    // rounds to 0 and would count as hour 1.
    if (pos.x() < dateWidth_ || pos.y() < headerHeight_)
        return;
    const int hour = (pos.x() - dateWidth_) / cellWidth_ + 1;
    const int day = (pos.y() - headerHeight_) / rowHeight_ + 1;
    // The closing line lies one pixel past the last cell, and a click on it would give an hour or
    // day one too high.
    if (hour > store::kHoursPerDay || day > days_)
        return;
    current_ = QPoint(hour, day);
    Toggle(day, hour);
}

void HourGrid::keyPressEvent(QKeyEvent* event) {
    // Without a current cell the keys start from (1, 1), so Space changes that cell and Right
    // moves on to hour 2. Moves stop at the edges and do not wrap round.
    QPoint next = current_.x() < 1 ? QPoint(1, 1) : current_;
    switch (event->key()) {
    case Qt::Key_Left:
        next.rx() = std::max(1, next.x() - 1);
        break;
    case Qt::Key_Right:
        next.rx() = std::min(store::kHoursPerDay, next.x() + 1);
        break;
    case Qt::Key_Up:
        next.ry() = std::max(1, next.y() - 1);
        break;
    case Qt::Key_Down:
        next.ry() = std::min(days_, next.y() + 1);
        break;
    case Qt::Key_Space:
        current_ = next;
        Toggle(next.y(), next.x());
        return;
    default:
        // Keys the grid does not use go to the base class, so a parent widget can still receive
        // them.
        QWidget::keyPressEvent(event);
        return;
    }
    current_ = next;
    update();
}

// Only the day is checked, which also covers a grid with no days yet; callers must pass an hour
// within the row. The repaint comes after onToggle so that it shows the changed cell.
void HourGrid::Toggle(int day, int hour) {
    if (day < 1 || day > days_)
        return;
    if (onToggle)
        onToggle(day, hour);
    update();
}

} // namespace entry

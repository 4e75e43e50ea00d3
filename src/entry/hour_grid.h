#pragma once

#include "entry/lesson_hour_rules.h"

#include <QPoint>
#include <QWidget>
#include <functional>

namespace entry {

// The day-by-hour grid of a lesson-hour constraint: a header row of hour numbers, a
// header column of dates and weekday names, and one cell per day and hour, filled by
// whether the cell allows the lesson. It draws the cells it is given and reports
// clicks; a click, or Space on the current cell, asks onToggle to change a cell. The
// arrow keys move the current cell.
class HourGrid : public QWidget {
public:
    explicit HourGrid(const char* objectName, QWidget* parent = nullptr);

    void SetCells(const HourCells* cells) { cells_ = cells; }
    // Day rows below the header row, and the date of day 1.
    void SetupGrid(int days, store::Date start);
    int Days() const { return days_; }

    // The rectangle of a cell: column 0 is the date column, row 0 the hour row.
    QRect CellRect(int column, int row) const;
    // The current cell as (hour, day); (0, 0) before any.
    QPoint Current() const { return current_; }

    std::function<void(int day, int hour)> onToggle;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Measure();
    void Toggle(int day, int hour);

    const HourCells* cells_ = nullptr;
    int days_ = 0;
    store::Date start_ = 0;
    QPoint current_;
    int dateWidth_ = 100;
    int cellWidth_ = 18;
    int headerHeight_ = 15;
    int rowHeight_ = 15;
};

} // namespace entry

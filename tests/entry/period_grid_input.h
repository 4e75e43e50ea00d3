#pragma once

#include "entry/period_grid_view.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// The user's input on a period grid: clicks on cells and typing into them.
namespace testing_support {

// The text of a cell; empty for a cell the grid does not hold.
inline QString CellText(const entry::PeriodGrid* grid, int col, int row) {
    const QTableWidgetItem* cell = grid->item(row, col);
    return cell ? cell->text() : QString();
}

// The headings of the grid's columns, as row 0 shows them.
inline QStringList Headings(const entry::PeriodGrid* grid) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << CellText(grid, c, 0);
    return out;
}

// The end of a cell edit, and the store after it, run from the event loop.
inline void SettleEvents() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A click on the cell, as the user does it: its edit starts at once. The cell's editor, or
// nullptr when the cell takes no typing.
inline QLineEdit* ClickPeriodCell(entry::PeriodGrid* grid, int col, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, col)).center());
    return qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, col)));
}

// Types over the cell's text and ends the edit with Enter.
inline void TypeIntoPeriodCell(entry::PeriodGrid* grid, int col, int row, const QString& text) {
    QLineEdit* editor = ClickPeriodCell(grid, col, row);
    ASSERT_NE(editor, nullptr) << col << "," << row;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    SettleEvents();
}

} // namespace testing_support

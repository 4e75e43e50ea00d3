#pragma once

#include "ui/qt/qt_controls.h"

#include <QTableWidget>
#include <functional>

namespace entry {

class HoursCellDelegate;

// A string grid of hours by period as the period windows show it: row 0 and the first
// two columns are headings, every cell a plain text. The operators fill it through Grid();
// afterwards Filled says which cells take typed hours. Typing is restricted to two
// digits, and a click on such a cell starts editing it at once.
class PeriodGrid : public QTableWidget {
public:
    PeriodGrid(const char* objectName, int rows, QWidget* parent);

    ui::StringGrid& Grid() { return grid_; }
    const ui::StringGrid& Grid() const { return grid_; }

    // After every fill: the cells the predicate names take typed hours, the others are
    // read only; the headings are set apart and the columns fit their texts.
    void Filled(const std::function<bool(int col, int row)>& editable);
    // Ends a running cell edit, keeping what was typed in the cell.
    void CommitEdit();
    // The cell becomes current and its edit starts.
    void EditCell(int col, int row);

    // While the user types into a cell: the text so far.
    std::function<void(int col, int row, const QString& text)> onTyping;
    // A cell edit ended with the text it leaves in the cell.
    std::function<void(int col, int row)> onEdited;

    QSize sizeHint() const override;

private:
    ui::qt::QtStringGrid grid_;
    HoursCellDelegate* delegate_;
    // Every column and row at the size its texts ask for.
    QSize content_;
};

} // namespace entry

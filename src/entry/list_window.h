#pragma once

#include "entry/edit_dialog.h"
#include "ui/qt/qt_controls.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace entry {

// The frame of every list window: a read-only report list (ListView1) with whole-row
// selection and grid lines, a count line (Label1) and a row of buttons. The list is
// refreshed at every show; a double click or Enter on a row edits it.
//
// Without a count text the window has no count line (Label1 stays nullptr).
//
// A list window derives from this, adds its buttons with AddButton, fills the list in
// Refresh through its operator (which writes to List()), and runs its edit dialog with
// AddWith and EditCurrentWith, so that every window keeps the same protocol: prepare,
// show modally, save through the operator only after a confirm, refresh, select again.
class ListWindow : public QDialog {
public:
    ListWindow(const char* objectName, const QString& caption, const QStringList& columns,
               const QString& countText, QWidget* parent);

    QTreeWidget* ListView1;
    QLabel* Label1;

    // The list as the operators fill it.
    ui::ListView& List() { return list_; }
    // The position of the current row, -1 when there is none.
    int CurrentRow() const;
    // The key an operator stored with the row.
    std::int64_t RowData(int row) const;
    // Selects the row at the position and scrolls it into view; no selection when there
    // is no such row.
    void SelectRow(int row);
    // The count line: the count text followed directly by the number; without a count
    // line only the columns are fitted.
    void ShowCount(int count);

    virtual void Refresh() = 0;

protected:
    // A button at the end of the button row.
    QPushButton* AddButton(const char* objectName, const QString& caption);
    // A gap in the button row, pushing the buttons after it to the right; it keeps some
    // width however narrow the window.
    void AddButtonGap();
    // Between the list and the button row, for windows with more controls.
    QVBoxLayout* Body() const { return body_; }
    // Above the list (e.g. a week selector) and to its right (e.g. a panel of times).
    QVBoxLayout* AboveList() const { return above_; }
    QVBoxLayout* BesideList() const { return beside_; }

    // A double click or Enter on a row.
    virtual void EditCurrent() {}
    // A click on a column header.
    virtual void ColumnClick(int /*column*/) {}
    // Every way of closing the window: its close button, Esc, the close icon.
    virtual void FormClose() {}

    // Add: prepare the dialog and show it; its confirm saves, and a failed save keeps it
    // open with everything typed and the list as it was. After a save: refresh.
    // Returns true when something was saved.
    bool AddWith(EditDialog& dialog, const std::function<void()>& prepare,
                 const std::function<void()>& save);
    // Edit of the current row: nothing without one, nothing when prepare (given the row's
    // key) finds the row gone. Saved as an add is; after the save: refresh, and select the
    // row at the position it had.
    bool EditCurrentWith(EditDialog& dialog, const std::function<bool(std::int64_t)>& prepare,
                         const std::function<void()>& save);

    // Columns as wide as their widest text and their caption (and at least their minimum
    // width), the last one taking what is left. Runs after every count line.
    virtual void FitColumns();
    void SetColumnMinimumWidth(int column, int width);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::qt::QtListView list_;
    QString countText_;
    std::vector<int> minimumWidths_;
    QVBoxLayout* above_;
    QVBoxLayout* beside_;
    QVBoxLayout* body_;
    QHBoxLayout* buttons_;
};

} // namespace entry

/*
 * Drives the adapters around Qt's list, grid, combo box and radio widgets through their own calls,
 * and checks the results there or on the Qt widget beneath. The list, grid and combo tests declare
 * the widget before its adapter, so it outlives the adapter, while the radio group is built from a
 * title alone. The last test reaches problem windows through the maker that its scope installs.
 */
#include "db/text_routines.h"
#include "ui/qt/problem_windows.h"
#include "ui/qt/qt_controls.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(QtListView, ItemsKeepCaptionDataAndSubItemsAndSelection) {
    QTreeWidget widget;
    widget.setColumnCount(3);
    ui::qt::QtListView list(&widget);
    EXPECT_EQ(list.AddItem({"Matematik", 7, {"MAT", "4"}, {}}), 0);
    EXPECT_EQ(list.AddItem({"Fizik", 9, {"FIZ", "2"}, {12, 15}}), 1);
    EXPECT_EQ(list.Count(), 2);
    const ui::ListItem item = list.Item(1);
    EXPECT_EQ(item.caption, "Fizik");
    EXPECT_EQ(item.data, 9);
    EXPECT_EQ(item.subItems, (std::vector<std::string>{"FIZ", "2"}));
    EXPECT_EQ(item.dataList, (std::vector<std::int64_t>{12, 15}));
    EXPECT_TRUE(list.Item(0).dataList.empty());
    EXPECT_EQ(list.SelectedRow(), -1);
    list.SetSelectedRow(1);
    EXPECT_EQ(list.SelectedRow(), 1);
    // Only rows 0 and 1 exist, so asking for row 5 drops the selection of row 1 rather than
    // keeping it or clamping to the last row.
    list.SetSelectedRow(5);
    EXPECT_EQ(list.SelectedRow(), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(QtStringGrid, CellsAndFixedHeadings) {
    QTableWidget widget;
    ui::qt::QtStringGrid grid(&widget);
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetCell(2, 3, "Öğretmen");
    grid.SetCell(0, 2, "Pazartesi");
    EXPECT_EQ(grid.Cell(2, 3), "Öğretmen");
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 4);
    // The adapter's calls take column then row, but QTableWidget::item takes row then column. So
    // item(2, 0) lies in the fixed column and must not be editable, while item(3, 2) is the cell
    // written above as SetCell(2, 3).
    EXPECT_FALSE(widget.item(2, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(widget.item(3, 2)->flags() & Qt::ItemIsEditable);
}

TEST(QtComboBox, IndexAndText) {
    QComboBox widget;
    ui::qt::QtComboBox combo(&widget);
    for (const char* item : {"1", "2", ""})
        combo.AddItem(item);
    EXPECT_EQ(combo.Count(), 3);
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "2");
    combo.SetText("1");
    EXPECT_EQ(combo.ItemIndex(), 0);
    // The last index is 2, so 9 clears the choice and reads back as -1.
    combo.SetItemIndex(9);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Item(2), "");
}

TEST(QtRadioGroup, WeekSelectorFill) {
    ui::qt::QtRadioGroup group("Hafta");
    db::FillHaftaRadioGroup(group, 6);
    ASSERT_EQ(group.Count(), 6);
    EXPECT_EQ(group.Item(0), "1");
    EXPECT_EQ(group.Item(5), "6");
    EXPECT_EQ(group.ItemIndex(), 0);
    group.SetItemIndex(3);
    EXPECT_EQ(group.ItemIndex(), 3);
    // Filling replaces the earlier buttons: with 0 weeks the choice of index 3 goes with them and
    // the index reads -1.
    db::FillHaftaRadioGroup(group, 0);
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.ItemIndex(), -1);
    db::FillHaftaRadioGroup(group, 2);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}

TEST(QtProblemWindows, EachCheckGetsItsOwnWindowWithOneProblemPerLine) {
    ui::qt::QtProblemWindows maker;
    ui::ScopedProblemWindowMaker scope(&maker);
    ui::ProblemWindow& first = ui::NewProblemWindow();
    first.AddLine("9-A: MAT için öğretmen yok");
    first.AddLine("9-B: FIZ için öğretmen yok");
    first.Show();
    auto& window = dynamic_cast<ui::qt::QtProblemWindow&>(first);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(400, 500));
    EXPECT_EQ(window.Memo1->toPlainText(),
              "9-A: MAT için öğretmen yok\n9-B: FIZ için öğretmen yok");
    // Made while the first window is still open, so that differing addresses prove two separate
    // windows; a closed window's address could be used again.
    ui::ProblemWindow& second = ui::NewProblemWindow();
    EXPECT_NE(&second, &first);
    window.close(); // the user closes it; it goes away by itself
}

} // namespace

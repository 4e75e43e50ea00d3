#include "db/text_routines.h"
#include "ui/qt/qt_controls.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(QtListView, ItemsKeepCaptionDataAndSubItemsAndSelection) {
    QTreeWidget widget;
    widget.setColumnCount(3);
    ui::qt::QtListView list(&widget);
    EXPECT_EQ(list.AddItem({"Matematik", 7, {"MAT", "4"}}), 0);
    EXPECT_EQ(list.AddItem({"Fizik", 9, {"FIZ", "2"}}), 1);
    EXPECT_EQ(list.Count(), 2);
    const ui::ListItem item = list.Item(1);
    EXPECT_EQ(item.caption, "Fizik");
    EXPECT_EQ(item.data, 9);
    EXPECT_EQ(item.subItems, (std::vector<std::string>{"FIZ", "2"}));
    EXPECT_EQ(list.SelectedRow(), -1);
    list.SetSelectedRow(1);
    EXPECT_EQ(list.SelectedRow(), 1);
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
    db::FillHaftaRadioGroup(group, 0);
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.ItemIndex(), -1);
    db::FillHaftaRadioGroup(group, 2);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}

} // namespace

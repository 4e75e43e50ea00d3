/*
 * Carries out the neutral control calls on Qt widgets, turning text from std::string to QString
 * and back at the border. Contents and selection live in the widgets, so a read also sees what the
 * user changed; the adapters remember only what a widget has no place for, such as the count of
 * fixed columns. Grid and radio group need a second step after a change: MarkFixed reapplies the
 * heading look and Arrange lays the buttons out again.
 */
#include "ui/qt/qt_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace ui::qt {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QString& text) {
    return text.toStdString();
}

// The item's single key sits under Qt::UserRole, so the list of keys needs a role of its own.
constexpr int kDataListRole = Qt::UserRole + 1;

} // namespace

ListViewWidget::ListViewWidget(QWidget* parent) : QTreeWidget(parent) {
    // Once the last selected row is deselected, the current row is cleared too, or it would stay
    // drawn as chosen.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!selectionModel()->hasSelection() && currentIndex().isValid())
            selectionModel()->clearCurrentIndex();
    });
}

void ListViewWidget::focusInEvent(QFocusEvent* event) {
    // Read before the base class runs, because that is what makes a row current; only a current
    // row that came from the focus itself is taken back.
    const bool hadCurrent = currentIndex().isValid();
    QTreeWidget::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->clearCurrentIndex();
}

QModelIndex ListViewWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = topLevelItemCount();
    // With no current row there is nothing to move from, so End is answered here; with 5 rows it
    // gives row 4.
    if (action == MoveEnd && rows > 0 && !currentIndex().isValid())
        return indexFromItem(topLevelItem(rows - 1));
    return QTreeWidget::moveCursor(action, modifiers);
}

void QtListView::Clear() {
    widget_->clear();
}

int QtListView::AddItem(const ListItem& item) {
    auto* row = new QTreeWidgetItem(widget_);
    row->setText(0, Q(item.caption));
    row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(item.data));
    QVariantList keys;
    for (const std::int64_t key : item.dataList)
        keys.push_back(QVariant::fromValue<qlonglong>(key));
    row->setData(0, kDataListRole, keys);
    for (std::size_t i = 0; i < item.subItems.size(); ++i)
        row->setText(static_cast<int>(i) + 1, Q(item.subItems[i]));
    return widget_->topLevelItemCount() - 1;
}

int QtListView::Count() const {
    return widget_->topLevelItemCount();
}

ListItem QtListView::Item(int row) const {
    const QTreeWidgetItem* item = widget_->topLevelItem(row);
    if (!item)
        return {};
    ListItem result{S(item->text(0)), item->data(0, Qt::UserRole).toLongLong(), {}, {}};
    for (const QVariant& key : item->data(0, kDataListRole).toList())
        result.dataList.push_back(key.toLongLong());
    // The widget's columns set the count, not what was added: with 4 columns an item added with
    // one sub-item comes back with three, the last two empty.
    for (int c = 1; c < widget_->columnCount(); ++c)
        result.subItems.push_back(S(item->text(c)));
    return result;
}

int QtListView::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = widget_->selectedItems();
    return selected.isEmpty() ? -1 : widget_->indexOfTopLevelItem(selected.front());
}

void QtListView::SetSelectedRow(int row) {
    // A row out of range, such as -1, finds no item and leaves the list with no selection.
    widget_->clearSelection();
    if (QTreeWidgetItem* item = widget_->topLevelItem(row)) {
        item->setSelected(true);
        widget_->setCurrentItem(item);
        widget_->scrollToItem(item);
    }
}

int QtStringGrid::ColCount() const {
    return widget_->columnCount();
}
void QtStringGrid::SetColCount(int count) {
    widget_->setColumnCount(count);
    MarkFixed();
}
int QtStringGrid::RowCount() const {
    return widget_->rowCount();
}
void QtStringGrid::SetRowCount(int count) {
    widget_->setRowCount(count);
    MarkFixed();
}
void QtStringGrid::SetFixedCols(int count) {
    fixedCols_ = count;
    MarkFixed();
}
void QtStringGrid::SetFixedRows(int count) {
    fixedRows_ = count;
    MarkFixed();
}

std::string QtStringGrid::Cell(int col, int row) const {
    // Qt takes the row first, the interface the column; a cell never written has no item and reads
    // as empty.
    const QTableWidgetItem* item = widget_->item(row, col);
    return item ? S(item->text()) : std::string();
}

void QtStringGrid::SetCell(int col, int row, const std::string& text) {
    QTableWidgetItem* item = widget_->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        widget_->setItem(row, col, item);
        // A new item has the default flags, so a heading cell would be editable without this.
        MarkFixed();
    }
    item->setText(Q(text));
}

// Fixed rows and columns are headings: shaded and not editable.
void QtStringGrid::MarkFixed() {
    const QBrush heading = widget_->palette().button();
    for (int r = 0; r < widget_->rowCount(); ++r)
        for (int c = 0; c < widget_->columnCount(); ++c) {
            QTableWidgetItem* item = widget_->item(r, c);
            if (!item)
                continue;
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            // The plain branch matters as well: when the fixed count shrinks, former headings
            // become editable again and lose their shade.
            item->setFlags(fixed ? Qt::ItemIsEnabled
                                 : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            item->setBackground(fixed ? heading : QBrush());
        }
}

void QtComboBox::Clear() {
    widget_->clear();
}
void QtComboBox::AddItem(const std::string& text) {
    widget_->addItem(Q(text));
}
int QtComboBox::Count() const {
    return widget_->count();
}
std::string QtComboBox::Item(int index) const {
    return S(widget_->itemText(index));
}
int QtComboBox::ItemIndex() const {
    return widget_->currentIndex();
}
void QtComboBox::SetItemIndex(int index) {
    widget_->setCurrentIndex(index >= 0 && index < widget_->count() ? index : -1);
}
std::string QtComboBox::Text() const {
    return S(widget_->currentText());
}
void QtComboBox::SetText(const std::string& text) {
    const int index = widget_->findText(Q(text));
    if (widget_->isEditable())
        widget_->setEditText(Q(text));
    // A text not in the list clears the choice of a plain box, while an editable one keeps the
    // text just set and its old index.
    if (index >= 0 || !widget_->isEditable())
        widget_->setCurrentIndex(index);
}

QtRadioGroup::QtRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)), layout_(new QGridLayout(this)) {
    buttons_->setExclusive(true);
}

void QtRadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    Arrange();
}

void QtRadioGroup::Arrange() {
    const QList<QAbstractButton*> all = buttons_->buttons();
    const int count = static_cast<int>(all.size());
    // Rounded up: 5 buttons in 2 columns need 3 rows, so button 3 goes to row 0 of column 1 and
    // button 4 to row 1.
    const int rows = std::max(1, (count + columns_ - 1) / columns_);
    for (int i = 0; i < count; ++i) {
        QAbstractButton* button = buttons_->button(i);
        layout_->removeWidget(button);
        layout_->addWidget(button, i % rows, i / rows);
    }
}

void QtRadioGroup::ClearItems() {
    // buttons() returns a copy of the list, so removing from the group does not disturb the loop.
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
}

void QtRadioGroup::AddItem(const std::string& text) {
    auto* button = new QRadioButton(Q(text), this);
    // The id is the count before adding, so ids run 0, 1, 2 without gaps and serve as item indexes
    // in Arrange, Item and ItemIndex.
    buttons_->addButton(button, Count());
    Arrange();
}

int QtRadioGroup::Count() const {
    return static_cast<int>(buttons_->buttons().size());
}

std::string QtRadioGroup::Item(int index) const {
    QAbstractButton* button = buttons_->button(index);
    return button ? S(button->text()) : std::string();
}

int QtRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void QtRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; clearing needs it switched off.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
}

void QtEventPump::ProcessMessages() {
    QCoreApplication::processEvents();
}

void QtEventPump::KeepResponsive() {
    constexpr qint64 kIntervalMs = 20;
    if (sinceMessages_.isValid() && sinceMessages_.elapsed() < kIntervalMs)
        return;
    // Restarted before the events run, so a handler that calls back in here within the interval
    // returns at once instead of nesting.
    sinceMessages_.start();
    QCoreApplication::processEvents();
}

} // namespace ui::qt

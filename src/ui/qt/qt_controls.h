#pragma once

#include "ui/controls.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QTreeWidget>

class QButtonGroup;
class QComboBox;
class QTableWidget;
class QGridLayout;

// The control interfaces of ui/controls.h over real widgets. An adapter does not own its
// widget; the window that holds both keeps them alive together.
namespace ui::qt {

// A report list whose current row, the one drawn as chosen while it has the focus, is its
// selected row or none, so that what is drawn is what the window's buttons act on. On its
// own Qt makes the first row current, unselected, when the list takes the focus, and Ctrl
// with a click or Space takes the selection off the current row and leaves it drawn.
// Without a chosen row the first key that moves chooses the first row, End the last.
class ListViewWidget : public QTreeWidget {
public:
    explicit ListViewWidget(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

// Columns: the caption, then one per sub-item; the data is kept with the caption.
class QtListView : public ListView {
public:
    explicit QtListView(QTreeWidget* widget) : widget_(widget) {}
    void Clear() override;
    int AddItem(const ListItem& item) override;
    int Count() const override;
    ListItem Item(int row) const override;
    int SelectedRow() const override;
    void SetSelectedRow(int row) override;

private:
    QTreeWidget* widget_;
};

class QtStringGrid : public StringGrid {
public:
    explicit QtStringGrid(QTableWidget* widget) : widget_(widget) {}
    int ColCount() const override;
    void SetColCount(int count) override;
    int RowCount() const override;
    void SetRowCount(int count) override;
    int FixedCols() const override { return fixedCols_; }
    void SetFixedCols(int count) override;
    int FixedRows() const override { return fixedRows_; }
    void SetFixedRows(int count) override;
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

private:
    void MarkFixed();
    QTableWidget* widget_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
};

class QtComboBox : public ComboBox {
public:
    explicit QtComboBox(QComboBox* widget) : widget_(widget) {}
    void Clear() override;
    void AddItem(const std::string& text) override;
    int Count() const override;
    std::string Item(int index) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;

private:
    QComboBox* widget_;
};

// A framed group of radio buttons, one per item, laid out in columns that fill
// downwards (one column unless told otherwise).
class QtRadioGroup : public QGroupBox, public RadioGroup {
public:
    explicit QtRadioGroup(const QString& title, QWidget* parent = nullptr);
    void SetColumns(int columns);
    // Emits idClicked(item) when the user picks an item.
    QButtonGroup* Buttons() const { return buttons_; }
    void ClearItems() override;
    void AddItem(const std::string& text) override;
    int Count() const override;
    std::string Item(int index) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;

private:
    void Arrange();
    QButtonGroup* buttons_;
    QGridLayout* layout_;
    int columns_ = 1;
};

class QtEventPump : public EventPump {
public:
    void ProcessMessages() override;
    // At most every few tens of milliseconds: often enough for the stop key, rarely
    // enough to cost the run nothing.
    void KeepResponsive() override;

private:
    QElapsedTimer sinceMessages_;
};

} // namespace ui::qt

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The controls the core writes to and reads from. Windows implement them over real
// widgets (ui/qt); tests and benchmarks use the in-memory forms (ui/memory_controls.h).
namespace ui {

struct ListItem {
    std::string caption;
    std::int64_t data = 0;
    std::vector<std::string> subItems;
    // Keys of several rows an item stands for; they live and go with the item.
    std::vector<std::int64_t> dataList;
};

class ListView {
public:
    virtual ~ListView() = default;
    virtual void Clear() = 0;
    // Returns the row of the new item.
    virtual int AddItem(const ListItem& item) = 0;
    virtual int Count() const = 0;
    virtual ListItem Item(int row) const = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    virtual void SetSelectedRow(int row) = 0;
};

// Cells are addressed as (column, row).
class StringGrid {
public:
    virtual ~StringGrid() = default;
    virtual int ColCount() const = 0;
    virtual void SetColCount(int count) = 0;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int count) = 0;
    virtual int FixedCols() const = 0;
    virtual void SetFixedCols(int count) = 0;
    virtual int FixedRows() const = 0;
    virtual void SetFixedRows(int count) = 0;
    virtual std::string Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const std::string& text) = 0;
};

class ComboBox {
public:
    virtual ~ComboBox() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& text) = 0;
    virtual int Count() const = 0;
    virtual std::string Item(int index) const = 0;
    // -1 when nothing is chosen.
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class RadioGroup {
public:
    virtual ~RadioGroup() = default;
    virtual void ClearItems() = 0;
    virtual void AddItem(const std::string& text) = 0;
    virtual int Count() const = 0;
    virtual std::string Item(int index) const = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
};

// The shared progress window, as the progress protocol drives it.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    // Shows the window modeless and brings it to the front.
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool IsShown() const = 0;
    virtual void Repaint() = 0;
};

// Lets pending window messages run. The engine calls ProcessMessages from its placement
// routine; between placements it calls KeepResponsive after every few steps of work, so
// that the stop key is seen in every phase of a run, also when nothing can be placed.
// KeepResponsive comes far more often than messages need handling: a window's pump lets
// them run only when some time has passed since it last did.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessMessages() = 0;
    virtual void KeepResponsive() { ProcessMessages(); }
};

} // namespace ui

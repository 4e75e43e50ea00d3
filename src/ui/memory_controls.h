/*
 * Stands in for the real widgets with ordinary containers and public fields, so a caller can run
 * the core without windows and then look at what it wrote. The controls keep the contract of their
 * interfaces, above all -1 for no selection, and draw nothing. The progress sink and the problem
 * windows also count calls, which shows how often something was displayed.
 */
#pragma once

#include "ui/controls.h"
#include "ui/problem_window.h"

#include <map>
#include <memory>
#include <utility>

// Plain in-memory controls for tests, benchmarks and headless runs.
namespace ui {

class MemoryListView : public ListView {
public:
    std::vector<ListItem> items;
    int selected = -1;

    void Clear() override {
        items.clear();
        // The old row number would otherwise point into the items added next.
        selected = -1;
    }
    int AddItem(const ListItem& item) override {
        items.push_back(item);
        return static_cast<int>(items.size()) - 1;
    }
    int Count() const override { return static_cast<int>(items.size()); }
    // at() throws std::out_of_range for a bad row, a negative one included, since it converts to a
    // huge index.
    ListItem Item(int row) const override { return items.at(row); }
    int SelectedRow() const override { return selected; }
    // A row outside the list clears the selection: with 3 items, 2 is kept and 3 becomes -1.
    void SetSelectedRow(int row) override { selected = row >= 0 && row < Count() ? row : -1; }
};

// The sizes are just numbers kept beside the cells: lowering a count removes no text, and SetCell
// accepts a position outside them.
class MemoryStringGrid : public StringGrid {
public:
    int cols = 5, rows = 5, fixedCols = 1, fixedRows = 1;
    // Keyed by (column, row) and holding only cells that were set; others read as the empty text,
    // and reading adds no entry.
    std::map<std::pair<int, int>, std::string> cells;

    int ColCount() const override { return cols; }
    void SetColCount(int count) override { cols = count; }
    int RowCount() const override { return rows; }
    void SetRowCount(int count) override { rows = count; }
    int FixedCols() const override { return fixedCols; }
    void SetFixedCols(int count) override { fixedCols = count; }
    int FixedRows() const override { return fixedRows; }
    void SetFixedRows(int count) override { fixedRows = count; }
    std::string Cell(int col, int row) const override {
        const auto it = cells.find({col, row});
        return it == cells.end() ? std::string() : it->second;
    }
    void SetCell(int col, int row, const std::string& text) override { cells[{col, row}] = text; }
};

// Keeps index and text in step: each setter updates both, so Text is right after a choice by
// number and ItemIndex after a choice by text.
class MemoryComboBox : public ComboBox {
public:
    std::vector<std::string> items;
    int index = -1;
    std::string text;

    void Clear() override {
        items.clear();
        index = -1;
        text.clear();
    }
    void AddItem(const std::string& item) override { items.push_back(item); }
    int Count() const override { return static_cast<int>(items.size()); }
    std::string Item(int i) const override { return items.at(i); }
    int ItemIndex() const override { return index; }
    void SetItemIndex(int i) override {
        // A bad index means no choice and also empties the text.
        index = i >= 0 && i < Count() ? i : -1;
        text = index >= 0 ? items[index] : std::string();
    }
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override {
        text = t;
        index = -1;
        // Text that matches no item is kept with index -1, as typed text. The loop does not stop
        // at a match, so among equal items the last wins: A, B, A with "A" gives 2.
        for (int i = 0; i < Count(); ++i)
            if (items[i] == t)
                index = i;
    }
};

class MemoryRadioGroup : public RadioGroup {
public:
    std::vector<std::string> items;
    int index = -1;

    void ClearItems() override {
        items.clear();
        index = -1;
    }
    void AddItem(const std::string& item) override { items.push_back(item); }
    int Count() const override { return static_cast<int>(items.size()); }
    std::string Item(int i) const override { return items.at(i); }
    int ItemIndex() const override { return index; }
    // Same range rule as the lists: an index with no item becomes -1, so a choice must be set
    // after its item is added.
    void SetItemIndex(int i) override { index = i >= 0 && i < Count() ? i : -1; }
};

// Stores the last value given, without holding position to maximum. Close hides the window but
// leaves showCount, so a test can still tell that it was shown.
class MemoryProgressSink : public ProgressSink {
public:
    std::string caption;
    int maximum = 100;
    int position = 0;
    bool shown = false;
    int showCount = 0;
    int repaintCount = 0;

    void SetCaption(const std::string& c) override { caption = c; }
    void SetMaximum(int m) override { maximum = m; }
    void SetPosition(int p) override { position = p; }
    void Show() override {
        shown = true;
        ++showCount;
    }
    void Close() override { shown = false; }
    bool IsShown() const override { return shown; }
    void Repaint() override { ++repaintCount; }
};

// KeepResponsive is inherited and calls ProcessMessages, so both do nothing.
class NullEventPump : public EventPump {
public:
    void ProcessMessages() override {}
};

// In-memory windows for tests and headless runs: every window made, with its lines.
class MemoryProblemWindows : public ProblemWindowMaker {
public:
    struct Window : ProblemWindow {
        std::vector<std::string> lines;
        int showCount = 0;
        void AddLine(const std::string& line) override { lines.push_back(line); }
        void Show() override { ++showCount; }
    };
    // Held by pointer so that the reference MakeProblemWindow returns stays valid when the vector
    // grows. The windows live as long as this maker, unless they are removed from the list.
    std::vector<std::unique_ptr<Window>> windows;

    ProblemWindow& MakeProblemWindow() override {
        windows.push_back(std::make_unique<Window>());
        return *windows.back();
    }
};

} // namespace ui

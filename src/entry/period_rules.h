#pragma once

#include "db/alan_ders_operator.h"
#include "db/factory.h"
#include "ui/controls.h"

#include <optional>
#include <string>
#include <vector>

// The decisions of the period windows (plan grid, class and teacher period grids, the
// per-period hours grid), kept apart from their widgets.
namespace entry {

// Rows 1..12 of a period grid are the periods.
inline constexpr int kFirstPeriodRow = 1;
inline constexpr int kLastPeriodRow = 12;
// Lesson (or class) columns start after the period number and its date.
inline constexpr int kFirstLessonColumn = 2;

struct GridCell {
    int col = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// The items of the level and field drop-downs: an empty item, then the names of codes
// 1.. in order. A drop-down's position is the code.
std::vector<std::string> SubeItems();
std::vector<std::string> AlanItems();

// The sum of a period row's hours: empty cells (and any text that is not a number)
// count nothing.
int RowTotal(const std::vector<std::string>& cells);

// The first cell, column by column from the left and rows 1..12 within a column, that
// is empty or holds no whole number.
std::optional<GridCell> FirstBadHoursCell(const ui::StringGrid& grid,
                                          const std::vector<int>& columns);
// Tells the user which cell holds no number; an empty one is asked to be filled in.
void ShowBadHoursCell(const ui::StringGrid& grid, GridCell cell);

// The plan grid's lesson columns: those whose map entry names a plan row.
std::vector<int> PlanLessonColumns(const std::vector<int>& map, int colCount);
// Every lesson column checked first; then every one stored, in one transaction. A cell
// that is empty or not a number is told, nothing is stored and the cell comes back.
std::optional<GridCell> StorePlanGrid(db::cTablo_AlanDersOperator& op, const ui::StringGrid& grid,
                                      const std::vector<int>& map);
// "Sanveku Uygula": period p's plan checked for every class (the problems listed, nothing
// changed), then applied to every class, each pass under the progress window. True when
// it was applied.
bool ApplySanvekPlan(db::cTabloOperatorFactory& factory, int p);
// "Kaydet": the current class-teacher-lesson rows stored as period p's hours of the classes
// and of the teachers, under the progress window, in one transaction.
void SaveSanvekPeriod(db::cTabloOperatorFactory& factory, int p);

// The delete list of the plan dialog: "Silinecek", then the heading of every lesson
// column (the total column is none).
std::vector<std::string> DeleteListItems(const ui::StringGrid& grid);

// A cell of the class period grid reads saved hours "/" planned hours; it is in balance
// when the text before the first "/" is the whole text after it.
bool IsBalancedCell(const std::string& text);
enum class CellTone { Plain, Red, Green };
// Every cell below the heading row and right of the two fixed columns is green in
// balance and red otherwise; the headings stay plain.
CellTone SanvekCellTone(int col, int row, const std::string& text);

// The class's totals panel: the capacity over the period against the hours of its rows.
std::string TotalsText(int capacity, int demand);

// The cells of the per-period hours grid the user types hours into: periods 1..12 of a
// column headed by a lesson (or a class); the total column is computed.
bool IsHoursCell(const ui::StringGrid& grid, int col, int row);
// The columns of those cells.
std::vector<int> HoursColumns(const ui::StringGrid& grid);

} // namespace entry

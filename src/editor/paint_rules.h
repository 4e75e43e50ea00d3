#pragma once

#include "store/plan_store.h"

#include <array>
#include <string>
#include <vector>

// What one cell of the editor's teacher and class grids shows, decided from the store
// alone, so that the grid widgets only draw what these rules return.
namespace editor {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kFuchsia{255, 0, 255};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kHighlight{136, 136, 204};
inline constexpr Rgb kPinned{0, 219, 215};
inline constexpr Rgb kPinnedHourConstraint{255, 255, 63};
inline constexpr Rgb kTeacherFreeOddWeek{255, 170, 170};
inline constexpr Rgb kTeacherFreeEvenWeek{255, 221, 221};
inline constexpr Rgb kClassFree{102, 102, 255};
inline constexpr Rgb kClassOutsideOddWeek{136, 170, 170};
inline constexpr Rgb kClassOutsideEvenWeek{136, 187, 187};
inline constexpr Rgb kOverlayCell{255, 170, 170};
inline constexpr Rgb kOverlayEvenWeek{204, 204, 255};
inline constexpr Rgb kOverlayOddWeek{204, 255, 204};

// The grids' bold font, or the small font of the closed mark and the week totals.
enum class Font { Grid, Small };

// A text at (x, y) from the cell's top left corner.
struct CellText {
    std::string text;
    int x = 0;
    int y = 0;
    Rgb colour = kBlack;
    Font font = Font::Grid;
    friend bool operator==(const CellText&, const CellText&) = default;
};

struct CellPaint {
    // False: the cell is left to the grid's own background.
    bool painted = true;
    Rgb fill = kWhite;
    std::vector<CellText> texts;
};

// The state outside the store that the teacher grid's colours depend on.
struct TeacherGridState {
    int teacherPos = 0; // the shown teacher
    int classPos = 0;   // the shown class, whose free cells the highlight marks
    bool listHasSelection = false;
    bool listHasFocus = false;
};

// Column 0 and row 0 hold the headers; row r is day r and column c is hour c.
CellPaint TeacherCell(const store::PlanStore& s, const TeacherGridState& g, int col, int row);
// Column 17 is the block overlay's and is not painted here.
CellPaint ClassCell(const store::PlanStore& s, int classPos, int col, int row);

// The day column's names by row number modulo 7; row 1 is always a Monday.
std::string DayName(int row);
// The period's date of a day row in the short form, then the day's name.
std::string DayHeaderText(store::Date start, int row);

inline constexpr int kOverlayWeeks = 5;
// The column of the class grid that carries the overlay's week totals.
inline constexpr int kTotalsColumn = 17;
// How far the week totals' band reaches below its first row, and where its text stands.
inline constexpr int kOverlayBandExtra = 300;
inline constexpr int kOverlayTextX = 3;
inline constexpr int kOverlayTextY = 60;

// One block's row over the class grid: its placed siblings' cells with their teachers'
// codes, and per week the hours the row holds against the lesson's weekly maximum.
struct BlockOverlay {
    struct Cell {
        int row = 0;
        int col = 0;
        std::string KODU;
    };
    int block = 0;
    std::vector<Cell> cells;
    std::array<int, kOverlayWeeks> totals{};
    int max = 0;
};

// An empty overlay (block 0) for a block number outside the loaded blocks.
BlockOverlay ComputeBlockOverlay(const store::PlanStore& s, int block);
CellPaint OverlayCellPaint(const BlockOverlay::Cell& cell);
// The band of week w in the totals column, starting at row w * 7 + 1.
CellPaint OverlayWeekPaint(const BlockOverlay& overlay, int week);
int OverlayWeekRow(int week);

} // namespace editor

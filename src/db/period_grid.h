#pragma once

#include "db/connection.h"
#include "ui/controls.h"

#include <array>
#include <string>
#include <vector>

namespace db {

// The start dates of periods 1..12 as short date texts ("dd.mm.yyyy"), taken from the
// rows of TABLO_SANVEK_TARIH in stored order. Past the last row the last date repeats;
// with no row at all every text is empty. Element 0 stays empty.
std::array<std::string, 13> ReadSanvekTarihleri(Connection& connection);

// Rows 1..12 of a period grid: the period number in column 0 and its date in column 1.
void FillPeriodColumns(ui::StringGrid& grid, const std::array<std::string, 13>& dates);

// Tells the user that a grid cell is not a number, so that nothing of the grid is saved.
void ShowBadGridCell(const ui::StringGrid& grid, int col, int row);

// One stored hours row of a period grid: its rowid, the heading of its column and its period.
struct PeriodGridRow {
    std::int64_t rowid;
    std::string heading;
    int period;
};

// Writes the grid's hours into DERS_SAATI of the rows of table: the cell of the column headed
// like the row (the last column holds the totals and is never read), in the row of its period.
// Every cell is read first: a cell that is not a number is told and nothing is written.
bool SavePeriodGrid(Connection& connection, const std::string& table, const ui::StringGrid& grid,
                    const std::vector<PeriodGridRow>& rows);

} // namespace db

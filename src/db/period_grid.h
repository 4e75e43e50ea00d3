#pragma once

#include "db/connection.h"
#include "ui/controls.h"

#include <array>
#include <optional>
#include <string>

namespace db {

// The start dates of periods 1..12 as short date texts ("dd.mm.yyyy"), taken from the
// rows of TABLO_SANVEK_TARIH in stored order. Past the last row the last date repeats;
// with no row at all every text is empty. Element 0 stays empty.
std::array<std::string, 13> ReadSanvekTarihleri(Connection& connection);

// Rows 1..12 of a period grid: the period number in column 0 and its date in column 1.
void FillPeriodColumns(ui::StringGrid& grid, const std::array<std::string, 13>& dates);

// A grid cell read as a whole number of hours; nothing when the cell holds anything else.
std::optional<int> ParseGridCell(const std::string& text);

// Tells the user that a grid cell is not a number, so that nothing of the grid is saved.
void ShowBadGridCell(const ui::StringGrid& grid, int col, int row);

} // namespace db

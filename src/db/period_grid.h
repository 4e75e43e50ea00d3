#pragma once

#include "db/connection.h"
#include "ui/controls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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

// One stored hours row of a period grid: its rowid, the grid column that holds its hours and
// its period.
struct PeriodGridRow {
    std::int64_t rowid;
    int column;
    int period;
};

// The stored rows of a period grid's class or teacher, each with its column; nothing when
// that class or teacher is gone.
using PeriodGridRows = std::function<std::optional<std::vector<PeriodGridRow>>()>;

// Writes the grid's hours into DERS_SAATI of the rows of table, in one transaction that rows
// is read in, so that what it finds still holds when the rows are written. Every cell is read
// first: a cell that is not a number is told and nothing is written; so is a grid whose class
// or teacher is gone, with the text gone.
bool SavePeriodGrid(Connection& connection, const std::string& table, const ui::StringGrid& grid,
                    const PeriodGridRows& rows, const std::string& gone);

} // namespace db

/*
 * Turns stored period dates into the two leading columns of a period grid and writes the grid's
 * edited hours back to their table. Saving works in two passes inside one transaction: the cells
 * are parsed into a list first, and updates run only if that pass found no bad cell. Messages wait
 * until the transaction's scope has ended.
 */
#include "db/period_grid.h"

#include "db/text_routines.h"
#include "store/date.h"
#include "ui/messages.h"

#include <algorithm>
#include <cstdio>

namespace db {
namespace {

// Text that does not parse as a date, or parses to day number 0, comes back unchanged; 2024-09-02
// becomes 02.09.2024.
std::string ShortDate(const std::string& stored) {
    const auto date = store::DateFromIso(stored);
    if (!date || *date == 0)
        return stored;
    const store::Ymd ymd = store::YmdFromDate(*date);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", ymd.day, ymd.month, ymd.year);
    return text;
}

} // namespace

std::array<std::string, 13> ReadSanvekTarihleri(Connection& connection) {
    const ResultSet rows =
        connection.Select("SELECT \"TARIH\" FROM \"TABLO_SANVEK_TARIH\" ORDER BY rowid");
    std::array<std::string, 13> dates;
    // With 3 rows, periods 1 to 3 take rows 0 to 2 and periods 4 to 12 repeat row 2. The empty
    // check keeps the unsigned size 0 minus 1 from being used as an index.
    for (std::size_t r = 1; r <= 12 && !rows.rows.empty(); ++r)
        dates[r] = ShortDate(ValueAsText(rows.rows[std::min(r, rows.rows.size()) - 1][0]));
    return dates;
}

void FillPeriodColumns(ui::StringGrid& grid, const std::array<std::string, 13>& dates) {
    for (int r = 1; r <= 12; ++r) {
        grid.SetCell(0, r, std::to_string(r));
        grid.SetCell(1, r, dates[r]);
    }
}

void ShowBadGridCell(const ui::StringGrid& grid, int col, int row) {
    ui::warning("\"" + grid.Cell(col, 0) + "\" sütununun " + std::to_string(row) +
                ". satırındaki \"" + grid.Cell(col, row) +
                "\" bir sayı değil. Tablo kaydedilmedi; lütfen saati sayı olarak girin.");
}

bool SavePeriodGrid(Connection& connection, const std::string& table, const ui::StringGrid& grid,
                    const PeriodGridRows& rows, const std::string& gone) {
    std::optional<int> badColumn;
    int badRow = 0;
    {
        Transaction tx(connection);
        const std::optional<std::vector<PeriodGridRow>> stored = rows();
        if (stored) {
            std::vector<std::pair<std::int64_t, int>> writes;
            // The last column holds the totals and is never read.
            const int lastColumn = grid.ColCount() - 2;
            for (const PeriodGridRow& row : *stored) {
                // Rows that have no editable cell in the grid are skipped and keep their stored
                // hours. With 10 columns, columns 2 to 8 are read.
                if (row.period < 1 || row.period > 12 || row.column < 2 || row.column > lastColumn)
                    continue;
                const auto value = ParseInteger(grid.Cell(row.column, row.period));
                if (!value) {
                    badColumn = row.column;
                    badRow = row.period;
                    // The first bad cell ends the pass; the values gathered so far are dropped,
                    // since no update has run yet.
                    break;
                }
                writes.push_back({row.rowid, *value});
            }
            if (!badColumn) {
                for (const auto& [rowid, value] : writes)
                    connection.Exec("UPDATE \"" + table +
                                        "\" SET \"DERS_SAATI\" = ? WHERE rowid = ?",
                                    {Int(value), Int(rowid)});
                // An empty row list also ends here: nothing is written and the save counts as
                // done.
                tx.Commit();
                return true;
            }
        }
    }
    // Told once the transaction is over, so that no other start waits on the message.
    if (badColumn)
        ShowBadGridCell(grid, *badColumn, badRow);
    else
        ui::warning(gone);
    return false;
}

} // namespace db

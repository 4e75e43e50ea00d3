/*
 * Checks period grids, stores them, and derives their lists, totals and cell tones. Column helpers
 * pick the columns that hold hours, FirstBadHoursCell tests them, and only then does StorePlanGrid
 * open its transaction. Applying a plan and saving a period hand the work to the operators inside
 * a progress pass. No state is kept here: grids, maps and operators all come from the caller.
 */
#include "entry/period_rules.h"

#include "db/connection.h"
#include "db/period_grid.h"
#include "db/progress.h"
#include "db/sinif_operator.h"
#include "db/text_routines.h"
#include "ui/messages.h"

namespace entry {

std::vector<std::string> SubeItems() {
    std::vector<std::string> items{""};
    // The first code without a name ends the list, so codes must run without gaps for position and
    // code to agree: names for 1 to 3 give four items, the empty one at 0.
    for (int code = 1; !db::cTabloSinifOperator::GetSubeAdi(code).empty(); ++code)
        items.push_back(db::cTabloSinifOperator::GetSubeAdi(code));
    return items;
}

std::vector<std::string> AlanItems() {
    std::vector<std::string> items{""};
    for (int code = 1; !db::cTabloSinifOperator::GetAlanAdi(code).empty(); ++code)
        items.push_back(db::cTabloSinifOperator::GetAlanAdi(code));
    return items;
}

int RowTotal(const std::vector<std::string>& cells) {
    int total = 0;
    // The cells "4", "", "x" and "2" add up to 6.
    for (const std::string& cell : cells)
        total += db::ParseInteger(cell).value_or(0);
    return total;
}

std::optional<GridCell> FirstBadHoursCell(const ui::StringGrid& grid,
                                          const std::vector<int>& columns) {
    // The order of columns decides which cell is found first: for columns 2 and 3, a bad row 5 in
    // column 2 comes before a bad row 1 in column 3.
    for (const int c : columns)
        for (int r = kFirstPeriodRow; r <= kLastPeriodRow; ++r)
            if (!db::ParseInteger(grid.Cell(c, r)))
                return GridCell{c, r};
    return std::nullopt;
}

void ShowBadHoursCell(const ui::StringGrid& grid, GridCell cell) {
    const std::string text = grid.Cell(cell.col, cell.row);
    // A cell of blanks only counts as empty and gets the message below, where the row number is
    // also the period number.
    if (text.find_first_not_of(' ') != std::string::npos) {
        db::ShowBadGridCell(grid, cell.col, cell.row);
        return;
    }
    ui::warning("Alanlara rakam giriniz.\n\"" + grid.Cell(cell.col, 0) + "\" sütununun " +
                std::to_string(cell.row) + ". satırı boş.");
}

std::vector<int> PlanLessonColumns(const std::vector<int>& map, int colCount) {
    std::vector<int> columns;
    // Bounded by both sizes, as map and grid may differ in length. A map of -1, -1, 12, 15, -1
    // over five columns gives columns 2 and 3.
    for (int c = 0; c < colCount && c < static_cast<int>(map.size()); ++c)
        if (map[c] != -1)
            columns.push_back(c);
    return columns;
}

std::optional<GridCell> StorePlanGrid(db::cTablo_AlanDersOperator& op, const ui::StringGrid& grid,
                                      const std::vector<int>& map) {
    const std::vector<int> columns = PlanLessonColumns(map, grid.ColCount());
    if (const auto bad = FirstBadHoursCell(grid, columns)) {
        ShowBadHoursCell(grid, *bad);
        return bad;
    }
    // Opened after the check, so no transaction is open while the warning is shown.
    db::Transaction tx(op.GetConnection());
    for (const int c : columns) {
        db::TAlanDersRecord record;
        record.INDEX = map[c];
        // The parsed values are used without a test: FirstBadHoursCell has gone over the same
        // columns and rows. Both loops must keep the same range.
        for (int p = kFirstPeriodRow; p <= kLastPeriodRow; ++p)
            record.SANVEK[p] = *db::ParseInteger(grid.Cell(c, p));
        op.Update(record);
    }
    tx.Commit();
    return std::nullopt;
}

bool ApplySanvekPlan(db::cTabloOperatorFactory& factory, int p) {
    return db::RunDbProgressPass([&] {
        db::cTabloSinifOperator& sinif = *factory.sinifOperator;
        db::ShowDbProgress(sinif.GetRecordCount(), "Kayitlar Kontrol Ediliyor...");
        // Zero means the plan is refused; returning here leaves the rows ungenerated.
        if (sinif.CheckSanvekPlan(p) == 0)
            return false;
        db::ShowDbProgress(sinif.GetRecordCount(), "Sanvek Uygulaniyor...");
        sinif.GenerateSodForSanvek(p);
        return true;
    });
}

void SaveSanvekPeriod(db::cTabloOperatorFactory& factory, int p) {
    db::RunDbProgressPass([&] {
        db::Transaction tx(factory.connection);
        // One count spans both rebuilds, hence twice the number of rows: 40 rows make 80 steps.
        db::ShowDbProgress(2 * factory.sodOperator->GetRecordCount(), "Bilgiler Kaydediliyor...");
        factory.sinifOperator->RebuildSinifDers(p);
        factory.ogretmenOperator->RebuildOgretmenDers(p);
        tx.Commit();
    });
}

std::vector<std::string> DeleteListItems(const ui::StringGrid& grid) {
    std::vector<std::string> items{"Silinecek"};
    // With six columns this takes 2 to 4. Because "Silinecek" is item 0, item i stands for column
    // i + 1; columns with an empty heading stay in, which keeps that relation.
    for (int c = kFirstLessonColumn; c < grid.ColCount() - 1; ++c)
        items.push_back(grid.Cell(c, 0));
    return items;
}

bool IsBalancedCell(const std::string& text) {
    const std::size_t slash = text.find('/');
    // Compared as text, not as numbers: "4/4" is balanced, "4/04" and "4 / 4" are not, nor is a
    // cell without a slash.
    return slash != std::string::npos && text.substr(0, slash) == text.substr(slash + 1);
}

CellTone SanvekCellTone(int col, int row, const std::string& text) {
    if (row < 1 || col < kFirstLessonColumn)
        return CellTone::Plain;
    // An empty cell has no slash and so turns red.
    return IsBalancedCell(text) ? CellTone::Green : CellTone::Red;
}

std::string TotalsText(int capacity, int demand) {
    return std::to_string(capacity) + " / " + std::to_string(demand);
}

bool IsHoursCell(const ui::StringGrid& grid, int col, int row) {
    // The heading test comes last, so a cell of row 0 is read only for a column inside the grid.
    return row >= kFirstPeriodRow && row <= kLastPeriodRow && col >= kFirstLessonColumn &&
           col < grid.ColCount() - 1 && !grid.Cell(col, 0).empty();
}

std::vector<int> HoursColumns(const ui::StringGrid& grid) {
    std::vector<int> columns;
    // One row is enough to test, since the other conditions depend on the column alone.
    for (int c = kFirstLessonColumn; c < grid.ColCount() - 1; ++c)
        if (IsHoursCell(grid, c, kFirstPeriodRow))
            columns.push_back(c);
    return columns;
}

} // namespace entry

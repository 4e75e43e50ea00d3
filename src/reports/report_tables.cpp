/*
 * Holds the layout of the report tables in one place, for creating them and for writing them.
 * BuildDefs makes the list once, ReportTableDefs hands it out, and ReportTable finds one entry by
 * name for the writers. RegisterReportTables copies the list into the database schema, while
 * AddMissingIntegerColumn brings a table that already exists up to a newer layout.
 */
#include "reports/report_tables.h"

#include "db/error.h"
#include "store/numbering.h"

#include <algorithm>
#include <cctype>

namespace reports {
namespace {

using db::ColumnDef;
using db::ColumnType;

ColumnDef I(std::string name) {
    return {std::move(name), ColumnType::Integer};
}
ColumnDef T(std::string name) {
    return {std::move(name), ColumnType::Text};
}

// Appends stem1 to stemN: "DERS_" with a count of 16 gives DERS_1 to DERS_16. A count of 0 adds
// nothing.
void AddNumbered(std::vector<ColumnDef>& columns, const std::string& stem, int count,
                 ColumnType type) {
    for (int i = 1; i <= count; ++i)
        columns.push_back({stem + std::to_string(i), type});
}

// The column order is a contract with TForm23, whose writers append values by position and not by
// name. A column moved or added here needs the same change in its writer.
std::vector<db::TableDef> BuildDefs() {
    constexpr int hours = store::kHoursPerDay;
    std::vector<db::TableDef> t;
    t.push_back({"CARSAF_GUN", {I("INDEX"), T("GUN_ADI"), {"TARIH", ColumnType::Date}}, false});
    t.push_back({"GUN_OGRETMEN", {I("OGRETMEN_ID"), I("GUN_ID")}, false});

    std::vector<ColumnDef> given{I("OGRETMEN_ID"), T("DERS_ADI"), T("SINIF_ADI")};
    AddNumbered(given, "HAFTA_DAGILIM_", store::kMaxWeeks, ColumnType::Integer);
    given.push_back(I("TOPLAM"));
    t.push_back({"OGRETMENIN_VERDIGI_DERS", given, false});

    // OGRETMEN_GUN_ID stands third because the teacher's lead callback writes its three numbers
    // before the lessons.
    std::vector<ColumnDef> teacher{I("OGRETMEN_ID"), I("GUN_ID"), I("OGRETMEN_GUN_ID")};
    AddNumbered(teacher, "DERS_", hours, ColumnType::Text);
    AddNumbered(teacher, "SINIF_", hours, ColumnType::Text);
    teacher.push_back(I("TOPLAM_DERS_SAATI"));
    t.push_back({"OGRETMEN_HAFTALIK_DERS_PROGRAMI", teacher, false});

    t.push_back({"GUN_SINIF", {I("SINIF_ID"), I("GUN_ID")}, false});

    std::vector<ColumnDef> sinif{I("SINIF_ID"), I("GUN_ID")};
    AddNumbered(sinif, "DERS_", hours, ColumnType::Text);
    AddNumbered(sinif, "OGRETMEN_", hours, ColumnType::Text);
    sinif.push_back(I("TOPLAM_DERS_SAATI"));
    t.push_back({"SINIF_HAFTALIK_DERS_PROGRAMI", sinif, false});

    t.push_back({"CARSAF_SAAT", {T("SAAT_ADI")}, false});
    t.push_back({"OGRETMEN_CARSAF",
                 {I("OGRETMEN_ID"), I("GUN_ID"), T("DERS_ADI"), T("SINIF_ADI"), I("SAAT_ID")},
                 false});
    t.push_back({"SINIF_CARSAF",
                 {I("SINIF_ID"), I("GUN_ID"), T("DERS_ADI"), T("OGRETMEN_ADI"), I("SAAT_ID")},
                 false});
    return t;
}

std::string AsciiUpper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // the bytes of Turkish letters can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

const std::vector<db::TableDef>& ReportTableDefs() {
    // Built on the first call and kept to the end of the program, so references from here and from
    // ReportTable stay valid.
    static const std::vector<db::TableDef> defs = BuildDefs();
    return defs;
}

// The name must match exactly, case included; an unknown one throws and does not return an empty
// definition.
const db::TableDef& ReportTable(const std::string& name) {
    for (const db::TableDef& def : ReportTableDefs())
        if (def.name == name)
            return def;
    throw db::Error("Rapor tablosu tanımlı değil: " + name);
}

void RegisterReportTables() {
    std::vector<db::TableDef>& schema = db::ReportTables();
    // A schema list that already has entries is left as it is, whatever they are.
    if (schema.empty())
        schema = ReportTableDefs();
}

bool AddMissingIntegerColumn(db::Connection& connection, const std::string& table,
                             const std::string& column) {
    // LIMIT 0 fetches no rows; only the column names of the result are wanted.
    const db::ResultSet columns = connection.Select("SELECT * FROM \"" + table + "\" LIMIT 0");
    const std::string wanted = AsciiUpper(column);
    for (const std::string& name : columns.columns)
        if (AsciiUpper(name) == wanted)
            return false;
    // Rows already in the table hold NULL in the new column until they are written again.
    connection.Exec("ALTER TABLE \"" + table + "\" ADD COLUMN \"" + column + "\" INTEGER");
    return true;
}

} // namespace reports

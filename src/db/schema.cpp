/*
 * Describes the tables of a planning database as data and turns those descriptions into SQL. An
 * existing path is simply opened; a missing one is created and then filled with the planning
 * tables, the report tables, the lookup indexes and one settings row, in that order. The report
 * list starts empty and is filled through the reference handed out, so tables must be registered
 * before a new file is made. When a filling step throws, the connection is closed and the new file
 * removed.
 */
#include "db/schema.h"

#include "db/error.h"
#include "store/date.h"

#include <filesystem>
#include <system_error>

namespace db {
namespace {

ColumnDef I(const char* name) {
    return {name, ColumnType::Integer};
}
ColumnDef T(const char* name) {
    return {name, ColumnType::Text};
}
ColumnDef B(const char* name) {
    return {name, ColumnType::YesNo};
}
ColumnDef D(const char* name) {
    return {name, ColumnType::Date};
}

// Numbering starts at 1 and the columns go at the end of the list, so the place of the call fixes
// their physical order: stem "DAGILIM_" with count 7 appends DAGILIM_1 to DAGILIM_7.
void AddNumbered(std::vector<ColumnDef>& cols, const std::string& stem, int count,
                 ColumnType type) {
    for (int i = 1; i <= count; ++i)
        cols.push_back({stem + std::to_string(i), type});
}

} // namespace

// Built on the first call and shared afterwards. The last member is false because there is no
// "INDEX" column, and CreateTables would otherwise try to index one.
const TableDef& DetailsTable() {
    static const TableDef table{"TABLO_DETAILS",
                                {I("HaftaSayisi"), D("BaslangicTarihi"), I("SubeParametresi"),
                                 I("SinifColumnToSort1"), I("SinifColumnToSort2"),
                                 I("OgretmenColumnToSort1"), I("OgretmenColumnToSort2")},
                                false};
    return table;
}

namespace {

std::vector<TableDef> BuildPlanningTables() {
    std::vector<TableDef> t;

    std::vector<ColumnDef> ders{I("INDEX"),      T("DERS_ADI"),     T("DERS_KISA_ADI"), I("TDS"),
                                I("DERS_BLOGU"), I("HAFTALIK_MAX"), I("HAFTALIK_MIN")};
    AddNumbered(ders, "DAGILIM_", 7, ColumnType::Integer);
    ders.push_back(B("BOLUNEBILIR"));
    ders.push_back(B("BIRLESEBILIR"));
    t.push_back({"TABLO_DERS", ders, true});

    t.push_back(
        {"TABLO_SINIF",
         {I("INDEX"), T("SINIF_ADI"), I("SUBE_ID"), I("ALAN_ID"), I("SINIF_TIP_ID"), I("DEVRE")},
         true});

    std::vector<ColumnDef> gc{I("INDEX"), I("SINIF_ID"), I("HAFTA_NO")};
    // These stems must keep the spelling of kGunSutunlari, from which the hours operator builds
    // the column names it reads and writes. The loop yields fourteen columns, PAZARTESI_GIRIS
    // first and PAZAR_CIKIS last.
    for (const char* day :
         {"PAZARTESI", "SALI", "CARSAMBA", "PERSEMBE", "CUMA", "CUMARTESI", "PAZAR"}) {
        gc.push_back({std::string(day) + "_GIRIS", ColumnType::Integer});
        gc.push_back({std::string(day) + "_CIKIS", ColumnType::Integer});
    }
    t.push_back({"TABLO_SINIF_GIRIS_CIKIS", gc, true});

    std::vector<ColumnDef> og{I("INDEX"),    T("ADI"),          T("BRANSI"),        T("KODU"),
                              I("UNVAN_ID"), I("NOBET_GUN_ID"), I("MAX_SAAT_ADEDI")};
    AddNumbered(og, "KAPALI_SAAT_TABLOSU_", 6, ColumnType::Text);
    t.push_back({"TABLO_OGRETMEN", og, true});

    t.push_back({"TABLO_SOD",
                 {I("INDEX"), I("DERS_ID"), I("SINIF_ID"), I("OGRETMEN_ID"), I("HAFTA_NO")},
                 true});

    t.push_back({"TABLO_ATAMA",
                 {I("INDEX"), I("SOD_ID"), I("HAFTA_NO"), I("SURE"), I("GUN_ID"), I("SAAT_ID"),
                  B("YERLESTIMI"), B("CAKILDIMI")},
                 true});

    t.push_back({"TABLO_SINIF_KADRO",
                 {I("INDEX"), I("SINIF_ID"), I("OGRETMEN_ID"), T("DERS_KISA_ADI")},
                 true});

    std::vector<ColumnDef> alan{I("INDEX"), I("ALAN_ID"), T("DERS_KISA_ADI")};
    AddNumbered(alan, "SANVEK_", 12, ColumnType::Integer);
    t.push_back({"TABLO_ALAN_DERS", alan, true});

    t.push_back({"TABLO_SAAT", {I("INDEX"), T("SAAT_ADI"), B("HAFTA_ICI")}, true});

    t.push_back({"TABLO_DERS_VS_DERS_KISITLAMA",
                 {I("INDEX"), I("DERS_ID_1"), I("DERS_ID_2"), I("KISITLAMA_TIPI")},
                 true});

    std::vector<ColumnDef> dsk{I("INDEX"), I("DERS_ID"), I("KISITLAMA_GUNU"),
                               I("KISITLAMA_SAATI_BASLANGIC"), I("KISITLAMA_SAATI_BITIS")};
    AddNumbered(dsk, "HAFTA_", 6, ColumnType::Text);
    t.push_back({"TABLO_DERS_SAATI_KISITLAMA", dsk, true});

    // The list takes a copy of the shared definition, so a new file's settings table has the same
    // columns as DetailsTable() reports.
    t.push_back(DetailsTable());
    t.push_back({"TABLO_SANVEK_TARIH", {I("Sanvek_No"), D("TARIH")}, false});
    t.push_back({"TABLO_SINIF_DERS",
                 {I("SINIF_ID"), T("DERS_KISA_ADI"), I("DERS_SAATI"), I("SANVEK")},
                 false});
    t.push_back(
        {"TABLO_OGRETMEN_DERS",
         {I("OGRETMEN_ID"), I("SINIF_ID"), T("DERS_KISA_ADI"), I("DERS_SAATI"), I("SANVEK")},
         false});
    return t;
}

// Dates are stored as text and yes/no values as integers. The two integer kinds break out to the
// final return, which also gives the function a result for a value outside the enum.
const char* SqlType(ColumnType type) {
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Date:
        return "TEXT";
    case ColumnType::Integer:
    case ColumnType::YesNo:
        break;
    }
    return "INTEGER";
}

// Lookup indexes for the columns the cascades and loaders select by; a new file gets them.
const struct {
    const char* table;
    const char* column;
} kLookupIndexes[] = {{"TABLO_ATAMA", "SOD_ID"},
                      {"TABLO_SOD", "SINIF_ID"},
                      {"TABLO_SOD", "OGRETMEN_ID"},
                      {"TABLO_SOD", "DERS_ID"},
                      {"TABLO_SINIF_KADRO", "SINIF_ID"}};

// Needs the tables to exist already. The index name joins table and column, as in
// TABLO_SOD_SINIF_ID, so a second entry with the same pair would be skipped by IF NOT EXISTS.
void CreateLookupIndexes(Connection& connection) {
    for (const auto& index : kLookupIndexes)
        connection.Exec("CREATE INDEX IF NOT EXISTS \"" + std::string(index.table) + "_" +
                        index.column + "\" ON \"" + index.table + "\" (\"" + index.column + "\")");
}

} // namespace

const std::vector<TableDef>& PlanningTables() {
    static const std::vector<TableDef> tables = BuildPlanningTables();
    return tables;
}

std::vector<TableDef>& ReportTables() {
    static std::vector<TableDef> tables;
    return tables;
}

// The whole list is created in one transaction. IF NOT EXISTS goes by the table's name alone: a
// table already there keeps its columns even when the definition has gained some. TABLO_SAAT, for
// example, gets "INDEX" INTEGER, "SAAT_ADI" TEXT, "HAFTA_ICI" INTEGER.
void CreateTables(Connection& connection, const std::vector<TableDef>& tables) {
    Transaction tx(connection);
    for (const TableDef& table : tables) {
        std::string sql = "CREATE TABLE IF NOT EXISTS \"" + table.name + "\" (";
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            if (i)
                sql += ", ";
            // Names are quoted because INDEX is an SQL keyword and could not stand bare as a
            // column name.
            sql += "\"" + table.columns[i].name + "\" " + SqlType(table.columns[i].type);
        }
        sql += ")";
        connection.Exec(sql);
        // The column definitions carry no key constraint, so this index is what makes a second row
        // with the same "INDEX" value fail.
        if (table.hasIndex)
            connection.Exec("CREATE UNIQUE INDEX IF NOT EXISTS \"" + table.name + "_INDEX\" ON \"" +
                            table.name + "\" (\"INDEX\")");
    }
    tx.Commit();
}

void OpenPlanningDatabase(Connection& connection, const std::string& path,
                          const std::string& password) {
    // The error_code overloads report a file system failure without throwing. In the handler below
    // this keeps a failed removal from replacing the error that is being passed on.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        connection.Open(path, password);
        return;
    }
    connection.Create(path, password);
    try {
        CreateTables(connection, PlanningTables());
        CreateTables(connection, ReportTables());
        CreateLookupIndexes(connection);
        // A new file starts with the settings row the program would fall back to, and the
        // lists in their default orders.
        connection.Exec("INSERT INTO TABLO_DETAILS (HaftaSayisi, BaslangicTarihi, SubeParametresi, "
                        "SinifColumnToSort1, SinifColumnToSort2, OgretmenColumnToSort1, "
                        "OgretmenColumnToSort2) VALUES (5, ?, 0, 1, 2, 1, 2)",
                        {Text(store::DateToIso(store::Today()))});
    } catch (...) {
        // The connection is closed before the removal, since some platforms refuse to delete a
        // file that is still open. The bare throw then passes the first error on unchanged.
        connection.Close();
        std::filesystem::remove(path, ec);
        throw;
    }
}

} // namespace db

/*
 * Describes the planning database as data and turns that data into SQL, then opens the file behind
 * a configured path. The table lists feed CreateTables when a new file is made, and SchemaIndexes
 * derives the index statements from the same lists, so the names stay in step.
 * OpenPlanningDatabase controls the flow: a missing or empty file is first built whole under a
 * temporary name, then the connection is opened on the path and CreateMissingIndexes runs. Report
 * tables come from a shared list that has to be filled before a new file is made.
 */
#include "db/schema.h"

#include "db/database_file.h"
#include "db/error.h"
#include "store/date.h"

#include <filesystem>
#include <strings.h>
#include <system_error>

namespace db {
namespace {

// These four shorthands fix the column type by the function's letter, so the lists below show name
// and type in one short call.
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

// Columns go at the end of cols, so the place of the call among the other additions decides their
// physical order. Stem "DAGILIM_" with count 7 gives DAGILIM_1 to DAGILIM_7.
void AddNumbered(std::vector<ColumnDef>& cols, const std::string& stem, int count,
                 ColumnType type) {
    for (int i = 1; i <= count; ++i)
        cols.push_back({stem + std::to_string(i), type});
}

} // namespace

const TableDef& DetailsTable() {
    // Built at the first call and kept for the life of the program, so callers may hold the
    // reference. The table has no "INDEX" column, hence the false at the end.
    static const TableDef table{"TABLO_DETAILS",
                                {I("HaftaSayisi"), D("BaslangicTarihi"), I("SubeParametresi"),
                                 I("SinifColumnToSort1"), I("SinifColumnToSort2"),
                                 I("OgretmenColumnToSort1"), I("OgretmenColumnToSort2")},
                                false};
    return table;
}

namespace {

// The order here is the physical order of tables and columns in a new file. CREATE TABLE IF NOT
// EXISTS leaves an existing table as it is, so a column added here does not reach older files by
// way of CreateTables.
std::vector<TableDef> BuildPlanningTables() {
    std::vector<TableDef> t;

    std::vector<ColumnDef> ders{I("INDEX"),      T("DERS_ADI"),     T("DERS_KISA_ADI"), I("TDS"),
                                I("DERS_BLOGU"), I("HAFTALIK_MAX"), I("HAFTALIK_MIN")};
    // Called between the list above and the two pushes below, which puts the seven columns after
    // HAFTALIK_MIN and before BOLUNEBILIR.
    AddNumbered(ders, "DAGILIM_", 7, ColumnType::Integer);
    ders.push_back(B("BOLUNEBILIR"));
    ders.push_back(B("BIRLESEBILIR"));
    t.push_back({"TABLO_DERS", ders, true});

    t.push_back(
        {"TABLO_SINIF",
         {I("INDEX"), T("SINIF_ADI"), I("SUBE_ID"), I("ALAN_ID"), I("SINIF_TIP_ID"), I("DEVRE")},
         true});

    // Three leading columns and an arrival and departure pair for seven days make 17 columns,
    // Monday first.
    std::vector<ColumnDef> gc{I("INDEX"), I("SINIF_ID"), I("HAFTA_NO")};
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

    // ALAN_ID of this table holds the combined plan code of PlanCode(), not the bare field code of
    // TABLO_SINIF: level 3 with field 2 is stored as 302.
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

    // From here on the tables have no "INDEX" column; hasIndex must stay false for them, or
    // SchemaIndexes would ask for a unique index on a column that does not exist.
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

// Dates are kept as text and yes/no values as integers. The switch has no default, so a compiler
// can warn when a new ColumnType is left out; until it gets a case, such a type would fall through
// to INTEGER.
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

// The name is looked up among the indexes already in the file, the table tells whether the file
// can have the index at all, and the SQL is run as it stands.
struct IndexDef {
    std::string name;
    std::string sql;
    std::string table;
};

// Every index the schema makes: the unique one on "INDEX" of each table that has the key,
// and the lookup indexes.
std::vector<IndexDef> SchemaIndexes(const std::vector<TableDef>& tables, bool lookups) {
    std::vector<IndexDef> indexes;
    // TABLO_DERS gives the unique index TABLO_DERS_INDEX. It is what keeps a key from being stored
    // twice, since CreateTables declares no primary key.
    for (const TableDef& table : tables)
        if (table.hasIndex)
            indexes.push_back({table.name + "_INDEX",
                               "CREATE UNIQUE INDEX IF NOT EXISTS \"" + table.name +
                                   "_INDEX\" ON \"" + table.name + "\" (\"INDEX\")",
                               table.name});
    if (lookups)
        for (const auto& index : kLookupIndexes) {
            // Table and column joined by an underscore, such as TABLO_SOD_SINIF_ID.
            // CreateMissingIndexes finds an index by this name, so a changed pattern would add a
            // second index to existing files.
            const std::string name = std::string(index.table) + "_" + index.column;
            indexes.push_back({name,
                               "CREATE INDEX IF NOT EXISTS \"" + name + "\" ON \"" + index.table +
                                   "\" (\"" + index.column + "\")",
                               index.table});
        }
    return indexes;
}

// Every table and index of a new file and its settings row, in one transaction.
void BuildPlanningDatabase(Connection& connection) {
    Transaction tx(connection);
    CreateTables(connection, PlanningTables());
    CreateTables(connection, ReportTables());
    // The empty table list leaves just the lookup indexes; CreateTables has already made the
    // unique ones.
    for (const IndexDef& index : SchemaIndexes({}, true))
        connection.Exec(index.sql);
    // A new file starts with the settings row the program would fall back to, and the
    // lists in their default orders.
    connection.Exec("INSERT INTO TABLO_DETAILS (HaftaSayisi, BaslangicTarihi, SubeParametresi, "
                    "SinifColumnToSort1, SinifColumnToSort2, OgretmenColumnToSort1, "
                    "OgretmenColumnToSort2) VALUES (5, ?, 0, 1, 2, 1, 2)",
                    {Text(store::DateToIso(store::Today()))});
    tx.Commit();
}

// Makes the new file beside file, complete with its password, and only then gives it the
// name file, so that a kill at any moment leaves either the whole database there or none.
// Its failures name path, as configured.
void CreatePlanningDatabase(const std::string& path, const std::string& file,
                            const std::string& password) {
    TemporaryFile temp(path, file);
    try {
        // The connection lives inside the try block, so it is destroyed before Place() gives the
        // file its final name.
        Connection connection;
        // An empty file is an empty database: it takes the password at the first write.
        connection.Open(temp.Name(), password);
        BuildPlanningDatabase(connection);
    } catch (const Error& e) {
        throw temp.WriteFailure(e);
    }
    // Reached only when the build has succeeded; a failure above leaves by the throw and the final
    // name is not taken.
    temp.Place();
}

} // namespace

const std::vector<TableDef>& PlanningTables() {
    static const std::vector<TableDef> tables = BuildPlanningTables();
    return tables;
}

std::vector<TableDef>& ReportTables() {
    // Returned by non-const reference because the report builders add to it. A table registered
    // after a file was made is not created by opening that file, as the open adds indexes and no
    // tables.
    static std::vector<TableDef> tables;
    return tables;
}

void CreateTables(Connection& connection, const std::vector<TableDef>& tables) {
    Transaction tx(connection);
    for (const TableDef& table : tables) {
        // Names are quoted because INDEX is an SQL keyword. TABLO_SAAT becomes: CREATE TABLE IF
        // NOT EXISTS "TABLO_SAAT" ("INDEX" INTEGER, "SAAT_ADI" TEXT, "HAFTA_ICI" INTEGER).
        std::string sql = "CREATE TABLE IF NOT EXISTS \"" + table.name + "\" (";
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            if (i)
                sql += ", ";
            sql += "\"" + table.columns[i].name + "\" " + SqlType(table.columns[i].type);
        }
        sql += ")";
        connection.Exec(sql);
    }
    // Lookup indexes are left out because the given list may lack their tables, as the report list
    // can, and an index on a missing table fails.
    for (const IndexDef& index : SchemaIndexes(tables, false))
        connection.Exec(index.sql);
    tx.Commit();
}

void CreateMissingIndexes(Connection& connection) {
    std::vector<TableDef> tables = PlanningTables();
    tables.insert(tables.end(), ReportTables().begin(), ReportTables().end());
    const ResultSet present =
        connection.Select("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')");
    // SQLite treats names that differ only in ASCII case as the same, so the name is compared
    // without case; an exact comparison could miss an index that is there.
    const auto has = [&](const char* type, const std::string& name) {
        for (const auto& row : present.rows)
            if (ValueAsText(row[0]) == type &&
                strcasecmp(ValueAsText(row[1]).c_str(), name.c_str()) == 0)
                return true;
        return false;
    };
    std::vector<IndexDef> missing;
    for (IndexDef& index : SchemaIndexes(tables, true))
        if (has("table", index.table) && !has("index", index.name))
            missing.push_back(std::move(index));
    // A file that has all its indexes is left without opening a transaction.
    if (missing.empty())
        return;
    Transaction tx(connection);
    for (const IndexDef& index : missing) {
        // One inner transaction for each index: when a statement fails, that index alone is undone
        // and those made before it stay in the outer transaction. An error of another kind passes
        // through both and undoes them all.
        Transaction one(connection);
        try {
            connection.Exec(index.sql);
            one.Commit();
        } catch (const Error& e) {
            // Keys stored twice, or a table without the column: the file opens as it did,
            // without that index.
            if (e.Kind() != ErrorKind::Duplicate && e.Kind() != ErrorKind::MissingColumn)
                throw;
        }
    }
    tx.Commit();
}

void OpenPlanningDatabase(Connection& connection, const std::string& path,
                          const std::string& password) {
    namespace fs = std::filesystem;
    // The link is resolved first, so that the temporary file lies beside the real file and the new
    // database takes the real file's name instead of replacing the link.
    const std::string file = FileBehindPath(path);
    RemoveLeftoverTemporaries(file);
    std::error_code ec;
    // The error_code overloads report trouble without throwing. A file whose size cannot be read
    // does not count as empty and so is not built anew.
    const fs::file_status status = fs::status(file, ec);
    std::error_code sizeError;
    // An empty file is what a start killed while making the file used to leave: no
    // database, encrypted or not, is empty.
    if (!fs::exists(status) ||
        (fs::is_regular_file(status) && fs::file_size(file, sizeError) == 0 && !sizeError))
        CreatePlanningDatabase(path, file, password);
    connection.Open(path, password);
    try {
        CreateMissingIndexes(connection);
    } catch (...) {
        // The caller gets its connection back closed when the indexes could not be completed, not
        // open on a file whose opening was reported as failed.
        connection.Close();
        throw;
    }
}

} // namespace db

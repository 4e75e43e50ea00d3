/*
 * Keeps the period settings and the sort keys of two lists in TABLO_DETAILS. Reading goes through
 * a local Query and falls back to defaults when the table cannot be opened or does not hold one
 * row. Saving goes through WriteDetailsRow, which calls PrepareDetailsTable first, so a save also
 * works on a missing table or one that lacks the newer columns. A save names just its own columns,
 * so the period data and the two pairs of sort keys share a row without overwriting each other.
 */
#include "db/error.h"
#include "db/factory.h"
#include "db/schema.h"
#include "ui/messages.h"

namespace db {
namespace {

constexpr const char* kSelectDetails = "SELECT * FROM TABLO_DETAILS";
constexpr const char* kDetailsMessage =
    "Tarih ve Hafta bilgisi doğru yüklenemedi. Lütfen Tarih menüsünden bilgileri düzeltin.";
// Columns added by later versions, in the order they are added.
constexpr const char* kNewerColumns[] = {"SubeParametresi", "SinifColumnToSort1",
                                         "SinifColumnToSort2", "OgretmenColumnToSort1",
                                         "OgretmenColumnToSort2"};

// A column that an older table does not have yet reads as 0, like an empty one.
std::int32_t ReadInt(const Query& query, const char* column) {
    return query.HasField(column) ? query.FieldByName(column).AsInteger() : 0;
}

// Text is parsed as an ISO date, and any other stored type is read as the date's integer value. A
// missing column or text that does not parse gives 0.
store::Date ReadDate(const Query& query, const char* column) {
    if (!query.HasField(column))
        return 0;
    const Field field = query.FieldByName(column);
    const Value& v = field.AsValue();
    if (const auto* text = std::get_if<std::string>(&v))
        return store::DateFromIso(*text).value_or(0);
    return field.AsInteger();
}

} // namespace

void cTabloOperatorFactory::LoadDetails(std::int32_t& weeks, store::Date& start,
                                        std::int32_t& branchHours) {
    Query query;
    query.SetConnection(&connection);
    try {
        query.Open(kSelectDetails);
    } catch (const Error&) {
        // This path leaves branchHours as the caller passed it, so the caller has to give it a
        // value before the call.
        ui::warning(kDetailsMessage);
        weeks = 6;
        start = store::Today();
        return;
    }
    if (query.RecordCount() == 1) {
        weeks = ReadInt(query, "HaftaSayisi");
        start = ReadDate(query, "BaslangicTarihi");
        branchHours = ReadInt(query, "SubeParametresi");
        return;
    }
    // Reached when the table opens but holds no row or several, since then no single row can be
    // taken as the settings.
    ui::warning(kDetailsMessage);
    weeks = 5;
    start = store::Today();
    branchHours = 0;
}

void cTabloOperatorFactory::PrepareDetailsTable() {
    detailsQuery.SetConnection(&connection);
    try {
        detailsQuery.Open(kSelectDetails);
    } catch (const Error&) {
        // Any Error from the first open is taken as a missing table. An error from the create or
        // from the second open goes on to the caller.
        CreateTables(connection, {DetailsTable()});
        detailsQuery.Open(kSelectDetails);
    }
    bool added = false;
    for (const char* column : kNewerColumns) {
        if (detailsQuery.HasField(column))
            continue;
        // A column name cannot be a bound parameter, so it is joined into the SQL; it comes from
        // the fixed list above. Rows already in the table hold NULL in the new column.
        connection.Exec(std::string("ALTER TABLE TABLO_DETAILS ADD ") + column + " INTEGER");
        added = true;
    }
    // The query opened before the ALTER statements does not have the new columns, so it is opened
    // again.
    if (added)
        detailsQuery.Open(kSelectDetails);
}

void cTabloOperatorFactory::WriteDetailsRow(const Row& columns) {
    // Started before PrepareDetailsTable, so that a created table, added columns and the written
    // row are committed together.
    Transaction tx(connection);
    PrepareDetailsTable();
    // max() over an empty table gives NULL, which arrives as monostate and selects the INSERT
    // branch.
    const Value last = connection.Scalar("SELECT max(rowid) FROM TABLO_DETAILS");
    Params params;
    std::string sql;
    if (std::holds_alternative<std::monostate>(last)) {
        std::string names, marks;
        for (const auto& [name, value] : columns) {
            // Names and marks grow in step with params, so the nth mark belongs to the nth value:
            // three columns give "(?, ?, ?)". Names enter the SQL unquoted and must be plain
            // column names.
            names += (names.empty() ? "" : ", ") + name;
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(value);
        }
        sql = "INSERT INTO TABLO_DETAILS (" + names + ") VALUES (" + marks + ")";
    } else {
        for (const auto& [name, value] : columns) {
            sql += (sql.empty() ? "" : ", ") + name + " = ?";
            params.push_back(value);
        }
        sql = "UPDATE TABLO_DETAILS SET " + sql + " WHERE rowid = ?";
        // The WHERE mark is the last one in the statement, so the rowid has to be pushed after the
        // column values.
        params.push_back(last);
    }
    connection.Exec(sql, params);
    tx.Commit();
    detailsQuery.Open(kSelectDetails);
}

void cTabloOperatorFactory::SaveDetails(std::int32_t weeks, store::Date start,
                                        std::int32_t branchHours) {
    // The date is stored as ISO text, which is the form ReadDate parses back.
    WriteDetailsRow({{"HaftaSayisi", Int(weeks)},
                     {"BaslangicTarihi", Text(store::DateToIso(start))},
                     {"SubeParametresi", Int(branchHours)}});
}

void cTabloOperatorFactory::ReadSortKeys(const char* column1, const char* column2,
                                         std::int32_t& key1, std::int32_t& key2) {
    // The defaults are set first, so each early return below leaves them in place. The stored keys
    // are taken as a pair or not at all: 0 and 5 give 1 and 2, not 0 and 2.
    key1 = 1;
    key2 = 2;
    Query query;
    query.SetConnection(&connection);
    try {
        query.Open(kSelectDetails);
    } catch (const Error&) {
        return;
    }
    if (query.RecordCount() != 1 || !query.HasField(column1) || !query.HasField(column2))
        return;
    const std::int32_t first = query.FieldByName(column1).AsInteger();
    const std::int32_t second = query.FieldByName(column2).AsInteger();
    // Only positions of the three sortable columns name a column.
    const auto sortable = [](std::int32_t key) { return key >= 0 && key <= 2; };
    if (!sortable(first) || !sortable(second))
        return;
    key1 = first;
    key2 = second;
}

void cTabloOperatorFactory::ReadSinifSort(std::int32_t& key1, std::int32_t& key2) {
    ReadSortKeys("SinifColumnToSort1", "SinifColumnToSort2", key1, key2);
}

void cTabloOperatorFactory::SaveSinifSort(std::int32_t key1, std::int32_t key2) {
    // The keys are stored unchecked; a key outside 0..2 is turned down later, when ReadSortKeys
    // reads it.
    WriteDetailsRow({{"SinifColumnToSort1", Int(key1)}, {"SinifColumnToSort2", Int(key2)}});
}

void cTabloOperatorFactory::ReadOgretmenSort(std::int32_t& key1, std::int32_t& key2) {
    ReadSortKeys("OgretmenColumnToSort1", "OgretmenColumnToSort2", key1, key2);
}

void cTabloOperatorFactory::SaveOgretmenSort(std::int32_t key1, std::int32_t key2) {
    WriteDetailsRow({{"OgretmenColumnToSort1", Int(key1)}, {"OgretmenColumnToSort2", Int(key2)}});
}

} // namespace db

/*
 * Fills a report table from scratch. Building a writer deletes the old rows and prepares one
 * INSERT with a placeholder per column; each row's values are then bound in column order, and
 * Write runs the statement and starts the next row.
 */
#include "reports/row_writer.h"

#include "db/error.h"

namespace reports {
namespace {

// Empties the table and gives the INSERT of all its columns.
std::string EmptyTableAndInsertSql(db::Connection& connection, const db::TableDef& table) {
    connection.Exec("DELETE FROM \"" + table.name + "\"");
    std::string names;
    std::string marks;
    for (const db::ColumnDef& column : table.columns) {
        // Each added name has at least its two quotes, so names is empty for the first column
        // only: columns a and b give ("a", "b") and (?, ?).
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += "\"" + column.name + "\"";
        marks += "?";
    }
    return "INSERT INTO \"" + table.name + "\" (" + names + ") VALUES (" + marks + ")";
}

} // namespace

RowWriter::RowWriter(db::Connection& connection, const db::TableDef& table)
    : insert_(connection, EmptyTableAndInsertSql(connection, table)),
      columns_(static_cast<int>(table.columns.size())) {}

void RowWriter::Write() {
    // Too few or too many values stop here, before the INSERT runs: two values for a three-column
    // table throw.
    if (column_ != columns_)
        throw db::Error("Rapor satırının sütun sayısı tutmuyor.");
    insert_.Run();
    column_ = 0;
}

} // namespace reports

#pragma once

#include "db/connection.h"
#include "db/schema.h"

#include <string>
#include <vector>

namespace reports {

// The nine tables the report program reads. Text columns are TEXT, which holds a name of
// any length whole; TARIH is a date column like every other date of the database.
const std::vector<db::TableDef>& ReportTableDefs();
const db::TableDef& ReportTable(const std::string& name);

// Puts the report tables into the schema that a new database is created with. Runs once
// however often it is called.
void RegisterReportTables();

// Adds the integer column to the table unless the table has a column of that name in
// any case. Returns true when it was added.
bool AddMissingIntegerColumn(db::Connection& connection, const std::string& table,
                             const std::string& column);

} // namespace reports

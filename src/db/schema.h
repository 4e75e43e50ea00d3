#pragma once

#include "db/connection.h"

#include <string>
#include <vector>

namespace db {

enum class ColumnType { Integer, Text, YesNo, Date };

struct ColumnDef {
    std::string name;
    ColumnType type;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns; // in physical order; "INDEX" first where the table has it
    bool hasIndex;
};

// The one-row settings table, created and upgraded column by column by the program.
const TableDef& DetailsTable();

// Every planning table, in a fixed order.
const std::vector<TableDef>& PlanningTables();

// The tables the report program reads; registered by the report builders so that a new
// database is created with them too.
std::vector<TableDef>& ReportTables();

// Creates the missing tables of the list (and the unique index on "INDEX").
void CreateTables(Connection& connection, const std::vector<TableDef>& tables);

// Opens the planning database at path; when no file is there yet, creates it with every
// planning and report table. A failure leaves nothing on disk that was not there before.
void OpenPlanningDatabase(Connection& connection, const std::string& path,
                          const std::string& password);

} // namespace db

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

// Adds the indexes of the schema that the open file lacks on the tables it has (a file
// made by a start that did not finish, or by an older version); nothing else is changed.
// An index that the stored rows cannot have (a key stored twice) is left out.
void CreateMissingIndexes(Connection& connection);

// Opens the planning database at path (a symbolic link is followed) and adds the indexes it
// lacks. When no file is there yet, or an empty one, it is made whole, with every planning
// and report table, its indexes, the settings row and the password, before it takes its
// name: a kill at any moment leaves it complete or absent, and what an earlier file left
// beside that name is moved aside, never played into it. The temporary files that no making
// holds any more are removed at every open.
void OpenPlanningDatabase(Connection& connection, const std::string& path,
                          const std::string& password);

} // namespace db

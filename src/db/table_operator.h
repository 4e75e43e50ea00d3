#pragma once

#include "db/connection.h"
#include "db/query.h"
#include "db/value.h"

#include <string>

namespace db {

class cTabloOperatorFactory;

// The base of every table operator: its table, three queries on the shared connection
// and the row operations every table has. Every value reaches SQLite as a bound
// parameter; table and column names come only from this code.
class cBaseDatabaseTableOperator {
public:
    cBaseDatabaseTableOperator(cTabloOperatorFactory& owner, std::string table);
    virtual ~cBaseDatabaseTableOperator() = default;
    cBaseDatabaseTableOperator(const cBaseDatabaseTableOperator&) = delete;
    cBaseDatabaseTableOperator& operator=(const cBaseDatabaseTableOperator&) = delete;

    virtual void SetConnection(Connection* connection);

    // Filter off and emptied, statement run, cursor on the first row.
    void OpenQuery(Query& query, const std::string& statement, const Params& params = {});
    // On an open query: the filter replaced, cursor on the first matching row.
    void ApplyFilter(Query& query, const Filter& filter);

    void OpenTable();
    int GetRecordCount();
    int GetNextIndex();
    int GetMinIndex();
    int GetIndexAfter(int n);
    int GetIndexBefore(int n);
    int GetPositionOfIndex(int n);
    void DeleteByIndex(int n);
    void DeleteAll();

    // "SELECT * FROM <table>" in natural (insertion) order.
    std::string SelectAll() const;
    // "SELECT * FROM <table> WHERE "INDEX" = ?".
    std::string SelectByIndex() const;

    // Appends a row whose INDEX is the largest plus one, taken and used inside one
    // immediate transaction so that no other writer can take the same key.
    int InsertRow(const Row& columns);
    // Writes the columns over the row with INDEX n only when exactly one row has it.
    bool UpdateByIndex(int n, const Row& columns);

    // Column readers by key. useOpenTable: filter what readQuery holds (the caller has
    // opened the whole table); otherwise run "SELECT <column> ... WHERE INDEX = n".
    std::string ReadTextByIndex(const std::string& column, int n, bool useOpenTable);
    // The value only when exactly one row matched, else 0.
    int ReadIntByIndex(const std::string& column, int n, bool useOpenTable);

    Connection& GetConnection() const;

    // The message of a check code: 1 and 2 the table's own texts, 3 the damaged-record
    // text naming the table; 0 and any other code show nothing.
    void ShowCheckMessage(int code, const std::string& text1, const std::string& text2) const;

    std::string tableName;
    cTabloOperatorFactory& factory;
    Query auxQuery;
    Query readQuery;
    Query writeQuery;

private:
    void SelectColumnByIndex(const std::string& column, int n, bool useOpenTable);
    Connection* connection_ = nullptr;
};

// "INDEX" as an SQLite identifier.
inline constexpr const char* kIndex = "\"INDEX\"";
// The key that names no row: OGRETMEN_ID of a row without a teacher, or nothing chosen.
inline constexpr int kNoIndex = -1;

} // namespace db

#pragma once

#include "db/connection.h"
#include "db/value.h"

#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace db {

// One statement prepared once and run as often as needed: a bulk write binds the values
// of a row and runs, and the statement is ready for the next row without being prepared
// again. Any failure is a db::Error naming the statement.
class Statement {
public:
    Statement(Connection& connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Values by the position of their ? mark, from 1.
    void Bind(int position, std::int64_t value);
    void Bind(int position, const std::string& value);
    void Bind(int position, const Value& value);
    // Every mark in order.
    void Bind(const Params& params);

    // Runs to the end and makes the statement ready for new values; returns the rows
    // it changed.
    int Run();

    // Reading: true while Step stands on a row.
    bool Step();
    int ColumnCount() const;
    std::string ColumnName(int column) const;
    Value Column(int column) const;

private:
    void Check(int rc) const;
    void Reset();

    Connection& connection_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace db

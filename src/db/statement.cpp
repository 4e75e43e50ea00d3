/*
 * Wraps one prepared SQLite statement from preparation to release. Values are bound to its marks,
 * then Run carries it to the end and resets it, or Step moves row by row while Column reads the
 * current one. Failed SQLite calls are handed to the connection's Fail with the statement text, so
 * the connection must outlive this object.
 */
#include "db/statement.h"

#include <sqlite3.h>

namespace db {

Statement::Statement(Connection& connection, const std::string& sql)
    : connection_(connection), sql_(sql) {
    const int rc = sqlite3_prepare_v2(connection_.Handle(), sql.c_str(),
                                      static_cast<int>(sql.size()), &stmt_, nullptr);
    // Reading the schema may have waited for another writer.
    connection_.EndBusyWait();
    if (rc != SQLITE_OK) {
        // A throwing constructor runs no destructor, so the handle is released here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        connection_.Fail(sql_);
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Check(int rc) const {
    if (rc != SQLITE_OK)
        connection_.Fail(sql_);
}

void Statement::Bind(int position, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, position, value));
}

void Statement::Bind(int position, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before the
    // statement runs.
    Check(sqlite3_bind_text(stmt_, position, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
}

void Statement::Bind(int position, const Value& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value))
        Bind(position, *n);
    else if (const auto* d = std::get_if<double>(&value))
        Check(sqlite3_bind_double(stmt_, position, *d));
    else if (const auto* s = std::get_if<std::string>(&value))
        Bind(position, *s);
    else
        Check(sqlite3_bind_null(stmt_, position));
}

void Statement::Bind(const Params& params) {
    // Vector element 0 goes to mark 1. A value beyond the last mark fails in Check; a mark left
    // without a value is NULL.
    for (std::size_t i = 0; i < params.size(); ++i)
        Bind(static_cast<int>(i) + 1, params[i]);
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the old values, so they are cleared separately; otherwise the next row
    // could inherit one.
    sqlite3_clear_bindings(stmt_);
}

int Statement::Run() {
    while (Step()) {
    }
    Reset();
    // The count belongs to the connection, so it is read before another statement can change it.
    return sqlite3_changes(connection_.Handle());
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    connection_.EndBusyWait();
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error text must be read before the reset replaces it.
    try {
        connection_.Fail(sql_);
    } catch (...) {
        // The failed statement is reset before the error goes on, so it can be bound again.
        Reset();
        throw;
    }
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string Statement::ColumnName(int column) const {
    return sqlite3_column_name(stmt_, column);
}

Value Statement::Column(int column) const {
    // The type is asked before any read, since a converting read can make it unreliable.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt_, column));
    case SQLITE_NULL:
        return Value();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The length comes from SQLite, taken after the text call so that it counts the same
        // bytes; a zero byte inside the value does not cut it short. Blobs take this path too.
        return Value(std::string(text ? text : "", sqlite3_column_bytes(stmt_, column)));
    }
    }
}

} // namespace db

#pragma once

#include "db/connection.h"
#include "db/error.h"
#include "db/value.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {

// A client-side filter: conditions joined by AND, evaluated in our own code.
class Filter {
public:
    struct Condition {
        enum class Kind { Equals, BeginsWith } kind;
        std::string column;
        Value value;
    };

    static Filter Equals(std::string column, Value value);
    // Case-insensitive by the Turkish rules.
    static Filter BeginsWith(std::string column, std::string prefix);
    Filter& And(const Filter& other);

    const std::vector<Condition>& Conditions() const { return conditions_; }
    bool Empty() const { return conditions_.empty(); }

private:
    std::vector<Condition> conditions_;
};

// Read access to one column of the current row.
class Field {
public:
    explicit Field(const Value* value, const std::string* column = nullptr,
                   const Connection* connection = nullptr)
        : value_(value), column_(column), connection_(connection) {}
    bool IsNull() const { return !value_ || std::holds_alternative<std::monostate>(*value_); }
    // A stored value past 32 bits is a db::Error naming the column and the file.
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const { return value_ ? ValueAsInt64(*value_) : 0; }
    std::string AsString() const { return value_ ? ValueAsText(*value_) : std::string(); }
    bool AsBoolean() const { return AsInt64() != 0; }
    double AsFloat() const { return value_ ? ValueAsDouble(*value_) : 0.0; }
    const Value& AsValue() const;

private:
    const Value* value_;
    const std::string* column_;
    const Connection* connection_;
};

// One materialised result set with a cursor and a client-side filter. Opening a new
// statement replaces what the query held.
class Query {
public:
    void SetConnection(Connection* connection) { connection_ = connection; }
    Connection* GetConnection() const { return connection_; }

    // Runs the statement; the filter is switched off and emptied, the cursor is on the
    // first row.
    void Open(const std::string& sql, const Params& params = {});
    void Close();
    bool IsOpen() const { return open_; }

    // Switches the filter on and moves to the first matching row.
    void SetFilter(const Filter& filter);
    void ClearFilter();
    // Switches the filter on with just these rows visible (positions in the result,
    // ascending), for a caller that matched them itself, and moves to the first.
    void ShowOnly(const std::vector<std::size_t>& rows);
    bool Filtered() const { return filtered_; }

    // Rows visible through the filter.
    int RecordCount() const { return static_cast<int>(visible_.size()); }
    void First() { cursor_ = 0; }
    void Next() {
        if (cursor_ < visible_.size())
            ++cursor_;
    }
    void Last() { cursor_ = visible_.empty() ? 0 : visible_.size() - 1; }
    bool Eof() const { return cursor_ >= visible_.size(); }
    int RecNo() const { return static_cast<int>(cursor_); }

    int FieldCount() const { return static_cast<int>(data_.columns.size()); }
    const std::string& FieldName(int i) const { return data_.columns.at(i); }
    // A column of the current row by name (case-insensitive); a null field past the end. A
    // column the result does not hold is a db::Error naming it and the file.
    Field FieldByName(const std::string& name) const;
    Field Fields(int i) const;
    bool HasField(const std::string& name) const { return ColumnOf(name) >= 0; }

private:
    int ColumnOf(const std::string& name) const;
    // The filter's conditions with their columns found once; throws on an unknown column.
    struct ResolvedCondition {
        const Filter::Condition* condition;
        int column;
    };
    std::vector<ResolvedCondition> Resolve(const Filter& filter) const;
    static bool Matches(const std::vector<Value>& row,
                        const std::vector<ResolvedCondition>& conditions);
    void ShowAll();
    // The error for a column the result does not hold, naming the file as SQLite's would.
    Error MissingColumn(const std::string& name) const;

    Connection* connection_ = nullptr;
    ResultSet data_;
    // Columns already looked up by their name as asked, for the result held.
    mutable std::unordered_map<std::string, int> columnsByName_;
    std::vector<std::size_t> visible_;
    std::size_t cursor_ = 0;
    bool open_ = false;
    bool filtered_ = false;
};

} // namespace db

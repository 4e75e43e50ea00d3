#pragma once

#include "db/connection.h"
#include "db/schema.h"
#include "db/statement.h"

#include <cstdint>
#include <string>

namespace reports {

// Empties a report table, then appends rows through one INSERT of every column of its
// definition, prepared once: the values of a row are given column by column in the
// definition's order, and Write stores the row.
class RowWriter {
public:
    RowWriter(db::Connection& connection, const db::TableDef& table);

    RowWriter& Int(std::int64_t value) {
        insert_.Bind(++column_, value);
        return *this;
    }
    RowWriter& Text(const std::string& value) {
        insert_.Bind(++column_, value);
        return *this;
    }
    void Write();

private:
    db::Statement insert_;
    int columns_;
    int column_ = 0;
};

} // namespace reports

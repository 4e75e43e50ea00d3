/*
 * Holds a result set in memory and walks it through a list of visible row positions. Opening,
 * filtering and clearing the filter rebuild that list and put the cursor back at its start, while
 * the rows themselves stay untouched. Field reads go from the cursor through the list to a row,
 * and column names are resolved through a cache that lives as long as the result.
 */
#include "db/query.h"

#include "db/error.h"
#include "db/sqlite_error.h"
#include "db/text.h"

#include <strings.h>

namespace db {
namespace {

const Value kNull;

// Null equals only null. If either side is text, both are compared as text, so the text "03" does
// not equal the number 3; otherwise both are compared as doubles, so 3 equals 3.0.
bool SameValue(const Value& a, const Value& b) {
    if (std::holds_alternative<std::monostate>(a) || std::holds_alternative<std::monostate>(b))
        return std::holds_alternative<std::monostate>(a) &&
               std::holds_alternative<std::monostate>(b);
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
        return ValueAsText(a) == ValueAsText(b);
    return ValueAsDouble(a) == ValueAsDouble(b);
}

} // namespace

Filter Filter::Equals(std::string column, Value value) {
    Filter f;
    f.conditions_.push_back({Condition::Kind::Equals, std::move(column), std::move(value)});
    return f;
}

Filter Filter::BeginsWith(std::string column, std::string prefix) {
    Filter f;
    f.conditions_.push_back(
        {Condition::Kind::BeginsWith, std::move(column), Value(std::move(prefix))});
    return f;
}

Filter& Filter::And(const Filter& other) {
    conditions_.insert(conditions_.end(), other.conditions_.begin(), other.conditions_.end());
    return *this;
}

std::int32_t Field::AsInteger() const {
    if (!value_)
        return 0;
    return ValueAsInt32(*value_, column_ ? *column_ : std::string(),
                        connection_ ? connection_->Path() : std::string());
}

// Returns a reference, so a field without a value needs kNull, an object that outlives the call.
const Value& Field::AsValue() const {
    return value_ ? *value_ : kNull;
}

void Query::Open(const std::string& sql, const Params& params) {
    if (!connection_)
        throw Error("Sorgunun veritabanı bağlantısı yok.");
    // Cleared first, so that the query does not count as open when Select throws.
    open_ = false;
    data_ = connection_->Select(sql, params);
    // Cached positions belong to the former result's columns and would point at wrong ones in the
    // new result.
    columnsByName_.clear();
    filtered_ = false;
    ShowAll();
    open_ = true;
}

void Query::Close() {
    data_ = {};
    columnsByName_.clear();
    visible_.clear();
    cursor_ = 0;
    open_ = false;
    filtered_ = false;
}

Error Query::MissingColumn(const std::string& name) const {
    return Error(
        ErrorSentence(ErrorKind::MissingColumn, connection_ ? connection_->Path() : "", name),
        ErrorKind::MissingColumn);
}

void Query::ShowAll() {
    visible_.resize(data_.rows.size());
    for (std::size_t i = 0; i < visible_.size(); ++i)
        visible_[i] = i;
    cursor_ = 0;
}

void Query::SetFilter(const Filter& filter) {
    visible_.clear();
    // Columns are looked up only when there are rows, so a filter on an unknown column throws for
    // a filled result but not for an empty one.
    if (!data_.rows.empty()) {
        const std::vector<ResolvedCondition> conditions = Resolve(filter);
        for (std::size_t i = 0; i < data_.rows.size(); ++i)
            if (Matches(data_.rows[i], conditions))
                visible_.push_back(i);
    }
    cursor_ = 0;
    filtered_ = true;
}

// Positions past the end are dropped: with 5 rows, 1, 4 and 9 leave 1 and 4 visible.
void Query::ShowOnly(const std::vector<std::size_t>& rows) {
    visible_.clear();
    for (const std::size_t row : rows)
        if (row < data_.rows.size())
            visible_.push_back(row);
    cursor_ = 0;
    filtered_ = true;
}

void Query::ClearFilter() {
    filtered_ = false;
    ShowAll();
}

// The first column that matches wins. The cache is keyed by the exact spelling asked for, and a
// miss is kept too, as -1.
int Query::ColumnOf(const std::string& name) const {
    const auto known = columnsByName_.find(name);
    if (known != columnsByName_.end())
        return known->second;
    int found = -1;
    for (std::size_t c = 0; c < data_.columns.size() && found < 0; ++c)
        if (strcasecmp(data_.columns[c].c_str(), name.c_str()) == 0)
            found = static_cast<int>(c);
    columnsByName_.emplace(name, found);
    return found;
}

// The result points into the filter's own conditions, so the filter must outlive it.
std::vector<Query::ResolvedCondition> Query::Resolve(const Filter& filter) const {
    std::vector<ResolvedCondition> conditions;
    for (const auto& cond : filter.Conditions()) {
        const int c = ColumnOf(cond.column);
        if (c < 0)
            throw MissingColumn(cond.column);
        conditions.push_back({&cond, c});
    }
    return conditions;
}

// A row must meet every condition, so an empty filter lets all rows through. A null value never
// matches a prefix, not even an empty one.
bool Query::Matches(const std::vector<Value>& row,
                    const std::vector<ResolvedCondition>& conditions) {
    for (const auto& [condition, c] : conditions) {
        const Filter::Condition& cond = *condition;
        const Value& v = row[c];
        if (cond.kind == Filter::Condition::Kind::Equals) {
            if (!SameValue(v, cond.value))
                return false;
        } else if (std::holds_alternative<std::monostate>(v) ||
                   !BeginsWithFolded(ValueAsText(v), ValueAsText(cond.value))) {
            return false;
        }
    }
    return true;
}

Field Query::FieldByName(const std::string& name) const {
    const int c = ColumnOf(name);
    if (c < 0)
        throw MissingColumn(name);
    return Fields(c);
}

// With visible rows 2 and 5 and the cursor at 1, this reads row 5. The field points into the held
// result, so it must not be used after the next Open or Close.
Field Query::Fields(int i) const {
    if (Eof() || i < 0 || i >= FieldCount())
        return Field(nullptr);
    return Field(&data_.rows[visible_[cursor_]][i], &data_.columns[i], connection_);
}

} // namespace db

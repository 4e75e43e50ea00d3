/*
 * Carries out the row operations shared by tables keyed by an INDEX column. SetConnection must
 * come first, since GetConnection throws without a connection. The lookups run through the one
 * readQuery, so each replaces the rows, filter and cursor an earlier call left there; a caller
 * walking readQuery must not call them midway. Writes go straight to the connection, and InsertRow
 * and UpdateByIndex wrap theirs in a transaction that counts only once committed.
 */
#include "db/table_operator.h"

#include "db/error.h"
#include "ui/messages.h"

#include <cstdint>
#include <limits>

namespace db {

cBaseDatabaseTableOperator::cBaseDatabaseTableOperator(cTabloOperatorFactory& owner,
                                                       std::string table)
    : tableName(std::move(table)), factory(owner) {}

// The pointer is only borrowed. It is passed to the three queries as well, so that they and
// GetConnection use the same database; after a null, GetConnection throws.
void cBaseDatabaseTableOperator::SetConnection(Connection* connection) {
    connection_ = connection;
    readQuery.SetConnection(connection);
    auxQuery.SetConnection(connection);
    writeQuery.SetConnection(connection);
}

Connection& cBaseDatabaseTableOperator::GetConnection() const {
    if (!connection_)
        throw Error("Veritabanı bağlantısı açık değil.");
    return *connection_;
}

void cBaseDatabaseTableOperator::ShowCheckMessage(int code, const std::string& text1,
                                                  const std::string& text2) const {
    if (code == 1)
        ui::warning(text1);
    else if (code == 2)
        ui::warning(text2);
    else if (code == 3)
        ui::error("Bozuk Kayit, TabloAdi: " + tableName);
}

void cBaseDatabaseTableOperator::OpenQuery(Query& query, const std::string& statement,
                                           const Params& params) {
    query.Open(statement, params);
}

void cBaseDatabaseTableOperator::ApplyFilter(Query& query, const Filter& filter) {
    query.SetFilter(filter);
}

std::string cBaseDatabaseTableOperator::SelectAll() const {
    // Ordering by rowid fixes the row order that GetIndexAfter and GetIndexBefore depend on.
    return "SELECT * FROM \"" + tableName + "\" ORDER BY rowid";
}

std::string cBaseDatabaseTableOperator::SelectByIndex() const {
    // INDEX is an SQL keyword, so kIndex carries its own quotes, while FieldByName takes the bare
    // name.
    return "SELECT * FROM \"" + tableName + "\" WHERE " + kIndex + " = ? ORDER BY rowid";
}

void cBaseDatabaseTableOperator::OpenTable() {
    OpenQuery(readQuery, SelectAll());
}

// Opens the whole table to count it, and leaves readQuery on those rows.
int cBaseDatabaseTableOperator::GetRecordCount() {
    OpenQuery(readQuery, SelectAll());
    return readQuery.RecordCount();
}

// Gives the largest key plus one: 41 leads to 42, and gaps left by deleted rows below the largest
// are not filled. The result reserves nothing by itself; InsertRow calls this inside its
// transaction for that reason.
int cBaseDatabaseTableOperator::GetNextIndex() {
    OpenQuery(readQuery,
              "SELECT MAX(" + std::string(kIndex) + ") AS MAXINDEX FROM \"" + tableName + "\"");
    if (readQuery.RecordCount() == 0)
        return 1;
    // Counted in 64 bits: the largest key a 32-bit number holds has no next one.
    const std::int64_t largest = readQuery.FieldByName("MAXINDEX").AsInt64();
    // 2147483647 is refused here, while 2147483646 still gives one last key.
    if (largest >= std::numeric_limits<std::int32_t>::max())
        throw Error(tableName + " tablosuna yeni kayıt eklenemiyor: en büyük anahtar (INDEX) " +
                    std::to_string(largest) + ", program en çok " +
                    std::to_string(std::numeric_limits<std::int32_t>::max()) +
                    " anahtarını kullanabilir.\n" + GetConnection().Path());
    return ValueAsInt32(Int(largest + 1), "INDEX", GetConnection().Path());
}

int cBaseDatabaseTableOperator::GetMinIndex() {
    OpenQuery(readQuery,
              "SELECT MIN(" + std::string(kIndex) + ") AS MININDEX FROM \"" + tableName + "\"");
    if (readQuery.RecordCount() == 0)
        return -1;
    return readQuery.FieldByName("MININDEX").AsInteger();
}

// The neighbour is the next row in rowid order, not the next larger key. With keys stored as 3, 7,
// 5, the one after 7 is 5; the last row, 5, gives itself, and an unknown 9 gives -1.
int cBaseDatabaseTableOperator::GetIndexAfter(int n) {
    OpenQuery(readQuery, SelectAll());
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        if (readQuery.FieldByName("INDEX").AsInteger() != n)
            continue;
        readQuery.Next();
        return readQuery.Eof() ? n : readQuery.FieldByName("INDEX").AsInteger();
    }
    return -1;
}

int cBaseDatabaseTableOperator::GetIndexBefore(int n) {
    OpenQuery(readQuery, SelectAll());
    // Starting from n makes the first row its own predecessor. With keys 3, 7, 5, before 5 comes
    // 7, before 3 comes 3, and an unknown key gives -1.
    int previous = n;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        const int index = readQuery.FieldByName("INDEX").AsInteger();
        if (index == n)
            return previous;
        previous = index;
    }
    return -1;
}

int cBaseDatabaseTableOperator::GetPositionOfIndex(int n) {
    OpenQuery(readQuery, SelectAll());
    int counter = -1;
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next(), ++counter)
        if (readQuery.FieldByName("INDEX").AsInteger() == n)
            return counter;
    return 0;
}

// Removes every row with the key, and does nothing when there is none.
void cBaseDatabaseTableOperator::DeleteByIndex(int n) {
    GetConnection().Exec("DELETE FROM \"" + tableName + "\" WHERE " + kIndex + " = ?", {Int(n)});
}

void cBaseDatabaseTableOperator::DeleteAll() {
    GetConnection().Exec("DELETE FROM \"" + tableName + "\"");
}

int cBaseDatabaseTableOperator::InsertRow(const Row& columns) {
    Connection& connection = GetConnection();
    // Opened before the key is read, so that reading the largest key and inserting the row are one
    // unit. An exception on the way skips Commit.
    Transaction tx(connection);
    const int index = GetNextIndex();
    std::string names = kIndex;
    std::string marks = "?";
    // Names, marks and values grow in step, with the key first. Key 42 and one column AD give
    // ("INDEX", "AD") VALUES (?, ?) with 42 and the value of AD. The key is supplied here, so
    // columns holds only the other fields.
    Params params{Int(index)};
    for (const auto& [name, value] : columns) {
        names += ", \"" + name + "\"";
        marks += ", ?";
        params.push_back(value);
    }
    connection.Exec("INSERT INTO \"" + tableName + "\" (" + names + ") VALUES (" + marks + ")",
                    params);
    tx.Commit();
    return index;
}

bool cBaseDatabaseTableOperator::UpdateByIndex(int n, const Row& columns) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    // Counted inside the transaction, so the UPDATE below works on the same rows that were
    // checked.
    const auto count = ValueAsInt64(connection.Scalar(
        "SELECT COUNT(*) FROM \"" + tableName + "\" WHERE " + kIndex + " = ?", {Int(n)}));
    // Leaves without Commit, as nothing has been written. An empty column list is turned away too,
    // because SET with nothing after it is not valid SQL.
    if (count != 1 || columns.empty())
        return false;
    std::string sets;
    Params params;
    for (const auto& [name, value] : columns) {
        if (!sets.empty())
            sets += ", ";
        sets += "\"" + name + "\" = ?";
        params.push_back(value);
    }
    // The key goes last because the mark in WHERE follows those in SET: two columns a and b bind
    // as a, b, n.
    params.push_back(Int(n));
    connection.Exec("UPDATE \"" + tableName + "\" SET " + sets + " WHERE " + kIndex + " = ?",
                    params);
    tx.Commit();
    return true;
}

// Both ways leave readQuery on the first match, ready for the two readers below. With useOpenTable
// the column name is not used here, so the open query must already hold both INDEX and that
// column. Its filter stays on afterwards, and the next such call replaces it, so one opened table
// serves many lookups.
void cBaseDatabaseTableOperator::SelectColumnByIndex(const std::string& column, int n,
                                                     bool useOpenTable) {
    if (useOpenTable)
        ApplyFilter(readQuery, Filter::Equals("INDEX", Int(n)));
    else
        OpenQuery(readQuery,
                  "SELECT \"" + column + "\" FROM \"" + tableName + "\" WHERE " + kIndex +
                      " = ? ORDER BY rowid",
                  {Int(n)});
}

std::string cBaseDatabaseTableOperator::ReadTextByIndex(const std::string& column, int n,
                                                        bool useOpenTable) {
    SelectColumnByIndex(column, n, useOpenTable);
    // No match gives an empty text. When several rows share the key, the first one is read, unlike
    // in ReadIntByIndex.
    if (readQuery.Eof())
        return {};
    return readQuery.FieldByName(column).AsString();
}

int cBaseDatabaseTableOperator::ReadIntByIndex(const std::string& column, int n,
                                               bool useOpenTable) {
    SelectColumnByIndex(column, n, useOpenTable);
    // A stored 0 looks the same to the caller as no match or a repeated key.
    if (readQuery.RecordCount() != 1)
        return 0;
    return readQuery.FieldByName(column).AsInteger();
}

} // namespace db

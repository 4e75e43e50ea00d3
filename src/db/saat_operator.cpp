/*
 * Moves the lesson-hour rows between their table and a fixed array, and lays their names out as a
 * grid. Loading stops when the array is full and warns about the rest. Saving rewrites the whole
 * table, so it first refuses a table with more rows than loading could have taken in.
 */
#include "db/saat_operator.h"

#include "db/error.h"
#include "ui/messages.h"

#include <algorithm>

namespace db {

namespace {

std::string TooManyRows(int rows) {
    return "TABLO_SAAT tablosunda " + std::to_string(rows) + " kayıt var; program en çok " +
           std::to_string(store::kMaxSaatRecords) + " kaydı okuyabilir. Okunmayan " +
           std::to_string(rows - store::kMaxSaatRecords) +
           " kayıt silinmesin diye ders saatleri kaydedilemez.";
}

} // namespace

void cTabloSaatOperator::LoadAll(SaatRecords& records) {
    OpenQuery(readQuery, SelectAll());
    // Slot 0 stays unused; the array has one element more than the maximum, so the last k is still
    // in range.
    int k = 1;
    for (readQuery.First(); !readQuery.Eof() && k <= store::kMaxSaatRecords;
         readQuery.Next(), ++k) {
        records[k].INDEX = readQuery.FieldByName("INDEX").AsInteger();
        records[k].SAAT_ADI = readQuery.FieldByName("SAAT_ADI").AsString();
        records[k].HAFTA_ICI = readQuery.FieldByName("HAFTA_ICI").AsBoolean();
    }
    if (readQuery.RecordCount() > store::kMaxSaatRecords)
        ui::warning(TooManyRows(readQuery.RecordCount()));
}

void cTabloSaatOperator::SaveAll(const SaatRecords& records, int count) {
    Connection& connection = GetConnection();
    Transaction tx(connection);
    // The save empties the table: rows that were never read would be lost unseen.
    if (const int rows = GetRecordCount(); rows > store::kMaxSaatRecords)
        throw Error(TooManyRows(rows));
    DeleteAll();
    // A larger count is cut so that records[i] stays inside the array; a count of zero leaves the
    // table empty.
    count = std::min(count, store::kMaxSaatRecords);
    for (int i = 1; i <= count; ++i)
        InsertRow(
            {{"SAAT_ADI", Text(records[i].SAAT_ADI)}, {"HAFTA_ICI", Bool(records[i].HAFTA_ICI)}});
    tx.Commit();
}

// Hour 3 of column 2 takes record 16 + 3 = 19; row 0 and column 0 are not written.
void FillSaatTable(const SaatRecords& records, std::string (&table)[store::kGridHours][5]) {
    for (int h = 1; h <= store::kHoursPerDay; ++h)
        for (int c = 1; c <= 4; ++c)
            table[h][c] = records[(c - 1) * store::kHoursPerDay + h].SAAT_ADI;
}

} // namespace db

#pragma once

#include "db/table_operator.h"
#include "store/plan_store.h"

#include <array>

namespace db {

using SaatRecords = std::array<store::TSaatRecord, store::kMaxSaatRecords + 1>;

// TABLO_SAAT: the clock times of the lesson hours, 64 rows.
class cTabloSaatOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSaatOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SAAT") {}

    // Row i in natural order fills record i; records past the last row keep their values.
    // Rows past the records' room are not read, and the user is told so.
    void LoadAll(SaatRecords& records);
    // Empties the table and writes records 1..count with keys 1..count, in one transaction.
    // A table holding more rows than LoadAll can read is refused (db::Error), untouched.
    void SaveAll(const SaatRecords& records, int count);
};

// saatTable cell (h, c) is record (c - 1) × 16 + h.
void FillSaatTable(const SaatRecords& records, std::string (&table)[store::kGridHours][5]);

} // namespace db

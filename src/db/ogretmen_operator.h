#pragma once

#include "db/records.h"
#include "db/table_operator.h"

#include <array>

namespace db {

// TABLO_OGRETMEN: teachers (and their period hours in TABLO_OGRETMEN_DERS).
class cTabloOgretmenOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloOgretmenOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_OGRETMEN") {}

    TOgretmenRecordResult GetByIndex(int n);
    std::string GetAdi(int n, bool useOpenTable);
    // MAX_SAAT_ADEDI of the first row in stored order; 0 for an empty table.
    int GetMaxSaat();
    // The lesson table must be open on the lesson operator (OpenTable) first. A class
    // whose DEVRE is outside 0..5 adds nothing.
    void GetSaatPerDevre(int ogretmen, std::array<int, 6>& hours);
};

} // namespace db

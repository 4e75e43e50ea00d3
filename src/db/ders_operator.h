#pragma once

#include "db/records.h"
#include "db/table_operator.h"

namespace db {

// TABLO_DERS: lessons.
class cTabloDersOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_DERS") {}

    // The seven distribution columns are not read: DAGILIM stays 0.
    TDersRecordResult GetByIndex(int n);
    TDersRecordResult FindByKisaAdi(const std::string& kisaAdi);
    // The first lesson in stored order with that short name and total hours.
    TDersRecordResult FindByKisaAdiAndTds(const std::string& kisaAdi, int tds);

    int GetTds(int n, bool useOpenTable);
    std::string GetDersAdi(int n, bool useOpenTable);
    std::string GetDersKisaAdi(int n, bool useOpenTable);
};

} // namespace db

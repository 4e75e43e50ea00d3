#pragma once

#include "db/records.h"
#include "db/table_operator.h"

namespace db {

// TABLO_SINIF: classes (and the period grids of a class).
class cTabloSinifOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSinifOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SINIF") {}

    TSinifRecordResult GetByIndex(int n);
    static TSinifRecord EmptyRecord();
    std::string GetSinifAdi(int n, bool useOpenTable);
    // Runs on writeQuery.
    int GetDevre(int n);

    // Field 0..5 and level 0..10 names; the empty text outside the range.
    static std::string GetAlanAdi(int code);
    static std::string GetSubeAdi(int code);
};

// Plan code of a class: level × 100 + field.
constexpr int PlanCode(int subeId, int alanId) {
    return subeId * 100 + alanId;
}

} // namespace db

#pragma once

#include "db/records.h"
#include "db/table_operator.h"

namespace db {

// TABLO_SINIF_KADRO: which teacher gives which lesson short name in a class.
class cTablo_SinifKadroOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTablo_SinifKadroOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SINIF_KADRO") {}

    TSinifKadroRecordResult GetByIndex(int n);
    // Found only when the class's first staff row for the short name has a teacher.
    TSinifKadroRecordResult FindOgretmen(int sinif, const std::string& kisaAdi);
};

} // namespace db

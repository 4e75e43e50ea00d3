#pragma once

#include "db/records.h"
#include "db/table_operator.h"

namespace db {

// TABLO_SINIF_GIRIS_CIKIS: arrival and departure hours of a class per week and weekday.
class cTabloSinifGirisCikisOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSinifGirisCikisOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SINIF_GIRIS_CIKIS") {}

    // The class part comes from the class operator; its key stays SINIF_ID when the
    // class row is missing.
    TSinifGirisCikisRecordResult GetByIndex(int n);
    // The row's INDEX when exactly one row has that class and week, else -1.
    int FindIndexBySinifAndHafta(int hafta, int sinif);
    // The current row of a data set of this table that holds exactly one row.
    static TSinifGirisCikisRecordResult ReadCurrentRow(const Query& dataSet);
    static TSinifGirisCikisRecord EmptyRecord();

    // Column names of weekday 1..7.
    static std::string GirisColumn(int weekday);
    static std::string CikisColumn(int weekday);
};

} // namespace db

#pragma once

#include "db/records.h"
#include "db/table_operator.h"

namespace db {

// TABLO_SOD: class-teacher-lesson rows.
class cTablo_SODOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTablo_SODOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SOD") {}

    // Found 0 leaves the asked key in INDEX.
    TSodRecordResult GetByIndex(int n);
};

} // namespace db

#pragma once

#include "db/table_operator.h"

namespace db {

// TABLO_ALAN_DERS: period plans, hours of a lesson per period for one plan code.
class cTablo_AlanDersOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTablo_AlanDersOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_ALAN_DERS") {}
};

} // namespace db

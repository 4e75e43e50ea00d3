#pragma once

#include "db/table_operator.h"

namespace db {

// TABLO_ATAMA: lesson blocks.
class cTabloAtamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloAtamaOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_ATAMA") {}
};

} // namespace db

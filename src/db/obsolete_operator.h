#pragma once

#include "db/table_operator.h"

namespace db {

// NONAME: the whole-database loaders; their statements name their tables themselves.
class cTabloObsoleteOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloObsoleteOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "NONAME") {}
};

} // namespace db

#pragma once

#include "db/relations.h"
#include "db/table_operator.h"

#include <memory>
#include <vector>

namespace db {

// TABLO_DERS_VS_DERS_KISITLAMA: lesson pairs, mirrored in relations (natural row order).
class cTabloDersVsDersKisitlamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersVsDersKisitlamaOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_DERS_VS_DERS_KISITLAMA") {}

    void SetConnection(Connection* connection) override;
    void LoadRelations();
    // nullptr for a type other than 1, 2 or 3.
    std::unique_ptr<cBaseDersDersRelation> NewRelation(const TDersVsDersKisitlamaData& data,
                                                       int key);
    void SaveRelation(const cBaseDersDersRelation& relation);
    // Never inserts.
    void UpdateRow(int n, const TDersVsDersKisitlamaData& data);

    std::vector<std::unique_ptr<cBaseDersDersRelation>> relations;
};

} // namespace db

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

    // False when the pair names one lesson twice.
    static bool PairDiffers(const TDersVsDersKisitlamaData& pair) {
        return pair.DERS_ID_1 != pair.DERS_ID_2;
    }
    // The first pair of the list of the same type and the same two lessons in either
    // order; nullptr when there is none.
    cBaseDersDersRelation* FindRelation(const TDersVsDersKisitlamaData& pair) const;
    // Appends the row with the next key and its relation at the end of the list. A type
    // other than 1, 2 or 3 stores nothing and gives nullptr.
    cBaseDersDersRelation* AddRelation(const TDersVsDersKisitlamaData& pair);
    // Deletes the relation's row; the relation leaves the list and is destroyed.
    void DeleteRelation(const cBaseDersDersRelation* relation);

    std::vector<std::unique_ptr<cBaseDersDersRelation>> relations;
};

} // namespace db

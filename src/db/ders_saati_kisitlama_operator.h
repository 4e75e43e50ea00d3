#pragma once

#include "db/relations.h"
#include "db/table_operator.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

// TABLO_DERS_SAATI_KISITLAMA: allowed start hours of a lesson, mirrored in relations.
class cTabloDersSaatiKisitlamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersSaatiKisitlamaOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_DERS_SAATI_KISITLAMA") {}

    void SetConnection(Connection* connection) override;
    void LoadRelations();
    std::unique_ptr<cBaseDersSaatRelation> NewRelation(const TDersSaatiKisitlamaData& data,
                                                       int key);
    void SaveRelation(const cBaseDersSaatRelation& relation);
    // Never inserts.
    void UpdateRow(int n, const TDersSaatiKisitlamaData& data);
    // The first row (natural order) of the lesson; DERS_ID -1 when it has none.
    TDersSaatiKisitlamaData FindByDers(int dersId);
    // FindByDers of every lesson at once, from one read of the table: by lesson key, the
    // lessons that have a row.
    std::unordered_map<std::int64_t, TDersSaatiKisitlamaData> FindAllByDers();

    // The first constraint of the list for the lesson; nullptr when it has none.
    cBaseDersSaatRelation* FindRelationByDers(int dersId) const;
    // Appends the row with the next key and its relation at the end of the list.
    cBaseDersSaatRelation* AddRelation(const TDersSaatiKisitlamaData& data);
    // Deletes the relation's row; the relation leaves the list and is destroyed.
    void DeleteRelation(const cBaseDersSaatRelation* relation);

    static std::string HaftaColumn(int week) { return "HAFTA_" + std::to_string(week); }

    std::vector<std::unique_ptr<cBaseDersSaatRelation>> relations;

private:
    static Row Columns(const TDersSaatiKisitlamaData& data);
};

} // namespace db

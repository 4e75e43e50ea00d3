/*
 * Keeps the constraints between two lessons as table rows and as a list of owned relation objects
 * whose class depends on the constraint type. NewRelation is the one place that turns a type
 * number into a class; loading and adding both go through it. Setting the connection fills the
 * list, and later additions and deletions change the row before the list. A relation's Save
 * returns to SaveRelation, which updates the row with its INDEX.
 */
#include "db/ders_vs_ders_kisitlama_operator.h"

#include <algorithm>

namespace db {

void cBaseDersDersRelation::Save() {
    owner.SaveRelation(*this);
}

void cTabloDersVsDersKisitlamaOperator::SetConnection(Connection* connection) {
    cBaseDatabaseTableOperator::SetConnection(connection);
    LoadRelations();
}

void cTabloDersVsDersKisitlamaOperator::LoadRelations() {
    // A table that cannot be read leaves the list as it was.
    OpenTable();
    // Frees the old relations, so pointers handed out before a reload must not be used afterwards.
    relations.clear();
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        const TDersVsDersKisitlamaData data{readQuery.FieldByName("DERS_ID_1").AsInteger(),
                                            readQuery.FieldByName("DERS_ID_2").AsInteger(),
                                            readQuery.FieldByName("KISITLAMA_TIPI").AsInteger()};
        // A row whose type NewRelation does not know gives nullptr and is left out of the list,
        // but it stays in the table.
        if (auto relation = NewRelation(data, readQuery.FieldByName("INDEX").AsInteger()))
            relations.push_back(std::move(relation));
    }
}

std::unique_ptr<cBaseDersDersRelation>
cTabloDersVsDersKisitlamaOperator::NewRelation(const TDersVsDersKisitlamaData& data, int key) {
    // A new constraint type needs its own case here; without one its rows are not loaded and
    // AddRelation refuses it. The class created here must report the same number from GetTip,
    // because SaveRelation writes that number back.
    switch (data.KISITLAMA_TIPI) {
    case 2:
        return std::make_unique<cArkaArkayaGelmeliDersDersRelation>(key, data.DERS_ID_1,
                                                                    data.DERS_ID_2, *this);
    case 3:
        return std::make_unique<cArkaArkayaGelemezDersDersRelation>(key, data.DERS_ID_1,
                                                                    data.DERS_ID_2, *this);
    case 1:
        return std::make_unique<cFarkliGunDersDersRelation>(key, data.DERS_ID_1, data.DERS_ID_2,
                                                            *this);
    default:
        return nullptr;
    }
}

void cTabloDersVsDersKisitlamaOperator::SaveRelation(const cBaseDersDersRelation& relation) {
    // The type comes from the object's GetTip, so saving writes the type its class stands for.
    UpdateRow(relation.INDEX, {relation.DERS_ID_1, relation.DERS_ID_2, relation.GetTip()});
}

void cTabloDersVsDersKisitlamaOperator::UpdateRow(int n, const TDersVsDersKisitlamaData& data) {
    UpdateByIndex(n, {{"DERS_ID_1", Int(data.DERS_ID_1)},
                      {"DERS_ID_2", Int(data.DERS_ID_2)},
                      {"KISITLAMA_TIPI", Int(data.KISITLAMA_TIPI)}});
}

cBaseDersDersRelation*
cTabloDersVsDersKisitlamaOperator::FindRelation(const TDersVsDersKisitlamaData& pair) const {
    // Goes through the list in order and stops at the first match; the table is not read. The
    // result still belongs to the list.
    for (const auto& relation : relations)
        if (relation->Matches(pair.DERS_ID_1, pair.DERS_ID_2, pair.KISITLAMA_TIPI))
            return relation.get();
    return nullptr;
}

cBaseDersDersRelation*
cTabloDersVsDersKisitlamaOperator::AddRelation(const TDersVsDersKisitlamaData& pair) {
    // A row of an unknown type would never be loaded as a relation.
    if (!NewRelation(pair, 0))
        return nullptr;
    const int index = InsertRow({{"DERS_ID_1", Int(pair.DERS_ID_1)},
                                 {"DERS_ID_2", Int(pair.DERS_ID_2)},
                                 {"KISITLAMA_TIPI", Int(pair.KISITLAMA_TIPI)}});
    // Cannot add a nullptr, since the same type passed the trial above.
    relations.push_back(NewRelation(pair, index));
    return relations.back().get();
}

void cTabloDersVsDersKisitlamaOperator::DeleteRelation(const cBaseDersDersRelation* relation) {
    // Looks for the address without reading the object, so a null or unlisted pointer ends in the
    // return below.
    const auto it = std::find_if(relations.begin(), relations.end(),
                                 [relation](const auto& r) { return r.get() == relation; });
    if (it == relations.end())
        return;
    DeleteByIndex((*it)->INDEX);
    // The relation is destroyed here, after its INDEX has served to delete the row.
    relations.erase(it);
}

} // namespace db

/*
 * Keeps the hour constraints of the lessons both as table rows and as a list of relation objects
 * that the operator owns. Setting the connection loads the list; after that AddRelation and
 * DeleteRelation change the row first and the list second. A relation's Save comes back to
 * SaveRelation, which writes its fields to the row with its INDEX. FindRelationByDers searches the
 * list, while FindByDers and FindAllByDers read the table again.
 */
#include "db/ders_saati_kisitlama_operator.h"

#include <algorithm>
#include <limits>

namespace db {

void cBaseDersSaatRelation::Save() {
    owner.SaveRelation(*this);
}

void cTabloDersSaatiKisitlamaOperator::SetConnection(Connection* connection) {
    // The base class must take the connection first, because LoadRelations reads through it.
    cBaseDatabaseTableOperator::SetConnection(connection);
    LoadRelations();
}

void cTabloDersSaatiKisitlamaOperator::LoadRelations() {
    // A table that cannot be read leaves the list as it was.
    OpenTable();
    // Destroys every relation, so pointers obtained earlier from FindRelationByDers or AddRelation
    // are invalid after a reload.
    relations.clear();
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        TDersSaatiKisitlamaData data;
        data.DERS_ID = readQuery.FieldByName("DERS_ID").AsInteger();
        data.KISITLAMA_GUNU = readQuery.FieldByName("KISITLAMA_GUNU").AsInteger();
        data.KISITLAMA_SAATI_BASLANGIC =
            readQuery.FieldByName("KISITLAMA_SAATI_BASLANGIC").AsInteger();
        data.KISITLAMA_SAATI_BITIS = readQuery.FieldByName("KISITLAMA_SAATI_BITIS").AsInteger();
        // The columns count from 1 and the array from 0: HAFTA_3 goes to HAFTA[2].
        for (int w = 1; w <= 6; ++w)
            data.HAFTA[w - 1] = readQuery.FieldByName(HaftaColumn(w)).AsString();
        relations.push_back(NewRelation(data, readQuery.FieldByName("INDEX").AsInteger()));
    }
}

std::unique_ptr<cBaseDersSaatRelation>
cTabloDersSaatiKisitlamaOperator::NewRelation(const TDersSaatiKisitlamaData& data, int key) {
    // The relation receives this operator as its owner, which its Save calls, so it must not be
    // saved after the operator is gone.
    return std::make_unique<cBaseDersSaatRelation>(key, data, *this);
}

void cTabloDersSaatiKisitlamaOperator::SaveRelation(const cBaseDersSaatRelation& relation) {
    TDersSaatiKisitlamaData data;
    data.DERS_ID = relation.DERS_ID;
    data.KISITLAMA_GUNU = relation.KISITLAMA_GUNU;
    data.KISITLAMA_SAATI_BASLANGIC = relation.KISITLAMA_SAATI_BASLANGIC;
    data.KISITLAMA_SAATI_BITIS = relation.KISITLAMA_SAATI_BITIS;
    for (int w = 0; w < 6; ++w)
        data.HAFTA[w] = relation.HAFTA[w];
    // INDEX only selects the row and is not among the written columns.
    UpdateRow(relation.INDEX, data);
}

TDersSaatiKisitlamaData cTabloDersSaatiKisitlamaOperator::FindByDers(int dersId) {
    TDersSaatiKisitlamaData data;
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" WHERE \"DERS_ID\" = ? ORDER BY rowid",
              {Int(dersId)});
    if (readQuery.Eof()) {
        // Marks a lesson without a constraint row; callers test DERS_ID before using the week
        // texts.
        data.DERS_ID = -1;
        return data;
    }
    // Only the lesson key and the six week texts are filled in; the KISITLAMA_GUNU and
    // KISITLAMA_SAATI fields are not read here.
    data.DERS_ID = readQuery.FieldByName("DERS_ID").AsInteger();
    for (int w = 1; w <= 6; ++w)
        data.HAFTA[w - 1] = readQuery.FieldByName(HaftaColumn(w)).AsString();
    return data;
}

std::unordered_map<std::int64_t, TDersSaatiKisitlamaData>
cTabloDersSaatiKisitlamaOperator::FindAllByDers() {
    std::unordered_map<std::int64_t, TDersSaatiKisitlamaData> found;
    OpenQuery(readQuery, "SELECT * FROM \"" + tableName + "\" ORDER BY rowid");
    for (readQuery.First(); !readQuery.Eof(); readQuery.Next()) {
        // What "DERS_ID = ?" with a lesson key matches; the first row of a lesson answers.
        const Value& key = readQuery.FieldByName("DERS_ID").AsValue();
        // No lesson key lies outside 32 bits.
        const auto* id = std::get_if<std::int64_t>(&key);
        // A key that is not stored as an integer, such as NULL or text, gives a null id and is
        // skipped. With rows for lessons 5, 7 and 5 the third row is skipped, so lesson 5 keeps
        // the data of its first row, as in FindByDers.
        if (!id || *id < std::numeric_limits<std::int32_t>::min() ||
            *id > std::numeric_limits<std::int32_t>::max() || found.count(*id) != 0)
            continue;
        TDersSaatiKisitlamaData& data = found[*id];
        // The range check above guarantees that this narrowing keeps the value.
        data.DERS_ID = static_cast<std::int32_t>(*id);
        for (int w = 1; w <= 6; ++w)
            data.HAFTA[w - 1] = readQuery.FieldByName(HaftaColumn(w)).AsString();
    }
    return found;
}

// The list keeps ownership of the result. The pointer survives later additions, since the vector
// moves only its unique_ptrs, but not the deletion of that relation or a reload.
cBaseDersSaatRelation* cTabloDersSaatiKisitlamaOperator::FindRelationByDers(int dersId) const {
    for (const auto& relation : relations)
        if (relation->HasDers(dersId))
            return relation.get();
    return nullptr;
}

cBaseDersSaatRelation*
cTabloDersSaatiKisitlamaOperator::AddRelation(const TDersSaatiKisitlamaData& data) {
    // InsertRow runs first, as an argument, and returns the new row's key for the relation. If it
    // throws, the list is unchanged.
    relations.push_back(NewRelation(data, InsertRow(Columns(data))));
    return relations.back().get();
}

void cTabloDersSaatiKisitlamaOperator::DeleteRelation(const cBaseDersSaatRelation* relation) {
    // Compares addresses only and never looks into the argument, so a null pointer or one from
    // outside the list simply finds nothing.
    const auto it = std::find_if(relations.begin(), relations.end(),
                                 [relation](const auto& r) { return r.get() == relation; });
    if (it == relations.end())
        return;
    DeleteByIndex((*it)->INDEX);
    // Destroys the relation, so the caller's pointer is invalid from here on. Its INDEX is needed
    // for the row, which is why the row goes first.
    relations.erase(it);
}

// Shared by AddRelation and UpdateRow, so inserts and updates write the same ten columns.
Row cTabloDersSaatiKisitlamaOperator::Columns(const TDersSaatiKisitlamaData& data) {
    Row row{{"DERS_ID", Int(data.DERS_ID)},
            {"KISITLAMA_GUNU", Int(data.KISITLAMA_GUNU)},
            {"KISITLAMA_SAATI_BASLANGIC", Int(data.KISITLAMA_SAATI_BASLANGIC)},
            {"KISITLAMA_SAATI_BITIS", Int(data.KISITLAMA_SAATI_BITIS)}};
    for (int w = 1; w <= 6; ++w)
        row.emplace_back(HaftaColumn(w), Text(data.HAFTA[w - 1]));
    return row;
}

void cTabloDersSaatiKisitlamaOperator::UpdateRow(int n, const TDersSaatiKisitlamaData& data) {
    UpdateByIndex(n, Columns(data));
}

} // namespace db

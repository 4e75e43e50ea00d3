/*
 * Tests the two constraint operators, which keep an in-memory list of relation objects beside
 * their tables. Rows written by plain SQL reach a list only through a load, so tests that prepare
 * rows this way reconnect or call LoadRelations before looking. Adding, saving and deleting
 * through the operators must change the table too, and several tests reconnect to prove that the
 * stored rows rebuild the same list.
 */
#include "db/factory.h"
#include "db/schema.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

namespace {

using db::Int;
using testing_support::TempDb;

// Writes straight to the table with a key of the caller's choice, so the operator's list does not
// know the row until the next load.
void AddPair(db::Connection& c, int index, int d1, int d2, int tip) {
    c.Exec("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA (\"INDEX\", DERS_ID_1, DERS_ID_2, "
           "KISITLAMA_TIPI) VALUES (?, ?, ?, ?)",
           {Int(index), Int(d1), Int(d2), Int(tip)});
}

// Day 7 and hours 2 to 5 are fixed; only the first week's text is given, which leaves the other
// weeks at their column defaults.
void AddHourRule(db::Connection& c, int index, int ders, const std::string& week1) {
    c.Exec("INSERT INTO TABLO_DERS_SAATI_KISITLAMA (\"INDEX\", DERS_ID, KISITLAMA_GUNU, "
           "KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS, HAFTA_1) VALUES (?, ?, 7, 2, 5, ?)",
           {Int(index), Int(ders), db::Text(week1)});
}

// The list follows the order of insertion, not the keys: 10, 4, 2. The row with key 7 is skipped
// on load but stays in the table, so four rows give three relations.
TEST(Relations, PairsLoadInNaturalOrderWithTheirTypes) {
    TempDb t;
    AddPair(t.connection, 10, 1, 2, 3);
    AddPair(t.connection, 4, 3, 4, 1);
    AddPair(t.connection, 7, 5, 6, 9); // unknown type: no relation
    AddPair(t.connection, 2, 7, 8, 2);
    t.Reconnect();
    const auto& list = t.factory->dersVsDersKisitlamaOperator->relations;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetTip(), 3);
    EXPECT_EQ(list[0]->INDEX, 10);
    EXPECT_EQ(list[1]->GetTip(), 1);
    EXPECT_EQ(list[1]->DERS_ID_1, 3);
    EXPECT_EQ(list[2]->GetTip(), 2);
    EXPECT_EQ(list[2]->DERS_ID_2, 8);
}

TEST(Relations, SaveWritesItsRowAndNothingWhenTheRowIsGone) {
    TempDb t;
    AddPair(t.connection, 1, 1, 2, 3);
    AddHourRule(t.connection, 1, 5, "0101");
    t.Reconnect();
    // The reference points into the operator's list, so the edit changes the live object and Save
    // carries it to the row with the same INDEX.
    auto& pair = *t.factory->dersVsDersKisitlamaOperator->relations.at(0);
    pair.DERS_ID_2 = 9;
    pair.Save();
    EXPECT_EQ(db::ValueAsInt64(t.connection.Scalar(
                  "SELECT DERS_ID_2 FROM TABLO_DERS_VS_DERS_KISITLAMA WHERE \"INDEX\" = 1")),
              9);

    auto& rule = *t.factory->dersSaatiKisitlamaOperator->relations.at(0);
    EXPECT_EQ(rule.KISITLAMA_GUNU, 7);
    EXPECT_EQ(rule.HAFTA[0], "0101");
    // HAFTA counts from 0 and the columns from 1, so HAFTA[1] lands in HAFTA_2.
    rule.HAFTA[1] = "111";
    rule.Save();
    EXPECT_EQ(db::ValueAsText(t.connection.Scalar(
                  "SELECT HAFTA_2 FROM TABLO_DERS_SAATI_KISITLAMA WHERE \"INDEX\" = 1")),
              "111");

    // The object outlives its row here. Save must not bring the row back, so the count stays 0.
    t.connection.Exec("DELETE FROM TABLO_DERS_SAATI_KISITLAMA");
    rule.HAFTA[2] = "000";
    rule.Save();
    EXPECT_EQ(
        db::ValueAsInt64(t.connection.Scalar("SELECT COUNT(*) FROM TABLO_DERS_SAATI_KISITLAMA")),
        0);
}

TEST(Relations, ReloadAfterTheFileWasReplacedShowsOnlyTheNewFile) {
    TempDb t;
    AddPair(t.connection, 1, 1, 2, 3);
    AddPair(t.connection, 2, 1, 3, 1);
    t.Reconnect();
    ASSERT_EQ(t.factory->dersVsDersKisitlamaOperator->relations.size(), 2u);

    // The file is closed before it is removed, then opened again on the same connection object,
    // which the existing operators go on using. No Reconnect follows, so both lists hold old
    // content until LoadRelations.
    t.connection.Close();
    std::filesystem::remove(t.path);
    db::OpenPlanningDatabase(t.connection, t.path, "");
    AddPair(t.connection, 1, 4, 5, 2);
    AddHourRule(t.connection, 3, 4, "1");
    t.factory->dersVsDersKisitlamaOperator->LoadRelations();
    t.factory->dersSaatiKisitlamaOperator->LoadRelations();
    const auto& pairs = t.factory->dersVsDersKisitlamaOperator->relations;
    // Two old pairs and one new one must give 1, not 3: loading replaces the list instead of
    // adding to it.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->GetTip(), 2);
    ASSERT_EQ(t.factory->dersSaatiKisitlamaOperator->relations.size(), 1u);
    EXPECT_EQ(t.factory->dersSaatiKisitlamaOperator->relations[0]->DERS_ID, 4);
}

// A pair has no direction, but its type is part of its identity. After {5, 7, 3} is added, {7, 5,
// 3} finds the same object while {7, 5, 1} finds nothing, so the same two lessons can be tied once
// more under type 1.
TEST(Relations, PairsAreFoundInEitherOrderOnlyWithinTheirType) {
    TempDb t;
    auto& op = *t.factory->dersVsDersKisitlamaOperator;
    EXPECT_TRUE(op.PairDiffers({1, 2, 3}));
    // A lesson cannot be paired with itself.
    EXPECT_FALSE(op.PairDiffers({2, 2, 3}));

    db::cBaseDersDersRelation* first = op.AddRelation({5, 7, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->INDEX, 1);
    EXPECT_EQ(op.FindRelation({7, 5, 3}), first);
    EXPECT_EQ(op.FindRelation({5, 7, 3}), first);
    EXPECT_EQ(op.FindRelation({7, 5, 1}), nullptr);
    EXPECT_EQ(op.FindRelation({5, 8, 3}), nullptr);

    db::cBaseDersDersRelation* other = op.AddRelation({7, 5, 1});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->INDEX, 2);
    EXPECT_EQ(other->GetTip(), 1);
    EXPECT_EQ(op.FindRelation({5, 7, 1}), other);
    // An unknown type stores no row the list would not show.
    EXPECT_EQ(op.AddRelation({1, 2, 4}), nullptr);
    EXPECT_EQ(op.relations.size(), 2u);
    // The refused type must leave the table at two rows as well; otherwise a hidden row would
    // remain that no list entry could delete.
    EXPECT_EQ(
        db::ValueAsInt64(t.connection.Scalar("SELECT COUNT(*) FROM TABLO_DERS_VS_DERS_KISITLAMA")),
        2);
}

TEST(Relations, AddedAndDeletedPairsKeepTheListInStepWithTheTable) {
    TempDb t;
    AddPair(t.connection, 4, 1, 2, 3);
    t.Reconnect();
    auto& op = *t.factory->dersVsDersKisitlamaOperator;
    db::cBaseDersDersRelation* added = op.AddRelation({3, 4, 1});
    // The new key is one past the highest stored key, 4, and not the number of rows plus one.
    EXPECT_EQ(added->INDEX, 5);
    // The object is destroyed together with its row, so no pointer to it may be used afterwards.
    // The pointer to the other relation stays valid, because the list holds pointers and removing
    // an entry does not move the objects.
    op.DeleteRelation(op.relations.front().get());
    ASSERT_EQ(op.relations.size(), 1u);
    EXPECT_EQ(op.relations[0].get(), added);
    // Null is accepted and changes nothing, so the result of a failed find can be passed on.
    op.DeleteRelation(nullptr);
    EXPECT_EQ(op.relations.size(), 1u);

    t.Reconnect();
    const auto& reloaded = t.factory->dersVsDersKisitlamaOperator->relations;
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded[0]->INDEX, 5);
    EXPECT_EQ(reloaded[0]->DERS_ID_1, 3);
    EXPECT_EQ(reloaded[0]->DERS_ID_2, 4);
    EXPECT_EQ(reloaded[0]->GetTip(), 1);
}

TEST(Relations, LessonHourConstraintsAreAddedFoundAndDeletedWithTheirRows) {
    TempDb t;
    AddHourRule(t.connection, 3, 8, "1");
    t.Reconnect();
    auto& op = *t.factory->dersSaatiKisitlamaOperator;
    EXPECT_EQ(op.FindRelationByDers(8), op.relations.front().get());
    EXPECT_EQ(op.FindRelationByDers(9), nullptr);

    db::TDersSaatiKisitlamaData data;
    data.DERS_ID = 9;
    // Even places get only zeros and odd ones only ones, so a week saved into the wrong
    // neighbouring column would show up after the reload.
    for (int w = 0; w < 6; ++w)
        data.HAFTA[w] = std::string(113, w % 2 ? '1' : '0');
    db::cBaseDersSaatRelation* added = op.AddRelation(data);
    EXPECT_EQ(added->INDEX, 4);
    EXPECT_EQ(op.FindRelationByDers(9), added);

    op.DeleteRelation(op.FindRelationByDers(8));
    EXPECT_EQ(op.FindRelationByDers(8), nullptr);
    // The list is fetched anew after reconnecting, so the checks below see what was stored rather
    // than the objects built above.
    t.Reconnect();
    const auto& reloaded = t.factory->dersSaatiKisitlamaOperator->relations;
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded[0]->DERS_ID, 9);
    // The day was never set in the data, so its default of 0 is what gets stored.
    EXPECT_EQ(reloaded[0]->KISITLAMA_GUNU, 0);
    EXPECT_EQ(reloaded[0]->HAFTA[1], std::string(113, '1'));
    EXPECT_EQ(reloaded[0]->HAFTA[4], std::string(113, '0'));
}

} // namespace

/*
 * Checks how a lesson's hours are cut into blocks: the rule for the lengths, the state of new
 * blocks, and what becomes of the old ones when a row is split again. A SOD row ties together a
 * lesson, a class, a teacher and a week, and SplitSodIntoBlocks replaces that row's blocks with a
 * new set worked out from the lesson. AddSod leaves its row already split, so several tests are
 * splitting for the second time.
 */
#include "operator_fixture.h"

namespace {

using testing_support::OperatorTest;
using Lengths = std::vector<int>;

class AtamaOperator : public OperatorTest {};

TEST_F(AtamaOperator, SplitRuleCases) {
    // Either flag gives blocks of one hour whatever the block length. With neither, blocks of the
    // given length are cut and a remainder comes last: 7 by 2 gives 2, 2, 2, 1, and 5 by 6 gives a
    // single 5.
    const struct {
        int tds, blogu;
        bool bolunebilir, birlesebilir;
        Lengths sures;
    } cases[] = {
        {7, 2, false, false, {2, 2, 2, 1}},
        {6, 3, false, false, {3, 3}},
        {5, 6, false, false, {5}},
        {4, 9, true, false, {1, 1, 1, 1}},
        {3, 2, false, true, {1, 1, 1}},
        {5, 3, true, false, {1, 1, 1, 1, 1}},
        {9, 3, false, false, {3, 3, 3}},
        {10, 3, false, false, {3, 3, 3, 1}},
        {0, 2, false, false, {}},
        {0, 2, true, false, {}},
        // A block length below 1 would never reach the total.
        {6, 0, false, false, {}},
        {6, -2, false, false, {}},
        {4, 0, true, false, {1, 1, 1, 1}},
    };
    const int ogretmen = AddOgretmen("Ayşe");
    const int sinif = AddSinif("9-A");
    for (const auto& c : cases) {
        const int ders = AddDers("D", c.tds, c.blogu, c.bolunebilir, c.birlesebilir);
        const int sod = AddSod(ders, sinif, ogretmen);
        EXPECT_EQ(Sures(sod), c.sures) << "TDS " << c.tds << ", DERS_BLOGU " << c.blogu;
    }
}

TEST_F(AtamaOperator, NewBlocksAreUnplacedWithAscendingKeysAndTheRowsWeek) {
    const int ders = AddDers("MAT", 5, 2);
    const int sod = f.sodOperator->InsertRow({{"DERS_ID", db::Int(ders)},
                                              {"SINIF_ID", db::Int(AddSinif("9-A"))},
                                              {"OGRETMEN_ID", db::Int(AddOgretmen("Ali"))},
                                              {"HAFTA_NO", db::Int(3)}});
    f.atamaOperator->SplitSodIntoBlocks({sod, 1, 1, ders, 3});
    const auto rows = t.connection.Select("SELECT \"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, "
                                          "SAAT_ID, YERLESTIMI, CAKILDIMI FROM TABLO_ATAMA "
                                          "ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 3u);
    // Starting at 0 also demands that the first key is positive.
    std::int64_t previous = 0;
    for (const auto& r : rows.rows) {
        EXPECT_GT(db::ValueAsInt64(r[0]), previous);
        previous = db::ValueAsInt64(r[0]);
        EXPECT_EQ(db::ValueAsInt64(r[1]), sod);
        EXPECT_EQ(db::ValueAsInt64(r[2]), 3);
        EXPECT_EQ(db::ValueAsInt64(r[4]), -1);
        EXPECT_EQ(db::ValueAsInt64(r[5]), -1);
        EXPECT_EQ(db::ValueAsInt64(r[6]), 0);
        EXPECT_EQ(db::ValueAsInt64(r[7]), 0);
    }
    EXPECT_EQ(db::ValueAsInt64(rows.rows.back()[3]), 1); // the remainder comes last
}

TEST_F(AtamaOperator, SplittingTwiceLeavesOneFreshSet) {
    const int ders = AddDers("MAT", 4, 2);
    const int sod = AddSod(ders, AddSinif("9-A"), AddOgretmen("Ali"));
    // Placed first, so that a placement or pin carried over to the new blocks would be counted
    // below.
    PlaceBlocks(sod);
    f.atamaOperator->SplitSodIntoBlocks(f.sodOperator->GetByIndex(sod).record);
    EXPECT_EQ(Sures(sod), (Lengths{2, 2}));
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 1 OR CAKILDIMI = 1 OR GUN_ID <> -1"), 0);
}

TEST_F(AtamaOperator, MissingOrDoubledLessonLeavesTheRowWithoutBlocks) {
    const int ders = AddDers("MAT", 4, 2);
    const int sod = AddSod(ders, AddSinif("9-A"), AddOgretmen("Ali"));
    ASSERT_EQ(Sures(sod).size(), 2u);
    t.connection.Exec("DELETE FROM TABLO_DERS");
    // With no lesson there are no hours to split, yet the two old blocks still go.
    f.atamaOperator->SplitSodIntoBlocks(f.sodOperator->GetByIndex(sod).record);
    EXPECT_TRUE(Sures(sod).empty());
}

TEST_F(AtamaOperator, DeleteBySodTakesOnlyThatRowsBlocks) {
    const int ders = AddDers("MAT", 4, 1);
    const int sinif = AddSinif("9-A");
    const int ogretmen = AddOgretmen("Ali");
    const int a = AddSod(ders, sinif, ogretmen);
    // Same lesson, class and teacher as the first row, so SOD_ID alone tells their blocks apart.
    const int b = AddSod(ders, sinif, ogretmen);
    f.atamaOperator->DeleteBySod(a);
    EXPECT_TRUE(Sures(a).empty());
    EXPECT_EQ(Sures(b).size(), 4u);
}

TEST_F(AtamaOperator, FailedSplitKeepsTheOldBlocks) {
    const int ders = AddDers("MAT", 6, 2);
    const int sod = AddSod(ders, AddSinif("9-A"), AddOgretmen("Ali"));
    PlaceBlocks(sod);
    const std::string before = Dump();
    // The second new block cannot be written.
    FailOn("INSERT", "TABLO_ATAMA", "(SELECT COUNT(*) FROM TABLO_ATAMA) >= 1");
    // The three old blocks are deleted before new ones go in: the first insert then sees an empty
    // table and passes, the second sees one row and is refused. The deletion has to be undone too,
    // placements included.
    EXPECT_THROW(f.atamaOperator->SplitSodIntoBlocks(f.sodOperator->GetByIndex(sod).record),
                 db::Error);
    EXPECT_EQ(Dump(), before);
}

} // namespace

/*
 * Exercises the class operator: name checks, insert and update, the filtered list, deletion with
 * everything that hangs on a class, and the weekly load figures. The check methods return a code
 * that ShowError turns into a message, caught here by a recording handler; an insert goes through
 * whether or not the check was run. The deletion tests build hours, SOD, block and staff rows for
 * a class and then count what is left in each table.
 */
#include "operator_fixture.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

namespace {

using Texts = std::vector<std::string>;

class SinifOperator : public testing_support::OperatorTest {
protected:
    db::TSinifRecord Record(const std::string& adi, int index = -1) {
        db::TSinifRecord r;
        r.INDEX = index;
        r.SINIF_ADI = adi;
        return r;
    }
    // Writes one week's row with hours on day 1 alone; giris and cikis are the first and last
    // hour, both counted.
    void AddHours(int sinif, int hafta, int giris, int cikis) {
        db::TSinifGirisCikisRecord r;
        r.sinif.INDEX = sinif;
        r.HAFTA_NO = hafta;
        r.Gun(1)->giris = giris;
        r.Gun(1)->cikis = cikis;
        f.sinifGirisCikisOperator->Insert(r);
    }
};

TEST_F(SinifOperator, CheckForInsertCases) {
    ui::RecordingMessages messages;
    // Declared after messages so that it is destroyed first, while the object it points at still
    // exists.
    ui::ScopedMessageHandler scope(&messages);
    auto& op = *f.sinifOperator;
    EXPECT_EQ(op.CheckForInsert(Record("")), 2);
    op.ShowError(2);
    EXPECT_EQ(messages.Last(), "'Sınıf Adı' kısmı boş bırakılamaz.");

    op.Insert(Record("12-Ç 'Fen' %_"));
    EXPECT_EQ(op.CheckForInsert(Record("12-Ç 'Fen' %_")), 1);
    op.ShowError(1);
    EXPECT_EQ(messages.Last(), "Aynı isimli birden fazla sınıf kaydedemezsiniz.");
    // Used as LIKE patterns, this name and the next would both match the stored one; 0 means the
    // clash test is an exact comparison.
    EXPECT_EQ(op.CheckForInsert(Record("12-Ç 'Fen' %")), 0);
    EXPECT_EQ(op.CheckForInsert(Record("12-_ 'Fen' %_")), 0);

    // Insert stores the row without running the check, so even an empty name gets in.
    op.Insert(Record(""));
    EXPECT_EQ(op.CheckForInsert(Record("")), 1); // the clash wins over the empty name
}

TEST_F(SinifOperator, CheckForUpdateCases) {
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    auto& op = *f.sinifOperator;
    const int a = op.Insert(Record("9-A"));
    const int b = op.Insert(Record("9-B"));
    EXPECT_EQ(op.CheckForUpdate(Record("9-A", a)), 0);
    EXPECT_EQ(op.CheckForUpdate(Record("9-A", b)), 1);
    EXPECT_EQ(op.CheckForUpdate(Record("", a)), 0);
    // Puts a second 9-B beside b. Once two rows share the name, the check for b gives 3, the code
    // for a damaged table.
    op.Insert(Record("9-B"));
    EXPECT_EQ(op.CheckForUpdate(Record("9-B", b)), 3);
    op.ShowError(3);
    op.ShowError(0);
    op.ShowError(7);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last(), "Bozuk Kayit, TabloAdi: TABLO_SINIF");
}

TEST_F(SinifOperator, InsertReturnsTheKeyAndUpdateWritesOneRow) {
    auto& op = *f.sinifOperator;
    db::TSinifRecord r{-1, "10-İ", 3, 5, 2, 1};
    const int k = op.Insert(r);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(op.Insert(Record("10-B")), 2);
    const db::TSinifRecordResult got = op.GetByIndex(k);
    EXPECT_EQ(got.SINIF_ADI, "10-İ");
    EXPECT_EQ(got.DEVRE, 3);
    // The plan code joins the two ids: 5 * 100 + 2 = 502.
    EXPECT_EQ(db::PlanCode(got.SUBE_ID, got.ALAN_ID), 502);
    EXPECT_EQ(got.SINIF_TIP_ID, 1);
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS") + Count("TABLO_SINIF_KADRO"), 0);

    r.INDEX = k;
    r.SINIF_ADI = "10-I";
    r.DEVRE = 4;
    EXPECT_EQ(op.Update(r), 1);
    EXPECT_EQ(op.GetByIndex(k).SINIF_ADI, "10-I");
    EXPECT_EQ(op.GetByIndex(k).DEVRE, 4);
    r.INDEX = 9;
    EXPECT_EQ(op.Update(r), 0);
    EXPECT_EQ(Count("TABLO_SINIF"), 2);
}

TEST_F(SinifOperator, FilteredListByLevelAndField) {
    auto& op = *f.sinifOperator;
    op.Insert({-1, "İleri 12", 0, 5, 2, 7});
    op.Insert({-1, "ileri 9", 0, 1, 3, 0});
    op.Insert({-1, "Işık 10", 0, 1, 1, 0});
    op.Insert({-1, "10% grup", 0, 0, 0, 0});
    ui::MemoryListView view;
    // The second argument sets the sort order: the id pairs run (0,0), (1,1), (1,3), (5,2). The
    // third is the search text, and empty text keeps all four rows.
    EXPECT_EQ(op.FillListViewFiltered(view, "SUBE_ID, ALAN_ID", ""), 4);
    Texts captions;
    for (const auto& item : view.items)
        captions.push_back(item.caption);
    EXPECT_EQ(captions, (Texts{"10% grup", "Işık 10", "ileri 9", "İleri 12"}));
    EXPECT_EQ(op.FillListViewFiltered(view, "SUBE_ID, ALAN_ID", "İLERİ"), 2);
    EXPECT_EQ(view.items[0].caption, "ileri 9");
    EXPECT_EQ(view.items[1].data, 1);
    EXPECT_EQ(view.items[1].subItems, (Texts{"2", "7"}));
    EXPECT_EQ(op.FillListViewFiltered(view, "SUBE_ID, ALAN_ID", "ı"), 1);
    EXPECT_EQ(op.FillListViewFiltered(view, "SUBE_ID, ALAN_ID", "10%"), 1);
    EXPECT_EQ(op.FillListViewFiltered(view, "SUBE_ID, ALAN_ID", "1_"), 0);
}

TEST_F(SinifOperator, DeleteWithDependentsTakesStaffAlongAndKeepsOtherClasses) {
    const int a = AddSinif("9-A");
    const int b = AddSinif("9-B");
    const int ogretmen = AddOgretmen("Ali");
    const int mat = AddDers("MAT", 4);
    for (const int sinif : {a, b}) {
        for (int w = 0; w < 6; ++w)
            AddHours(sinif, w, 1, 6);
        AddSod(mat, sinif, ogretmen);
        AddKadro(sinif, ogretmen, "MAT");
    }
    // A SOD row without a teacher has no blocks, so deleting by way of the blocks would miss it.
    AddSod(mat, a, -1);
    f.sinifOperator->DeleteWithDependents(a);
    EXPECT_EQ(f.sinifOperator->GetByIndex(a).found, 0);
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS", "SINIF_ID = " + std::to_string(a)), 0);
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS"), 6);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    EXPECT_EQ(Count("TABLO_ATAMA"), 2);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 1);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "SINIF_ID = " + std::to_string(b)), 1);
    // A class that later gets the freed key starts without staff.
    f.sinifOperator->DeleteWithDependents(b);
    EXPECT_EQ(AddSinif("9-C"), a);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 0);
}

TEST_F(SinifOperator, FailedDeleteLeavesTheClassWhole) {
    const int a = AddSinif("9-A");
    AddHours(a, 0, 1, 6);
    AddSod(AddDers("MAT", 4), a, AddOgretmen("Ali"));
    const std::string before = Dump();
    // Fails while the blocks are being deleted; hours, SOD and class rows must all still be there
    // afterwards.
    FailOn("DELETE", "TABLO_ATAMA");
    EXPECT_THROW(f.sinifOperator->DeleteWithDependents(a), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(SinifOperator, HaftaLoadAddsAllWeeksCapacityIntoTheFirst) {
    f.haftaSayisi = 2;
    const int sinif = AddSinif("9-A");
    AddHours(sinif, 0, 1, 4);
    AddHours(sinif, 1, 1, 4);
    AddHours(sinif, 2, 1, 8); // outside the period
    AddSod(AddDers("A", 3), sinif, -1);
    AddSod(AddDers("B", 5), sinif, -1);
    std::array<std::int32_t, 6> capacity{}, demand{};
    // Starts from non-zero values to show that the call overwrites them and does not add to them.
    capacity.fill(7);
    f.sinifOperator->GetHaftaLoad(sinif, capacity, demand);
    // Weeks 0 and 1 give 4 hours each, summed into slot 0; counting week 2 as well would make 16.
    EXPECT_EQ(capacity, (std::array<std::int32_t, 6>{8, 0, 0, 0, 0, 0}));
    EXPECT_EQ(demand, (std::array<std::int32_t, 6>{8, 0, 0, 0, 0, 0}));
}

TEST_F(SinifOperator, HaftaLoadCapacityRuleAndWeeksWithoutHours) {
    f.haftaSayisi = 3;
    const int sinif = AddSinif("9-A");
    db::TSinifGirisCikisRecord r;
    r.sinif.INDEX = sinif;
    r.HAFTA_NO = 0;
    *r.Gun(1) = {1, 6};
    *r.Gun(2) = {3, 3};
    *r.Gun(3) = {0, 5};
    *r.Gun(7) = {2, 0};
    f.sinifGirisCikisOperator->Insert(r);
    AddSod(AddDers("A", 4), sinif, -1, 0);
    AddSod(AddDers("B", 6), sinif, -1, 2); // week 2 has no hours row
    std::array<std::int32_t, 6> capacity{}, demand{};
    f.sinifOperator->GetHaftaLoad(sinif, capacity, demand);
    // Day 1 gives 6 - 1 + 1 = 6 hours and day 2, from 3 to 3, gives 1. Days 3 and 7 have a 0 at
    // one end and give none, so the sum is 7.
    EXPECT_EQ(capacity[0], 7);
    EXPECT_EQ(demand, (std::array<std::int32_t, 6>{4, 0, 0, 0, 0, 0}));
}

} // namespace

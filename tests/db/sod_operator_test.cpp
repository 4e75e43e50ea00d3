/*
 * Tests the operator for SOD rows, which tie a class, a teacher, a lesson and a week, and for the
 * blocks that a row's hours are split into. The rule behind the cases is that a row has blocks
 * when it has a teacher, and that an update or a resplit remakes them unplaced. Deletes, copies
 * and replacements handle rows and blocks as one unit, shown by equal dumps after a forced
 * failure. The last tests read the rows back as lists and tables for a class or a teacher.
 */
#include "operator_fixture.h"
#include "ui/memory_controls.h"

namespace {

using Lengths = std::vector<int>;

class SodOperator : public testing_support::OperatorTest {
protected:
    int ogretmen = AddOgretmen("Ayşe");
    int sinif = AddSinif("9-A");
    // Four hours in blocks of 2 give {2, 2}; the three hours of FİZ in blocks of 1 give {1, 1, 1}.
    // The block counts in the tests rest on these two lessons.
    int mat = AddDers("MAT", 4, 2);
    int fiz = AddDers("FİZ", 3, 1);

    db::TSodRecord Read(int sod) { return f.sodOperator->GetByIndex(sod).record; }
};

TEST_F(SodOperator, InsertWritesTheKeyBackAndSplitsOnlyWithATeacher) {
    db::TSodRecord r{0, sinif, ogretmen, mat, 0};
    EXPECT_TRUE(f.sodOperator->Insert(r));
    EXPECT_EQ(r.INDEX, 1);
    EXPECT_EQ(Sures(r.INDEX), (Lengths{2, 2}));
    // Same lesson, no teacher: the row is stored and still gets a key, but no blocks.
    db::TSodRecord none{0, sinif, -1, mat, 0};
    f.sodOperator->Insert(none);
    EXPECT_EQ(none.INDEX, 2);
    EXPECT_EQ(Read(2).OGRETMEN_ID, -1);
    EXPECT_TRUE(Sures(2).empty());
}

TEST_F(SodOperator, UpdateFollowsTheTeacher) {
    const int sod = AddSod(mat, sinif, ogretmen);
    PlaceBlocks(sod);
    db::TSodRecord r = Read(sod);
    // A new lesson means a new split: the two placed blocks of 2 give way to three unplaced ones
    // of 1.
    r.DERS_ID = fiz;
    EXPECT_TRUE(f.sodOperator->Update(r));
    EXPECT_EQ(Read(sod).DERS_ID, fiz);
    EXPECT_EQ(Sures(sod), (Lengths{1, 1, 1}));
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 1 OR GUN_ID <> -1"), 0);

    r.OGRETMEN_ID = -1;
    EXPECT_TRUE(f.sodOperator->Update(r));
    EXPECT_EQ(Read(sod).OGRETMEN_ID, -1);
    EXPECT_TRUE(Sures(sod).empty());
}

TEST_F(SodOperator, UpdateOfAMissingRowMakesNoOrphanBlocks) {
    // The record has a teacher and a lesson, so remaking blocks without making sure that row 77
    // exists would leave blocks that belong to no row.
    db::TSodRecord r{77, sinif, ogretmen, mat, 0};
    EXPECT_FALSE(f.sodOperator->Update(r));
    EXPECT_EQ(Count("TABLO_SOD"), 0);
    EXPECT_EQ(Count("TABLO_ATAMA"), 0);
}

TEST_F(SodOperator, DeletesTakeTheRowsWithTheirBlocksAndNothingElse) {
    const int other = AddSinif("9-B");
    const int a = AddSod(mat, sinif, ogretmen);
    const int b = AddSod(fiz, sinif, ogretmen);
    const int c = AddSod(mat, other, ogretmen);
    const int d = AddSod(fiz, other, -1);

    f.sodOperator->DeleteWithAtama(a);
    EXPECT_EQ(f.sodOperator->GetByIndex(a).found, 0);
    EXPECT_TRUE(Sures(a).empty());
    EXPECT_EQ(Sures(b).size(), 3u);

    // Removes the lesson's rows across classes, with or without a teacher: b and d go, and c in
    // 9-B stays with its 2 blocks.
    f.sodOperator->DeleteByDers(fiz);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    EXPECT_TRUE(Sures(b).empty());
    EXPECT_EQ(f.sodOperator->GetByIndex(d).found, 0);
    EXPECT_EQ(Sures(c).size(), 2u);

    // Gives 9-A a row again, so the delete for 9-B has something to leave alone: this row and its
    // 3 blocks.
    AddSod(fiz, sinif, ogretmen);
    f.sodOperator->DeleteBySinif(other);
    EXPECT_EQ(f.sodOperator->GetByIndex(c).found, 0);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    EXPECT_EQ(Count("TABLO_ATAMA"), 3);

    f.sodOperator->DeleteAllWithAtama();
    EXPECT_EQ(Count("TABLO_SOD"), 0);
    EXPECT_EQ(Count("TABLO_ATAMA"), 0);
}

TEST_F(SodOperator, ResplitByDersRemakesOnlyTheLessonsRowsWithATeacher) {
    const int a = AddSod(mat, sinif, ogretmen);
    const int b = AddSod(mat, AddSinif("9-B"), -1);
    const int c = AddSod(fiz, sinif, ogretmen);
    PlaceBlocks(a);
    PlaceBlocks(c);
    // Changing the lesson by SQL leaves the old blocks in place until the resplit. Five hours in
    // blocks of 3 then make {3, 2}.
    t.connection.Exec("UPDATE TABLO_DERS SET TDS = 5, DERS_BLOGU = 3 WHERE \"INDEX\" = ?",
                      {db::Int(mat)});
    f.sodOperator->ResplitByDers(mat);
    EXPECT_EQ(Sures(a), (Lengths{3, 2}));
    EXPECT_EQ(Count("TABLO_ATAMA", "SOD_ID = " + std::to_string(a) + " AND YERLESTIMI = 1"), 0);
    EXPECT_TRUE(Sures(b).empty());
    EXPECT_EQ(Count("TABLO_ATAMA", "SOD_ID = " + std::to_string(c) + " AND YERLESTIMI = 1"), 3);
}

TEST_F(SodOperator, ResplitBySinifCoversEveryWeekOfTheClass) {
    const int a = AddSod(mat, sinif, ogretmen, 0);
    const int b = AddSod(fiz, sinif, ogretmen, 2);
    const int other = AddSod(mat, AddSinif("9-B"), ogretmen);
    PlaceBlocks(a);
    PlaceBlocks(b);
    PlaceBlocks(other);
    f.sodOperator->ResplitBySinif(sinif);
    // The 2 placed blocks left belong to 9-B; those of both rows of 9-A, in weeks 0 and 2, were
    // remade unplaced.
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 1"), 2);
    EXPECT_EQ(Count("TABLO_ATAMA", "SOD_ID = " + std::to_string(b) + " AND HAFTA_NO = 2"), 3);
}

TEST_F(SodOperator, UnassignedRowsKeepTheirLessonAndGetNoBlocksLater) {
    const int second = AddOgretmen("Ali");
    const int a = AddSod(mat, sinif, ogretmen);
    const int b = AddSod(fiz, sinif, ogretmen);
    const int c = AddSod(mat, AddSinif("9-B"), second);
    f.sodOperator->UnassignOgretmen(ogretmen);
    for (const int sod : {a, b}) {
        EXPECT_EQ(Read(sod).OGRETMEN_ID, -1);
        EXPECT_EQ(Read(sod).SINIF_ID, sinif);
        EXPECT_TRUE(Sures(sod).empty());
    }
    EXPECT_EQ(Read(a).DERS_ID, mat);
    // The resplit would bring blocks back if it looked at the lesson alone; row a, now without a
    // teacher, must stay empty.
    f.sodOperator->ResplitByDers(mat);
    EXPECT_TRUE(Sures(a).empty());
    EXPECT_EQ(Read(c).OGRETMEN_ID, second);
    EXPECT_EQ(Sures(c).size(), 2u);
}

TEST_F(SodOperator, CopySinifSodTakesTheDestinationsStaff) {
    const int dest = AddSinif("10-A");
    const int ali = AddOgretmen("Ali");
    const int tur = AddDers("TÜR", 2, 2);
    AddSod(mat, sinif, ogretmen);
    AddSod(fiz, sinif, ogretmen, 1);
    AddSod(tur, sinif, -1);
    PlaceBlocks(AddSod(mat, dest, ali));
    AddSod(fiz, dest, ali);
    AddKadro(dest, ali, "MAT");
    AddKadro(dest, -1, "FİZ"); // the first staff row of FİZ has no teacher
    AddKadro(dest, ogretmen, "FİZ");

    f.sodOperator->CopySinifSod(sinif, dest);
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 1"), 0);
    EXPECT_EQ(Count("TABLO_ATAMA"), 5 + 2); // the source's blocks and those of the MAT copy
    const auto rows = t.connection.Select(
        "SELECT \"INDEX\", DERS_ID, OGRETMEN_ID, HAFTA_NO FROM TABLO_SOD WHERE SINIF_ID = ? "
        "ORDER BY rowid",
        {db::Int(dest)});
    ASSERT_EQ(rows.rows.size(), 3u);
    // What the copy should hold: lesson and week from the source, teacher from the destination's
    // staff. MAT gets Ali and so 2 blocks; FİZ takes the -1 of its first staff row and ignores the
    // second; TÜR has no staff row and gets -1 as well.
    const struct {
        int ders, ogretmen, hafta;
        std::size_t blocks;
    } expected[] = {{mat, ali, 0, 2}, {fiz, -1, 1, 0}, {tur, -1, 0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& r = rows.rows[i];
        EXPECT_EQ(db::ValueAsInt64(r[1]), expected[i].ders);
        EXPECT_EQ(db::ValueAsInt64(r[2]), expected[i].ogretmen);
        EXPECT_EQ(db::ValueAsInt64(r[3]), expected[i].hafta);
        EXPECT_EQ(Sures(static_cast<int>(db::ValueAsInt64(r[0]))).size(), expected[i].blocks);
    }
    EXPECT_EQ(Count("TABLO_SOD", "SINIF_ID = " + std::to_string(sinif)), 3);
}

TEST_F(SodOperator, CopyingAClassOntoItselfKeepsItsRows) {
    AddSod(mat, sinif, ogretmen);
    const std::string before = Dump();
    // A copy clears the destination's rows, so without a guard the class would lose its own
    // lessons here.
    f.sodOperator->CopySinifSod(sinif, sinif);
    EXPECT_EQ(Dump(), before);
}

// Each cascade fails at its last step; the database must be as it was.
TEST_F(SodOperator, FailedCascadesLeaveNothingHalfDone) {
    const int other = AddSinif("9-B");
    AddSod(mat, sinif, ogretmen);
    const int second = AddSod(fiz, sinif, ogretmen);
    AddSod(mat, other, ogretmen);
    AddKadro(other, ogretmen, "MAT");
    PlaceBlocks(second);
    const std::string before = Dump();

    // All three calls that follow delete SOD rows, the copy to clear its destination, so one
    // trigger covers them.
    FailOn("DELETE", "TABLO_SOD");
    EXPECT_THROW(f.sodOperator->DeleteBySinif(sinif), db::Error);
    EXPECT_THROW(f.sodOperator->DeleteAllWithAtama(), db::Error);
    EXPECT_THROW(f.sodOperator->CopySinifSod(sinif, other), db::Error);
    EXPECT_EQ(Dump(), before);
    // The trigger is named after the table alone, so it has to be dropped before the next FailOn
    // on the same table.
    t.connection.Exec("DROP TRIGGER fail_TABLO_SOD");

    FailOn("UPDATE", "TABLO_SOD");
    EXPECT_THROW(f.sodOperator->UnassignOgretmen(ogretmen), db::Error);
    EXPECT_EQ(Dump(), before);
    t.connection.Exec("DROP TRIGGER fail_TABLO_SOD");

    // The second row's first new block cannot be written.
    FailOn("INSERT", "TABLO_ATAMA", "NEW.SOD_ID = " + std::to_string(second));
    // By then the first row has been resplit; the rollback must bring back its old blocks as well
    // as the placed ones of the second.
    EXPECT_THROW(f.sodOperator->ResplitBySinif(sinif), db::Error);
    EXPECT_EQ(Dump(), before);
    db::TSodRecord r = Read(second);
    EXPECT_THROW(f.sodOperator->Update(r), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(SodOperator, ReplaceRowsSwapsAGroupForOneRowOrLeavesItWholeOnFailure) {
    const int a = AddSod(mat, sinif, ogretmen);
    const int b = AddSod(mat, sinif, ogretmen, 1);
    const int keep = AddSod(fiz, sinif, ogretmen);
    PlaceBlocks(a);
    const std::string before = Dump();

    // The new row's blocks cannot be written: the old rows must stay with their blocks.
    FailOn("INSERT", "TABLO_ATAMA");
    db::TSodRecord failing{0, sinif, ogretmen, mat, 0};
    EXPECT_THROW(f.sodOperator->ReplaceRows({a, b}, &failing), db::Error);
    EXPECT_EQ(Dump(), before);
    t.connection.Exec("DROP TRIGGER fail_TABLO_ATAMA");

    const int other = AddOgretmen("Veli");
    db::TSodRecord row{0, sinif, other, mat, 0};
    // Rows of weeks 0 and 1 give way to one row of week 0; its key is written back, which the
    // reads that follow depend on.
    f.sodOperator->ReplaceRows({a, b}, &row);
    EXPECT_EQ(Count("TABLO_SOD", "DERS_ID = " + std::to_string(mat)), 1);
    EXPECT_EQ(Read(row.INDEX).OGRETMEN_ID, other);
    EXPECT_EQ(Sures(row.INDEX), (Lengths{2, 2}));
    // Also shows that the new row did not take over key a or b, since its own 2 blocks would be
    // counted here.
    EXPECT_EQ(
        Count("TABLO_ATAMA", "SOD_ID IN (" + std::to_string(a) + ", " + std::to_string(b) + ")"),
        0);
    EXPECT_EQ(Sures(keep), (Lengths{1, 1, 1}));

    // With no new row the call is a plain delete; the FİZ row is what remains.
    f.sodOperator->ReplaceRows({row.INDEX}, nullptr);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
}

TEST_F(SodOperator, FindBySinifAndDersKisaAdi) {
    const int other = AddSinif("9-B");
    const int odd = AddDers("M'A%_", 2);
    AddSod(mat, other, ogretmen);
    const int first = AddSod(fiz, sinif, -1, 1);
    AddSod(fiz, sinif, ogretmen);
    const int quoted = AddSod(odd, sinif, ogretmen);

    db::TSodRecordResult r = f.sodOperator->FindBySinifAndDersKisaAdi(sinif, "FİZ", false);
    ASSERT_EQ(r.found, 1);
    EXPECT_EQ(r.record.INDEX, first);
    EXPECT_EQ(r.record.HAFTA_NO, 1);
    EXPECT_EQ(f.sodOperator->FindBySinifAndDersKisaAdi(sinif, "fiz", false).found, 0);
    EXPECT_EQ(f.sodOperator->FindBySinifAndDersKisaAdi(sinif, "MAT", false).found, 0);
    EXPECT_EQ(f.sodOperator->FindBySinifAndDersKisaAdi(sinif, "M'A%_", false).record.INDEX, quoted);
    // Read as a pattern, M'A% would match the stored M'A%_; a literal comparison finds nothing.
    EXPECT_EQ(f.sodOperator->FindBySinifAndDersKisaAdi(sinif, "M'A%", false).found, 0);

    // With reuse the walk starts where the caller left the table.
    f.sodOperator->OpenTable();
    // Steps over the 9-B row and then over the first FİZ row. The query position is shared with
    // the operator, so the search goes on from the second FİZ row; starting afresh would return
    // the first again.
    f.sodOperator->readQuery.Next();
    f.sodOperator->readQuery.Next();
    EXPECT_EQ(f.sodOperator->FindBySinifAndDersKisaAdi(sinif, "FİZ", true).record.INDEX, first + 1);
}

TEST_F(SodOperator, SinifListGroupsTheRowsByShortName) {
    f.haftaSayisi = 4;
    const int ali = AddOgretmen("Ali");
    const int mat2 = AddDers("MAT", 6, 2);
    const int a = AddSod(mat, sinif, ali, 0);
    const int b = AddSod(mat2, sinif, ogretmen, 2);
    const int c = AddSod(mat2, sinif, ogretmen, 2); // replaces week 2 of the group
    const int d = AddSod(fiz, sinif, -1, 0);
    AddSod(fiz, AddSinif("9-B"), ali, 1);

    ui::MemoryListView view;
    view.AddItem({"eski", 1, {}, {}});
    f.sodOperator->FillSinifListView(view, sinif);
    ASSERT_EQ(view.Count(), 2);
    const ui::ListItem fizItem = view.Item(0);
    EXPECT_EQ(fizItem.caption, "FİZ");
    EXPECT_EQ(fizItem.subItems, (std::vector<std::string>{"", "3", "3-0-0-0"}));
    EXPECT_EQ(fizItem.dataList, (std::vector<std::int64_t>{d}));
    const ui::ListItem matItem = view.Item(1);
    EXPECT_EQ(matItem.caption, "MAT");
    // The group takes the teacher of its first row. Week 0 has 4 hours and week 2 has 6, as row c
    // overwrites b's figure instead of adding to it, so the total is 10 and not 16.
    EXPECT_EQ(matItem.subItems, (std::vector<std::string>{"Ali", "10", "4-0-6-0"}));
    EXPECT_EQ(matItem.dataList, (std::vector<std::int64_t>{a, b, c}));

    f.sodOperator->FillSinifListView(view, 999);
    EXPECT_EQ(view.Count(), 0);
}

TEST_F(SodOperator, SinifListFollowsTheTurkishAlphabet) {
    AddSod(AddDers("SOS", 2), sinif, ogretmen);
    AddSod(AddDers("İNG", 2), sinif, ogretmen);
    AddSod(AddDers("ÇEV", 2), sinif, ogretmen);
    AddSod(AddDers("DİN", 2), sinif, ogretmen);
    ui::MemoryListView view;
    f.sodOperator->FillSinifListView(view, sinif);
    std::vector<std::string> names;
    for (const auto& item : view.items)
        names.push_back(item.caption);
    // By byte value Ç and İ would come after S; the Turkish order puts them next to C and I.
    EXPECT_EQ(names, (std::vector<std::string>{"ÇEV", "DİN", "İNG", "SOS"}));
}

TEST_F(SodOperator, OgretmenHaftaListShowsTheTeachersRowsOfTheWeek) {
    const int other = AddSinif("11-Ç", 3);
    const int a = AddSod(fiz, other, ogretmen, 1);
    // Right teacher, wrong week: it must not be listed, and neither must the week 1 row without a
    // teacher.
    AddSod(mat, sinif, ogretmen, 0);
    const int b = AddSod(mat, sinif, ogretmen, 1);
    AddSod(mat, sinif, -1, 1);
    ui::MemoryListView view;
    f.sodOperator->FillOgretmenHaftaListView(view, ogretmen, 1);
    ASSERT_EQ(view.Count(), 2);
    EXPECT_EQ(view.Item(0).caption, "11-Ç");
    EXPECT_EQ(view.Item(0).data, a);
    // The last sub item follows the class: 11-Ç was made with 3 and shows 4, while 9-A, made with
    // the default, shows 1.
    EXPECT_EQ(view.Item(0).subItems, (std::vector<std::string>{"Ders", "3", "4"}));
    EXPECT_EQ(view.Item(1).caption, "9-A");
    EXPECT_EQ(view.Item(1).data, b);
    EXPECT_EQ(view.Item(1).subItems, (std::vector<std::string>{"Ders", "4", "1"}));
}

TEST_F(SodOperator, OgretmenHaftaTableGroupsByClassAndShortName) {
    f.haftaSayisi = 2;
    db::OgretmenSodDersList list;
    f.sodOperator->FillOgretmenHaftaTable(list, ogretmen);
    EXPECT_EQ(list.count, 0);

    const int other = AddSinif("9-B");
    AddSod(fiz, other, ogretmen, 0);
    AddSod(mat, sinif, ogretmen, 0);
    AddSod(mat, sinif, ogretmen, 1);
    AddSod(fiz, sinif, -1, 0);
    f.sodOperator->FillOgretmenHaftaTable(list, ogretmen);
    ASSERT_EQ(list.count, 2);
    // Lines are counted from 1. MAT of 9-A comes first although 9-B's row was inserted before it,
    // and its two weeks share one line: 4 + 4 = 8.
    EXPECT_EQ(list.rows[1].dersKisaAdi, "MAT");
    EXPECT_EQ(list.rows[1].sinifAdi, "9-A");
    EXPECT_EQ(list.rows[1].haftaSaat[0], 4);
    EXPECT_EQ(list.rows[1].haftaSaat[1], 4);
    EXPECT_EQ(list.rows[1].haftaSaat[2], 0);
    EXPECT_EQ(list.rows[1].toplamSaat, 8);
    EXPECT_EQ(list.rows[2].sinifAdi, "9-B");
    EXPECT_EQ(list.rows[2].toplamSaat, 3);
}

TEST_F(SodOperator, OgretmenHaftaTableHoldsMoreThanAHundredLines) {
    f.haftaSayisi = 1;
    for (int i = 0; i < 120; ++i)
        f.sodOperator->InsertRow({{"DERS_ID", db::Int(fiz)},
                                  {"SINIF_ID", db::Int(AddSinif("S" + std::to_string(i)))},
                                  {"OGRETMEN_ID", db::Int(ogretmen)},
                                  {"HAFTA_NO", db::Int(0)}});
    db::OgretmenSodDersList list;
    f.sodOperator->FillOgretmenHaftaTable(list, ogretmen);
    ASSERT_EQ(list.count, 120);
    // Lines follow the order in which the classes were made; by plain text order S99 would be
    // last.
    EXPECT_EQ(list.rows[120].sinifAdi, "S119");
    EXPECT_EQ(list.rows[120].toplamSaat, 3);
}

} // namespace

/*
 * Checks the operator for a class's staff rows, which say by lesson short name who teaches what in
 * a class. Tests seed rows through the fixture's Add helpers, call the operator, then read back
 * through GetByIndex, Count or Dump. A second fixture builds on the first and adds a destination
 * class and a direct SQL view of a class's staff, for the copy and replace cases. Failures are
 * forced with FailOn, and equal dumps before and after show that nothing was half written.
 */
#include "operator_fixture.h"
#include "ui/memory_controls.h"

namespace {

class SinifKadroOperator : public testing_support::OperatorTest {
protected:
    int sinif = AddSinif("9-A");
    int ayse = AddOgretmen("AYŞE");

    std::vector<std::string> Captions(const ui::MemoryListView& view) {
        std::vector<std::string> out;
        for (const auto& item : view.items)
            out.push_back(item.caption);
        return out;
    }
};

TEST_F(SinifKadroOperator, InsertWritesTheKeyBackAndUpdateWritesOneRow) {
    db::TSinifKadroRecord a{0, sinif, ayse, "MAT"};
    EXPECT_TRUE(f.sinifKadroOperator->Insert(a));
    EXPECT_EQ(a.INDEX, 1);
    // A teacher key of -1 stands for a lesson that has no teacher yet.
    db::TSinifKadroRecord b{0, sinif, -1, "FİZ"};
    f.sinifKadroOperator->Insert(b);
    EXPECT_EQ(b.INDEX, 2);

    b.OGRETMEN_ID = ayse;
    b.DERS_KISA_ADI = "KİM";
    EXPECT_TRUE(f.sinifKadroOperator->Update(b));
    const auto stored = f.sinifKadroOperator->GetByIndex(2);
    EXPECT_EQ(stored.record.OGRETMEN_ID, ayse);
    EXPECT_EQ(stored.record.DERS_KISA_ADI, "KİM");
    EXPECT_EQ(f.sinifKadroOperator->GetByIndex(1).record.DERS_KISA_ADI, "MAT");

    // No row has key 9: the update still reports true, but it must not add a row or write the X
    // anywhere.
    db::TSinifKadroRecord missing{9, sinif, ayse, "X"};
    EXPECT_TRUE(f.sinifKadroOperator->Update(missing));
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 2);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "DERS_KISA_ADI = 'X'"), 0);
}

TEST_F(SinifKadroOperator, DeleteRemovesTheStaffRowAlone) {
    const int mat = AddDers("MAT", 4);
    db::TSinifKadroRecord a{0, sinif, ayse, "MAT"};
    f.sinifKadroOperator->Insert(a);
    // The SOD row names the same class, teacher and lesson as the staff row, yet it does not hang
    // on it: after the delete it keeps its teacher and its two blocks.
    const int sod = AddSod(mat, sinif, ayse);
    f.sinifKadroOperator->DeleteByIndex(a.INDEX);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 0);
    EXPECT_EQ(f.sodOperator->GetByIndex(sod).record.OGRETMEN_ID, ayse);
    EXPECT_EQ(Sures(sod).size(), 2u);
}

TEST_F(SinifKadroOperator, FillListViewListsTheClassByShortNameWithTeacherNames) {
    const int gone = AddOgretmen("GİDEN");
    const int other = AddSinif("9-B");
    AddKadro(sinif, -1, "TÜR");
    AddKadro(sinif, ayse, "MAT");
    AddKadro(other, ayse, "BİY");
    AddKadro(sinif, gone, "FİZ");
    // Deletes just the teacher, so the FİZ staff row is left with a key that no longer resolves.
    // It must stay in the list with an empty name, like TÜR, which has -1.
    f.ogretmenOperator->DeleteByIndex(gone);

    ui::MemoryListView view;
    view.AddItem({"stale", 0, {}, {}});
    f.sinifKadroOperator->FillListView(view, sinif);
    ASSERT_EQ(view.Count(), 3);
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"FİZ", "MAT", "TÜR"}));
    EXPECT_EQ(view.items[1].data, 2);
    EXPECT_EQ(view.items[1].subItems, (std::vector<std::string>{"AYŞE"}));
    EXPECT_EQ(view.items[0].subItems, (std::vector<std::string>{""}));
    EXPECT_EQ(view.items[2].subItems, (std::vector<std::string>{""}));
}

TEST_F(SinifKadroOperator, FillOgretmenListViewOffersOnlyTaughtLessonsNotYetGiven) {
    const int seven = AddOgretmen("YEDİ");
    const int a = AddDers("A", 2);
    const int b = AddDers("B", 2);
    const int kadroA = AddKadro(sinif, seven, "A");
    AddKadro(sinif, -1, "B");
    // B is ruled out twice, by its staff row without a teacher and by this SOD row, so A is the
    // one lesson left to offer.
    AddSod(b, sinif, -1);

    ui::MemoryListView view;
    f.sinifKadroOperator->FillOgretmenListView(view, sinif);
    ASSERT_EQ(view.Count(), 1);
    EXPECT_EQ(view.items[0].caption, "A");
    EXPECT_EQ(view.items[0].data, kadroA);
    EXPECT_EQ(view.items[0].subItems, (std::vector<std::string>{"YEDİ"}));

    AddSod(a, sinif, seven);
    f.sinifKadroOperator->FillOgretmenListView(view, sinif);
    EXPECT_EQ(view.Count(), 0);
}

TEST_F(SinifKadroOperator, ShortNamesAreStoredAndFoundAsTyped) {
    for (const std::string name : {"O'NEIL", "%50", "A_B", "ĞÜŞİÖÇ ığüşiöç", "x' OR '1'='1"}) {
        db::TSinifKadroRecord r{0, sinif, ayse, name};
        f.sinifKadroOperator->Insert(r);
        EXPECT_EQ(f.sinifKadroOperator->GetByIndex(r.INDEX).record.DERS_KISA_ADI, name);
        const auto found = f.sinifKadroOperator->FindOgretmen(sinif, name);
        EXPECT_EQ(found.found, 1) << name;
        EXPECT_EQ(found.record.INDEX, r.INDEX) << name;
    }
    // As a LIKE pattern, A_B would match AXB and % would match any name; finding nothing shows
    // that names are compared literally.
    EXPECT_EQ(f.sinifKadroOperator->FindOgretmen(sinif, "AXB").found, 0);
    EXPECT_EQ(f.sinifKadroOperator->FindOgretmen(sinif, "%").found, 0);
}

} // namespace

namespace {

class KadroCopy : public SinifKadroOperator {
protected:
    int other = AddSinif("9-B");
    int veli = AddOgretmen("VELİ");

    // (short name, teacher) of the class's rows by short name.
    std::vector<std::pair<std::string, int>> Staff(int s) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& row : t.connection
                                   .Select("SELECT DERS_KISA_ADI, OGRETMEN_ID FROM "
                                           "TABLO_SINIF_KADRO WHERE SINIF_ID = ? ORDER BY "
                                           "DERS_KISA_ADI, rowid",
                                           {db::Int(s)})
                                   .rows)
            out.emplace_back(db::ValueAsText(row[0]), static_cast<int>(db::ValueAsInt64(row[1])));
        return out;
    }
};

TEST_F(KadroCopy, CopyReplacesTheDestinationsStaffAndKeepsTheSource) {
    AddKadro(sinif, ayse, "MAT");
    AddKadro(sinif, -1, "FİZ");
    AddKadro(other, veli, "KİM");
    const auto source = Staff(sinif);
    f.sinifKadroOperator->CopySinifKadro(sinif, other);
    EXPECT_EQ(Staff(other), source);
    EXPECT_EQ(Staff(sinif), source);
    // Two rows in each class: KİM was replaced, not kept beside the copies, which would make five.
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 4);
}

TEST_F(KadroCopy, CopyOntoItselfOrAFailedCopyChangesNothing) {
    AddKadro(sinif, ayse, "MAT");
    AddKadro(other, veli, "KİM");
    const std::string before = Dump();
    // Clearing the destination first would wipe the source here, so copying a class onto itself
    // must do nothing.
    f.sinifKadroOperator->CopySinifKadro(sinif, sinif);
    EXPECT_EQ(Dump(), before);
    // Blocks the writing of the new rows; VELİ's KİM row must survive, whether or not it was
    // cleared by then.
    FailOn("INSERT", "TABLO_SINIF_KADRO");
    EXPECT_THROW(f.sinifKadroOperator->CopySinifKadro(sinif, other), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(KadroCopy, ReplaceOgretmenGivesTheRowANewKeyAndTheTeacher) {
    const int row = AddKadro(sinif, -1, "MAT");
    AddKadro(sinif, veli, "FİZ");
    const int moved = f.sinifKadroOperator->ReplaceOgretmen(row, ayse);
    EXPECT_NE(moved, row);
    EXPECT_FALSE(f.sinifKadroOperator->GetByIndex(row).found);
    const auto stored = f.sinifKadroOperator->GetByIndex(moved);
    EXPECT_EQ(stored.record.OGRETMEN_ID, ayse);
    EXPECT_EQ(stored.record.DERS_KISA_ADI, "MAT");
    EXPECT_EQ(stored.record.SINIF_ID, sinif);
    // The old key is gone after the first replace, so a second one on it returns -1.
    EXPECT_EQ(f.sinifKadroOperator->ReplaceOgretmen(row, veli), -1);

    const std::string before = Dump();
    FailOn("INSERT", "TABLO_SINIF_KADRO");
    EXPECT_THROW(f.sinifKadroOperator->ReplaceOgretmen(moved, veli), db::Error);
    EXPECT_EQ(Dump(), before);
}

} // namespace

#include "db/progress.h"
#include "operator_fixture.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

namespace {

class OgretmenOperator : public testing_support::OperatorTest {
protected:
    // Builds a record without storing it. INDEX and the hour maximum are not set here: Insert
    // picks the key and the maximum itself, while update tests must fill in INDEX.
    db::TOgretmenRecord Teacher(const std::string& adi, const std::string& kodu,
                                const std::string& brans = "MAT") {
        db::TOgretmenRecord r;
        r.ADI = adi;
        r.KODU = kodu;
        r.BRANSI = brans;
        r.UNVAN_ID = 1;
        r.NOBET_GUN_ID = 5;
        return r;
    }
    // Insert does not write the new key back into the record, so it is derived from the next free
    // key. That holds as long as nothing else is inserted between the two calls.
    int Add(const std::string& adi, const std::string& kodu, const std::string& brans = "MAT") {
        db::TOgretmenRecord r = Teacher(adi, kodu, brans);
        f.ogretmenOperator->Insert(r);
        return f.ogretmenOperator->GetNextIndex() - 1;
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // content.
    std::vector<std::string> Captions(const ui::MemoryListView& view) {
        std::vector<std::string> out;
        for (const auto& item : view.items)
            out.push_back(item.caption);
        return out;
    }
    // Takes the period before the hours: (ayse, a, 3, 5) means 5 hours in period 3. The SQL binds
    // them the other way round, so the two lists must be changed together. The lesson is fixed to
    // MAT.
    void AddDersSaati(int ogretmen, int sinif, int sanvek, int saat) {
        t.connection.Exec("INSERT INTO TABLO_OGRETMEN_DERS (OGRETMEN_ID, SINIF_ID, DERS_KISA_ADI, "
                          "DERS_SAATI, SANVEK) VALUES (?, ?, 'MAT', ?, ?)",
                          {db::Int(ogretmen), db::Int(sinif), db::Int(saat), db::Int(sanvek)});
    }
    ui::RecordingMessages messages;
    // Holds the address of messages, so it must stay declared after it: it is then destroyed
    // first, while the recorder still exists.
    ui::ScopedMessageHandler scoped{&messages};
};

TEST_F(OgretmenOperator, InsertGivesSixteenHoursAndEveryHourOpen) {
    db::TOgretmenRecord r = Teacher("ALİ O'NEİL", "A%_1", "FİZİK");
    // Insert ignores this key: the row is stored under 1, and the caller's record still says 55
    // afterwards.
    r.INDEX = 55;
    EXPECT_TRUE(f.ogretmenOperator->Insert(r));
    EXPECT_EQ(r.INDEX, 55);
    const auto stored = f.ogretmenOperator->GetByIndex(1);
    ASSERT_EQ(stored.found, 1);
    EXPECT_EQ(stored.ADI, "ALİ O'NEİL");
    EXPECT_EQ(stored.KODU, "A%_1");
    EXPECT_EQ(stored.BRANSI, "FİZİK");
    EXPECT_EQ(stored.UNVAN_ID, 1);
    EXPECT_EQ(stored.NOBET_GUN_ID, 5);
    EXPECT_EQ(f.ogretmenOperator->GetMaxSaat(), 16);
    // Six columns must each hold exactly 224 characters, all '1'; a shorter string would not match
    // the comparison.
    const std::string open(224, '1');
    for (int w = 1; w <= 6; ++w)
        EXPECT_EQ(Count("TABLO_OGRETMEN",
                        "KAPALI_SAAT_TABLOSU_" + std::to_string(w) + " = '" + open + "'"),
                  1);
}

TEST_F(OgretmenOperator, SetMaxSaatAllSetsTheGeneralMaximum) {
    Add("A", "1");
    Add("B", "2");
    f.ogretmenOperator->SetMaxSaatAll(8);
    EXPECT_EQ(Count("TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 8"), 2);
    EXPECT_EQ(f.ogretmenOperator->GetMaxSaat(), 8);
    // SetMaxSaatAll changes the rows present at the time. A teacher added later starts at 16
    // again, and GetMaxSaat still answers 8.
    Add("C", "3");
    EXPECT_EQ(Count("TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 16"), 1);
    EXPECT_EQ(f.ogretmenOperator->GetMaxSaat(), 8);
}

// Code 1 means the short code is taken, 2 the name, 3 that several rows already share the name,
// and 0 that nothing clashes. The code is looked at before the name, so a record that clashes on
// both gives 1.
TEST_F(OgretmenOperator, ChecksGiveTheirCodesAndMessages) {
    const int ayse = Add("AYŞE", "AY");
    Add("MEHMET", "MH");
    struct Case {
        const char* adi;
        const char* kodu;
        int insertCode;
        const char* message;
    };
    // Matching is exact: "ayşe" differs from "AYŞE" by case, and in "AY%" and "A_" the SQL
    // wildcards are plain characters. As patterns they would match the stored AYŞE and AY.
    const Case cases[] = {
        {"AYŞE", "AY", 1, "Kod"}, {"AYŞE", "ZZ", 2, "Ad"}, {"YENİ", "AY", 1, "Kod"},
        {"YENİ", "ZZ", 0, ""},    {"ayşe", "ay", 0, ""},   {"AYŞE", "MH", 1, "Kod"},
        {"AY%", "A_", 0, ""},
    };
    for (const Case& c : cases) {
        db::TOgretmenRecord r = Teacher(c.adi, c.kodu);
        EXPECT_EQ(f.ogretmenOperator->CheckForInsert(r), c.insertCode) << c.adi << " " << c.kodu;
        // Code 0 shows no message, so without this the text of the case before would still be the
        // last one.
        messages.shown.clear();
        f.ogretmenOperator->ShowError(c.insertCode);
        EXPECT_EQ(messages.Last(), c.message);
    }

    db::TOgretmenRecord own = Teacher("AYŞE", "AY");
    // With its own key set, the record does not clash with the row it came from. Just another row
    // with the same code or name counts.
    own.INDEX = ayse;
    EXPECT_EQ(f.ogretmenOperator->CheckForUpdate(own), 0);
    own.KODU = "MH";
    EXPECT_EQ(f.ogretmenOperator->CheckForUpdate(own), 1);
    own.KODU = "AY";
    own.ADI = "MEHMET";
    EXPECT_EQ(f.ogretmenOperator->CheckForUpdate(own), 2);

    // Rows that already share a name (written around the checks).
    AddOgretmen("ÇİFT");
    AddOgretmen("ÇİFT");
    db::TOgretmenRecord twin = Teacher("ÇİFT", "QQ");
    EXPECT_EQ(f.ogretmenOperator->CheckForInsert(twin), 3);
    // 3 is the key of the first of the two twins. Being one of them does not help: the shared name
    // still gives code 3, for update as for insert.
    twin.INDEX = 3;
    EXPECT_EQ(f.ogretmenOperator->CheckForUpdate(twin), 3);
    f.ogretmenOperator->ShowError(3);
    EXPECT_EQ(messages.Last(), "Fatal");
}

TEST_F(OgretmenOperator, UpdateWritesTheFiveEditableColumnsOfOneRow) {
    const int a = Add("A", "1");
    Add("B", "2");
    // Sets a maximum other than the 16 given on insert, so an Update that wrote this column back
    // to its default would lower the count of 9s below 2.
    f.ogretmenOperator->SetMaxSaatAll(9);
    db::TOgretmenRecord r = Teacher("A'Ş", "9%", "KİMYA");
    r.INDEX = a;
    r.UNVAN_ID = 4;
    r.NOBET_GUN_ID = 7;
    EXPECT_TRUE(f.ogretmenOperator->Update(r));
    const auto stored = f.ogretmenOperator->GetByIndex(a);
    EXPECT_EQ(stored.ADI, "A'Ş");
    EXPECT_EQ(stored.KODU, "9%");
    EXPECT_EQ(stored.BRANSI, "KİMYA");
    EXPECT_EQ(stored.UNVAN_ID, 4);
    EXPECT_EQ(stored.NOBET_GUN_ID, 7);
    EXPECT_EQ(Count("TABLO_OGRETMEN", "MAX_SAAT_ADEDI = 9"), 2);
    EXPECT_EQ(f.ogretmenOperator->GetByIndex(a + 1).ADI, "B");

    // Update returns true even when no row has the key, so its result does not prove that
    // something was written. The count of 1 shows that no row was added either.
    r.INDEX = 99;
    EXPECT_TRUE(f.ogretmenOperator->Update(r));
    EXPECT_EQ(Count("TABLO_OGRETMEN", "ADI = 'A''Ş'"), 1);
}

TEST_F(OgretmenOperator, DeleteFreesRowsAndStaffRowsOfTheTeacher) {
    const int ayse = Add("AYŞE", "AY");
    const int veli = Add("VELİ", "VE");
    const int sinif = AddSinif("9-A");
    const int mat = AddDers("MAT", 4);
    const int a = AddSod(mat, sinif, ayse);
    const int b = AddSod(mat, sinif, veli);
    AddKadro(sinif, ayse, "MAT");
    AddKadro(sinif, veli, "FİZ");
    AddDersSaati(ayse, sinif, 1, 4);

    // The lesson row stays with its class and lesson, but loses the teacher and its entries in
    // Sures, while the other teacher's row keeps both of its entries. The staff row stays too,
    // with -1 as teacher.
    f.ogretmenOperator->DeleteWithUnassign(ayse);
    EXPECT_EQ(f.ogretmenOperator->GetByIndex(ayse).found, 0);
    const auto row = f.sodOperator->GetByIndex(a).record;
    EXPECT_EQ(row.OGRETMEN_ID, -1);
    EXPECT_EQ(row.SINIF_ID, sinif);
    EXPECT_EQ(row.DERS_ID, mat);
    EXPECT_TRUE(Sures(a).empty());
    EXPECT_EQ(Sures(b).size(), 2u);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "OGRETMEN_ID = -1 AND DERS_KISA_ADI = 'MAT'"), 1);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "OGRETMEN_ID = " + std::to_string(veli)), 1);
    // The hours per period are a snapshot and survive the teacher they were taken from.
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS"), 1);

    // A later teacher who gets the freed key inherits nothing.
    const int yeni = Add("YENİ", "YE");
    EXPECT_EQ(f.sinifKadroOperator->FindOgretmen(sinif, "MAT").found, 0);
    EXPECT_EQ(Count("TABLO_SOD", "OGRETMEN_ID = " + std::to_string(yeni)), 0);
}

TEST_F(OgretmenOperator, DeleteThatFailsHalfWayLeavesEverything) {
    const int ayse = Add("AYŞE", "AY");
    const int sinif = AddSinif("9-A");
    const int mat = AddDers("MAT", 4);
    AddSod(mat, sinif, ayse);
    AddKadro(sinif, ayse, "MAT");
    // Taken after the setup and compared after the error: whatever the delete had changed before
    // the staff update failed must be undone, which takes one transaction around all its
    // statements.
    const std::string before = Dump();
    FailOn("UPDATE", "TABLO_SINIF_KADRO");
    EXPECT_THROW(f.ogretmenOperator->DeleteWithUnassign(ayse), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(OgretmenOperator, FillListViewOrdersByAllowedColumnsOnly) {
    Add("CEM", "2", "MAT");
    Add("ALİ", "3", "FİZ");
    Add("BORA", "1", "MAT");
    ui::MemoryListView view;
    // FİZ sorts before MAT, and within MAT code 1 comes before 2, hence ALİ, BORA, CEM. Each item
    // carries the teacher key as data, which is 2 for ALİ.
    EXPECT_EQ(f.ogretmenOperator->FillListView(view, "BRANSI, KODU"), 3);
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"ALİ", "BORA", "CEM"}));
    EXPECT_EQ(view.items[0].data, 2);
    EXPECT_EQ(view.items[0].subItems, (std::vector<std::string>{"FİZ", "3"}));

    f.ogretmenOperator->FillListView(view, "KODU, ADI");
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"BORA", "CEM", "ALİ"}));

    // An order text outside the allowed columns is dropped as a whole, and the rows come in key
    // order instead. "ADI DESC" falls under this too: sorted that way the list would read CEM,
    // BORA, ALİ.
    for (const char* bad :
         {"ADI; DROP TABLE TABLO_OGRETMEN", "ADI DESC", "", "KAPALI_SAAT_TABLOSU_1"}) {
        EXPECT_EQ(f.ogretmenOperator->FillListView(view, bad), 3) << bad;
        EXPECT_EQ(Captions(view), (std::vector<std::string>{"CEM", "ALİ", "BORA"})) << bad;
    }
}

TEST_F(OgretmenOperator, FilteredListFoldsTurkishCaseAndTakesPrefixesLiterally) {
    Add("IŞIK", "1", "MATEMATİK");
    Add("İLKER", "2", "FİZİK");
    Add("ILGAZ", "3", "MÜZİK");
    Add("%5 İNDİRİM", "4", "MAT");
    Add("A_B", "5", "MAT");
    Add("AXB", "6", "MAT");
    ui::MemoryListView view;
    struct Case {
        const char* adi;
        const char* brans;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ış", "", {"IŞIK"}},   {"ı", "", {"IŞIK", "ILGAZ"}},
        {"i", "", {"İLKER"}},   {"", "mat", {"IŞIK", "%5 İNDİRİM", "A_B", "AXB"}},
        {"I", "mü", {"ILGAZ"}}, {"%", "", {"%5 İNDİRİM"}},
        {"A_", "", {"A_B"}},    {"", "", {"IŞIK", "İLKER", "ILGAZ", "%5 İNDİRİM", "A_B", "AXB"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.ogretmenOperator->FillListViewFiltered(view, "INDEX", c.adi, c.brans, false),
                  static_cast<int>(c.expected.size()))
            << c.adi << "/" << c.brans;
        EXPECT_EQ(Captions(view), c.expected) << c.adi << "/" << c.brans;
    }

    // Reuse filters what was read, without a new statement.
    f.ogretmenOperator->FillListViewFiltered(view, "ADI", "", "", false);
    // With the table empty, the two hits below can come just from the rows read by the call
    // before. Callers that pass true therefore see the state of the last real read.
    t.connection.Exec("DELETE FROM TABLO_OGRETMEN");
    EXPECT_EQ(f.ogretmenOperator->FillListViewFiltered(view, "ADI", "a", "", true), 2);
    EXPECT_EQ(Captions(view), (std::vector<std::string>{"A_B", "AXB"}));
}

TEST_F(OgretmenOperator, RebuildOgretmenDersSnapshotsEveryRowOfThePeriod) {
    ui::MemoryProgressSink window;
    // The sink outlives no test by itself: window is a local object, so the pointer must be reset
    // to null before the test ends. EXPECT instead of ASSERT in between keeps a failed check from
    // returning early.
    db::SetProgressSink(&window);
    const int ayse = Add("AYŞE", "AY");
    const int sinif = AddSinif("9-A");
    const int mat = AddDers("MAT", 4);
    const int fiz = AddDers("FİZ", 3);
    AddSod(mat, sinif, ayse);
    AddSod(fiz, sinif, -1);
    AddSod(99, sinif, ayse);
    AddDersSaati(ayse, sinif, 5, 1);

    // 6 covers two rebuilds of three rows each: the position is 3 after the first, and the window
    // is closed once the second has finished.
    db::ShowDbProgress(6, "");
    EXPECT_EQ(f.ogretmenOperator->RebuildOgretmenDers(4), 1);
    EXPECT_EQ(window.position, 3);
    EXPECT_EQ(f.ogretmenOperator->RebuildOgretmenDers(4), 1);
    EXPECT_FALSE(window.shown);
    db::SetProgressSink(nullptr);

    // Still 3 after two rebuilds, not 6, because a rebuild replaces the rows of its period. The
    // row of period 5 is left alone.
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS", "SANVEK = 4"), 3);
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS", "SANVEK = 5"), 1);
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS", "SANVEK = 4 AND OGRETMEN_ID = " + std::to_string(ayse) +
                                               " AND DERS_KISA_ADI = 'MAT' AND DERS_SAATI = 4"),
              1);
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS",
                    "SANVEK = 4 AND OGRETMEN_ID = -1 AND DERS_KISA_ADI = 'FİZ' AND DERS_SAATI = 3"),
              1);
    // Lesson 99 does not exist, yet its row is kept, with an empty short name and 0 hours. Rows
    // without a teacher are kept as well, under -1.
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS", "SANVEK = 4 AND DERS_KISA_ADI = '' AND DERS_SAATI = 0"),
              1);
}

TEST_F(OgretmenOperator, RebuildThatFailsHalfWayKeepsTheOldSnapshot) {
    const int ayse = Add("AYŞE", "AY");
    const int sinif = AddSinif("9-A");
    const int mat = AddDers("MAT", 4);
    AddSod(mat, sinif, ayse);
    AddSod(mat, sinif, ayse);
    AddDersSaati(ayse, sinif, 4, 1);
    const std::string before = Dump();
    // The condition lets the failure hit midway: once the old row is cleared the count is 0 and
    // the first insert passes, then the second finds 1 and fails. The old row with 1 hour must
    // come back.
    FailOn("INSERT", "TABLO_OGRETMEN_DERS",
           "(SELECT COUNT(*) FROM TABLO_OGRETMEN_DERS WHERE SANVEK = 4) = 1");
    EXPECT_THROW(f.ogretmenOperator->RebuildOgretmenDers(4), db::Error);
    EXPECT_EQ(Dump(), before);
}

// The initializers run in this order after the base class is ready, so 9-A, 9-B and 9-C get the
// keys 1, 2 and 3. The save tests use 1 and 2 directly in their SQL.
class OgretmenGrid : public OgretmenOperator {
protected:
    int ayse = Add("AYŞE", "AY");
    int a = AddSinif("9-A");
    int b = AddSinif("9-B");
    int c = AddSinif("9-C");
    ui::MemoryStringGrid grid;
};

// Columns are period, date, one per class the teacher has rows for, then the total; rows 1 to 12
// are periods and row 13 the sums. Two classes give 2 + 2 + 1 = 5 columns, down from 8. 9-B has
// rows of another teacher alone and gets no column.
TEST_F(OgretmenGrid, ShowsOneColumnPerTaughtClassWithTotals) {
    t.connection.Exec("INSERT INTO TABLO_SANVEK_TARIH (Sanvek_No, TARIH) VALUES (1, '2026-09-14')");
    AddDersSaati(ayse, c, 1, 2);
    AddDersSaati(ayse, a, 1, 4);
    AddDersSaati(ayse, a, 3, 5);
    AddDersSaati(ayse, a, 3, 6);
    AddDersSaati(Add("VELİ", "VE"), b, 1, 9);
    grid.cols = 8;

    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(1, 1), "14.09.2026");
    // One date is stored, for period 1, and the row of period 12 shows the same one.
    EXPECT_EQ(grid.Cell(1, 12), "14.09.2026");
    EXPECT_EQ(grid.Cell(1, 13), "TOPLAM:");
    EXPECT_EQ(grid.Cell(2, 0), "9-A");
    EXPECT_EQ(grid.Cell(3, 0), "9-C");
    EXPECT_EQ(grid.Cell(2, 1), "4");
    EXPECT_EQ(grid.Cell(2, 2), "0");
    // Two rows exist for 9-A in period 3, with 5 and 6 hours. The cell shows the later one, not
    // the sum 11, so the class total is 4 + 0 + 6 = 10 and the grand total 10 + 2 = 12.
    EXPECT_EQ(grid.Cell(2, 3), "6");
    EXPECT_EQ(grid.Cell(2, 13), "10");
    EXPECT_EQ(grid.Cell(3, 13), "2");
    EXPECT_EQ(grid.Cell(4, 0), "TOPLAM");
    EXPECT_EQ(grid.Cell(4, 1), "6");
    EXPECT_EQ(grid.Cell(4, 3), "6");
    EXPECT_EQ(grid.Cell(4, 13), "12");
}

TEST_F(OgretmenGrid, ATeacherWithoutRowsGetsOneEmptyColumn) {
    grid.cols = 6;
    grid.SetCell(2, 0, "old");
    grid.SetCell(2, 4, "7");
    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    // Two fixed columns, one blank class column and the total. The blank one reuses column 2, so
    // the old header and the old 7 have to be wiped.
    EXPECT_EQ(grid.ColCount(), 4);
    for (int r = 0; r <= 12; ++r)
        EXPECT_EQ(grid.Cell(2, r), "") << r;
    EXPECT_EQ(grid.Cell(3, 0), "TOPLAM");
    for (int r = 1; r <= 13; ++r)
        EXPECT_EQ(grid.Cell(3, r), "0") << r;
}

TEST_F(OgretmenGrid, SaveWritesTheCellIntoEveryRowOfThatClassAndPeriod) {
    AddDersSaati(ayse, a, 2, 4);
    AddDersSaati(ayse, a, 2, 1);
    AddDersSaati(ayse, a, 3, 5);
    AddDersSaati(ayse, b, 2, 3);
    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    // Column 2 is 9-A and row 2 is period 2, where two rows hold 4 and 1. Saving a cell gives both
    // rows the same 7.
    grid.SetCell(2, 2, "7");
    grid.SetCell(3, 5, "8"); // no row of 9-B in period 5: not stored
    EXPECT_TRUE(f.ogretmenOperator->SaveSanvekSinifGrid(grid, ayse));
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS", "SINIF_ID = 1 AND SANVEK = 2 AND DERS_SAATI = 7"), 2);
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS", "SINIF_ID = 1 AND SANVEK = 3 AND DERS_SAATI = 5"), 1);
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS", "SINIF_ID = 2 AND SANVEK = 2 AND DERS_SAATI = 3"), 1);
    // Saving updates existing rows and adds none, so the count stays 4 although a cell without a
    // row was filled in.
    EXPECT_EQ(Count("TABLO_OGRETMEN_DERS"), 4);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OgretmenGrid, ABadCellStopsTheSaveWithNothingStored) {
    AddDersSaati(ayse, a, 2, 4);
    AddDersSaati(ayse, b, 3, 5);
    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    // A valid change in the class column before the bad one. It must not reach the table either,
    // so all cells have to be checked before the first write, or the writes undone.
    grid.SetCell(2, 2, "9");
    // Text, an empty cell, trailing letters, a fraction and a number beyond the 32-bit int range
    // are all refused. The message names the class of the bad column, here 9-B.
    for (const char* bad : {"x", "", "4a", "1.5", "99999999999"}) {
        grid.SetCell(3, 3, bad);
        const std::string before = Dump();
        EXPECT_FALSE(f.ogretmenOperator->SaveSanvekSinifGrid(grid, ayse)) << bad;
        EXPECT_EQ(Dump(), before) << bad;
        EXPECT_NE(messages.Last().find("Tablo kaydedilmedi"), std::string::npos);
        EXPECT_NE(messages.Last().find("9-B"), std::string::npos);
    }
}

// The rows without a teacher keep their hours under the key of no row; a grid stored for
// that key, whatever it holds, writes none of them.
TEST_F(OgretmenGrid, TheKeyOfNoTeacherStoresNothing) {
    AddDersSaati(ayse, a, 2, 4);
    AddDersSaati(db::kNoIndex, a, 2, 1);
    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    grid.SetCell(2, 2, "7");
    const std::string before = Dump();
    EXPECT_TRUE(f.ogretmenOperator->SaveSanvekSinifGrid(grid, db::kNoIndex));
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(messages.shown.empty());
}

// Each class column holds its own class's hours: a class that is gone (its name now
// empty), a class whose name is empty and two classes of one name never take each
// other's.
TEST_F(OgretmenGrid, EachClassColumnStoresOnlyItsOwnClasssRows) {
    const int empty = AddSinif("");
    const int twin = AddSinif("9-A");
    const int gone = AddSinif("9-D");
    AddDersSaati(ayse, a, 2, 3);
    AddDersSaati(ayse, empty, 2, 4);
    AddDersSaati(ayse, twin, 2, 5);
    AddDersSaati(ayse, gone, 2, 1);
    f.sinifOperator->DeleteWithDependents(gone);

    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    ASSERT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.Cell(2, 0), "9-A");
    EXPECT_EQ(grid.Cell(3, 0), "");
    EXPECT_EQ(grid.Cell(4, 0), "9-A");
    EXPECT_EQ(grid.Cell(5, 13), "12");
    grid.SetCell(2, 2, "7");
    EXPECT_TRUE(f.ogretmenOperator->SaveSanvekSinifGrid(grid, ayse));
    EXPECT_TRUE(messages.shown.empty());
    const auto saved = [&](int sinif) {
        return db::ValueAsInt64(t.connection.Scalar(
            "SELECT DERS_SAATI FROM TABLO_OGRETMEN_DERS WHERE SINIF_ID = ?", {db::Int(sinif)}));
    };
    EXPECT_EQ(saved(a), 7);
    EXPECT_EQ(saved(empty), 4);
    EXPECT_EQ(saved(twin), 5);
    EXPECT_EQ(saved(gone), 1);
}

// Rows of classes that are all gone make no column: the grid is that of a teacher
// without rows, and stores nothing.
TEST_F(OgretmenGrid, RowsOfGoneClassesOnlyGetTheEmptyColumn) {
    AddDersSaati(ayse, a, 2, 3);
    f.sinifOperator->DeleteWithDependents(a);
    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cell(2, 0), "");
    EXPECT_EQ(grid.Cell(2, 2), "");
    const std::string before = Dump();
    EXPECT_TRUE(f.ogretmenOperator->SaveSanvekSinifGrid(grid, ayse));
    EXPECT_EQ(Dump(), before);
}

// A deleted teacher's key names no row: its period rows, which stay behind, are not shown,
// and a grid filled while the teacher was there stores nothing under the key, which the
// next new teacher would receive.
TEST_F(OgretmenGrid, TheKeyOfADeletedTeacherShowsAndStoresNothing) {
    AddDersSaati(ayse, a, 2, 4);
    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    grid.SetCell(2, 2, "7");
    f.ogretmenOperator->DeleteWithUnassign(ayse);
    const std::string before = Dump();
    EXPECT_FALSE(f.ogretmenOperator->SaveSanvekSinifGrid(grid, ayse));
    EXPECT_EQ(Dump(), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("silinmiş"), std::string::npos);

    f.ogretmenOperator->FillSanvekSinifGrid(grid, ayse);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cell(2, 0), "");
    EXPECT_EQ(grid.Cell(3, 13), "0");
}

} // namespace

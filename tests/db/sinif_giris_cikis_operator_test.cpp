/*
 * Tests the operator that handles a class together with its entry and exit hours for six weeks. A
 * class is added with one record, which creates the class row and six week rows; later changes go
 * through a single week's record but also reach the class and its lesson blocks. Checks return
 * number codes that ShowError turns into messages. Several tests compare a dump of the planning
 * tables before and after, because a refused or failed call must leave every row as it was.
 */
#include "operator_fixture.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

namespace {

using Texts = std::vector<std::string>;

// Builds on the shared database fixture, whose factory exists before the operator reference here
// is bound to it.
class SinifGirisCikisOperator : public testing_support::OperatorTest {
protected:
    db::cTabloSinifGirisCikisOperator& op = *f.sinifGirisCikisOperator;

    // A new class through the class dialog's add, Monday giris..cikis in the week.
    db::TSinifGirisCikisRecord NewClass(const std::string& adi, int hafta, int giris = 1,
                                        int cikis = 8, int sube = 1, int alan = 2) {
        // Starting from the empty record leaves the other days without hours; only Monday is
        // filled in.
        db::TSinifGirisCikisRecord r = db::cTabloSinifGirisCikisOperator::EmptyRecord();
        r.sinif.SINIF_ADI = adi;
        r.sinif.SUBE_ID = sube;
        r.sinif.ALAN_ID = alan;
        r.HAFTA_NO = hafta;
        *r.Gun(1) = {giris, cikis};
        return r;
    }
    int Add(const std::string& adi, int hafta = 0, int giris = 1, int cikis = 8, int sube = 1,
            int alan = 2) {
        db::TSinifGirisCikisRecord r = NewClass(adi, hafta, giris, cikis, sube, alan);
        // The insert writes the new class key into the record, which is how the caller gets it.
        EXPECT_EQ(op.InsertSinifWithHours(r), 1);
        return r.sinif.INDEX;
    }
    db::TSinifGirisCikisRecordResult Week(int sinif, int hafta) {
        // The lookup takes the week first and the class second, the reverse of its name; both are
        // ints, so a swap would compile.
        return op.GetByIndex(op.FindIndexBySinifAndHafta(hafta, sinif));
    }
};

// The codes add up: 1 for a taken name, 2 for an empty one and 512 for wrong hours, so a taken
// name with hours 9-8 gives 513 and two messages, the name first. Hours 0-0 pass as a day without
// lessons. The check itself stores nothing, which is why 9-B stays free from case to case.
TEST_F(SinifGirisCikisOperator, CombinedCheckCodesAndTheirMessages) {
    Add("9-A");
    const struct {
        const char* adi;
        int giris, cikis;
        int code;
        Texts messages;
    } cases[] = {
        {"9-B", 1, 8, 0, {}},
        {"9-B", 0, 0, 0, {}},
        {"9-B", 9, 8, 512, {"Ders Saatleri Yanliş Girilmiş"}},
        {"9-B", 1, 17, 512, {"Ders Saatleri Yanliş Girilmiş"}},
        {"9-B", -1, 3, 512, {"Ders Saatleri Yanliş Girilmiş"}},
        {"9-A", 1, 8, 1, {"Aynı isimli birden fazla sınıf kaydedemezsiniz."}},
        {"9-A",
         9,
         8,
         513,
         {"Aynı isimli birden fazla sınıf kaydedemezsiniz.", "Ders Saatleri Yanliş Girilmiş"}},
        {"", 1, 8, 2, {"'Sınıf Adı' kısmı boş bırakılamaz."}},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case keeps the messages of earlier cases out of the
        // comparison.
        ui::RecordingMessages messages;
        ui::ScopedMessageHandler scope(&messages);
        const int code = op.CheckForInsert(NewClass(c.adi, 0, c.giris, c.cikis));
        EXPECT_EQ(code, c.code) << c.adi << " " << c.giris << "-" << c.cikis;
        op.ShowError(code);
        Texts shown;
        for (const auto& m : messages.shown)
            shown.push_back(m.text);
        EXPECT_EQ(shown, c.messages) << c.adi << " " << c.giris << "-" << c.cikis;
    }
}

TEST_F(SinifGirisCikisOperator, RowChecksOfClassAndWeek) {
    const int a = Add("9-A");
    db::TSinifGirisCikisRecord r = Week(a, 0);
    // As an insert the stored record clashes twice, by name (1) and by class and week (256). As an
    // update it is compared with the other rows only, so it does not clash with itself.
    EXPECT_EQ(op.CheckForInsert(r), 1 + 256);
    EXPECT_EQ(op.CheckForUpdate(r), 0);
    // The record now claims to be the week 1 row but still carries week 0, which another row
    // already holds.
    r.INDEX = Week(a, 1).INDEX;
    EXPECT_EQ(op.CheckForUpdate(r), 256);
    // The plain Insert does not refuse the duplicate, which makes it possible to build the damaged
    // state tested next.
    op.Insert(Week(a, 0)); // a second row of week 0
    r.INDEX = Week(a, 2).INDEX;
    r.HAFTA_NO = 0;
    // Two rows now share this class and week. That gives 768, which has its own message about a
    // corrupt record.
    EXPECT_EQ(op.CheckForUpdate(r), 768);
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    op.ShowError(768);
    EXPECT_EQ(messages.Last(), "Bozuk Kayit, TabloAdi: TABLO_SINIF_GIRIS_CIKIS");
}

// Weeks count from 0, so hours given for week 2 go to the third row, while the other five get 0-0.
// The apostrophe and the Ş in the name must come back unchanged.
TEST_F(SinifGirisCikisOperator, AddingAClassMakesSixWeeksWithTheHoursInItsWeek) {
    db::TSinifGirisCikisRecord r = NewClass("10-Ş 'x'", 2, 3, 7);
    EXPECT_EQ(op.InsertSinifWithHours(r), 1);
    EXPECT_EQ(r.sinif.INDEX, 1);
    EXPECT_EQ(f.sinifOperator->GetByIndex(1).SINIF_ADI, "10-Ş 'x'");
    const auto rows = t.connection.Select(
        "SELECT HAFTA_NO, PAZARTESI_GIRIS, PAZARTESI_CIKIS FROM TABLO_SINIF_GIRIS_CIKIS "
        "WHERE SINIF_ID = 1 ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 6u);
    for (int w = 0; w < 6; ++w) {
        EXPECT_EQ(db::ValueAsInt64(rows.rows[w][0]), w);
        EXPECT_EQ(db::ValueAsInt64(rows.rows[w][1]), w == 2 ? 3 : 0);
        EXPECT_EQ(db::ValueAsInt64(rows.rows[w][2]), w == 2 ? 7 : 0);
    }

    db::TSinifGirisCikisRecord taken = NewClass("10-Ş 'x'", 0);
    EXPECT_EQ(op.InsertSinifWithHours(taken), 0);
    // A refused add gives the caller no usable key: the class index is -1.
    EXPECT_EQ(taken.sinif.INDEX, -1);
    EXPECT_EQ(Count("TABLO_SINIF"), 1);
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS"), 6);
}

TEST_F(SinifGirisCikisOperator, AFailedOrImpossibleAddWritesNothing) {
    Add("9-A");
    const std::string before = Dump();
    // Valid weeks are 0 to 5, so week 6 is refused by the return value, without an exception.
    db::TSinifGirisCikisRecord badWeek = NewClass("9-B", 6);
    EXPECT_EQ(op.InsertSinifWithHours(badWeek), 0);
    EXPECT_EQ(Dump(), before);

    // The weeks are written in order, so the trigger strikes at the fifth one, when the class and
    // weeks 0 to 3 are already in. All of them must be rolled back.
    FailOn("INSERT", "TABLO_SINIF_GIRIS_CIKIS", "NEW.HAFTA_NO = 4");
    db::TSinifGirisCikisRecord r = NewClass("9-B", 0);
    EXPECT_THROW(op.InsertSinifWithHours(r), db::Error);
    EXPECT_EQ(Dump(), before);
}

// The record edited belongs to week 1, yet the blocks of both weeks are cut again and lose their
// places. Name and DEVRE belong to the class and so change for every week, while the Friday hours
// 2-9 change only in week 1.
TEST_F(SinifGirisCikisOperator, UpdateWritesClassAndHoursAndRecutsEveryWeeksBlocks) {
    f.haftaSayisi = 2;
    const int a = Add("9-A");
    const int ogretmen = AddOgretmen("Ali");
    const int w0 = AddSod(AddDers("MAT", 4), a, ogretmen, 0);
    const int w1 = AddSod(AddDers("FİZ", 2), a, ogretmen, 1);
    const int other = AddSod(AddDers("KİM", 2), Add("9-B"), ogretmen, 0);
    for (const int sod : {w0, w1, other})
        PlaceBlocks(sod);

    db::TSinifGirisCikisRecord r = Week(a, 1);
    r.sinif.SINIF_ADI = "9-Ğ";
    r.sinif.DEVRE = 2;
    *r.Gun(5) = {2, 9};
    EXPECT_EQ(op.Update(r), 1);
    EXPECT_EQ(f.sinifOperator->GetByIndex(a).SINIF_ADI, "9-Ğ");
    EXPECT_EQ(f.sinifOperator->GetDevre(a), 2);
    EXPECT_EQ(Week(a, 1).Gun(5)->cikis, 9);
    EXPECT_EQ(Week(a, 0).Gun(5)->cikis, 0);
    // The other class's two-hour lesson is a single block, so 1 means that it kept its place and
    // that no block of 9-A did.
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 1"), 1); // only the other class's block
    EXPECT_EQ(Sures(w1).size(), 1u);
}

TEST_F(SinifGirisCikisOperator, UpdateThatWritesNothingTouchesNoBlock) {
    const int a = Add("9-A");
    Add("9-B");
    PlaceBlocks(AddSod(AddDers("MAT", 4), a, AddOgretmen("Ali")));
    const std::string before = Dump();
    db::TSinifGirisCikisRecord r = Week(a, 0);
    r.INDEX = 999; // no such row
    EXPECT_EQ(op.Update(r), 0);
    // The record is read again before each attempt, so that only one thing is wrong at a time.
    r = Week(a, 0);
    r.sinif.SINIF_ADI = "9-B"; // name of another class
    EXPECT_EQ(op.Update(r), 0);
    EXPECT_EQ(Dump(), before);

    // Cutting the blocks again inserts new ones, so this makes the update fail during that step.
    // The rename and the removal of the old blocks must both be undone.
    FailOn("INSERT", "TABLO_ATAMA");
    r = Week(a, 0);
    r.sinif.SINIF_ADI = "9-C";
    EXPECT_THROW(op.Update(r), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(SinifGirisCikisOperator, CopyHaftaReplacesOnlyWhereTheClassHasASourceRow) {
    const int a = Add("9-A", 0, 1, 5);
    const int b = Add("9-B", 1, 2, 6);
    // Takes away the source row of 9-B, leaving 11 of the 12 week rows.
    t.connection.Exec("DELETE FROM TABLO_SINIF_GIRIS_CIKIS WHERE SINIF_ID = ? AND HAFTA_NO = 0",
                      {db::Int(b)});
    const int oldA1 = Week(a, 1).INDEX;
    op.CopyHafta(0, 1);
    // The target row is replaced by a new one rather than edited, so a row key kept from before
    // the copy is no longer valid.
    EXPECT_NE(Week(a, 1).INDEX, oldA1);
    EXPECT_EQ(Week(a, 1).Gun(1)->giris, 1);
    EXPECT_EQ(Week(a, 1).Gun(1)->cikis, 5);
    EXPECT_EQ(Week(a, 0).Gun(1)->cikis, 5);
    // 9-B has no week-0 row: it keeps its own week-1 row.
    EXPECT_EQ(Week(b, 1).Gun(1)->cikis, 6);
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS", "HAFTA_NO = 1"), 2);
    EXPECT_EQ(Count("TABLO_SINIF_GIRIS_CIKIS"), 11);

    const std::string before = Dump();
    // Copying a week onto itself must do nothing; replacing the target first would destroy the
    // source.
    op.CopyHafta(1, 1);
    EXPECT_EQ(Dump(), before);
    // Only the insert for 9-B fails, but anything already copied for 9-A has to go as well: the
    // copy succeeds for all classes or for none.
    FailOn("INSERT", "TABLO_SINIF_GIRIS_CIKIS", "NEW.SINIF_ID = " + std::to_string(b));
    EXPECT_THROW(op.CopyHafta(1, 3), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(SinifGirisCikisOperator, FillListViewShowsTheWeekAndCountsAllClasses) {
    const int a = Add("Ç-10", 1, 3, 7, 5, 3);
    Add("A-9", 1, 0, 0, 0, 0);
    const int c = Add("B-11", 0, 1, 2, 10, 4);
    t.connection.Exec("DELETE FROM TABLO_SINIF_GIRIS_CIKIS WHERE SINIF_ID = ? AND HAFTA_NO = 1",
                      {db::Int(c)});
    ui::MemoryListView view;
    // The return value counts classes, not lines: B-11 has no week 1 row, so the list shows two
    // items while the result is 3.
    EXPECT_EQ(op.FillListView(view, "SINIF_ADI, SUBE_ID", 1), 3);
    ASSERT_EQ(view.Count(), 2);
    EXPECT_EQ(view.items[0].caption, "A-9");
    EXPECT_EQ(view.items[1].caption, "Ç-10");
    // Each item carries the key of its week row, not the key of the class.
    EXPECT_EQ(view.items[1].data, Week(a, 1).INDEX);
    // Two labels come first, then seven days. Days with 0-0 stay blank, so only Monday shows
    // hours.
    EXPECT_EQ(view.items[1].subItems, (Texts{"SÖZ", "MZ", "3 - 7", "", "", "", "", "", ""}));
    EXPECT_EQ(view.items[0].subItems[0], "Yok");

    // Refilling the same view clears it first; B-11 could not be the third item if the two old
    // ones were still there. The ALAN_ID values 0, 3 and 4 set the order.
    EXPECT_EQ(op.FillListView(view, "ALAN_ID, SUBE_ID", 0), 3);
    EXPECT_EQ(view.items[0].caption, "A-9");
    EXPECT_EQ(view.items[2].caption, "B-11");
    EXPECT_EQ(view.items[2].subItems[1], "SBS8");
    // An unknown order text lists in stored order.
    EXPECT_EQ(op.FillListView(view, "SINIF_ADI DESC", 0), 3);
    EXPECT_EQ(view.items[0].caption, "Ç-10");
}

} // namespace

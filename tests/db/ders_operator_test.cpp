/*
 * Exercises the lesson operations of f.dersOperator against a temporary database, checking return
 * values, stored rows and what the in-memory list and combo controls end up holding. Tests add
 * lessons through Insert, link them to classes and teachers with AddSod, and read the outcome back
 * with GetByIndex, Sures or Count. Where an operation must leave everything alone, Dump is taken
 * before and after and the two texts are compared. FailOn makes a chosen statement fail halfway,
 * to show that a cascade is undone as a whole. Lesson keys start from 1 in a fresh database, which
 * several expected values rely on.
 */
#include "operator_fixture.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <cstdint>
#include <limits>

namespace {

using Lengths = std::vector<int>;
using Texts = std::vector<std::string>;

class DersOperator : public testing_support::OperatorTest {
protected:
    db::TDersRecord Record(const std::string& adi, const std::string& kisa, int tds,
                           int blogu = 2) {
        db::TDersRecord r;
        r.DERS_ADI = adi;
        r.DERS_KISA_ADI = kisa;
        r.TDS = tds;
        r.DERS_BLOGU = blogu;
        return r;
    }
    // The operator's Insert does not hand back the key, so it is taken as one below the next free
    // one; this holds as long as nothing else adds a lesson in between.
    int Insert(const db::TDersRecord& r) {
        f.dersOperator->Insert(r);
        return f.dersOperator->GetNextIndex() - 1;
    }
    Texts Captions(const ui::MemoryListView& view) {
        Texts out;
        for (const auto& item : view.items)
            out.push_back(item.caption);
        return out;
    }
};

TEST_F(DersOperator, InsertStoresTheRecordAsTyped) {
    // The quotes, % and _ would change the meaning of a statement or pattern if the text were
    // pasted in; they must come back unchanged.
    db::TDersRecord r = Record("İngilizce 'ileri' %50_", "İNG'", 40, 3);
    r.HAFTALIK_MAX = 9;
    r.HAFTALIK_MIN = 7;
    // Slots 1 to 7 of DAGILIM fill the eighth to fourteenth columns, so 2 is expected in the
    // eighth and 5 in the fourteenth.
    r.DAGILIM[1] = 2;
    r.DAGILIM[7] = 5;
    r.BIRLESEBILIR = 1;
    EXPECT_TRUE(f.dersOperator->Insert(r));
    EXPECT_EQ(r.INDEX, 0); // the key is not written back
    const auto row = t.connection.Select("SELECT * FROM TABLO_DERS");
    ASSERT_EQ(row.rows.size(), 1u);
    const Texts expected{"1",    "İngilizce 'ileri' %50_",
                         "İNG'", "40",
                         "3",    "9",
                         "7",    "2",
                         "0",    "0",
                         "0",    "0",
                         "0",    "5",
                         "0",    "1"};
    Texts stored;
    for (const auto& v : row.rows[0])
        stored.push_back(db::ValueAsText(v));
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(Count("TABLO_ATAMA"), 0);
}

TEST_F(DersOperator, FillListViewShowsEveryColumnInTheGivenOrder) {
    db::TDersRecord b = Record("Fizik", "FİZ", 30, 2);
    b.BOLUNEBILIR = 1;
    b.HAFTALIK_MAX = 7;
    Insert(b);
    Insert(Record("Biyoloji", "BİY", 20));
    Insert(Record("Fizik", "FİZ", 10));
    ui::MemoryListView view;
    EXPECT_EQ(f.dersOperator->FillListView(view, "DERS_ADI, TDS"), 3);
    EXPECT_EQ(Captions(view), (Texts{"Biyoloji", "Fizik", "Fizik"}));
    // Both lessons are called Fizik, so TDS decides: key 3 with 10 comes before key 1 with 30.
    EXPECT_EQ(view.items[1].data, 3);
    EXPECT_EQ(view.items[2].subItems, (Texts{"FİZ", "30", "2", "7", "EVET", "HAYIR"}));

    // An order text that is no known column list falls back to the stored order.
    EXPECT_EQ(f.dersOperator->FillListView(view, "TDS; DROP TABLE TABLO_DERS"), 3);
    EXPECT_EQ(view.items[0].data, 1);
    // INDEX is a reserved word in SQL and would be a syntax error unquoted, yet it is passed bare
    // here.
    EXPECT_EQ(f.dersOperator->FillListView(view, "INDEX"), 3);
}

TEST_F(DersOperator, FilteredListMatchesTheTypedPrefix) {
    for (const char* adi : {"Matematik", "matematik 2", "İngilizce", "ırmak", "Işık", "50% Fizik",
                            "500 Fizik", "a_b", "ab", "O'Neil", "Onur"})
        Insert(Record(adi, "K", 4));
    const struct {
        const char* prefix;
        Texts captions;
    } cases[] = {
        {"",
         {"Matematik", "matematik 2", "İngilizce", "ırmak", "Işık", "50% Fizik", "500 Fizik", "a_b",
          "ab", "O'Neil", "Onur"}},
        {"MAT", {"Matematik", "matematik 2"}},
        {"ing", {"İngilizce"}},
        {"I", {"ırmak", "Işık"}},
        {"IŞ", {"Işık"}},
        {"i", {"İngilizce"}},
        {"ış", {"Işık"}},
        {"50%", {"50% Fizik"}},
        {"a_", {"a_b"}},
        {"O'", {"O'Neil"}},
        {"x", {}},
    };
    ui::MemoryListView view;
    for (const auto& c : cases) {
        EXPECT_EQ(f.dersOperator->FillListViewFiltered(view, "INDEX", c.prefix, false),
                  static_cast<int>(c.captions.size()))
            << c.prefix;
        EXPECT_EQ(Captions(view), c.captions) << c.prefix;
    }
    EXPECT_TRUE(view.items.empty());
    f.dersOperator->FillListViewFiltered(view, "INDEX", "O", false);
    EXPECT_EQ(view.items[0].subItems, (Texts{"K", "4"}));
}

TEST_F(DersOperator, FilteredListWithReuseRunsNoStatement) {
    Insert(Record("Matematik", "MAT", 4));
    ui::MemoryListView view;
    f.dersOperator->FillListViewFiltered(view, "INDEX", "", false);
    f.dersOperator->OpenTable();
    Insert(Record("Müzik", "MÜZ", 2));
    // Loads the rows again, now with Müzik. The delete that follows empties the table, so finding
    // two rows with reuse set to true proves that they come from this loaded copy.
    f.dersOperator->OpenTable();
    t.connection.Exec("DELETE FROM TABLO_DERS");
    EXPECT_EQ(f.dersOperator->FillListViewFiltered(view, "INDEX", "m", true), 2);
    EXPECT_EQ(Captions(view), (Texts{"Matematik", "Müzik"}));
    EXPECT_EQ(f.dersOperator->FillListViewFiltered(view, "INDEX", "mü", true), 1);
}

TEST_F(DersOperator, TdsComboListsTheLessonsOfOneShortName) {
    Insert(Record("Matematik", "MAT", 40));
    Insert(Record("Fizik", "FİZ", 30));
    Insert(Record("Matematik 2", "MAT", 20));
    Insert(Record("Matematik'", "MAT'", 10));
    ui::MemoryComboBox combo;
    combo.AddItem("eski");
    // The returned keys run parallel to the items: position 0 is key 1 with "40", position 1 is
    // key 3 with "20". The old item is gone, and MAT' is not taken for MAT.
    EXPECT_EQ(f.dersOperator->FillTdsCombo(combo, "MAT"), (std::vector<int>{1, 3}));
    EXPECT_EQ(combo.items, (Texts{"40", "20"}));
    EXPECT_EQ(f.dersOperator->FillTdsCombo(combo, "MAT'"), (std::vector<int>{4}));
    EXPECT_TRUE(f.dersOperator->FillTdsCombo(combo, "YOK").empty());
    EXPECT_EQ(combo.Count(), 0);
}

TEST_F(DersOperator, NameComboListsEveryLessonInStoredOrderAndChoosesTheFirst) {
    ui::MemoryComboBox combo;
    combo.AddItem("eski");
    EXPECT_TRUE(f.dersOperator->AddDersAdiItems(combo).empty());
    EXPECT_EQ(combo.Count(), 0);
    EXPECT_EQ(combo.ItemIndex(), -1);
    Insert(Record("Matematik", "MAT", 40));
    Insert(Record("Fizik", "FİZ", 30));
    EXPECT_EQ(f.dersOperator->AddDersAdiItems(combo), (std::vector<int>{1, 2}));
    EXPECT_EQ(combo.items, (Texts{"Matematik", "Fizik"}));
    EXPECT_EQ(combo.ItemIndex(), 0);
}

TEST_F(DersOperator, UpdateWritesOneRowAndRecutsTheBlocksOfItsRowsWithATeacher) {
    const int mat = Insert(Record("Matematik", "MAT", 4));
    const int fiz = Insert(Record("Fizik", "FİZ", 2, 1));
    const int ogretmen = AddOgretmen("Ali");
    const int a = AddSod(mat, AddSinif("9-A"), ogretmen);
    // -1 stands for no teacher; such a row gets no blocks, which the empty Sures(b) below
    // confirms.
    const int b = AddSod(mat, AddSinif("9-B"), -1);
    const int c = AddSod(fiz, AddSinif("9-C"), ogretmen);
    PlaceBlocks(a);
    PlaceBlocks(c);

    db::TDersRecord r = f.dersOperator->GetByIndex(mat);
    r.TDS = 7;
    r.DERS_BLOGU = 3;
    EXPECT_EQ(f.dersOperator->Update(r), 1);
    EXPECT_EQ(f.dersOperator->GetByIndex(mat).TDS, 7);
    // A TDS of 7 in blocks of 3 is cut into 3, 3 and a rest of 1. The new blocks start unplaced,
    // so the old placements are gone.
    EXPECT_EQ(Sures(a), (Lengths{3, 3, 1}));
    EXPECT_EQ(Count("TABLO_ATAMA", "SOD_ID = " + std::to_string(a) + " AND YERLESTIMI = 1"), 0);
    EXPECT_TRUE(Sures(b).empty());
    EXPECT_EQ(Count("TABLO_ATAMA", "SOD_ID = " + std::to_string(c) + " AND YERLESTIMI = 1"), 2);

    // Nothing changes, not even the placements, for a key without a row.
    PlaceBlocks(a);
    const std::string before = Dump();
    r.INDEX = 99;
    EXPECT_EQ(f.dersOperator->Update(r), 0);
    EXPECT_EQ(Dump(), before);
}

TEST_F(DersOperator, DeleteWithSodTakesTheRowsAndBlocksButNotTheConstraints) {
    const int mat = Insert(Record("Matematik", "MAT", 4));
    const int fiz = Insert(Record("Fizik", "FİZ", 2, 1));
    const int sinif = AddSinif("9-A");
    const int ogretmen = AddOgretmen("Ali");
    AddSod(mat, sinif, ogretmen);
    AddSod(mat, sinif, -1);
    const int kept = AddSod(fiz, sinif, ogretmen);
    AddKadro(sinif, ogretmen, "MAT");
    t.connection.Exec("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA (\"INDEX\", DERS_ID_1, DERS_ID_2, "
                      "KISITLAMA_TIPI) VALUES (1, ?, ?, 1)",
                      {db::Int(mat), db::Int(fiz)});
    f.dersOperator->DeleteWithSod(mat);
    EXPECT_EQ(f.dersOperator->GetByIndex(mat).found, 0);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    EXPECT_EQ(Count("TABLO_ATAMA"), Count("TABLO_ATAMA", "SOD_ID = " + std::to_string(kept)));
    EXPECT_EQ(Count("TABLO_ATAMA"), 2);
    EXPECT_EQ(Count("TABLO_DERS_VS_DERS_KISITLAMA"), 1);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 1);
}

TEST_F(DersOperator, FailedCascadesLeaveTheDatabaseAsItWas) {
    const int mat = Insert(Record("Matematik", "MAT", 4));
    const int ogretmen = AddOgretmen("Ali");
    AddSod(mat, AddSinif("9-A"), ogretmen);
    const int second = AddSod(mat, AddSinif("9-B"), ogretmen);
    PlaceBlocks(second);
    const std::string before = Dump();

    // The lesson row goes first; the blocks cannot be deleted.
    FailOn("DELETE", "TABLO_ATAMA");
    EXPECT_THROW(f.dersOperator->DeleteWithSod(mat), db::Error);
    EXPECT_EQ(Dump(), before);
    // Left in place, this trigger could stop the update below at the wrong step, before the INSERT
    // failure it is meant to meet.
    t.connection.Exec("DROP TRIGGER fail_TABLO_ATAMA");

    // The first row is cut anew, the second cannot be.
    FailOn("INSERT", "TABLO_ATAMA", "NEW.SOD_ID = " + std::to_string(second));
    db::TDersRecord r = f.dersOperator->GetByIndex(mat);
    r.TDS = 9;
    EXPECT_THROW(f.dersOperator->Update(r), db::Error);
    EXPECT_EQ(Dump(), before);
}

// The maximum is TDS / weeks + 1 and the minimum is one less: 12 over 5 weeks gives 2, hence 3 and
// 2. The division truncates toward zero, so -5 over 4 gives -1, hence 0 and -1. At the 32-bit
// limit the maximum is capped and the minimum stays one below the capped value.
TEST_F(DersOperator, RecalcHaftalikMaxMinCases) {
    constexpr int kMax32 = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin32 = std::numeric_limits<std::int32_t>::min();
    const struct {
        int weeks, tds, max, min;
    } cases[] = {{5, 12, 3, 2},
                 {5, 10, 3, 2},
                 {5, 4, 1, 0},
                 {5, 0, 1, 0},
                 {1, 3, 4, 3},
                 {6, 40, 7, 6},
                 {4, -5, 0, -1},
                 // The maximum stays a 32-bit number, so that the lesson still loads.
                 {1, kMax32, kMax32, kMax32 - 1},
                 {2, kMax32, kMax32 / 2 + 1, kMax32 / 2},
                 {1, kMin32, kMin32 + 1, kMin32}};
    for (const auto& c : cases) {
        db::TDersRecord r = Record("D", "D", c.tds);
        r.HAFTALIK_MAX = 99;
        r.HAFTALIK_MIN = 98;
        const int k = Insert(r);
        // Takes no key and works on the whole table, so lessons of earlier cases are rewritten
        // too; the newest one is checked.
        f.dersOperator->RecalcHaftalikMaxMin(c.weeks);
        const db::TDersRecordResult got = f.dersOperator->GetByIndex(k);
        EXPECT_EQ(got.HAFTALIK_MAX, c.max) << c.weeks << " weeks, TDS " << c.tds;
        EXPECT_EQ(got.HAFTALIK_MIN, c.min) << c.weeks << " weeks, TDS " << c.tds;
    }
    // A total beyond 32 bits, as another program may store it, still gives 32-bit limits.
    t.connection.Exec("UPDATE TABLO_DERS SET TDS = 9223372036854775807");
    // The stored TDS is the largest signed 64-bit number, so adding 1 to it would overflow 64 bits
    // as well, not just 32.
    f.dersOperator->RecalcHaftalikMaxMin(1);
    EXPECT_EQ(Count("TABLO_DERS", "HAFTALIK_MAX = 2147483647 AND HAFTALIK_MIN = 2147483646"),
              Count("TABLO_DERS"));
}

TEST_F(DersOperator, RecalcWithoutWeeksLeavesTheRows) {
    db::TDersRecord r = Record("D", "D", 12);
    r.HAFTALIK_MAX = 5;
    r.HAFTALIK_MIN = 4;
    Insert(r);
    const std::string before = Dump();
    // Dividing by zero weeks is impossible and a negative count has no meaning, so both calls must
    // return without writing.
    f.dersOperator->RecalcHaftalikMaxMin(0);
    f.dersOperator->RecalcHaftalikMaxMin(-2);
    EXPECT_EQ(Dump(), before);
}

TEST_F(DersOperator, ChecksAcceptEveryLessonAndShowErrorHasTheTexts) {
    const int k = Insert(Record("Matematik", "MAT", 40));
    db::TDersRecord same = Record("Matematik", "MAT", 40);
    EXPECT_EQ(f.dersOperator->CheckForInsert(same), 0);
    // A key without a row passes as well, even though another lesson has the same name.
    same.INDEX = k + 1;
    EXPECT_EQ(f.dersOperator->CheckForUpdate(same), 0);

    ui::RecordingMessages messages;
    // Declared after messages so that it is destroyed first, while the recorder it points to still
    // exists.
    ui::ScopedMessageHandler scope(&messages);
    for (const std::uint8_t code : {0, 1, 2, 3, 4})
        f.dersOperator->ShowError(code);
    // Five codes give three messages, so two of them show nothing.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, "Hatalı dagilim. Dağılımı kontrol edin");
    EXPECT_EQ(messages.shown[1].text, "Aynı Dersten birden fazla kaydedemezsiniz.");
    EXPECT_EQ(messages.shown[2].text, "Bozuk Kayit, TabloAdi: TABLO_DERS");
    // A refused record is the user's to mend; several rows with one key is damage.
    EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(messages.shown[1].kind, ui::MessageKind::Warning);
    EXPECT_EQ(messages.shown[2].kind, ui::MessageKind::Error);
}

} // namespace

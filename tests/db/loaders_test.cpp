/*
 * Checks how a planning database is read into memory, from single text decoders up to the whole
 * load. A test fills a temporary SQLite database with rows, sets the week count, runs the load and
 * then compares the store (lessons, classes, teachers, constraints), the snapshot (rows and
 * blocks) and the recorded messages with what it put in. The week count must be set before the
 * load, because it decides which class windows and placements count. Bad data is expected to end
 * in one of two ways: the load goes on and tells the user in a single message, or it throws
 * db::Error. Two tests go one step further and copy the snapshot into the store, where keys become
 * array positions and rows get their block lists.
 */
#include "db/error.h"
#include "db/hour_texts.h"
#include "db/planning_load.h"
#include "db/progress.h"
#include "store/snapshot_copy.h"
#include "support/temp_db.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

using store::CellIndex;

// Gives a text of exactly the length a week needs, so a test that damages or shortens it changes
// one thing only. The default '1' allows every hour.
std::string Digits(char fill = '1') {
    return std::string(db::kHaftaTextLength, fill);
}

// Members are destroyed in reverse order of declaration, so dataSet, which a load leaves open,
// goes before the database it reads from. Keep db first.
class LoadersTest : public ::testing::Test {
protected:
    // Two weeks make a period of 14 days unless a test sets another count. The body runs after all
    // members are built, so db and store can be used here.
    LoadersTest() : store(std::make_unique<store::PlanStore>()) { SetWeeks(2); }

    void SetWeeks(int weeks) { db.factory->SetWeekCount(*store, weeks); }
    void Exec(const std::string& sql, const db::Params& params = {}) {
        db.connection.Exec(sql, params);
    }
    // The full name is the short name plus " dersi", which is the form the messages quote. tds is
    // the figure the cohort sums add up.
    void AddDers(int index, const std::string& kisa, int tds = 4, int blogu = 2, bool bol = false,
                 bool bir = false) {
        Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, TDS, DERS_BLOGU, "
             "HAFTALIK_MAX, HAFTALIK_MIN, BOLUNEBILIR, BIRLESEBILIR) VALUES (?,?,?,?,?,?,?,?,?)",
             {db::Int(index), db::Text(kisa + " dersi"), db::Text(kisa), db::Int(tds),
              db::Int(blogu), db::Int(3), db::Int(2), db::Bool(bol), db::Bool(bir)});
    }
    // DEVRE is stored as 0, so a class belongs to cohort 0 until a test updates its row. The
    // default sube and alan are the keys that load as "L1" and "SAY".
    void AddSinif(int index, const std::string& name, int sube = 1, int alan = 2) {
        Exec(
            "INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, SUBE_ID, ALAN_ID, SINIF_TIP_ID, DEVRE) "
            "VALUES (?,?,?,?,0,0)",
            {db::Int(index), db::Text(name), db::Int(sube), db::Int(alan)});
    }
    // The same window on every weekday of the week.
    void AddHours(int index, int sinif, int week, int giris, int cikis) {
        std::string cols = "\"INDEX\", SINIF_ID, HAFTA_NO";
        std::string marks = "?,?,?";
        db::Params p{db::Int(index), db::Int(sinif), db::Int(week)};
        // Columns, marks and parameters must grow in the same order, start before end for each
        // day: 3 + 7 * 2 = 17 of each.
        for (int d = 1; d <= 7; ++d) {
            cols += std::string(", ") + db::kGunSutunlari[d - 1] + "_GIRIS, " +
                    db::kGunSutunlari[d - 1] + "_CIKIS";
            marks += ",?,?";
            p.push_back(db::Int(giris));
            p.push_back(db::Int(cikis));
        }
        Exec("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (" + cols + ") VALUES (" + marks + ")", p);
    }
    // Week 1 is stored fully open. Weeks 3 to 6 are not given at all and load as closed, so a test
    // must not expect open hours from day 15 on.
    void AddOgretmen(int index, const std::string& name, const std::string& week2 = "",
                     int maxSaat = 8) {
        Exec("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, MAX_SAAT_ADEDI, "
             "KAPALI_SAAT_TABLOSU_1, KAPALI_SAAT_TABLOSU_2) VALUES (?,?,?,?,?,?,?)",
             {db::Int(index), db::Text(name), db::Text(name.substr(0, 2)), db::Text("Mat"),
              db::Int(maxSaat), db::Text(std::string(112, '1')), db::Text(week2)});
    }
    void AddSod(int index, int ders, int sinif, int ogretmen) {
        Exec("INSERT INTO TABLO_SOD (\"INDEX\", DERS_ID, SINIF_ID, OGRETMEN_ID, HAFTA_NO) "
             "VALUES (?,?,?,?,0)",
             {db::Int(index), db::Int(ders), db::Int(sinif), db::Int(ogretmen)});
    }
    // The defaults -1, -1 and false describe an unplaced block, the same day and hour the load
    // gives to a placement it rejects.
    void AddAtama(int index, int sod, int sure, int gun = -1, int saat = -1, bool placed = false) {
        Exec("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
             "YERLESTIMI, CAKILDIMI) VALUES (?,?,0,?,?,?,?,0)",
             {db::Int(index), db::Int(sod), db::Int(sure), db::Int(gun), db::Int(saat),
              db::Bool(placed)});
    }
    // tip picks the list a pair loads into: 1 farkliGunPairs, 2 gelmeliPairs, 3 gelemezPairs.
    void AddPair(int index, int d1, int d2, int tip) {
        Exec("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA (\"INDEX\", DERS_ID_1, DERS_ID_2, "
             "KISITLAMA_TIPI) VALUES (?,?,?,?)",
             {db::Int(index), db::Int(d1), db::Int(d2), db::Int(tip)});
    }
    // Weeks 3 to 6 always get whole, all-allowed texts, so only weeks 1 and 2 can forbid an hour
    // or be damaged.
    void AddSaatKisitlama(int index, int ders, const std::string& h1,
                          const std::string& h2 = Digits()) {
        db::Params p{db::Int(index), db::Int(ders), db::Text(h1), db::Text(h2)};
        for (int n = 3; n <= 6; ++n)
            p.push_back(db::Text(Digits()));
        Exec("INSERT INTO TABLO_DERS_SAATI_KISITLAMA (\"INDEX\", DERS_ID, HAFTA_1, HAFTA_2, "
             "HAFTA_3, HAFTA_4, HAFTA_5, HAFTA_6) VALUES (?,?,?,?,?,?,?,?)",
             p);
    }
    db::cTabloObsoleteOperator& Loader() { return *db.factory->obsoleteOperator; }
    // The recording handler is in place only during the load and is released even when the load
    // throws. The recorded messages pile up over several loads, so a test that loads repeatedly
    // clears them itself.
    void LoadAll() {
        ui::ScopedMessageHandler scoped(&messages);
        db::LoadPlanningData(*db.factory, *store, *snapshot, dataSet);
    }

    testing_support::TempDb db;
    std::unique_ptr<store::PlanStore> store;
    std::unique_ptr<store::HaftaSnapshot> snapshot = std::make_unique<store::HaftaSnapshot>();
    db::Query dataSet;
    ui::RecordingMessages messages;
};

// With no rows to count, the progress window must not open even once, and the daily limit stays 0.
TEST_F(LoadersTest, EmptyDatabaseLoadsNothingAndShowsNoProgress) {
    ui::MemoryProgressSink sink;
    db::SetProgressSink(&sink);
    LoadAll();
    // The sink is a local variable, so it is detached before it goes out of scope; a later load
    // would otherwise step a dead object.
    db::SetProgressSink(nullptr);
    EXPECT_EQ(Loader().CountAllRows(), 0);
    EXPECT_EQ(store->dersCount, 0);
    EXPECT_EQ(store->sinifCount, 0);
    EXPECT_EQ(store->ogretmenCount, 0);
    EXPECT_EQ(snapshot->sodCount, 0);
    EXPECT_EQ(snapshot->blockCount, 0);
    EXPECT_EQ(store->kisitlamaData.dailyMaxSaat, 0);
    EXPECT_EQ(sink.showCount, 0);
    EXPECT_TRUE(messages.shown.empty());
}

// One lesson, one class, one teacher, one row and two blocks make 6 steps, so both maximum and
// position must end at 6.
TEST_F(LoadersTest, WholeLoadStepsOncePerRowAndClosesTheWindow) {
    AddDers(1, "MAT");
    AddSinif(1, "9A");
    AddOgretmen(1, "Ali");
    AddSod(1, 1, 1, 1);
    AddAtama(1, 1, 2);
    AddAtama(2, 1, 2);
    ui::MemoryProgressSink sink;
    db::SetProgressSink(&sink);
    LoadAll();
    db::SetProgressSink(nullptr);
    EXPECT_EQ(sink.caption, "Tablolar Oluşturuluyor...");
    EXPECT_EQ(sink.maximum, 6);
    EXPECT_EQ(sink.position, 6);
    EXPECT_FALSE(sink.shown);
    // 8 is the MAX_SAAT_ADEDI that AddOgretmen stores by default; the empty database above gives
    // 0.
    EXPECT_EQ(store->kisitlamaData.dailyMaxSaat, 8);
    EXPECT_TRUE(dataSet.IsOpen());
    // Only the block table holds two rows here, so the count shows which rows the query is left
    // on.
    EXPECT_EQ(dataSet.RecordCount(), 2);
}

// Digit i (from 0) of week n stands for day 7 * (n - 1) + i / 16 + 1 and hour i % 16 + 1. Digit 17
// of week 1 is day 2, hour 2. Digit 112 is day 8, hour 1, the cell that week 2's digit 0 also
// describes. Going through the digits outside and the weeks inside reads week 1's digit 112 after
// week 2's digit 0, so the former wins.
TEST_F(LoadersTest, LessonHourTextsAreAppliedWeekInsideDigitOutside) {
    AddDers(1, "MAT");
    AddDers(2, "FİZ");
    std::string h1 = Digits();
    h1[0] = '0';   // day 1, hour 1
    h1[17] = '0';  // day 2, hour 2
    h1[112] = '0'; // day 8, hour 1: decided by week 1's last digit, not week 2's first
    AddSaatKisitlama(1, 1, h1);
    AddSaatKisitlama(2, 99, Digits('0')); // a lesson that is not loaded
    LoadAll();
    const store::ders& mat = store->dersArray[1];
    EXPECT_EQ(mat.hasSaatKisitlamasi, 1);
    EXPECT_EQ(mat.allowedHours[CellIndex(1, 1)], 0);
    EXPECT_EQ(mat.allowedHours[CellIndex(2, 2)], 0);
    EXPECT_EQ(mat.allowedHours[CellIndex(8, 1)], 0);
    // The neighbours of the cleared digits stay allowed: digit 1 and digit 111 of week 1, and
    // digit 1 of week 2. A shift by one position would show here.
    EXPECT_EQ(mat.allowedHours[CellIndex(1, 2)], 1);
    EXPECT_EQ(mat.allowedHours[CellIndex(7, 16)], 1);
    EXPECT_EQ(mat.allowedHours[CellIndex(8, 2)], 1);
    const store::ders& fiz = store->dersArray[2];
    EXPECT_EQ(fiz.hasSaatKisitlamasi, 0);
    EXPECT_EQ(fiz.allowedHours[CellIndex(1, 1)], 1);
    EXPECT_TRUE(messages.shown.empty());
}

// A damaged week text (letters, too short, empty) counts as every hour allowed in that
// week only: the other weeks of the row apply, as the lesson-hour dialog shows them, and
// the user is told once, naming the lesson and the week.
TEST_F(LoadersTest, ADamagedWeekOfALessonHourRowAllowsThatWeekAndTheOthersApply) {
    SetWeeks(3);
    std::string withLetter = Digits('0');
    // The length stays right, so the letter alone damages the text. Index 40 is day 3, hour 9 (40
    // / 16 = 2, 40 % 16 = 8), on the day that must come out allowed.
    withLetter[40] = 'x';
    const struct {
        std::string h1, h2;
        int allowedDay; // a day of the damaged week, all of whose hours are allowed
    } rows[] = {{withLetter, Digits('0'), 3}, {Digits('0'), "111", 10}, {"", "", 4}};
    for (int n = 1; n <= 3; ++n) {
        AddDers(n, "D" + std::to_string(n));
        AddSaatKisitlama(n, n, rows[n - 1].h1, rows[n - 1].h2);
    }
    // Its weeks 3..6 are allowed texts; week 1 or 2 is the one left that forbids.
    AddDers(4, "KİM");
    AddSaatKisitlama(4, 4, Digits('0'), Digits('0'));
    AddSinif(1, "9A");
    LoadAll();
    for (int n = 1; n <= 4; ++n) {
        const store::ders& d = store->dersArray[n];
        EXPECT_EQ(d.hasSaatKisitlamasi, 1) << n;
        // What the lesson-hour dialog shows of the row.
        store::CellGrid<std::int32_t> cells{};
        // The decoded cells are the expected values, so the load and the dialog cannot drift
        // apart. Decoding keeps a digit's own value, such as 5, while allowedHours holds 0 or 1,
        // hence the conversion in the comparison. The 21 days are the three weeks set above.
        db::DecodeHaftaDigits(db.factory->dersSaatiKisitlamaOperator->FindByDers(n).HAFTA, cells);
        for (int day = 1; day <= 21; ++day)
            for (int h = 1; h <= 16; ++h)
                ASSERT_EQ(d.allowedHours[CellIndex(day, h)], cells[CellIndex(day, h)] != 0 ? 1 : 0)
                    << n << " day " << day << " hour " << h;
        // Lesson 4 has no damaged week and no entry in rows, so it must stay out of this check.
        if (n < 4) {
            for (int h = 1; h <= 16; ++h)
                EXPECT_EQ(d.allowedHours[CellIndex(rows[n - 1].allowedDay, h)], 1) << n;
        }
    }
    // The weeks stored whole still forbid.
    EXPECT_EQ(store->dersArray[1].allowedHours[CellIndex(9, 5)], 0);
    // Each lesson is checked in its intact week: day 9 lies in week 2 and day 3 in week 1. Lesson
    // 4 forbids in both.
    EXPECT_EQ(store->dersArray[2].allowedHours[CellIndex(3, 5)], 0);
    EXPECT_EQ(store->dersArray[4].allowedHours[CellIndex(3, 5)], 0);
    EXPECT_EQ(store->dersArray[4].allowedHours[CellIndex(9, 5)], 0);
    EXPECT_EQ(store->sinifCount, 1); // the load went on
    ASSERT_EQ(messages.shown.size(), 1u);
    // Lesson 4 is not named, although it has a constraint row, because both its texts are whole.
    // Two damaged weeks of one lesson are joined into one entry.
    EXPECT_EQ(messages.Last(), "Şu derslerin saat kısıtlamalarında bozuk kaydedilmiş haftalar var; "
                               "bu haftaların bütün saatleri serbest sayıldı, öbür haftalar "
                               "uygulandı: D1 dersi: 1. hafta; D2 dersi: 2. hafta; D3 dersi: "
                               "1. ve 2. hafta");
}

// A closed-hours text has 7 * 16 = 112 characters, one for each cell of its week. Unlike the
// lesson-hour texts it has no extra digit that reaches into the next week.
TEST_F(LoadersTest, ClosedHoursDecodeAndSaveAs112Characters) {
    std::string week2(112, '1');
    week2[16] = '0'; // position 17: day 9, hour 1
    AddOgretmen(1, "Ali", week2);
    AddOgretmen(2, "Veli", "11"); // short: the rest of week 2 reads as closed
    LoadAll();
    const store::ogretmen& ali = store->ogretmenArray[1];
    EXPECT_EQ(ali.cellOpen[CellIndex(9, 1)], 0);
    EXPECT_EQ(ali.cellOpen[CellIndex(9, 2)], 1);
    EXPECT_EQ(ali.cellOpen[CellIndex(1, 1)], 1);
    EXPECT_EQ(ali.cellOpen[CellIndex(15, 1)], 0); // week 3 text is empty
    const store::ogretmen& veli = store->ogretmenArray[2];
    // "11" covers hours 1 and 2 of day 8; from hour 3 on there is no character, and a missing one
    // means closed.
    EXPECT_EQ(veli.cellOpen[CellIndex(8, 2)], 1);
    EXPECT_EQ(veli.cellOpen[CellIndex(8, 3)], 0);

    store->ogretmenArray[1].cellOpen[CellIndex(2, 5)] = 0;
    // The save is given three teachers while the table has two rows. The third must be passed
    // over, neither inserted nor allowed to stop the save.
    store->ogretmenArray[3].INDEX = 77; // a teacher whose row is gone
    Loader().SaveKapaliSaatlerAll(store->ogretmenArray, 3);
    const db::ResultSet rows = db.connection.Select("SELECT * FROM TABLO_OGRETMEN ORDER BY rowid");
    ASSERT_EQ(rows.rows.size(), 2u);
    // rfind with position 0 tests for the prefix. Every closed-hours column must come back at full
    // length, also those that were empty before the save.
    for (const auto& row : rows.rows)
        for (std::size_t c = 0; c < rows.columns.size(); ++c)
            if (rows.columns[c].rfind("KAPALI_SAAT_TABLOSU_", 0) == 0) {
                EXPECT_EQ(db::ValueAsText(row[c]).size(), 112u) << rows.columns[c];
            }
    // Reading the table again shows that the edit reached the database, that the hour closed
    // earlier survived, and that the hour beside the edit stayed open.
    Loader().LoadOgretmenArray(store->ogretmenArray);
    EXPECT_EQ(store->ogretmenArray[1].cellOpen[CellIndex(2, 5)], 0);
    EXPECT_EQ(store->ogretmenArray[1].cellOpen[CellIndex(9, 1)], 0);
    EXPECT_EQ(store->ogretmenArray[1].cellOpen[CellIndex(2, 6)], 1);
}

// HAFTA_NO counts from 0, so a four-week period takes weeks 0 to 3. The start alternates between 9
// and 10, so a window put into a neighbouring week would be noticed.
TEST_F(LoadersTest, ClassWindowsOfThePeriodWeeksOnly) {
    SetWeeks(4);
    AddSinif(1, "9A");
    for (int w = 0; w < 6; ++w)
        AddHours(w + 1, 1, w, 9 + (w % 2), 12);
    // The table does hold a row for week 4. If the load read it, or cleared the weeks beyond the
    // period, this 42 would be gone.
    store->sinifArray[1].girisCikis[4][1][0] = 42; // left from an earlier load
    LoadAll();
    const store::sinif& s = store->sinifArray[1];
    EXPECT_EQ(s.alanAdi, "SAY");
    EXPECT_EQ(s.subeAdi, "L1");
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(s.girisCikis[w][3][0], 9 + (w % 2)) << w;
        EXPECT_EQ(s.girisCikis[w][3][1], 12) << w;
    }
    EXPECT_EQ(s.girisCikis[4][1][0], 42);
}

// The load reads the rows behind each teacher's cohort hours, each class's week windows and
// each lesson's hour constraint once for all: it must find what the lookups row by row find,
// missing rows, duplicates and keys given as text included.
TEST_F(LoadersTest, OnePassLookupsFindWhatTheRowByRowLookupsFind) {
    AddDers(1, "MAT", 4);
    AddDers(2, "FIZ", 6);
    AddDers(3, "KIM", 5);
    AddSinif(1, "9A");
    AddSinif(2, "9B");
    AddSinif(3, "9C");
    Exec("UPDATE TABLO_SINIF SET DEVRE = 2 WHERE \"INDEX\" = 2");
    Exec("UPDATE TABLO_SINIF SET DEVRE = 7 WHERE \"INDEX\" = 3"); // no cohort 0..5
    AddOgretmen(1, "Ali");
    AddOgretmen(2, "Veli");
    AddOgretmen(3, "Ayşe"); // no rows
    AddSod(1, 1, 1, 1);
    AddSod(2, 2, 1, 1);
    AddSod(3, 3, 2, 1);
    AddSod(4, 1, 3, 2);
    AddSod(5, 3, 2, 2);
    AddSod(6, 9, 9, 2); // a lesson and a class that are not there
    // Week 0 of 9A once, week 1 twice (no window then), 9B's week 0 given as text.
    AddHours(1, 1, 0, 3, 9);
    // Two rows for the same class and week leave no window at all, rather than the first or the
    // last one: week 1 must read 0 below.
    AddHours(2, 1, 1, 3, 9);
    AddHours(3, 1, 1, 4, 8);
    Exec("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (\"INDEX\", SINIF_ID, HAFTA_NO, "
         "PAZARTESI_GIRIS, PAZARTESI_CIKIS) VALUES (4, '2', 0, 5, 7)");
    std::string first = Digits(), later = Digits();
    // The two rows forbid different hours, hour 1 and hour 2 of day 1, so the cells tell which row
    // was applied.
    first[0] = '0';
    later[1] = '0';
    AddSaatKisitlama(1, 3, first);
    AddSaatKisitlama(2, 3, later); // the first row of a lesson answers
    LoadAll();

    db::cTabloOperatorFactory& f = *db.factory;
    // GetSaatPerDevre is called only after the lesson table has been opened, here and in the
    // 32-bit test; keep that order.
    f.dersOperator->OpenTable();
    for (int t = 1; t <= store->ogretmenCount; ++t) {
        std::array<std::int64_t, 6> hours{};
        f.ogretmenOperator->GetSaatPerDevre(store->ogretmenArray[t].INDEX, hours);
        EXPECT_EQ(store->ogretmenArray[t].devreSaat, hours) << t;
    }
    // Teacher 1 has lessons of 4 and 6 hours with class 9A in cohort 0, which makes 10, and one of
    // 5 hours with 9B in cohort 2.
    EXPECT_EQ(store->ogretmenArray[1].devreSaat[0], 10);
    EXPECT_EQ(store->ogretmenArray[1].devreSaat[2], 5);
    const store::sinif& a = store->sinifArray[1];
    EXPECT_EQ(a.girisCikis[0][1][0], 3);
    EXPECT_EQ(a.girisCikis[1][1][0], 0);
    EXPECT_EQ(store->sinifArray[2].girisCikis[0][1][0], 5);
    // The lesson load applies the lesson's first row (the constraint load later applies
    // them all in turn).
    EXPECT_EQ(f.dersSaatiKisitlamaOperator->FindByDers(3).HAFTA[0], first);
    // The whole load has by now applied both rows. Loading the lessons alone sets the hours again
    // from the first row, so hour 2 becomes allowed once more.
    Loader().LoadDersArray(store->dersArray);
    const store::ders& kim = store->dersArray[3];
    ASSERT_EQ(kim.INDEX, 3);
    EXPECT_EQ(kim.allowedHours[CellIndex(1, 1)], 0);
    EXPECT_EQ(kim.allowedHours[CellIndex(1, 2)], 1);
}

// A teacher's hours per cohort add lesson hours read from the file: at the 32-bit limits
// the sums need more than 32 bits (and the sanitizer build sees no overflow).
TEST_F(LoadersTest, CohortHoursAtThe32BitLimitsAreSummedWithoutOverflow) {
    // The limits are held in 64 bits so that the expected sums further down do not overflow
    // themselves.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    AddDers(1, "MAT", static_cast<int>(kMax));
    AddDers(2, "FIZ", static_cast<int>(kMin));
    AddDers(3, "KIM", 5);
    AddSinif(1, "9A");
    AddSinif(2, "9B");
    Exec("UPDATE TABLO_SINIF SET DEVRE = 1 WHERE \"INDEX\" = 2");
    AddOgretmen(1, "Ali");
    for (int row = 1; row <= 3; ++row)
        AddSod(row, 1, 1, 1);
    AddSod(4, 3, 1, 1);
    AddSod(5, 2, 2, 1);
    AddSod(6, 2, 2, 1);
    LoadAll();
    const store::ogretmen& ali = store->ogretmenArray[1];
    // Three rows of the largest lesson and one of 5 hours give 3 * 2147483647 + 5 = 6442450946.
    // Two rows of the smallest give -4294967296 in cohort 1.
    EXPECT_EQ(ali.devreSaat[0], 3 * kMax + 5);
    EXPECT_EQ(ali.devreSaat[1], 2 * kMin);
    std::array<std::int64_t, 6> hours{};
    db.factory->dersOperator->OpenTable();
    db.factory->ogretmenOperator->GetSaatPerDevre(1, hours);
    EXPECT_EQ(hours, ali.devreSaat);
}

// A real where a whole number belongs is told with the value as stored, never as the
// number a conversion would make of it; a whole real is read as its number.
TEST_F(LoadersTest, AStoredNumberThatIsNoWholeNumberIsToldAsStored) {
    // told is the text the error must carry, column name included. A null pointer marks the one
    // case that has to load.
    const struct {
        const char* stored;
        const char* told; // nullptr: read as 3
    } cases[] = {{"1.5e300", "GUN_ID = 1.5e+300"},
                 {"-1.5e300", "GUN_ID = -1.5e+300"},
                 {"2.5", "GUN_ID = 2.5"},
                 {"1e999", "GUN_ID = inf"},
                 {"3.0", nullptr}};
    AddDers(1, "MAT");
    AddSinif(1, "9A");
    AddOgretmen(1, "Ali");
    AddSod(1, 1, 1, 1);
    // A column without a type keeps a whole real as a real.
    Exec("DROP TABLE TABLO_ATAMA");
    // With an INTEGER type SQLite would turn 3.0 into the integer 3 on storing, and the last case
    // would no longer test a real.
    Exec("CREATE TABLE TABLO_ATAMA (\"INDEX\" INTEGER, SOD_ID INTEGER, HAFTA_NO INTEGER, "
         "SURE INTEGER, GUN_ID, SAAT_ID INTEGER, YERLESTIMI INTEGER, CAKILDIMI INTEGER)");
    // Day 3, hour 1 lies within the period, so the accepted case keeps its day instead of being
    // unplaced.
    AddAtama(1, 1, 2, 3, 1, true);
    for (const auto& c : cases) {
        // The number is written into the statement rather than bound, so that SQLite itself parses
        // it; 1e999 becomes infinity that way.
        Exec(std::string("UPDATE TABLO_ATAMA SET GUN_ID = ") + c.stored);
        try {
            LoadAll();
            // Reached only when the load did not throw, which is right for the whole real alone.
            EXPECT_EQ(c.told, nullptr) << c.stored;
            EXPECT_EQ(snapshot->blocks[1].GUN_ID, 3) << c.stored;
        } catch (const db::Error& e) {
            const std::string text = e.what();
            // Must stop the test here: building a std::string from a null told below would be
            // undefined.
            ASSERT_NE(c.told, nullptr) << text;
            EXPECT_EQ(text.rfind("Veritabanında tam sayı olmayan bir değer var: " +
                                     std::string(c.told) + "\n" + db.path + "\n",
                                 0),
                      0u)
                << text;
            // These are the leading digits of the 64-bit limits, which a clamping conversion would
            // have put in place of a huge real.
            EXPECT_EQ(text.find("9223372036854775"), std::string::npos) << text;
        }
    }
}

// A column the file lacks is told naming the column and the file, as SQLite's own
// missing columns are.
TEST_F(LoadersTest, AMissingColumnNamesTheFile) {
    Exec("DROP TABLE TABLO_DERS");
    Exec("CREATE TABLE TABLO_DERS (\"INDEX\" INTEGER, DERS_ADI TEXT, DERS_KISA_ADI TEXT, "
         "TDS INTEGER, DERS_BLOGU INTEGER, HAFTALIK_MAX INTEGER, BOLUNEBILIR INTEGER, "
         "BIRLESEBILIR INTEGER)");
    Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI) VALUES (1, 'MAT dersi')");
    try {
        LoadAll();
        // ADD_FAILURE lets the test go on to the filter check below, where FAIL would return at
        // once.
        ADD_FAILURE() << "loaded without HAFTALIK_MIN";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::ErrorKind::MissingColumn);
        EXPECT_EQ(std::string(e.what()),
                  "Veritabanında HAFTALIK_MIN sütunu bulunamadı: " + db.path +
                      "\nDosya bu programın başka bir sürümüne ait olabilir.");
    }
    db::Query q;
    q.SetConnection(&db.connection);
    q.Open("SELECT * FROM TABLO_DERS");
    try {
        // The second way to hit a missing column: the query opens without trouble, and the error
        // has to come from setting the filter.
        q.SetFilter(db::Filter::Equals("YOK", db::Int(1)));
        ADD_FAILURE() << "filtered on a missing column";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("YOK sütunu bulunamadı: " + db.path),
                  std::string::npos)
            << e.what();
    }
}

// A day has hours 1 to 16. 9..17 ends too late and -1..4 starts too early; both become 0, 0
// instead of being cut to fit. 1..16 is the widest window that is kept.
TEST_F(LoadersTest, ClassWindowOutsideTheDayBecomesNoHours) {
    AddSinif(1, "9A");
    AddSinif(2, "9B");
    AddHours(1, 1, 0, 9, 17);
    AddHours(2, 1, 1, -1, 4);
    AddHours(3, 2, 0, 1, 16);
    LoadAll();
    // Classes come in level, field, name order.
    const store::sinif& a = store->sinifArray[1];
    ASSERT_EQ(a.SINIF_ADI, "9A");
    EXPECT_EQ(a.girisCikis[0][2][0], 0);
    EXPECT_EQ(a.girisCikis[0][2][1], 0);
    EXPECT_EQ(a.girisCikis[1][2][1], 0);
    EXPECT_EQ(store->sinifArray[2].girisCikis[0][2][1], 16);
    // Both bad windows are told in one message. Weeks are named from 1, so HAFTA_NO 0 appears as
    // week 1.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("9A sınıfının 1. haftasında"), std::string::npos);
    EXPECT_NE(messages.Last().find("9A sınıfının 2. haftasında"), std::string::npos);
}

TEST_F(LoadersTest, PairListsByTypeWithShortNames) {
    AddDers(1, "MAT");
    AddDers(2, "FİZ");
    AddPair(1, 1, 2, 1);
    AddPair(2, 2, 1, 2);
    AddPair(3, 1, 5, 3);
    // A pair of type 4 must not turn up in any of the three lists checked below.
    AddPair(4, 1, 2, 4);
    LoadAll();
    const store::kisitlama& k = store->kisitlamaData;
    ASSERT_EQ(k.farkliGunPairs.count, 1);
    EXPECT_EQ(k.farkliGunPairs.pairs[1][0], 1);
    EXPECT_EQ(k.farkliGunPairs.names[1][1], "FİZ");
    ASSERT_EQ(k.gelmeliPairs.count, 1);
    EXPECT_EQ(k.gelmeliPairs.names[1][0], "FİZ");
    ASSERT_EQ(k.gelemezPairs.count, 1);
    EXPECT_EQ(k.gelemezPairs.names[1][1], ""); // lesson 5 does not exist
    // The lists start at 1, and the slot after the last pair holds -1 as an end mark.
    EXPECT_EQ(k.gelemezPairs.pairs[2][0], -1);
}

TEST_F(LoadersTest, PairsBeyondTheGroupAreSkippedAndTold) {
    AddDers(1, "MAT");
    {
        // One transaction for the whole batch, since SQLite would otherwise commit every insert
        // separately.
        db::Transaction tx(db.connection);
        for (int i = 1; i <= store::kMaxPairs + 3; ++i)
            AddPair(i, 1, 1, 3);
        tx.Commit();
    }
    LoadAll();
    // Pairs beyond the limit are dropped and the load goes on, unlike too many lessons, which are
    // refused as a whole.
    EXPECT_EQ(store->kisitlamaData.gelemezPairs.count, store::kMaxPairs);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("3. tipte 199"), std::string::npos);
}

TEST_F(LoadersTest, TableOverCapacityIsRefusedNamingItBeforeAnythingIsWritten) {
    {
        db::Transaction tx(db.connection);
        for (int i = 1; i <= store::kMaxDers + 1; ++i)
            AddDers(i, "D" + std::to_string(i));
        tx.Commit();
    }
    // A marker in the first slot. It survives only if the rows are counted before the first one is
    // written.
    store->dersArray[1].DERS_KISA_ADI = "eski";
    try {
        Loader().LoadDersArray(store->dersArray);
        FAIL() << "loaded";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("TABLO_DERS"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("999"), std::string::npos);
    }
    EXPECT_EQ(store->dersArray[1].DERS_KISA_ADI, "eski");
}

// The blocks take lesson, class and teacher from their TABLO_SOD row. No lesson, class or teacher
// rows exist here, so the keys are copied without being looked up.
TEST_F(LoadersTest, BlocksTakeTheirRowsKeysAndPlacementsOutsideThePeriodAreUnplaced) {
    AddSod(5, 3, 4, 2);
    AddAtama(1, 5, 2, 3, 7, true);
    AddAtama(2, 9, 1);              // its row is missing
    AddAtama(3, 5, 2, 15, 1, true); // day 15 lies beyond a two-week period
    AddAtama(4, 5, 3, 2, 15, true); // hours 15..17
    AddAtama(5, 5, 2, 0, 0, false); // lifted in the editor
    LoadAll();
    ASSERT_EQ(snapshot->blockCount, 5);
    const store::AtamaBlock& b1 = snapshot->blocks[1];
    EXPECT_EQ(b1.SOD_ID, 5);
    EXPECT_EQ(b1.DERS_ID, 3);
    EXPECT_EQ(b1.SINIF_ID, 4);
    EXPECT_EQ(b1.OGRETMEN_ID, 2);
    EXPECT_EQ(b1.YERLESTIMI, 1);
    EXPECT_EQ(b1.GUN_ID, 3);
    EXPECT_EQ(b1.SAAT_ID, 7);
    // A block whose row is missing is still loaded, with its keys set to 0.
    EXPECT_EQ(snapshot->blocks[2].DERS_ID, 0);
    EXPECT_EQ(snapshot->blocks[2].OGRETMEN_ID, 0);
    // Block 3 lies on day 15 of a 14-day period, and block 4 would end at hour 15 + 3 - 1 = 17.
    // Both lose the placed flag and the day.
    for (int b : {3, 4}) {
        EXPECT_EQ(snapshot->blocks[b].YERLESTIMI, 0) << b;
        EXPECT_EQ(snapshot->blocks[b].GUN_ID, -1) << b;
    }
    // Block 5 is not marked as placed, so its 0, 0 is left as stored and it is not among the 2
    // blocks the message counts.
    EXPECT_EQ(snapshot->blocks[5].GUN_ID, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("TABLO_ATAMA: 2 bloğun"), std::string::npos) << messages.Last();
}

TEST_F(LoadersTest, RowWithMoreBlocksThanItCanListKeepsTheFirstOnes) {
    AddSod(1, 1, 1, 1);
    AddSod(2, 1, 1, 1);
    {
        db::Transaction tx(db.connection);
        for (int i = 1; i <= store::kMaxBlocksPerSod + 2; ++i)
            AddAtama(i, 1, 1);
        AddAtama(500, 2, 1);
        tx.Commit();
    }
    LoadAll();
    // Row 1 loses its last two blocks, and the single block of row 2 follows directly: no gap is
    // left where the dropped ones were.
    EXPECT_EQ(snapshot->blockCount, store::kMaxBlocksPerSod + 1);
    EXPECT_EQ(snapshot->blocks[store::kMaxBlocksPerSod].INDEX, store::kMaxBlocksPerSod);
    EXPECT_EQ(snapshot->blocks[store::kMaxBlocksPerSod + 1].INDEX, 500);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("1 numaralı"), std::string::npos);
}

TEST_F(LoadersTest, WeekCountOutsideTheRangeTouchesNoGridDay) {
    SetWeeks(0);
    AddSinif(1, "9A");
    AddHours(1, 1, 0, 9, 12);
    AddSod(1, 1, 1, 1);
    AddAtama(1, 1, 1, 1, 1, true);
    LoadAll();
    // A period of 0 weeks has no valid day, so neither the window of week 0 nor a block on day 1
    // gets through.
    EXPECT_EQ(store->sinifArray[1].girisCikis[0][1][1], 0);
    EXPECT_EQ(snapshot->blocks[1].YERLESTIMI, 0);
    // A count above the range must still load the first week as usual.
    SetWeeks(9);
    LoadAll();
    EXPECT_EQ(store->sinifArray[1].girisCikis[0][1][1], 12);
}

// Stored numbers near the 32-bit limits: the range test must not add them up.
TEST_F(LoadersTest, PlacementsNearTheNumberLimitsAreUnplacedWithoutOverflow) {
    constexpr int kLargest = std::numeric_limits<std::int32_t>::max();
    AddSod(1, 1, 1, 1);
    // The sum would be 2147483648. Wrapped to 32 bits it turns negative and would seem to lie
    // before the end of the day.
    AddAtama(1, 1, 2, 1, kLargest, true); // SAAT_ID + SURE - 1 passes the limit
    AddAtama(2, 1, kLargest, 1, 3, true);
    // The last hour is 15 + 2 - 1 = 16, just inside the day, so this one stays placed.
    AddAtama(3, 1, 2, 1, 15, true); // the last hours of the day
    LoadAll();
    for (int b : {1, 2}) {
        EXPECT_EQ(snapshot->blocks[b].YERLESTIMI, 0) << b;
        EXPECT_EQ(snapshot->blocks[b].SAAT_ID, -1) << b;
    }
    EXPECT_EQ(snapshot->blocks[3].YERLESTIMI, 1);
    EXPECT_NE(messages.Last().find("TABLO_ATAMA: 2 bloğun"), std::string::npos) << messages.Last();
}

TEST_F(LoadersTest, AWeekCountOutsideOneToSixIsToldOnceWithTheOtherProblems) {
    AddSinif(1, "9A");
    AddSod(1, 1, 1, 1);
    AddAtama(1, 1, 1, 1, 1, true);
    // Values next to the range and far from it. With the largest one, even 7 days times the weeks
    // would no longer fit in 32 bits.
    for (int weeks : {0, 7, 1000, -3, std::numeric_limits<std::int32_t>::max()}) {
        SetWeeks(weeks);
        messages.shown.clear();
        LoadAll();
        ASSERT_EQ(messages.shown.size(), 1u) << weeks;
        EXPECT_EQ(messages.shown.back().kind, ui::MessageKind::Warning);
        const std::string text = messages.Last();
        const std::string told = "Hafta sayısı " + std::to_string(weeks) + ": 1 ile 6 arasında";
        const auto at = text.find(told);
        EXPECT_NE(at, std::string::npos) << text;
        // Searching again from just past the first hit shows that the sentence occurs once,
        // although both the class windows and the placements depend on the week count.
        EXPECT_EQ(text.find(told, at + 1), std::string::npos) << "told twice: " << text;
    }
    // Both ends of the range are valid and must produce no message.
    for (int weeks : {1, 6}) {
        SetWeeks(weeks);
        messages.shown.clear();
        LoadAll();
        EXPECT_TRUE(messages.shown.empty()) << weeks << ": " << messages.Last();
    }
}

TEST_F(LoadersTest, CopyIntoTheStoreFindsPositionsAndListsBlocksInOrder) {
    SetWeeks(1);
    AddDers(1, "MAT");
    AddDers(2, "TÜR", 3, 1, true);
    AddDers(3, "FİZ", 2, 1, false, true);
    AddSinif(1, "9A");
    AddHours(1, 1, 0, 9, 12); // four hours on each of seven days
    AddOgretmen(1, "Ali");
    AddOgretmen(2, "Veli");
    AddSod(1, 1, 1, 2);
    AddSod(2, 2, 1, 1);
    AddSod(3, 3, 1, 1);
    // The blocks of rows 1 and 2 are interleaved on purpose: row 1 has to list 2 and 4, row 2 has
    // to list 1 and 3, each in loading order.
    AddAtama(1, 2, 1);
    AddAtama(2, 1, 2, 3, 9, true);
    AddAtama(3, 2, 1);
    AddAtama(4, 1, 2);
    AddAtama(5, 3, 1);
    LoadAll();
    store::CopySnapshotToStore(*store, *snapshot);
    EXPECT_EQ(store->sodCount, 3);
    ASSERT_EQ(store->blockCount, 5);
    const store::AtamaBlock& b2 = store->blocks[2];
    EXPECT_EQ(b2.ogretmenPos, 2);
    EXPECT_EQ(b2.sinifPos, 1);
    EXPECT_EQ(b2.dersPos, 1);
    EXPECT_EQ(b2.sodPos, 1);
    // A block is splittable when its lesson may be split or joined.
    const struct {
        int block;
        int splittable;
    } splitCases[] = {{2, 0} /* MAT */, {1, 1} /* TÜR: split */, {5, 1} /* FİZ: joined */};
    for (const auto& c : splitCases)
        EXPECT_EQ(store->blocks[c.block].splittable, c.splittable) << "block " << c.block;
    ASSERT_EQ(store->sodRows[1].blockCount, 2);
    EXPECT_EQ(store->sodRows[1].blocks[1], 2);
    EXPECT_EQ(store->sodRows[1].blocks[2], 4);
    ASSERT_EQ(store->sodRows[2].blockCount, 2);
    EXPECT_EQ(store->sodRows[2].blocks[1], 1);
    EXPECT_EQ(store->sodRows[2].blocks[2], 3);
    // The lists are built in the store only; the snapshot's own rows stay without blocks.
    EXPECT_EQ(snapshot->sodRows[1].blockCount, 0);
    const store::sinif& s = store->sinifArray[1];
    EXPECT_EQ(s.cellFree[CellIndex(3, 8)], 0);
    // Block 2 of this class is placed on day 3, hour 9, yet the cell is free after the copy.
    // cellFree comes from the class window here, and placements are not taken off it. Both ends of
    // the window, 9 and 12, belong to it.
    EXPECT_EQ(s.cellFree[CellIndex(3, 9)], 1);
    EXPECT_EQ(s.cellFree[CellIndex(3, 12)], 1);
    EXPECT_EQ(s.cellFree[CellIndex(3, 13)], 0);
    // Hours 9 to 12 are four hours, on seven days: 28 for the only week and so for the total.
    EXPECT_EQ(s.toplamSaat, 28);
    EXPECT_EQ(s.haftaSaat[1], 28);
    EXPECT_EQ(store->ogretmenArray[1].cellFree[CellIndex(3, 9)], 1);

    // A second copy starts the rows' lists afresh.
    store::CopySnapshotToStore(*store, *snapshot);
    // Without the reset, the second copy would append blocks 2 and 4 again and the count would be
    // 4.
    EXPECT_EQ(store->sodRows[1].blockCount, 2);
}

TEST_F(LoadersTest, ClassHoursCountEveryWeekOfThePeriod) {
    SetWeeks(2);
    AddSinif(1, "9A");
    AddHours(1, 1, 0, 9, 12);
    AddHours(2, 1, 1, 1, 3);
    LoadAll();
    store::CopySnapshotToStore(*store, *snapshot);
    const store::sinif& s = store->sinifArray[1];
    // haftaSaat counts weeks from 1, while HAFTA_NO starts at 0. Week 0 gives 4 * 7 = 28 hours,
    // week 1 gives 3 * 7 = 21, together 49.
    EXPECT_EQ(s.haftaSaat[1], 28);
    EXPECT_EQ(s.haftaSaat[2], 21);
    EXPECT_EQ(s.toplamSaat, 49);
}

TEST(HourTexts, EncodeDecodeRoundTripAndValidity) {
    store::CellGrid<std::uint8_t> open{};
    open.fill(1);
    open[CellIndex(10, 4)] = 0;
    const std::string week2 = db::EncodeKapaliSaat(open, 2);
    ASSERT_EQ(week2.size(), 112u);
    // Day 10 is the third day of week 2, so its hour 4 stands at index 2 * 16 + 3 = 35.
    EXPECT_EQ(week2[(3 - 1) * 16 + 3], '0');
    // The target grid starts at 0, so an open hour in it can only come from the decoded text.
    store::CellGrid<std::uint8_t> back{};
    db::DecodeKapaliSaat(week2, 2, back);
    EXPECT_EQ(back[CellIndex(10, 4)], 0);
    EXPECT_EQ(back[CellIndex(10, 5)], 1);

    // Every digit is accepted, not just 0 and 1.
    std::string text = Digits('5');
    EXPECT_TRUE(db::IsValidHaftaText(text));
    text += "xx"; // characters past the 113th are not read
    EXPECT_TRUE(db::IsValidHaftaText(text));
    // Index 112 is the 113th character, the last one that is read, so a space there spoils the
    // text.
    text[112] = ' ';
    EXPECT_FALSE(db::IsValidHaftaText(text));
    // 112 characters, the full length of a closed-hours text, are one too few for a lesson-hour
    // text.
    EXPECT_FALSE(db::IsValidHaftaText(Digits().substr(1)));
}

} // namespace

/*
 * Checks the tables that a report run derives from a plan. Each fixture test writes lessons,
 * classes, teachers and blocks into the TABLO_ tables, calls Run, which takes the week count and
 * start date from the store and the plan from the database, and reads the report tables back in
 * rowid order. A run replaces what the previous one wrote, and when it fails its changes are
 * rolled back. PlacedBlock adds a shared two-week plan with one placed block; the last test needs
 * no plan and looks only at the schema of a new database.
 */
#include "db/error.h"
#include "db/progress.h"
#include "db/schema.h"
#include "reports/form23_report_writers.h"
#include "reports/report_run.h"
#include "reports/report_tables.h"
#include "support/temp_db.h"
#include "ui/memory_controls.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using db::Int;
using db::Text;
using db::ValueAsInt64;
using db::ValueAsText;

std::string Numbered(const std::string& stem, int n) {
    return stem + std::to_string(n);
}

// A small planning database: every class sits every hour of every day, every teacher
// hour is open, and blocks are placed by hand in TABLO_ATAMA.
class ReportRun : public testing::Test {
protected:
    // Tests start with one week from a Monday; those that need another period call Period again
    // before Run.
    ReportRun() : store(std::make_unique<store::PlanStore>()) { Period(1, kMonday); }

    // Dates are counted in days, so Wednesday is Monday plus 2.
    static constexpr store::Date kMonday = 46755;    // 2028-01-03
    static constexpr store::Date kWednesday = 46757; // 2028-01-05

    // The week count goes through the factory, while the start date is set only in the store,
    // where the run picks it up.
    void Period(int weeks, store::Date start) {
        db.factory->SetWeekCount(*store, weeks);
        store->BaslangicTarihi = start;
    }
    void Exec(const std::string& sql, const db::Params& params = {}) {
        db.connection.Exec(sql, params);
    }
    // The full name differs from the short one ("MAT dersi" against "MAT"), so the expected "MAT"
    // in the reports' DERS_ADI columns proves that they carry the short name.
    void AddLesson(int index, const std::string& kisa, int tds) {
        Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, TDS, DERS_BLOGU, "
             "HAFTALIK_MAX, HAFTALIK_MIN, BOLUNEBILIR, BIRLESEBILIR) "
             "VALUES (?, ?, ?, ?, 1, 20, 0, 0, 0)",
             {Int(index), Text(kisa + " dersi"), Text(kisa), Int(tds)});
    }
    void AddClass(int index, const std::string& adi, int sube = 1) {
        Exec("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, SUBE_ID, ALAN_ID, SINIF_TIP_ID, "
             "DEVRE) VALUES (?, ?, ?, 1, 0, 0)",
             {Int(index), Text(adi), Int(sube)});
        // Every possible week gets its row, not just those of the current period, so a test may
        // lengthen the period after adding the class.
        for (int week = 0; week < store::kMaxWeeks; ++week) {
            std::string columns = "SINIF_ID, HAFTA_NO";
            std::string values = "?, ?";
            for (const char* day : db::kGunSutunlari) {
                columns += std::string(", ") + day + "_GIRIS, " + day + "_CIKIS";
                values += ", 1, 16";
            }
            // Keys are built as class times ten plus week, so class 2 in week 3 gets 23. They stay
            // distinct as long as there are no more than ten weeks.
            Exec("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (\"INDEX\", " + columns + ") VALUES (" +
                     std::to_string(index * 10 + week) + ", " + values + ")",
                 {Int(index), Int(week)});
        }
    }
    void AddTeacher(int index, const std::string& adi, const std::string& kodu) {
        // One character for each hour of a week: 7 days of 16 hours make 112. The same text fills
        // all six columns.
        const db::Value open = Text(std::string(112, '1'));
        Exec("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, BRANSI, KODU, UNVAN_ID, NOBET_GUN_ID, "
             "MAX_SAAT_ADEDI, KAPALI_SAAT_TABLOSU_1, KAPALI_SAAT_TABLOSU_2, "
             "KAPALI_SAAT_TABLOSU_3, KAPALI_SAAT_TABLOSU_4, KAPALI_SAAT_TABLOSU_5, "
             "KAPALI_SAAT_TABLOSU_6) VALUES (?, ?, 'Fen', ?, 0, 0, 16, ?, ?, ?, ?, ?, ?)",
             {Int(index), Text(adi), Text(kodu), open, open, open, open, open, open});
    }
    // A class-teacher-lesson row; teacher -1 is none.
    void AddRow(int index, int ders, int sinif, int ogretmen) {
        Exec("INSERT INTO TABLO_SOD (\"INDEX\", DERS_ID, SINIF_ID, OGRETMEN_ID, HAFTA_NO) "
             "VALUES (?, ?, ?, ?, 0)",
             {Int(index), Int(ders), Int(sinif), Int(ogretmen)});
    }
    // A block of the row; day 0 leaves it unplaced.
    void AddBlock(int index, int sod, int sure, int gun = 0, int saat = 0) {
        // Days count on through the weeks, so day 9 is the second day of week two. For an unplaced
        // block both day and hour become -1, whatever hour was passed, and the placed flag is
        // false.
        Exec("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
             "YERLESTIMI, CAKILDIMI) VALUES (?, ?, 0, ?, ?, ?, ?, 0)",
             {Int(index), Int(sod), Int(sure), Int(gun > 0 ? gun : -1), Int(gun > 0 ? saat : -1),
              db::Bool(gun > 0)});
    }

    void Run() { reports::RunReportTables(*store, *db.factory); }

    // Sorting by rowid lets the tests check the sequence of the rows and not only their contents.
    db::ResultSet Rows(const std::string& table, const std::string& columns = "*") {
        return db.connection.Select("SELECT " + columns + " FROM \"" + table + "\" ORDER BY rowid");
    }
    std::int64_t Count(const std::string& table) {
        return ValueAsInt64(db.connection.Scalar("SELECT count(*) FROM \"" + table + "\""));
    }
    // One row of a table, by column names.
    struct Record {
        // Only a reference is kept, so the ResultSet must outlive the Record.
        const db::ResultSet& set;
        std::size_t row;
        // Names are compared exactly, including case. A missing column is reported as a test
        // failure and gives an empty text, on which Int then throws, because std::stoll cannot
        // convert it.
        std::string operator[](const std::string& column) const {
            for (std::size_t c = 0; c < set.columns.size(); ++c)
                if (set.columns[c] == column)
                    return ValueAsText(set.rows.at(row)[c]);
            ADD_FAILURE() << "no column " << column;
            return {};
        }
        std::int64_t Int(const std::string& column) const { return std::stoll((*this)[column]); }
    };

    testing_support::TempDb db;
    std::unique_ptr<store::PlanStore> store;
};

// The period starts in mid-week, so the names must follow the calendar and not the position within
// a week: day 6 is the first Monday. Day 35 lies 34 days after 5 January, on 8 February, which
// also crosses a month's end.
TEST_F(ReportRun, FiveWeeksFromAWednesdayNameEveryDayByItsDate) {
    Period(5, kWednesday);
    Run();
    const db::ResultSet days = Rows("CARSAF_GUN");
    ASSERT_EQ(days.rows.size(), 35u);
    const struct {
        int index;
        const char* name;
        const char* date;
    } cases[] = {
        {1, "Çarşamba", "2028-01-05"}, {2, "Perşembe", "2028-01-06"},
        {3, "Cuma", "2028-01-07"},     {4, "Cumartesi", "2028-01-08"},
        {5, "Pazar", "2028-01-09"},    {6, "Pazartesi", "2028-01-10"},
        {7, "Salı", "2028-01-11"},     {8, "Çarşamba", "2028-01-12"},
        {35, "Salı", "2028-02-08"},
    };
    for (const auto& c : cases) {
        const Record day{days, static_cast<std::size_t>(c.index - 1)};
        EXPECT_EQ(day.Int("INDEX"), c.index);
        EXPECT_EQ(day["GUN_ADI"], c.name) << c.index;
        EXPECT_EQ(day["TARIH"], c.date) << c.index;
    }
}

TEST_F(ReportRun, TeacherDaysRunWeekByWeekOverTeachersInPosition) {
    AddTeacher(7, "Ali", "A");
    // The teacher with the smaller key is added second, so insertion order would fail the check
    // below.
    AddTeacher(3, "Veli", "V");
    for (const int weeks : {1, 2}) {
        Period(weeks, kMonday);
        Run();
        const db::ResultSet rows = Rows("GUN_OGRETMEN");
        // Two teachers with seven days each make 14 rows a week. The second pass expects 28, not
        // 42, so it also shows that a run clears the rows of the one before.
        ASSERT_EQ(rows.rows.size(), static_cast<std::size_t>(14 * weeks));
        std::size_t r = 0;
        for (int w = 0; w < weeks; ++w)
            for (const int teacher : {3, 7}) // positions follow the key
                for (int k = 1; k <= 7; ++k, ++r) {
                    const Record row{rows, r};
                    EXPECT_EQ(row.Int("OGRETMEN_ID"), teacher);
                    // The week is the outermost level: with two weeks, row 14 (counted from 0) is
                    // teacher 3 again, now on day 8.
                    EXPECT_EQ(row.Int("GUN_ID"), w * 7 + k);
                }
    }
}

TEST_F(ReportRun, ClassDaysFollowTheLoadersClassOrder) {
    AddClass(1, "B", 2);
    AddClass(2, "A", 2);
    AddClass(3, "C", 1);
    // SUBE_ID sorts before the name, so C in branch 1 comes first, then A and B of branch 2. Each
    // class fills seven rows in turn, hence the looks at rows 0, 7 and 14.
    Run();
    const db::ResultSet rows = Rows("GUN_SINIF", "SINIF_ID");
    ASSERT_EQ(rows.rows.size(), 21u);
    EXPECT_EQ(ValueAsInt64(rows.rows[0][0]), 3);
    EXPECT_EQ(ValueAsInt64(rows.rows[7][0]), 2);
    EXPECT_EQ(ValueAsInt64(rows.rows[14][0]), 1);
}

// Block 1 (3 hours) from hour 5 on day 9, block 2 unplaced, the second teacher without
// any placed block.
class PlacedBlock : public ReportRun {
protected:
    // The blocks add up to the lessons' hours: 3 and 1 for the four of MAT, 2 for FİZ. Both rows
    // belong to the same class, so what the tables show for the two teachers differs only through
    // their blocks.
    PlacedBlock() {
        Period(2, kMonday);
        AddLesson(1, "MAT", 4);
        AddLesson(2, "FİZ", 2);
        AddClass(1, kLongClass);
        AddTeacher(1, kLongTeacher, "MŞ");
        AddTeacher(2, "Ayşe Demir", "AD");
        AddRow(1, 1, 1, 1);
        AddRow(2, 2, 1, 2);
        AddBlock(1, 1, 3, 9, 5);
        AddBlock(2, 1, 1);
        AddBlock(3, 2, 2);
    }
    // The long texts with Turkish letters and a dash show that names reach the report tables
    // whole.
    const std::string kLongClass = "12. Sınıf Sayısal Şubesi — Hafta Sonu Yoğunlaştırılmış Grup A";
    const std::string kLongTeacher = "Mehmet Şahin Çağlayan Öztürkoğlu-İnceoğlu (Matematik Zümre "
                                     "Başkanı, Sabah ve Öğleden Sonra)";
};

TEST_F(PlacedBlock, TheTeacherProgrammeCarriesTheBlockInEveryHourItCovers) {
    Run();
    const db::ResultSet rows = Rows("OGRETMEN_HAFTALIK_DERS_PROGRAMI");
    ASSERT_EQ(rows.rows.size(), 1u); // unplaced blocks and free days give no row
    const Record row{rows, 0};
    EXPECT_EQ(row.Int("OGRETMEN_ID"), 1);
    EXPECT_EQ(row.Int("GUN_ID"), 9);
    // The number joins the teacher's position and the day as position times 100 plus day: 1 * 100
    // + 9.
    EXPECT_EQ(row.Int("OGRETMEN_GUN_ID"), 109);
    EXPECT_EQ(row.Int("TOPLAM_DERS_SAATI"), 3);
    for (int h = 1; h <= 16; ++h) {
        // A block of three hours from hour 5 covers 5, 6 and 7; the columns of the other hours
        // hold empty texts.
        const bool covered = h >= 5 && h <= 7;
        EXPECT_EQ(row[Numbered("DERS_", h)], covered ? "MAT" : "") << h;
        EXPECT_EQ(row[Numbered("SINIF_", h)], covered ? kLongClass : "") << h;
    }
}

TEST_F(PlacedBlock, TheClassProgrammeShowsTheTeachersCode) {
    Run();
    const db::ResultSet rows = Rows("SINIF_HAFTALIK_DERS_PROGRAMI");
    ASSERT_EQ(rows.rows.size(), 1u);
    const Record row{rows, 0};
    EXPECT_EQ(row.Int("SINIF_ID"), 1);
    EXPECT_EQ(row.Int("GUN_ID"), 9);
    EXPECT_EQ(row.Int("TOPLAM_DERS_SAATI"), 3);
    for (int h = 1; h <= 16; ++h) {
        const bool covered = h >= 5 && h <= 7;
        EXPECT_EQ(row[Numbered("DERS_", h)], covered ? "MAT" : "") << h;
        // The weekly programme names the teacher by code, whereas the class sheet gives the full
        // name for the same block.
        EXPECT_EQ(row[Numbered("OGRETMEN_", h)], covered ? "MŞ" : "") << h;
    }
}

TEST_F(PlacedBlock, SheetsHoldEveryHourOfEveryDayWithFreeHoursEmpty) {
    Run();
    const db::ResultSet teachers = Rows("OGRETMEN_CARSAF");
    // Two teachers, 14 days and 16 hours give 448 rows, free hours included.
    ASSERT_EQ(teachers.rows.size(), 2u * 14 * 16);
    for (std::size_t r = 0; r < teachers.rows.size(); ++r) {
        const Record row{teachers, r};
        const int teacher = r < 14 * 16 ? 1 : 2;
        // The row number alone yields teacher, day and hour. Row 132 gives 132 / 16 = 8, so day 9,
        // and 132 % 16 = 4, so hour 5: the block fills rows 132 to 134. Row 224 begins the second
        // teacher, and the modulo by 14 takes it back to day 1.
        const int day = static_cast<int>(r / 16 % 14) + 1;
        const int hour = static_cast<int>(r % 16) + 1;
        ASSERT_EQ(row.Int("OGRETMEN_ID"), teacher) << r;
        ASSERT_EQ(row.Int("GUN_ID"), day) << r;
        ASSERT_EQ(row.Int("SAAT_ID"), hour) << r;
        const bool covered = teacher == 1 && day == 9 && hour >= 5 && hour <= 7;
        ASSERT_EQ(row["DERS_ADI"], covered ? "MAT" : "") << r;
        ASSERT_EQ(row["SINIF_ADI"], covered ? kLongClass : "") << r;
    }
    // Free hours are empty texts, not missing values.
    EXPECT_EQ(Count("OGRETMEN_CARSAF") - 3,
              ValueAsInt64(db.connection.Scalar(
                  "SELECT count(*) FROM OGRETMEN_CARSAF WHERE DERS_ADI = '' AND SINIF_ADI = ''")));

    // With a single class there are 14 * 16 = 224 rows, and the day needs no modulo.
    const db::ResultSet classes = Rows("SINIF_CARSAF");
    ASSERT_EQ(classes.rows.size(), 14u * 16);
    for (std::size_t r = 0; r < classes.rows.size(); ++r) {
        const Record row{classes, r};
        const int day = static_cast<int>(r / 16) + 1;
        const int hour = static_cast<int>(r % 16) + 1;
        const bool covered = day == 9 && hour >= 5 && hour <= 7;
        ASSERT_EQ(row.Int("SINIF_ID"), 1);
        ASSERT_EQ(row["DERS_ADI"], covered ? "MAT" : "") << r;
        ASSERT_EQ(row["OGRETMEN_ADI"], covered ? kLongTeacher : "") << r;
    }
}

TEST_F(PlacedBlock, ATeacherWithoutPlacedBlocksStillHasItsDaysAndLessons) {
    Run();
    // Two teachers, two weeks and seven days: a teacher has its day rows whether or not anything
    // is placed on them.
    EXPECT_EQ(Count("GUN_OGRETMEN"), 2 * 2 * 7);
    EXPECT_EQ(ValueAsInt64(db.connection.Scalar(
                  "SELECT count(*) FROM OGRETMEN_HAFTALIK_DERS_PROGRAMI WHERE OGRETMEN_ID = 2")),
              0);
    const db::ResultSet given = Rows("OGRETMENIN_VERDIGI_DERS");
    ASSERT_EQ(given.rows.size(), 2u);
    const Record second{given, 1};
    EXPECT_EQ(second.Int("OGRETMEN_ID"), 2);
    EXPECT_EQ(second["DERS_ADI"], "FİZ");
    EXPECT_EQ(second["SINIF_ADI"], kLongClass);
    // The teacher's only block is unplaced, yet its two hours count in the first week and in the
    // total.
    EXPECT_EQ(second.Int("HAFTA_DAGILIM_1"), 2);
    for (int w = 2; w <= 6; ++w)
        EXPECT_EQ(second.Int(Numbered("HAFTA_DAGILIM_", w)), 0) << w;
    EXPECT_EQ(second.Int("TOPLAM"), 2);
}

TEST_F(ReportRun, TheTeacherAtPositionThreeOnDayTwelve) {
    Period(2, kMonday);
    AddLesson(1, "TAR", 2);
    AddClass(1, "9-A");
    for (int t = 1; t <= 3; ++t)
        AddTeacher(t * 10, "Öğretmen " + std::to_string(t), "K" + std::to_string(t));
    // The keys are 10, 20 and 30, so key and position differ for the teacher used here.
    AddRow(1, 1, 1, 30);
    AddBlock(1, 1, 2, 12, 1);
    Run();
    const db::ResultSet rows = Rows("OGRETMEN_HAFTALIK_DERS_PROGRAMI");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(Record(rows, 0).Int("OGRETMEN_ID"), 30);
    // Position 3 on day 12 gives 3 * 100 + 12 = 312; counting with the key would give 3012.
    EXPECT_EQ(Record(rows, 0).Int("OGRETMEN_GUN_ID"), 312);
}

TEST_F(ReportRun, HourLabelsJoinTheWeekdayStartAndEnd) {
    db::SaatRecords hours{};
    for (int k = 1; k <= 64; ++k)
        hours[k].SAAT_ADI = "k" + std::to_string(k);
    // Entries 3 and 19 are the two halves of one label, 16 apart. With both empty, the row is
    // still written and holds just the separator.
    hours[3].SAAT_ADI = "";
    hours[19].SAAT_ADI = "";
    db.factory->saatOperator->SaveAll(hours, 64);
    Run();
    const db::ResultSet rows = Rows("CARSAF_SAAT");
    ASSERT_EQ(rows.rows.size(), 16u);
    // Label n joins entries n and n + 16, so the sixteen labels use entries 1 to 32.
    EXPECT_EQ(ValueAsText(rows.rows[0][0]), "k1 - k17");
    EXPECT_EQ(ValueAsText(rows.rows[2][0]), " - ");
    EXPECT_EQ(ValueAsText(rows.rows[15][0]), "k16 - k32");
    // Entry 33 lies beyond those used for the labels; it is loaded into the store all the same.
    EXPECT_EQ(store->saatTable[1][3], "k33");
}

TEST_F(ReportRun, OldProgrammeTablesGetTheirColumnsOnceAndMissingTablesAreMade) {
    // The programme tables are rebuilt below in an older form without their last columns, while
    // CARSAF_GUN stays away so that the run has to create it.
    Exec("DROP TABLE IF EXISTS OGRETMEN_HAFTALIK_DERS_PROGRAMI");
    Exec("DROP TABLE IF EXISTS SINIF_HAFTALIK_DERS_PROGRAMI");
    Exec("DROP TABLE IF EXISTS CARSAF_GUN");
    std::string teacher = "CREATE TABLE OGRETMEN_HAFTALIK_DERS_PROGRAMI (OGRETMEN_ID INTEGER, "
                          "GUN_ID INTEGER";
    std::string sinif = "CREATE TABLE SINIF_HAFTALIK_DERS_PROGRAMI (SINIF_ID INTEGER, "
                        "GUN_ID INTEGER";
    for (int h = 1; h <= 16; ++h) {
        teacher += ", " + Numbered("DERS_", h) + " TEXT, " + Numbered("SINIF_", h) + " TEXT";
        sinif += ", " + Numbered("DERS_", h) + " TEXT, " + Numbered("OGRETMEN_", h) + " TEXT";
    }
    // An older file may spell a column in another case: it is the same column.
    Exec(teacher + ", ogretmen_gun_id INTEGER)");
    Exec(sinif + ")");
    AddLesson(1, "MAT", 2);
    AddClass(1, "9-A");
    AddTeacher(1, "Ali", "A");
    AddRow(1, 1, 1, 1);
    AddBlock(1, 1, 2, 1, 1);

    // LIMIT 0 returns the column names without any row.
    auto columns = [&](const std::string& table) {
        return db.connection.Select("SELECT * FROM \"" + table + "\" LIMIT 0").columns;
    };
    // The second run meets tables that are already complete and must not add the columns again.
    for (int run = 0; run < 2; ++run) {
        Run();
        const auto t = columns("OGRETMEN_HAFTALIK_DERS_PROGRAMI");
        // Two keys, 16 pairs of hour columns and two more: ogretmen_gun_id was there already, so
        // only TOPLAM_DERS_SAATI is added.
        ASSERT_EQ(t.size(), 2u + 32 + 2) << run;
        EXPECT_EQ(t.back(), "TOPLAM_DERS_SAATI");
        const auto s = columns("SINIF_HAFTALIK_DERS_PROGRAMI");
        ASSERT_EQ(s.size(), 2u + 32 + 1) << run;
        EXPECT_EQ(s.back(), "TOPLAM_DERS_SAATI");
        const db::ResultSet rows = Rows("OGRETMEN_HAFTALIK_DERS_PROGRAMI");
        ASSERT_EQ(rows.rows.size(), 1u);
        // The existing column keeps its old spelling, and Record compares case, so it is asked for
        // in small letters.
        EXPECT_EQ(Record(rows, 0).Int("ogretmen_gun_id"), 101);
        EXPECT_EQ(Record(rows, 0).Int("TOPLAM_DERS_SAATI"), 2);
        EXPECT_EQ(Count("SINIF_HAFTALIK_DERS_PROGRAMI"), 1);
        EXPECT_EQ(Count("CARSAF_GUN"), 7);
    }
}

TEST_F(ReportRun, WithoutTeachersTheTeacherTablesAreEmptiedAndTheRestFilled) {
    AddLesson(1, "MAT", 2);
    AddClass(1, "9-A");
    AddTeacher(1, "Ali", "A");
    AddRow(1, 1, 1, 1);
    AddBlock(1, 1, 2, 1, 1);
    // This first run fills the teacher tables; without it, finding them empty at the end would
    // prove nothing.
    Run();
    ASSERT_GT(Count("OGRETMEN_CARSAF"), 0);
    ASSERT_GT(Count("OGRETMENIN_VERDIGI_DERS"), 0);

    // Only the teacher goes: the row in TABLO_SOD still names key 1, and its block is still
    // placed.
    Exec("DELETE FROM TABLO_OGRETMEN");
    Run();
    for (const char* table : {"GUN_OGRETMEN", "OGRETMENIN_VERDIGI_DERS",
                              "OGRETMEN_HAFTALIK_DERS_PROGRAMI", "OGRETMEN_CARSAF"})
        EXPECT_EQ(Count(table), 0) << table;
    EXPECT_EQ(Count("CARSAF_GUN"), 7);
    EXPECT_EQ(Count("GUN_SINIF"), 7);
    EXPECT_EQ(Count("CARSAF_SAAT"), 16);
    EXPECT_EQ(Count("SINIF_CARSAF"), 7 * 16);
    // The block's teacher is gone: the class hours are not occupied.
    EXPECT_EQ(Count("SINIF_HAFTALIK_DERS_PROGRAMI"), 0);
}

// Lesson hours at the 32-bit limits: the run's load sums them without overflow (the
// sanitizer build reports none) and the tables are filled.
TEST_F(ReportRun, LessonHoursAtThe32BitLimitsAreLoadedWithoutOverflow) {
    AddLesson(1, "MAT", 2147483647);
    AddLesson(2, "FİZ", 2147483647);
    AddClass(1, "9-A");
    AddTeacher(1, "Ali", "A");
    AddRow(1, 1, 1, 1);
    AddRow(2, 2, 1, 1);
    AddRow(3, 1, 1, 1);
    AddBlock(1, 1, 2, 1, 1);
    Run();
    // Three rows of 2147483647 hours make 6442450941, which fits only in 64 bits. The expected
    // value is multiplied in 64 bits as well.
    EXPECT_EQ(store->ogretmenArray[1].devreSaat[0], 3 * std::int64_t{2147483647});
    EXPECT_EQ(Count("OGRETMENIN_VERDIGI_DERS"), 3);
}

TEST_F(ReportRun, ADatabaseErrorLeavesEveryTableAsThePreviousRunLeftIt) {
    AddLesson(1, "MAT", 2);
    AddClass(1, "9-A");
    AddTeacher(1, "Ali", "A");
    AddRow(1, 1, 1, 1);
    AddBlock(1, 1, 2, 1, 1);
    // A complete run provides the counts that must still hold after the failed one.
    Run();
    const std::vector<std::string> tables = {
        "CARSAF_GUN",      "GUN_OGRETMEN", "OGRETMENIN_VERDIGI_DERS",
        "GUN_SINIF",       "CARSAF_SAAT",  "OGRETMEN_HAFTALIK_DERS_PROGRAMI",
        "OGRETMEN_CARSAF", "SINIF_CARSAF", "SINIF_HAFTALIK_DERS_PROGRAMI"};
    std::vector<std::int64_t> before;
    for (const std::string& table : tables)
        before.push_back(Count(table));

    // The last table to be written can no longer take its rows; an older programme table
    // needs a column first.
    Exec("DROP TABLE SINIF_CARSAF");
    Exec("CREATE TABLE SINIF_CARSAF (SINIF_ID INTEGER)");
    Exec("INSERT INTO SINIF_CARSAF VALUES (99)");
    Exec("DROP TABLE SINIF_HAFTALIK_DERS_PROGRAMI");
    std::string old = "CREATE TABLE SINIF_HAFTALIK_DERS_PROGRAMI (SINIF_ID INTEGER, GUN_ID INTEGER";
    for (int h = 1; h <= 16; ++h)
        old += ", " + Numbered("DERS_", h) + " TEXT, " + Numbered("OGRETMEN_", h) + " TEXT";
    Exec(old + ")");
    Exec("INSERT INTO SINIF_HAFTALIK_DERS_PROGRAMI (SINIF_ID, GUN_ID) VALUES (98, 1)");
    // A longer period and a second teacher make sure that a partly kept run would show:
    // CARSAF_GUN, for one, would go from 7 rows to 14.
    Period(2, kMonday);
    AddTeacher(2, "Veli", "V");
    // A plain try block is used because the message is checked too: it has to name the table that
    // failed.
    try {
        Run();
        ADD_FAILURE() << "the run went through";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("SINIF_CARSAF"), std::string::npos) << e.what();
    }

    for (std::size_t i = 0; i < tables.size(); ++i) {
        // These two tables were rebuilt by hand after the counts were taken, so they are checked
        // separately against their single row.
        if (tables[i] != "SINIF_CARSAF" && tables[i] != "SINIF_HAFTALIK_DERS_PROGRAMI") {
            EXPECT_EQ(Count(tables[i]), before[i]) << tables[i];
        }
    }
    EXPECT_EQ(Count("SINIF_CARSAF"), 1);
    EXPECT_EQ(Count("SINIF_HAFTALIK_DERS_PROGRAMI"), 1);
    // The column added during the run is gone again, back to 34, so the rollback covers changes to
    // the schema as well as to rows.
    EXPECT_EQ(
        db.connection.Select("SELECT * FROM SINIF_HAFTALIK_DERS_PROGRAMI LIMIT 0").columns.size(),
        2u + 32);
    // A depth of 0 means the failed run left no transaction open on the connection.
    EXPECT_EQ(db.connection.transactionDepth, 0);
}

// A load that fails part-way closes the progress window it showed.
TEST_F(ReportRun, ALoadThatFailsLeavesNoProgressWindowOnTheScreen) {
    ui::MemoryProgressSink window;
    db::SetProgressSink(&window);
    AddLesson(1, "MAT", 2);
    AddClass(1, "9-A");
    AddTeacher(1, "Ali", "A");
    AddRow(1, 1, 1, 1);
    AddBlock(1, 1, 2, 1, 1);
    // The blocks are counted, but cannot be read.
    Exec("DROP TABLE TABLO_ATAMA");
    // Counting rows works on this table, but reading a block fails for want of its other columns.
    Exec("CREATE TABLE TABLO_ATAMA (\"INDEX\" INTEGER)");
    Exec("INSERT INTO TABLO_ATAMA VALUES (1)");
    EXPECT_THROW(Run(), db::Error);
    // Without this check the next one would also pass if the window had never been shown.
    EXPECT_GT(window.showCount, 0);
    EXPECT_FALSE(window.shown);
    // The sink is a local object, so it has to be unregistered before it goes out of scope. The
    // checks above are EXPECT and not ASSERT, which would return early and skip this line.
    db::SetProgressSink(nullptr);
}

TEST(ReportSchema, ANewDatabaseHoldsEveryReportTable) {
    // Registering twice must leave nine tables, not eighteen. It happens before the database is
    // created, so that the new file can include them.
    reports::RegisterReportTables();
    reports::RegisterReportTables();
    EXPECT_EQ(db::ReportTables().size(), 9u);
    testing_support::TempDb fresh;
    // Each definition is looked up by name in SQLite's own catalogue, with no run in between: the
    // tables come from creating the database.
    for (const db::TableDef& table : reports::ReportTableDefs())
        EXPECT_EQ(ValueAsInt64(fresh.connection.Scalar(
                      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                      {Text(table.name)})),
                  1)
            << table.name;
}

} // namespace

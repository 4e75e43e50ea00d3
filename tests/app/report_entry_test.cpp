/*
 * Presses the menu's report spot over a small real database and checks the rows written, the
 * messages shown and whether an outside program ran. SetUp saves the settings before the form is
 * made, then adds one linked chain of planning rows and shows the form, so a test only changes
 * what it needs before Press. The program's start is visible only through the marker file its
 * script touches, so that check polls the disk, while rows and messages can be read as soon as
 * Press returns.
 */
#include "app/db_progress_bar.h"
#include "app_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

namespace {

// The report entry on the program's own database: one lesson of one class placed on
// day 1, and a report program that leaves a mark when it starts.
class ReportEntry : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A one-week period, in the settings and in the database's settings row.
        {
            auto period = std::make_unique<store::PlanStore>();
            period->HaftaSayisi = 1;
            // 3 January 2028 is a Monday, so day 1 of the period is the 'Pazartesi' row that the
            // first test looks for.
            period->BaslangicTarihi = store::DateFromYmd(2028, 1, 3);
            settings->SaveRegistrySettings(*period);
        }
        folder = DataDir() / "rapor";
        std::filesystem::create_directories(folder);
        marker = (folder / "calisti").string();
        const std::string program = (folder / "rapor.sh").string();
        // The temporary stream closes the file at the end of the statement; a script still open
        // for writing could not be executed.
        std::ofstream(program) << "#!/bin/sh\ntouch '" << marker << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        settings->WriteText("RaporProgramYolu", program);

        app::TForm1& f = Make();
        db::Connection& c = f.ADOConnection1;
        // An UPDATE, because the new database already has its settings row. It must run before the
        // show below, which reads that row.
        c.Exec("UPDATE TABLO_DETAILS SET HaftaSayisi = 1, BaslangicTarihi = '2028-01-03'");
        c.Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, TDS, DERS_BLOGU) "
               "VALUES (1, 'Matematik', 'MAT', 2, 2)");
        c.Exec("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, SUBE_ID, ALAN_ID) "
               "VALUES (1, '9-A', 1, 1)");
        c.Exec("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (\"INDEX\", SINIF_ID, HAFTA_NO, "
               "PAZARTESI_GIRIS, PAZARTESI_CIKIS) VALUES (1, 1, 0, 1, 8)");
        c.Exec("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, MAX_SAAT_ADEDI, "
               "KAPALI_SAAT_TABLOSU_1) VALUES (1, 'Ali Kaya', 'AK', 8, ?)",
               {db::Text(std::string(112, '1'))});
        c.Exec("INSERT INTO TABLO_SOD (\"INDEX\", DERS_ID, SINIF_ID, OGRETMEN_ID, HAFTA_NO) "
               "VALUES (1, 1, 1, 1, 0)");
        // SURE 2 from SAAT_ID 3 on day 1 takes hours 3 and 4, the two rows the tests count.
        c.Exec("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
               "YERLESTIMI, CAKILDIMI) VALUES (1, 1, 0, 2, 1, 3, 1, 0)");
        f.show();
    }

    std::int64_t Count(const std::string& sql) {
        return db::ValueAsInt64(form->ADOConnection1.Scalar(sql));
    }
    // Waits at most 60 × 50 ms = 3 s and returns as soon as the marker exists. A test that expects
    // false spends the whole wait.
    bool ProgramStarted() {
        for (int i = 0; i < 60 && !std::filesystem::exists(marker); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::filesystem::exists(marker);
    }
    void Press() { QTest::mousePress(form->findChild<app::HotSpot*>("Label9"), Qt::LeftButton); }

    std::filesystem::path folder;
    std::string marker;
};

TEST_F(ReportEntry, FillsTheTablesAndThenStartsTheReportProgram) {
    Press();
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(Count("SELECT count(*) FROM CARSAF_GUN"), 7);
    // Hours without a lesson get rows too: 7 × 16 = 112 for the one teacher, of which two carry
    // the lesson.
    EXPECT_EQ(Count("SELECT count(*) FROM OGRETMEN_CARSAF"), 7 * 16);
    EXPECT_EQ(Count("SELECT count(*) FROM SINIF_CARSAF WHERE DERS_ADI = 'MAT' AND GUN_ID = 1 "
                    "AND SAAT_ID IN (3, 4) AND OGRETMEN_ADI = 'Ali Kaya'"),
              2);
    EXPECT_EQ(Count("SELECT TOPLAM_DERS_SAATI FROM OGRETMEN_HAFTALIK_DERS_PROGRAMI"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM CARSAF_GUN WHERE \"INDEX\" = 1 AND GUN_ADI = "
                    "'Pazartesi' AND TARIH = '2028-01-03'"),
              1);
    EXPECT_TRUE(ProgramStarted());
    // The load ran as the editor's, under the shared progress window: one step per row of
    // the five planning tables.
    EXPECT_EQ(form->FormDBProgressBar->Label1->text(), "Tablolar Oluşturuluyor...");
    EXPECT_EQ(form->FormDBProgressBar->ProgressBar1->maximum(), 5);
    EXPECT_EQ(form->planStore->blockCount, 1);
}

// The tables are filled all the same; the user learns why no report program came up.
TEST_F(ReportEntry, AReportProgramThatCannotBeStartedIsToldAfterTheTablesAreFilled) {
    const std::string missing = (folder / "yok").string();
    // Created without the execute permission, so it exists but cannot be run; the other path is
    // never created.
    const std::string plain = (folder / "duz.sh").string();
    std::ofstream(plain) << "#!/bin/sh\n";
    for (const auto& [path, reason] :
         {std::pair{missing, "dosya bulunamadı"}, std::pair{plain, "çalıştırılabilir değil"}}) {
        messages.shown.clear();
        // Emptied in each round, so the seven rows counted below come from this press and not from
        // the round before.
        form->ADOConnection1.Exec("DELETE FROM CARSAF_GUN");
        settings->WriteText("RaporProgramYolu", path);
        Press();
        ASSERT_EQ(messages.shown.size(), 1u) << path;
        EXPECT_EQ(messages.shown[0].kind, ui::MessageKind::Error);
        EXPECT_NE(messages.Last().find("Rapor programı başlatılamadı"), std::string::npos);
        EXPECT_NE(messages.Last().find(reason), std::string::npos) << messages.Last();
        // The line break after the path makes sure the whole path is shown, not just its
        // beginning.
        EXPECT_NE(messages.Last().find("Yol: " + path + "\n"), std::string::npos);
        EXPECT_NE(messages.Last().find("RaporProgramYolu"), std::string::npos);
        EXPECT_EQ(Count("SELECT count(*) FROM CARSAF_GUN"), 7);
        EXPECT_EQ(Count("SELECT TOPLAM_DERS_SAATI FROM OGRETMEN_HAFTALIK_DERS_PROGRAMI"), 2);
    }
}

TEST_F(ReportEntry, ADatabaseErrorIsShownAndNothingIsStarted) {
    Press();
    // The first program must have finished its touch before the marker is removed, or a late one
    // would look like a second start.
    ASSERT_TRUE(ProgramStarted());
    std::filesystem::remove(marker);
    db::Connection& c = form->ADOConnection1;
    c.Exec("DROP TABLE SINIF_CARSAF");
    c.Exec("CREATE TABLE SINIF_CARSAF (SINIF_ID INTEGER)");
    // With no placement left, a second run that kept its results would leave no 'MAT' rows; the
    // two found at the end are therefore the first run's.
    c.Exec("DELETE FROM TABLO_ATAMA");

    Press();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("SINIF_CARSAF"), std::string::npos) << messages.Last();
    EXPECT_FALSE(ProgramStarted());
    // The previous run's tables are whole.
    EXPECT_EQ(Count("SELECT count(*) FROM OGRETMEN_HAFTALIK_DERS_PROGRAMI"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM OGRETMEN_CARSAF WHERE DERS_ADI = 'MAT'"), 2);
}

} // namespace

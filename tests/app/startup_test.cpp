/*
 * Takes the main form from prepared files through creation, showing and closing, and checks the
 * resulting values, messages and files. The disk must be ready before Make, because the form takes
 * the period from the settings file first; opening the database fills the factory, and the first
 * show then replaces the plan store's period with the database's settings row. Tests that use
 * Make(false) call FormCreate themselves to see it fail, or leave it out to look at the settings
 * alone. Settings, messages, secrets and password prompts are the fixture's shared state, through
 * which the tests steer the form and observe it.
 */
#include "app_fixture.h"
#include "db/schema.h"
#include "reports/report_tables.h"
#include "store/date.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Compared as a whole with the message shown, so any change to the program's wording must be made
// here too.
constexpr const char* kDetailsMessage =
    "Tarih ve Hafta bilgisi doğru yüklenemedi. Lütfen Tarih menüsünden bilgileri düzeltin.";

// Reads the bytes unchanged, for comparisons before and after. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Makes the missing parent folders and replaces an existing file. The stream is closed on return,
// so the bytes are on disk for the form to read.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

QByteArray DateBytes(double days) {
    QByteArray bytes(8, '\0');
    std::memcpy(bytes.data(), &days, 8); // the test machine is little-endian, like the format
    return bytes;
}

// A planning database at path, with the settings row when weeks > 0.
void MakeDatabase(const std::string& path, const std::string& password, int weeks = 0,
                  store::Date start = 0, int branch = 0) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    db::Connection connection;
    db::OpenPlanningDatabase(connection, path, password);
    if (weeks > 0) {
        db::cTabloOperatorFactory factory(connection);
        factory.SaveDetails(weeks, start, branch);
    }
}

class StartUp : public AppTest {
protected:
    // Works on the raw keys of the settings file, so a test can plant values of the wrong type.
    // QSettings cannot be copied; the return relies on the object being built in place. Values set
    // on it are surely written once it is destroyed, which is why writers keep it in a block of
    // its own.
    QSettings Raw() { return QSettings(settings->FileName(), QSettings::IniFormat); }
    app::HotSpot* Spot(const char* name) { return form->findChild<app::HotSpot*>(name); }
};

TEST_F(StartUp, FirstStartCreatesSettingsAndDatabaseWithEveryTableAndShowsTheMenu) {
    // Any settings file from the fixture is removed and the settings object built anew, so this
    // start finds none. Removing a file that is not there is no error.
    std::filesystem::remove(settings->FileName().toStdString());
    settings.emplace();
    app::TForm1& f = Make();
    ASSERT_TRUE(f.factory);
    EXPECT_EQ(app::gFactory, f.factory.get());
    EXPECT_TRUE(std::filesystem::is_regular_file(DefaultDb()));
    EXPECT_EQ(DefaultDb(), (DataDir() / "W3917/data/sanvek.db").string());
    std::vector<db::TableDef> tables = db::PlanningTables();
    // The two iterators come from separate calls, so ReportTableDefs has to return a reference to
    // one lasting container.
    tables.insert(tables.end(), reports::ReportTableDefs().begin(),
                  reports::ReportTableDefs().end());
    for (const db::TableDef& table : tables)
        EXPECT_EQ(db::ValueAsInt64(f.ADOConnection1.Scalar(
                      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                      {db::Text(table.name)})),
                  1)
            << table.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(settings->FileName().toStdString()));
    EXPECT_EQ(settings->FileName().toStdString(), (ConfigDir() / "W3917/sanvek.ini").string());
    EXPECT_EQ(Raw().value("VeritabaniYolu").toString().toStdString(), DefaultDb());
    EXPECT_DOUBLE_EQ(f.planStore->shuffleSeed, 0.37948538475873);
    // No registry values yet: the factory's counts stay 0.
    EXPECT_EQ(f.factory->haftaSayisi, 0);
    EXPECT_EQ(f.factory->gunSayisi, 0);

    // The new file's settings row: five weeks from today, and nothing to tell: no companion
    // program at its default place beside the program means the centre has none.
    f.show();
    // A message about the companion program would come from the event loop, after the show;
    // without this call the check below could not see it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(Raw().value("YardimciProgramYolu").toString().toStdString(),
              config::DefaultYardimciProgramYolu());
    EXPECT_EQ(f.planStore->HaftaSayisi, 5);
    EXPECT_EQ(f.planStore->BaslangicTarihi, store::Today());
    EXPECT_EQ(f.factory->haftaSayisi, 0);
    // The show's reading runs once.
    f.ADOConnection1.Exec("UPDATE TABLO_DETAILS SET HaftaSayisi = 3");
    // The row now says 3 weeks, so a second reading would change the 5 checked below.
    f.hide();
    f.show();
    EXPECT_EQ(f.planStore->HaftaSayisi, 5);
}

TEST_F(StartUp, WindowsAreCreatedOnceInTheOrderOfTheirNumbers) {
    app::TForm1& f = Make();
    // findChildren goes depth first through children in the order they were added. The list
    // therefore shows the order of creation, with a dialog right after the window that owns it.
    QStringList order;
    // A list window creates its edit dialog.
    for (QObject* child : f.findChildren<QObject*>())
        if (child->objectName().startsWith("Form"))
            order << child->objectName();
    EXPECT_EQ(order, (QStringList{"Form2",  "Form3",  "Form4",
                                  "Form5",  "Form6",  "Form7",
                                  "Form8",  "Form9",  "Form10",
                                  "Form11", "Form12", "Form13",
                                  "Form14", "Form15", "Form16",
                                  "Form17", "Form19", "Form20",
                                  "Form21", "Form33", "Form37",
                                  "Form38", "Form40", "Form41",
                                  "Form43", "Form44", "Form45",
                                  "Form46", "Form50", "Form51",
                                  "Form52", "Form53", "FormDBProgressBar",
                                  "Form55", "Form56"}));
}

TEST_F(StartUp, ExistingDatabaseAndSettings) {
    // The settings row and the settings file disagree on purpose, 3 weeks against 4 and another
    // start day, so each check below tells which source was used.
    const store::Date detailsStart = store::DateFromYmd(2024, 9, 2);
    MakeDatabase(DefaultDb(), "", 3, detailsStart, 2);
    {
        QSettings raw = Raw();
        raw.setValue("BDate", DateBytes(45000.75));
        raw.setValue("HS", 4);
    }
    app::TForm1& f = Make();
    ASSERT_TRUE(f.factory);
    // The stored 45000.75 has a time of day, which is cut off to leave the whole day 45000.
    EXPECT_EQ(f.planStore->BaslangicTarihi, 45000);
    EXPECT_EQ(f.planStore->HaftaSayisi, 4);
    EXPECT_EQ(f.factory->haftaSayisi, 4);
    // Days follow from weeks: 4 × 7 = 28.
    EXPECT_EQ(f.factory->gunSayisi, 28);
    EXPECT_EQ(f.planStore->gunSayisi, 28);

    f.show();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(f.planStore->HaftaSayisi, 3);
    EXPECT_EQ(f.planStore->BaslangicTarihi, detailsStart);
    EXPECT_EQ(f.planStore->SubeParametresi, 2);
    // The factory keeps the registry's count until the period dialog or the backup window.
    EXPECT_EQ(f.factory->haftaSayisi, 4);
    EXPECT_EQ(f.factory->gunSayisi, 28);
}

TEST_F(StartUp, TwoSettingsRowsTellAndFallBackToFiveWeeks) {
    MakeDatabase(DefaultDb(), "", 3);
    {
        db::Connection c;
        c.Open(DefaultDb(), "");
        // Written directly, with values unlike the first row's, so that using either row would
        // show in the checks.
        c.Exec("INSERT INTO TABLO_DETAILS (HaftaSayisi, SubeParametresi) VALUES (2, 9)");
    }
    app::TForm1& f = Make();
    f.show();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last(), kDetailsMessage);
    // Neither row wins: the weeks are 5 and not 3 or 2, the start is today, and the branch is 0
    // and not 9.
    EXPECT_EQ(f.planStore->HaftaSayisi, 5);
    EXPECT_EQ(f.planStore->BaslangicTarihi, store::Today());
    EXPECT_EQ(f.planStore->SubeParametresi, 0);
}

TEST_F(StartUp, OldSettingsTableIsReadAndUpgradedByTheFirstSave) {
    MakeDatabase(DefaultDb(), "");
    {
        db::Connection c;
        c.Open(DefaultDb(), "");
        c.Exec("DROP TABLE TABLO_DETAILS");
        c.Exec("CREATE TABLE TABLO_DETAILS (HaftaSayisi int, BaslangicTarihi Date)");
        c.Exec("INSERT INTO TABLO_DETAILS VALUES (3, '2024-09-02')");
    }
    app::TForm1& f = Make();
    // The old table has no column for this value. Starting from 5 shows that the reading sets it
    // to 0 instead of leaving what was there.
    f.planStore->SubeParametresi = 5;
    f.show();
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(f.planStore->HaftaSayisi, 3);
    EXPECT_EQ(f.planStore->SubeParametresi, 0);
    // Must be set up before the press, which opens a modal dialog and does not return until the
    // script has closed it.
    testing_support::ModalScript script([](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    });
    QTest::mousePress(Spot("Label15"), Qt::LeftButton);
    EXPECT_EQ(script.shown, std::vector<QString>{"Form46"});
    // The save turned the two-column table into one of seven columns, and the row's 3 weeks came
    // through.
    EXPECT_EQ(f.ADOConnection1.Select("PRAGMA table_info(TABLO_DETAILS)").rows.size(), 7u);
    EXPECT_EQ(db::ValueAsInt64(f.ADOConnection1.Scalar("SELECT HaftaSayisi FROM TABLO_DETAILS")),
              3);
    // Saving in the dialog also hands the count to the factory, which the show alone does not do.
    EXPECT_EQ(f.factory->haftaSayisi, 3);
}

// The reading stops at the first missing or malformed value; what was read stays.
TEST_F(StartUp, RegistryValuesMissingOrMalformed) {
    // An invalid QVariant in bdate or hs means that the key is not written at all; date and weeks
    // are the values expected in the plan store.
    struct Case {
        const char* name;
        QVariant bdate;
        QVariant hs;
        store::Date date;
        int weeks;
    };
    // Weeks 4 and 6 are taken, while 0, -1 and 9 leave the count at 0 and keep the date. A bad
    // date comes first in the reading, so even a good count of 4 is then not used.
    const Case cases[] = {
        {"both good", DateBytes(45000.75), 4, 45000, 4},
        {"weeks 6", DateBytes(45000), 6, 45000, 6},
        {"weeks 9", DateBytes(45000), 9, 45000, 0},
        {"weeks 0", DateBytes(45000), 0, 45000, 0},
        {"weeks -1", DateBytes(45000), -1, 45000, 0},
        {"weeks text", DateBytes(45000), "dort", 45000, 0},
        {"weeks missing", DateBytes(45000), QVariant(), 45000, 0},
        {"date 4 bytes", QByteArray(4, '\1'), 4, 0, 0},
        {"date text", "45000", 4, 0, 0},
        {"date missing", QVariant(), 4, 0, 0},
    };
    for (const Case& c : cases) {
        // Called by hand to give each case a fresh fixture. The framework's own calls still
        // surround the whole test, so SetUp and TearDown must both bear being repeated.
        SetUp();
        {
            QSettings raw = Raw();
            if (c.bdate.isValid())
                raw.setValue("BDate", c.bdate);
            if (c.hs.isValid())
                raw.setValue("HS", c.hs);
        }
        app::TForm1& f = Make(false);
        // EXPECT and not ASSERT, because an early return would skip this case's TearDown and the
        // remaining cases.
        EXPECT_EQ(f.planStore->BaslangicTarihi, c.date) << c.name;
        EXPECT_EQ(f.planStore->HaftaSayisi, c.weeks) << c.name;
        EXPECT_TRUE(messages.shown.empty()) << c.name;
        TearDown();
    }
}

TEST_F(StartUp, SavedPeriodStartIsAnEightByteDoubleAndWeeksANumber) {
    app::TForm1& f = Make(false);
    f.planStore->BaslangicTarihi = 45123;
    f.planStore->HaftaSayisi = 5;
    f.SaveRegistrySettings();
    QSettings raw = Raw();
    const QByteArray bytes = raw.value("BDate").toByteArray();
    // Ends the test on a wrong size, since the copy below reads exactly eight bytes.
    ASSERT_EQ(bytes.size(), 8);
    double days = 0;
    std::memcpy(&days, bytes.constData(), 8);
    EXPECT_EQ(days, 45123.0);
    EXPECT_EQ(raw.value("HS").toInt(), 5);
}

TEST_F(StartUp, DatabaseThatCannotBeOpenedGivesOneMessageAndChangesNothing) {
    const std::string folder = (DataDir() / "elsewhere").string();
    std::filesystem::create_directories(folder);
    const std::string damaged = folder + "/bozuk.db";
    // The length is given because the string holds a zero byte. The 16 bytes are SQLite's file
    // header, and 4080 more make 4096, so the file looks like a database until its content is
    // read.
    WriteFile(damaged, std::string("SQLite format 3\0", 16) + std::string(4080, 'Z'));
    const std::string text = folder + "/metin.db";
    WriteFile(text, "bu bir veritabani degil");
    // A plain file standing where a folder is needed: nothing can exist or be created below it.
    const std::string blocker = folder + "/dosya";
    WriteFile(blocker, "x");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {damaged, ""},
        {text, "şifre girilmedi"},
        {folder, "Bu yol bir dosya değil."},
        {blocker + "/alt/sanvek.db", "Klasör bulunamadı"},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        settings->WriteText("VeritabaniYolu", c.path);
        // The state is taken before the form is made, so that a file created or altered by the
        // failed opening is noticed.
        const bool existed = std::filesystem::exists(c.path);
        const bool file = std::filesystem::is_regular_file(c.path);
        const std::string before = file ? ReadFile(c.path) : std::string();
        app::TForm1& f = Make(false);
        EXPECT_FALSE(f.FormCreate()) << c.path;
        EXPECT_FALSE(f.factory) << c.path;
        EXPECT_EQ(app::gFactory, nullptr);
        ASSERT_EQ(messages.shown.size(), 1u) << c.path;
        // rfind from position 0 can match only at the very start, so this checks that the message
        // begins with the path's line.
        EXPECT_EQ(messages.Last().rfind("Veritabanı açılamadı: " + c.path + "\n", 0), 0u)
            << messages.Last();
        EXPECT_NE(messages.Last().find(c.reason), std::string::npos) << messages.Last();
        EXPECT_EQ(std::filesystem::exists(c.path), existed) << c.path;
        if (file) {
            EXPECT_EQ(ReadFile(c.path), before) << c.path;
        }
        // The form goes before the next case changes the path and makes another.
        form.reset();
    }
    // The failed opening must not have made folders on the way to the database.
    EXPECT_FALSE(std::filesystem::exists(blocker + "/alt"));
}

TEST_F(StartUp, DatabaseWithoutTheConstraintTablesEndsWithOneMessage) {
    MakeDatabase(DefaultDb(), "");
    {
        db::Connection c;
        c.Open(DefaultDb(), "");
        // Opening an existing file does not bring this table back, so creation fails after the
        // file itself was opened.
        c.Exec("DROP TABLE TABLO_DERS_VS_DERS_KISITLAMA");
    }
    app::TForm1& f = Make(false);
    EXPECT_FALSE(f.FormCreate());
    EXPECT_FALSE(f.factory);
    // The connection that had been opened is closed again on failure.
    EXPECT_FALSE(f.ADOConnection1.IsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().rfind("Veritabanı açılamadı: " + DefaultDb() + "\n", 0), 0u);
    EXPECT_NE(messages.Last().find("TABLO_DERS_VS_DERS_KISITLAMA"), std::string::npos);
}

TEST_F(StartUp, EncryptedDatabaseOpensWithTheSecretStoresPassword) {
    MakeDatabase(DefaultDb(), "gizli-sifre", 2);
    secrets.secrets[config::kPasswordKey] = "gizli-sifre";
    app::TForm1& f = Make();
    ASSERT_TRUE(f.factory);
    EXPECT_TRUE(prompts.empty());
    // Looks for a part of the password, which must not end up in the settings file.
    EXPECT_EQ(ReadFile(settings->FileName().toStdString()).find("gizli"), std::string::npos);
}

TEST_F(StartUp, EncryptedDatabaseWithoutAStoredPasswordAsksOnce) {
    MakeDatabase(DefaultDb(), "gizli-sifre", 2);
    promptAnswer = "gizli-sifre";
    app::TForm1& f = Make();
    ASSERT_TRUE(f.factory);
    // One prompt, naming the database file; the answer is used without a second question.
    EXPECT_EQ(prompts, std::vector<std::string>{DefaultDb()});
    f.show();
    EXPECT_EQ(f.planStore->HaftaSayisi, 2);
    EXPECT_EQ(ReadFile(settings->FileName().toStdString()).find("gizli"), std::string::npos);
}

TEST_F(StartUp, WrongPasswordEndsWithOneMessageAndNoPasswordInIt) {
    MakeDatabase(DefaultDb(), "gizli-sifre", 2);
    const std::string before = ReadFile(DefaultDb());
    // The stored and the typed password are both wrong. The stored one fails silently and leads to
    // the prompt; the typed one ends the start without asking again.
    secrets.secrets[config::kPasswordKey] = "eski-sifre";
    promptAnswer = "yanlis-sifre";
    app::TForm1& f = Make(false);
    EXPECT_FALSE(f.FormCreate());
    EXPECT_EQ(prompts.size(), 1u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find(DefaultDb()), std::string::npos);
    EXPECT_NE(messages.Last().find("Şifre yanlış"), std::string::npos);
    // Both passwords contain "sifre" with a plain s. The message's own "Şifre" begins with another
    // letter and does not match.
    EXPECT_EQ(messages.Last().find("sifre"), std::string::npos);
    EXPECT_EQ(ReadFile(DefaultDb()), before);
}

TEST_F(StartUp, ExitEntrySavesTheSettingsAndEndsWithCodeOne) {
    app::TForm1& f = Make();
    f.show();
    // Changed only in memory, so the 3 found in the file below was written by the exit entry.
    f.planStore->HaftaSayisi = 3;
    // exec blocks, so the press is queued to run once the loop has started. The right button works
    // on the spot as well.
    QTimer::singleShot(0, [this] { QTest::mousePress(Spot("Label1"), Qt::RightButton); });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    EXPECT_FALSE(f.ADOConnection1.IsOpen());
    EXPECT_EQ(Raw().value("HS").toInt(), 3);
    EXPECT_EQ(Raw().value("BDate").toByteArray().size(), 8);
}

TEST_F(StartUp, ClosingByTheTitleBarEndsWithCodeZeroWithoutSaving) {
    app::TForm1& f = Make();
    f.show();
    QTimer::singleShot(0, [&f] { f.close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // The period keys are still absent, so neither the start nor the close wrote them.
    EXPECT_FALSE(Raw().contains("HS"));
    EXPECT_FALSE(Raw().contains("BDate"));
}

TEST_F(StartUp, CompanionProgramIsStartedDetachedAndAMissingOneIsTold) {
    const std::filesystem::path folder = DataDir() / "yardimci";
    std::filesystem::create_directories(folder);
    const std::string marker = (folder / "calisti").string();
    const std::string program = (folder / "yardimci.sh").string();
    WriteFile(program, "#!/bin/sh\ntouch '" + marker + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    settings->WriteText("YardimciProgramYolu", program);
    Make().show();
    // The program runs on its own and gives no signal but its marker, so the test waits up to 100
    // × 50 ms = 5 s.
    for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::exists(marker));

    // The first form must be gone before another is made, and its messages cleared so that only
    // the second start is counted.
    form.reset();
    messages.shown.clear();
    settings->WriteText("YardimciProgramYolu", (folder / "yok").string());
    Make().show();
    // Told over the menu, once it is on the screen.
    EXPECT_TRUE(messages.shown.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find((folder / "yok").string()), std::string::npos);
    EXPECT_NE(messages.Last().find("YardimciProgramYolu"), std::string::npos);
    // The menu is there all the same.
    EXPECT_TRUE(form->isVisible());
}

} // namespace

#include "app_fixture.h"
#include "db/schema.h"
#include "support/lock_holder.h"
#include "support/namespaces.h"
#include "support/other_user.h"
#include "ui/qt/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void MakeDatabase(const std::string& path, const std::string& password = {}) {
    fs::create_directories(fs::path(path).parent_path());
    db::Connection connection;
    db::OpenPlanningDatabase(connection, path, password);
}

// The Qt wait cursor, noting the cursor shape the program shows while it waits; then it
// lets the other writer finish.
class NotingWaitCursor : public ui::qt::QtWaitCursor {
public:
    std::vector<Qt::CursorShape> shapes;
    testing_support::LockHolder* release = nullptr;
    void BeginWait() override {
        QtWaitCursor::BeginWait();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        if (release)
            release->Release();
    }
};

class DatabaseFaults : public AppTest {};

TEST_F(DatabaseFaults, StartingWhileAnotherProgramWritesWaitsUnderTheWaitCursorAndOpens) {
    MakeDatabase(DefaultDb());
    NotingWaitCursor cursor;
    ui::SetWaitIndicator(&cursor);
    app::TForm1& f = Make(false);
    {
        testing_support::LockHolder writer(DefaultDb());
        cursor.release = &writer;
        EXPECT_TRUE(f.FormCreate());
    }
    ui::SetWaitIndicator(nullptr);
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(cursor.shapes, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The stored password is right: asking for another one would not help.
TEST_F(DatabaseFaults, AFileLockedPastTheTimeoutIsInUseAndNoPasswordIsAsked) {
    MakeDatabase(DefaultDb(), "gizli");
    secrets.secrets[config::kPasswordKey] = "gizli";
    testing_support::LockHolder writer(DefaultDb(), "gizli");
    app::TForm1& f = Make(false);
    f.ADOConnection1.SetBusyTimeout(100);
    EXPECT_FALSE(f.FormCreate());
    EXPECT_TRUE(prompts.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("başka bir program tarafından kullanılıyor"), std::string::npos)
        << messages.Last();
}

// A file the program could not save to is refused at once, not at the first save.
TEST_F(DatabaseFaults, AReadOnlyFileIsToldAtStartAndTheProgramEnds) {
    MakeDatabase(DefaultDb());
    settings->WriteText("VeritabaniYolu", DefaultDb());
    fs::permissions(DefaultDb(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The other user may reach the file, and read it, as the program's user would.
    for (fs::path p = fs::path(DefaultDb()).parent_path(); p != fs::temp_directory_path();
         p = p.parent_path())
        fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    app::TForm1& f = Make(false);
    bool created;
    {
        testing_support::AsOtherUser other;
        created = f.FormCreate();
    }
    EXPECT_FALSE(created);
    EXPECT_FALSE(f.ADOConnection1.IsOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().rfind("Veritabanı açılamadı: " + DefaultDb() + "\n", 0), 0u)
        << messages.Last();
    EXPECT_NE(messages.Last().find("salt okunur"), std::string::npos) << messages.Last();
    EXPECT_EQ(messages.shown.back().kind, ui::MessageKind::Error);
}

// Only the default place is made on a first start: elsewhere a missing folder is told, and
// no new, empty database appears.
TEST_F(DatabaseFaults, AMissingFolderOutsideTheDefaultPlaceIsToldAndNothingIsMade) {
    const fs::path elsewhere = DataDir() / "baska";
    const std::string missing = (elsewhere / "yok" / "sanvek.db").string();
    settings->WriteText("VeritabaniYolu", missing);
    EXPECT_FALSE(Make().factory);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().rfind("Veritabanı açılamadı: " + missing + "\n", 0), 0u)
        << messages.Last();
    EXPECT_NE(messages.Last().find("Klasör bulunamadı: " + (elsewhere / "yok").string()),
              std::string::npos)
        << messages.Last();
    EXPECT_FALSE(fs::exists(elsewhere));
    form.reset();

    // The folder is there: the file is made as on any first start.
    messages.shown.clear();
    fs::create_directories(elsewhere);
    const std::string present = (elsewhere / "sanvek.db").string();
    settings->WriteText("VeritabaniYolu", present);
    EXPECT_TRUE(Make().factory);
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_TRUE(fs::is_regular_file(present));
}

// A link to a file that is not there is a drive or network folder not attached: the start is
// refused with the path and what it points to, and neither the link nor its target is
// touched.
TEST_F(DatabaseFaults, ALinkToAMissingFileIsToldAndTheLinkStays) {
    const fs::path folder = DataDir() / "baglanti";
    fs::create_directories(folder);
    const std::string link = (folder / "sanvek.db").string();
    const std::string target = (DataDir() / "surucu" / "sanvek.db").string();
    fs::create_symlink(target, link);
    settings->WriteText("VeritabaniYolu", link);
    EXPECT_FALSE(Make().factory);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().rfind("Veritabanı açılamadı: " + link + "\n", 0), 0u)
        << messages.Last();
    EXPECT_NE(messages.Last().find(target), std::string::npos) << messages.Last();
    EXPECT_NE(messages.Last().find("yeni bir veritabanı oluşturulmadı"), std::string::npos)
        << messages.Last();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_FALSE(fs::exists(fs::path(target).parent_path()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A disk that fills while the new database is written is told once, as every other start
// failure, by the configured path, the folder and the cause; nothing is left on the disk.
TEST_F(DatabaseFaults, AFullDiskAtAFirstStartIsToldWithTheConfiguredPathAndTheFolder) {
    const fs::path folder = DataDir() / "disk";
    const testing_support::SmallFileSystem disk(folder, "size=8k");
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    const std::string path = (folder / "sanvek.db").string();
    settings->WriteText("VeritabaniYolu", path);
    EXPECT_FALSE(Make().factory);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last().rfind("Veritabanı açılamadı: " + path + "\n", 0), 0u)
        << messages.Last();
    EXPECT_NE(messages.Last().find("Diskte yer kalmadığı için yeni veritabanı oluşturulamadı: " +
                                   folder.string()),
              std::string::npos)
        << messages.Last();
    EXPECT_EQ(messages.Last().find(".yeni-"), std::string::npos) << messages.Last();
    EXPECT_TRUE(fs::is_empty(folder));
}

// An empty file at the configured path is what a first start cut short used to leave; it is
// no encrypted database: no password is asked, and a whole database is made there with the
// stored password.
TEST_F(DatabaseFaults, AnEmptyFileAtTheConfiguredPathIsMadeAnewWithoutAskingAPassword) {
    fs::create_directories(fs::path(DefaultDb()).parent_path());
    std::ofstream(DefaultDb()).close();
    secrets.secrets[config::kPasswordKey] = "gizli";
    app::TForm1& f = Make();
    EXPECT_TRUE(f.factory);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    f.show();
    EXPECT_TRUE(messages.shown.empty()) << messages.Last(); // the settings row is there
    EXPECT_EQ(db::ValueAsInt64(f.ADOConnection1.Scalar("SELECT count(*) FROM TABLO_DETAILS")), 1);
    EXPECT_EQ(f.login.password, "gizli");
}

// A file whose making stopped before its indexes gets them when it is opened.
TEST_F(DatabaseFaults, AFileWithoutItsLookupIndexesGetsThemAtStart) {
    MakeDatabase(DefaultDb());
    {
        db::Connection c;
        c.Open(DefaultDb(), "");
        c.Exec("DROP INDEX TABLO_SOD_SINIF_ID");
        c.Exec("DROP INDEX TABLO_ATAMA_INDEX");
    }
    app::TForm1& f = Make();
    ASSERT_TRUE(f.factory);
    EXPECT_EQ(db::ValueAsInt64(f.ADOConnection1.Scalar(
                  "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                  "('TABLO_SOD_SINIF_ID', 'TABLO_ATAMA_INDEX')")),
              2);
}

} // namespace

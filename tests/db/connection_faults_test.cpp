/*
 * These tests provoke faults at opening and in statements, and check the kind of db::Error and the
 * Turkish sentence the user reads. Locks, file permissions, page limits and a tiny file system
 * make real faults, and a table of SQLite result codes covers others. The lock tests on opening
 * also install a counting wait indicator, which shows that each wait begun is ended and can
 * release the lock that caused it.
 */
#include "db/connection.h"
#include "db/error.h"
#include "db/schema.h"
#include "db/sqlite_error.h"
#include "support/lock_holder.h"
#include "support/namespaces.h"
#include "support/other_user.h"
#include "support/temp_db.h"
#include "ui/wait_indicator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
using testing_support::LockHolder;
using testing_support::TempDir;

// Counts the waits; the first BeginWait of each may release the writer that caused it.
class CountingWait : public ui::WaitIndicator {
public:
    int begun = 0;
    int ended = 0;
    // Not owned. Null leaves the lock in place until the timeout; otherwise it must point to a
    // living holder whenever a wait can begin.
    LockHolder* release = nullptr;
    // Releasing from inside the wait lets the blocked call go on without a second thread or a
    // fixed sleep, and proves that the indicator is shown before the wait is over.
    void BeginWait() override {
        ++begun;
        if (release)
            release->Release();
    }
    void EndWait() override { ++ended; }
};

// Puts the earlier indicator back when the scope ends. Declared after the CountingWait it
// installs, it is destroyed first, so the global pointer does not outlive its object.
class ScopedWaitIndicator {
public:
    explicit ScopedWaitIndicator(ui::WaitIndicator* w) : previous_(ui::SetWaitIndicator(w)) {}
    ~ScopedWaitIndicator() { ui::SetWaitIndicator(previous_); }

private:
    ui::WaitIndicator* previous_;
};

// The connection lives only inside this function, so each test opens the finished file with its
// own. The folder must outlive the returned path.
std::string MakePlainDatabase(const TempDir& dir) {
    const std::string path = dir.File("sanvek.db");
    db::Connection c;
    db::OpenPlanningDatabase(c, path, "");
    return path;
}

TEST(ConnectionBusy, OpeningWhileAnotherWriterHoldsTheFileWaitsWithTheWaitCursor) {
    TempDir dir;
    const std::string path = MakePlainDatabase(dir);
    CountingWait wait;
    ScopedWaitIndicator scoped(&wait);
    {
        LockHolder writer(path);
        wait.release = &writer;
        db::Connection c;
        // Open meets the lock and begins a wait, BeginWait releases the writer, and Open then
        // succeeds: one wait begun and one ended.
        c.Open(path, "");
        EXPECT_TRUE(c.IsOpen());
        EXPECT_EQ(wait.begun, 1);
        EXPECT_EQ(wait.ended, 1);
    }
    // A statement that waits shows the indicator too, and ends it.
    db::Connection c;
    // Opened with no writer about, so this adds no wait to the counts.
    c.Open(path, "");
    {
        LockHolder writer(path);
        wait.release = &writer;
        EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT COUNT(*) FROM TABLO_DERS")), 2);
    }
    // The counts run on from the first part: one wait from opening and one from the statement.
    EXPECT_EQ(wait.begun, 2);
    EXPECT_EQ(wait.ended, 2);
}

TEST(ConnectionBusy, AFileLockedPastTheTimeoutIsSaidToBeInUseNotUnreadable) {
    TempDir dir;
    const std::string path = MakePlainDatabase(dir);
    CountingWait wait;
    ScopedWaitIndicator scoped(&wait);
    // wait.release stays null here, so nothing lets go of the lock and the timeout must run out.
    LockHolder writer(path);
    db::Connection c;
    // Set before Open, because the opening itself is what has to wait.
    c.SetBusyTimeout(100);
    try {
        c.Open(path, "");
        ADD_FAILURE() << "opened a locked file";
    } catch (const db::Error& e) {
        const std::string text = e.what();
        EXPECT_EQ(e.Kind(), db::ErrorKind::Busy);
        EXPECT_EQ(text.rfind("Veritabanı açılamadı: " + path + "\n", 0), 0u) << text;
        EXPECT_NE(text.find("başka bir program tarafından kullanılıyor"), std::string::npos)
            << text;
        EXPECT_EQ(text.find("okunamadı"), std::string::npos) << text;
    }
    EXPECT_FALSE(c.IsOpen());
    // The wait must also be ended when Open leaves by an exception, or the wait cursor would stay
    // on.
    EXPECT_EQ(wait.begun, wait.ended);
}

// The folder counts as well as the file: SQLite makes its journal beside the database, so a
// writable file in a folder that takes no new files still cannot be changed.
TEST(ConnectionReadOnly, AFileOrFolderThatCannotBeWrittenIsRefusedAtOpen) {
    const struct {
        const char* what;
        fs::perms folder;
        fs::perms file;
    } cases[] = {
        {"read-only file", fs::perms::all,
         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
        {"read-only folder",
         fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::group_write | fs::perms::others_read | fs::perms::others_write},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = MakePlainDatabase(dir);
        fs::permissions(path, c.file);
        fs::permissions(dir.Path(), c.folder);
        db::Connection connection;
        {
            // Permission bits do not hold root back, so the opening is tried as another user. The
            // scope ends before the permissions are restored, which that user may not do.
            testing_support::AsOtherUser other;
            try {
                connection.Open(path, "");
                ADD_FAILURE() << c.what << " opened";
            } catch (const db::Error& e) {
                const std::string text = e.what();
                EXPECT_EQ(e.Kind(), db::ErrorKind::ReadOnly) << c.what;
                EXPECT_NE(text.find(path), std::string::npos) << text;
                EXPECT_NE(text.find("salt okunur"), std::string::npos) << text;
            }
        }
        EXPECT_FALSE(connection.IsOpen());
        // Without write permission on the folder, its contents could not be removed at the end of
        // the round.
        fs::permissions(dir.Path(), fs::perms::owner_all);
    }
}

// Real faults on a real file: the user reads a Turkish sentence naming the file first;
// SQLite's text and the statement come only after it, as detail.
TEST(StatementErrors, EachFaultIsATurkishSentenceNamingTheFile) {
    testing_support::TempDb t;
    auto& c = t.connection;
    // This row makes the first case below a real duplicate of key 5.
    c.Exec("INSERT INTO TABLO_DERS (\"INDEX\") VALUES (5)");
    const struct {
        const char* sql;
        db::ErrorKind kind;
        const char* sentence;
    } cases[] = {
        {"INSERT INTO TABLO_DERS (\"INDEX\") VALUES (5)", db::ErrorKind::Duplicate,
         "Kayıt yazılamadı; aynı anahtarla başka bir kayıt var: "},
        {"SELECT * FROM TABLO_YOK", db::ErrorKind::MissingTable,
         "Veritabanında TABLO_YOK tablosu bulunamadı: "},
        {"SELECT YOK_SUTUN FROM TABLO_DERS", db::ErrorKind::MissingColumn,
         "Veritabanında YOK_SUTUN sütunu bulunamadı: "},
        {"INSERT INTO TABLO_DERS (YOK_SUTUN) VALUES (1)", db::ErrorKind::MissingColumn,
         "Veritabanında YOK_SUTUN sütunu bulunamadı: "},
    };
    for (const auto& k : cases) {
        try {
            c.Exec(k.sql);
            ADD_FAILURE() << k.sql;
        } catch (const db::Error& e) {
            const std::string text = e.what();
            EXPECT_EQ(e.Kind(), k.kind) << text;
            EXPECT_EQ(text.rfind(std::string(k.sentence) + t.path, 0), 0u) << text;
            const auto detail = text.find("\n\nAyrıntı: ");
            // The search below starts at this position, so the test cannot go on without it.
            // Searching from there shows that the statement stands in the detail and not only in
            // the sentence before it.
            ASSERT_NE(detail, std::string::npos) << text;
            EXPECT_NE(text.find(k.sql, detail), std::string::npos) << text;
        }
    }
}

TEST(StatementErrors, AFullDiskAndAWriteRefusedByTheFileAreSaidSo) {
    testing_support::TempDb t;
    auto& c = t.connection;
    // The file may not grow: the next page it needs is a full disk to SQLite.
    const auto pages = db::ValueAsInt64(c.Scalar("PRAGMA page_count"));
    // The limit is set to the present size. The text of 100,000 bytes is longer than SQLite's
    // largest page, 65,536 bytes, so the insert has to ask for new pages.
    c.Exec("PRAGMA max_page_count = " + std::to_string(pages));
    try {
        c.Exec("INSERT INTO TABLO_DERS (DERS_ADI) VALUES (?)",
               {db::Text(std::string(100000, 'x'))});
        ADD_FAILURE() << "the file grew";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::ErrorKind::DiskFull);
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Diskte yer kalmadığı için veritabanı dosyasına yazılamadı: " + t.path, 0),
                  0u)
            << e.what();
    }
    // From here the connection refuses writes although the file itself allows them. It is the same
    // connection that just met the full disk, so it must still be usable after that error.
    c.Exec("PRAGMA query_only = 1");
    try {
        c.Exec("DELETE FROM TABLO_DERS");
        ADD_FAILURE() << "wrote";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::ErrorKind::ReadOnly);
        EXPECT_EQ(std::string(e.what()).rfind("Veritabanı dosyasına yazılamıyor: " + t.path, 0), 0u)
            << e.what();
    }
}

// SQLite tells a journal it could not make as a file it could not open: on a disk with no
// inode left that is a full disk, not a question of permissions.
TEST(StatementErrors, AJournalWithNoInodeLeftIsAFullDisk) {
    TempDir dir;
    const fs::path folder = dir.Path() / "disk";
    // Three inodes are enough for the root folder, the database and the filler file, so a journal
    // would need a fourth. Declared after dir and before the connection, the disk is destroyed
    // after the connection and before its parent folder.
    const testing_support::SmallFileSystem disk(folder, "nr_inodes=3");
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    const std::string path = (folder / "sanvek.db").string();
    db::Connection c;
    db::OpenPlanningDatabase(c, path, "");
    // Made only after the schema is written, because that needs a free inode for its own journal.
    // An empty file is enough, since it is inodes and not bytes that must run out.
    std::ofstream((folder / "dolgu").string()).close(); // the last inode
    try {
        c.Exec("INSERT INTO TABLO_DERS (DERS_ADI) VALUES ('Fizik')");
        ADD_FAILURE() << "wrote";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::ErrorKind::DiskFull) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Diskte yer kalmadığı için veritabanı dosyasına yazılamadı: " + path, 0),
                  0u)
            << e.what();
    }
    // Reading needs no journal, so the connection still answers, and it shows that nothing of the
    // insert remained.
    EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT count(*) FROM TABLO_DERS")), 0);
}

TEST(StatementErrors, AWriteWhileAnotherProgramHoldsTheFileSaysItIsInUse) {
    testing_support::TempDb t;
    // Set after the fixture has opened the file, so the short timeout applies only to the
    // statement below.
    t.connection.SetBusyTimeout(50);
    LockHolder writer(t.path);
    try {
        t.connection.Exec("INSERT INTO TABLO_DERS (\"INDEX\") VALUES (9)");
        ADD_FAILURE() << "wrote through the lock";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::ErrorKind::Busy);
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Veritabanı dosyası başka bir program tarafından kullanılıyor: " + t.path, 0),
                  0u)
            << e.what();
    }
}

// Faults a test cannot make on demand: the result codes SQLite gives for them.
TEST(StatementErrors, ResultCodesMapToTheirKinds) {
    // Some codes are extended ones, with the primary code in the low byte: SQLITE_IOERR_WRITE is
    // 778, and 778 & 255 is 10, SQLITE_IOERR. A constraint alone does not mean a duplicate, so the
    // NOT NULL failure is Other.
    const struct {
        int code;
        const char* text;
        db::ErrorKind kind;
    } cases[] = {
        {SQLITE_IOERR_WRITE, "disk I/O error", db::ErrorKind::Io},
        {SQLITE_IOERR_FSYNC, "disk I/O error", db::ErrorKind::Io},
        {SQLITE_LOCKED, "database table is locked", db::ErrorKind::Busy},
        {SQLITE_BUSY_SNAPSHOT, "database is locked", db::ErrorKind::Busy},
        {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", db::ErrorKind::ReadOnly},
        {SQLITE_CORRUPT, "database disk image is malformed", db::ErrorKind::Damaged},
        {SQLITE_NOTADB, "file is not a database", db::ErrorKind::NotDatabase},
        {SQLITE_CANTOPEN, "unable to open database file", db::ErrorKind::CannotOpen},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed", db::ErrorKind::Other},
        {SQLITE_ERROR, "near \"SELEC\": syntax error", db::ErrorKind::Other},
    };
    for (const auto& c : cases) {
        // The text is passed too because SQLITE_ERROR stands for many faults: a missing table and
        // a syntax error share the code and differ only in the message.
        EXPECT_EQ(db::KindOfSqliteError(c.code, c.text), c.kind) << c.code;
        const std::string sentence = db::ErrorSentence(c.kind, "/yol/sanvek.db");
        EXPECT_NE(sentence.find("/yol/sanvek.db"), std::string::npos) << sentence;
        // SQLite's English text must stay out of the sentence, which is what the user reads first.
        EXPECT_EQ(sentence.find(c.text), std::string::npos) << sentence;
    }
}

} // namespace

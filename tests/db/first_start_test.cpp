#include "db/connection.h"
#include "db/database_file.h"
#include "db/error.h"
#include "db/schema.h"
#include "support/namespaces.h"
#include "support/other_user.h"
#include "support/temp_db.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The indexes a new planning database has.
std::set<std::string> SchemaIndexes() {
    std::set<std::string> names{"TABLO_ATAMA_SOD_ID", "TABLO_SOD_SINIF_ID", "TABLO_SOD_OGRETMEN_ID",
                                "TABLO_SOD_DERS_ID", "TABLO_SINIF_KADRO_SINIF_ID"};
    for (const db::TableDef& table : db::PlanningTables())
        if (table.hasIndex)
            names.insert(table.name + "_INDEX");
    return names;
}

std::set<std::string> Names(db::Connection& c, const char* type) {
    std::set<std::string> names;
    for (const auto& row :
         c.Select("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%'",
                  {db::Text(type)})
             .rows)
        names.insert(db::ValueAsText(row[0]));
    return names;
}

// Every table, every index and the one settings row.
void ExpectComplete(db::Connection& c) {
    std::set<std::string> tables;
    for (const db::TableDef& table : db::PlanningTables())
        tables.insert(table.name);
    EXPECT_EQ(Names(c, "table"), tables);
    EXPECT_EQ(Names(c, "index"), SchemaIndexes());
    EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT count(*) FROM TABLO_DETAILS")), 1);
}

// The file at path, opened as it is (nothing added).
void ExpectComplete(const std::string& path) {
    db::Connection c;
    c.Open(path, "");
    ExpectComplete(c);
}

void RemoveEverythingIn(const TempDir& dir) {
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        fs::remove(entry.path());
}

std::ptrdiff_t EntriesIn(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// The text of the error a start at path ends with; "" when it opened.
std::string StartFailure(const std::string& path) {
    try {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
    } catch (const db::Error& e) {
        return e.what();
    }
    return {};
}

// A start killed at any moment of making the planning database (a power cut, a closed lid)
// leaves it complete or absent; the next start opens a complete one. Made without a
// password, whose key derivation would take most of the time (minutes under the sanitizers).
TEST(FirstStart, AKillAtAnyMomentOfTheMakingLeavesTheFileCompleteOrAbsent) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
    }
    // The kills are spread over the time one making takes here, and a little past it.
    const Clock::duration took = Clock::now() - begin;
    ExpectComplete(path);
    RemoveEverythingIn(dir);

    constexpr int kTrials = 40;
    int absent = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1)
                _exit(2);
            try {
                db::Connection c;
                db::OpenPlanningDatabase(c, path, "");
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(took * trial / (kTrials - 10));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "trial " << trial;

        const bool made = fs::exists(path);
        if (made) {
            SCOPED_TRACE("left by the killed start, trial " + std::to_string(trial));
            ExpectComplete(path);
        } else {
            ++absent;
        }
        {
            db::Connection next;
            db::OpenPlanningDatabase(next, path, "");
        }
        SCOPED_TRACE("after the next start, trial " + std::to_string(trial));
        ExpectComplete(path);
        // A start that makes the file removes what a killed one left beside it.
        if (!made) {
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
                      1);
        }
        RemoveEverythingIn(dir);
        if (HasFatalFailure() || HasNonfatalFailure())
            break;
    }
    // Some kills fell inside the making.
    EXPECT_GT(absent, 0);
}

// An empty file is what an interrupted making used to leave: it is no database, encrypted
// or not, and is made anew.
TEST(FirstStart, AnEmptyFileIsMadeAnewWithThePassword) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    std::ofstream(path).close();
    ASSERT_EQ(fs::file_size(path), 0u);
    db::Connection c;
    db::OpenPlanningDatabase(c, path, "gizli");
    ExpectComplete(c);
    std::ifstream file(path, std::ios::binary);
    char header[16] = {};
    file.read(header, sizeof header);
    EXPECT_NE(std::string(header, sizeof header), std::string("SQLite format 3", 16));
}

// A file that lacks only indexes gets them at open; its rows and tables stay as they were.
// A key stored twice keeps its table without the unique index, and the file opens.
TEST(FirstStart, MissingIndexesAreAddedAtOpenAndNothingElseChanges) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
        c.Exec("INSERT INTO TABLO_SOD (\"INDEX\", DERS_ID, SINIF_ID, OGRETMEN_ID, HAFTA_NO) "
               "VALUES (1, 2, 3, 4, 0)");
        for (const char* index : {"TABLO_ATAMA_SOD_ID", "TABLO_SOD_OGRETMEN_ID", "TABLO_DERS_INDEX",
                                  "TABLO_SINIF_INDEX"})
            c.Exec(std::string("DROP INDEX \"") + index + "\"");
        c.Exec("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI) VALUES (7, 'A'), (7, 'B')");
        c.Exec("DROP TABLE TABLO_SAAT"); // a table the file lacks is not made
    }
    db::Connection c;
    db::OpenPlanningDatabase(c, path, "");
    std::set<std::string> expected = SchemaIndexes();
    expected.erase("TABLO_SINIF_INDEX");
    expected.erase("TABLO_SAAT_INDEX");
    EXPECT_EQ(Names(c, "index"), expected);
    EXPECT_EQ(Names(c, "table").count("TABLO_SAAT"), 0u);
    EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT count(*) FROM TABLO_SINIF")), 2);
    EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT OGRETMEN_ID FROM TABLO_SOD")), 4);
    EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT count(*) FROM TABLO_DETAILS")), 1);
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The files of the folder whose names begin with prefix.
std::vector<fs::path> FilesStartingWith(const TempDir& dir, const std::string& prefix) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            files.push_back(entry.path());
    return files;
}

struct LeftoverCase {
    const char* journalMode; // of the process that was killed
    std::vector<const char*> leftovers;
    bool emptyFileAtPath; // a making cut short before the earlier file's journal came
};

class LeftoversOfAnotherFile : public testing::TestWithParam<LeftoverCase> {};

// A filled database whose writer was killed in the middle of its work leaves what SQLite
// plays back at the next open beside it. The database is then moved away; the next start
// makes a new file under the old name, which must not take the other file's leftovers.
TEST_P(LeftoversOfAnotherFile, AreMovedAsideAndKeptAndTheNewFileIsWhole) {
    const LeftoverCase& param = GetParam();
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
        db::Transaction tx(c);
        for (int i = 1; i <= 3000; ++i)
            c.Exec("INSERT INTO TABLO_SOD (\"INDEX\", DERS_ID, SINIF_ID, OGRETMEN_ID, HAFTA_NO) "
                   "VALUES (?, 1, 1, 1, 0)",
                   {db::Int(i)});
        for (int i = 1; i <= 12000; ++i)
            c.Exec("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
                   "YERLESTIMI, CAKILDIMI) VALUES (?, ?, 0, 2, 1, 1, 1, 0)",
                   {db::Int(i), db::Int(1 + i % 3000)});
        tx.Commit();
    }
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        try {
            db::Connection c;
            c.Open(path, "");
            c.Select(std::string("PRAGMA journal_mode = ") + param.journalMode);
            c.Exec("PRAGMA wal_autocheckpoint = 0");
            // A small cache makes the change spill into the file before its commit.
            c.Exec("PRAGMA cache_size = 5");
            if (std::string(param.journalMode) == "WAL")
                c.Exec("UPDATE TABLO_ATAMA SET GUN_ID = GUN_ID + 1");
            c.Exec("BEGIN");
            c.Exec("UPDATE TABLO_ATAMA SET SAAT_ID = SAAT_ID + 1");
            c.Exec("DELETE FROM TABLO_SOD WHERE \"INDEX\" % 2 = 0");
            kill(getpid(), SIGKILL);
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed";
    std::vector<std::string> left;
    for (const char* ending : param.leftovers) {
        ASSERT_GT(fs::file_size(path + ending), 0u) << ending;
        left.push_back(Contents(path + ending));
    }

    fs::rename(path, dir.File("tasinan.db"));
    if (param.emptyFileAtPath)
        std::ofstream(path).close();
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
        EXPECT_EQ(db::ValueAsText(c.Scalar("PRAGMA integrity_check")), "ok");
        ExpectComplete(c);
        EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT count(*) FROM TABLO_SOD")), 0);
        EXPECT_EQ(db::ValueAsInt64(c.Scalar("SELECT count(*) FROM TABLO_ATAMA")), 0);
    }
    // Kept beside it, byte for byte, under a name SQLite does not look for.
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::string ending = param.leftovers[i];
        EXPECT_FALSE(fs::exists(path + ending)) << ending;
        const auto aside = FilesStartingWith(dir, "sanvek.db" + ending + ".onceki-dosyanin-");
        ASSERT_EQ(aside.size(), 1u) << ending;
        EXPECT_EQ(Contents(aside[0]), left[i]) << ending;
    }
    // The next start opens the new file as it is.
    db::Connection again;
    db::OpenPlanningDatabase(again, path, "");
    EXPECT_EQ(db::ValueAsText(again.Scalar("PRAGMA integrity_check")), "ok");
}

INSTANTIATE_TEST_SUITE_P(FirstStart, LeftoversOfAnotherFile,
                         testing::Values(LeftoverCase{"DELETE", {"-journal"}, false},
                                         LeftoverCase{"DELETE", {"-journal"}, true},
                                         LeftoverCase{"WAL", {"-wal", "-shm"}, false},
                                         LeftoverCase{"WAL", {"-wal", "-shm"}, true}),
                         [](const testing::TestParamInfo<LeftoverCase>& info) {
                             return std::string(info.param.journalMode) +
                                    (info.param.emptyFileAtPath ? "_EmptyFileAtPath"
                                                                : "_NoFileAtPath");
                         });

// A link whose file is not there (a drive or network folder not attached) is told; the link
// stays and no database is made, neither in its place nor where it points.
TEST(FirstStart, ALinkToAMissingFileIsToldAndKept) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    const std::string target = (dir.Path() / "surucu" / "sanvek.db").string();
    fs::create_symlink(target, path);
    db::Connection c;
    try {
        db::OpenPlanningDatabase(c, path, "");
        ADD_FAILURE() << "opened";
    } catch (const db::Error& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Veritabanı açılamadı: " + path + "\n", 0), 0u) << text;
        EXPECT_NE(text.find("bağlantı ve gösterdiği dosya bulunamadı: " + target),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("yeni bir veritabanı oluşturulmadı"), std::string::npos) << text;
    }
    EXPECT_FALSE(c.IsOpen());
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), target);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    // Where the link points an empty file is made whole, and the link stays a link.
    fs::create_directories(fs::path(target).parent_path());
    std::ofstream(target).close();
    {
        db::Connection made;
        db::OpenPlanningDatabase(made, path, "");
        ExpectComplete(made);
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_GT(fs::file_size(target), 0u);
    ExpectComplete(target);
}

// A chain of relative links whose last target is missing is told by that target, as a
// plain path; neither link is touched and nothing is made.
TEST(FirstStart, AChainOfRelativeLinksIsToldByItsLastMissingTarget) {
    TempDir dir;
    fs::create_directories(dir.Path() / "veri");
    fs::create_directories(dir.Path() / "baglanti");
    const std::string path = dir.File("veri/sanvek.db");
    const fs::path middle = dir.Path() / "baglanti" / "ara.db";
    fs::create_symlink("../baglanti/./ara.db", path);
    fs::create_symlink("../surucu/sanvek.db", middle);
    const std::string text = StartFailure(path);
    EXPECT_EQ(text.rfind("Veritabanı açılamadı: " + path + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("bağlantı ve gösterdiği dosya bulunamadı: " +
                        (dir.Path() / "surucu" / "sanvek.db").string() + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(fs::read_symlink(path), "../baglanti/./ara.db");
    EXPECT_EQ(fs::read_symlink(middle), "../surucu/sanvek.db");
    EXPECT_EQ(EntriesIn(dir.Path()), 2);
    EXPECT_EQ(EntriesIn(dir.Path() / "veri"), 1);
    EXPECT_EQ(EntriesIn(dir.Path() / "baglanti"), 1);
}

struct FullDiskCase {
    const char* name;
    const char* options; // of the tmpfs the folder is
    const char* cause;
    bool throughLink; // the configured path is a link to the file on that disk
};

class AFullDisk : public testing::TestWithParam<FullDiskCase> {};

// A disk that runs out of room, or of inodes, while the new file or its journal is made is
// told as a failure to open the configured path, with the folder and the cause; the
// temporary file, already removed, is named nowhere, and nothing is left on the disk.
TEST_P(AFullDisk, IsToldWithTheConfiguredPathTheFolderAndTheCause) {
    const FullDiskCase& param = GetParam();
    TempDir dir;
    const fs::path folder = dir.Path() / "disk";
    const testing_support::SmallFileSystem disk(folder, param.options);
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    std::string path = (folder / "sanvek.db").string();
    if (param.throughLink) {
        // An empty file where the link points is made anew.
        std::ofstream(path).close();
        fs::create_symlink(path, dir.File("sanvek.db"));
        path = dir.File("sanvek.db");
    }
    const std::string text = StartFailure(path);
    EXPECT_EQ(text.rfind("Veritabanı açılamadı: " + path + "\n", 0), 0u) << text;
    EXPECT_NE(text.find(std::string(param.cause) +
                        " yeni veritabanı oluşturulamadı: " + folder.string() + "\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(".yeni-"), std::string::npos) << text;
    if (param.throughLink) {
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(fs::file_size(path), 0u);
        EXPECT_EQ(EntriesIn(folder), 1);
    } else {
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

constexpr const char* kNoRoom = "Diskte yer kalmadığı için";
constexpr const char* kNoInode =
    "Diskte yeni dosyalara yer kalmadığı için (dosya sayısı sınırı doldu)";

INSTANTIATE_TEST_SUITE_P(
    FirstStart, AFullDisk,
    testing::Values(FullDiskCase{"WhileTheFileIsWritten", "size=8k", kNoRoom, false},
                    FullDiskCase{"ThroughALink", "size=8k", kNoRoom, true},
                    FullDiskCase{"NoInodeForTheJournal", "nr_inodes=2", kNoInode, false},
                    FullDiskCase{"NoInodeForTheFile", "nr_inodes=1", kNoInode, false}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

// A process that has ended, so that no process has its number.
pid_t GoneProcess() {
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    return gone;
}

// A kill between giving the new file its name and removing the temporary one leaves a
// second name of the live database; it goes at the next start, since no making holds it.
TEST(FirstStart, ASecondNameThatAKilledMakingLeftGoesAtTheNextStart) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
    }
    const std::string leftover = path + ".yeni-" + std::to_string(GoneProcess()) + "-0";
    fs::create_hard_link(path, leftover);
    const db::TemporaryFile running(path, path); // a making still going on
    std::ofstream(running.Name() + "-journal").close();
    db::Connection c;
    db::OpenPlanningDatabase(c, path, "");
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(running.Name()));
    EXPECT_TRUE(fs::exists(running.Name() + "-journal"));
    EXPECT_EQ(fs::hard_link_count(path), 1u);
    ExpectComplete(c);
}

// Only names of the exact form a making gives its temporary files, and what SQLite keeps
// beside them, go at a start; the user's copies whose names only begin the same way stay.
TEST(FirstStart, AStartRemovesOnlyTheNamesAMakingGives) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    const std::string gone = std::to_string(GoneProcess());
    const std::vector<std::string> copies{"sanvek.db.yeni-2024.db",
                                          "sanvek.db.yeni-99999 yedek.db",
                                          "sanvek.db.yeni-" + gone + ".db",
                                          "sanvek.db.yeni-" + gone + " yedek.db",
                                          "sanvek.db.yeni-" + gone,
                                          "sanvek.db.yeni-" + gone + "-0.yedek",
                                          "sanvek.db.yeni-" + gone + "-1-journal.eski",
                                          "sanvek.db.yeni-0" + gone + "-0",
                                          "sanvek.db.yeni-" + gone + "-100",
                                          "sanvek2.db.yeni-" + gone + "-0"};
    const std::vector<std::string> leftovers{
        "sanvek.db.yeni-" + gone + "-0", "sanvek.db.yeni-" + gone + "-0-journal",
        "sanvek.db.yeni-" + gone + "-2-journal", "sanvek.db.yeni-" + gone + "-99-wal",
        "sanvek.db.yeni-" + gone + "-99-shm"};
    for (const auto& names : {copies, leftovers})
        for (const std::string& name : names)
            std::ofstream(dir.File(name)) << "kopya " << name;
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
        ExpectComplete(c);
    }
    for (const std::string& name : copies)
        EXPECT_EQ(Contents(dir.File(name)), "kopya " + name) << name;
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(dir.File(name))) << name;
    EXPECT_EQ(EntriesIn(dir.Path()), static_cast<std::ptrdiff_t>(copies.size()) + 1);
}

// Stops the process at the first commit of the connections it opens, just before SQLite
// syncs the journal: a slow disk, a closed lid.
int StopOnce(void*) {
    static bool stopped = false;
    if (!stopped) {
        stopped = true;
        raise(SIGSTOP);
    }
    return 0;
}

int StopAtTheFirstCommit(sqlite3* handle, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(handle, StopOnce, nullptr);
    return SQLITE_OK;
}

// From now on every connection this process opens stops it at the first commit.
void StopAtFirstCommit() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(StopAtTheFirstCommit));
}

// Opens the planning database at path: 0 when it is open and whole, 1 otherwise.
int StartAndOpen(const std::string& path) {
    try {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "");
        ExpectComplete(c);
        return c.IsOpen() && !testing::Test::HasFailure() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// A start that cannot see the process of a making (a container, a sandbox, another computer
// on a shared folder) leaves that making's temporary file alone; both end with the
// database open.
TEST(FirstStart, AMakingKeepsItsTemporaryWhileAStartInAnotherPidNamespaceComes) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    const pid_t making = fork();
    ASSERT_GE(making, 0);
    if (making == 0) {
        StopAtFirstCommit();
        _exit(StartAndOpen(path));
    }
    // Whatever fails below, the making does not stay stopped.
    struct Reap {
        pid_t child;
        bool reaped = false;
        int Wait() {
            kill(child, SIGCONT);
            int status = 0;
            reaped = waitpid(child, &status, 0) == child;
            return reaped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        ~Reap() {
            if (!reaped) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
        }
    } reap{making};
    int status = 0;
    ASSERT_EQ(waitpid(making, &status, WUNTRACED), making);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the making ended before its commit";
    const auto written = FilesStartingWith(dir, "sanvek.db.yeni-");
    ASSERT_EQ(written.size(), 2u); // the file and its journal

    const testing_support::NamespaceRun other =
        testing_support::RunInOtherPidNamespace([&] { return StartAndOpen(path); });
    if (!other.unavailable.empty())
        GTEST_SKIP() << "no PID namespace of its own: " << other.unavailable;
    EXPECT_EQ(other.exitCode, 0) << "the start in the other namespace";
    for (const fs::path& file : written)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(reap.Wait(), 0) << "the making";
    ExpectComplete(path);
    EXPECT_TRUE(FilesStartingWith(dir, "sanvek.db.yeni-").empty());
}

// An empty file in a folder nothing may be written to cannot be made anew: the message says
// why, and the file stays as it was.
TEST(FirstStart, AnEmptyFileInAFolderThatCannotBeWrittenIsToldSo) {
    TempDir dir;
    const std::string path = dir.File("sanvek.db");
    std::ofstream(path).close();
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    std::string text;
    {
        testing_support::AsOtherUser other;
        try {
            db::Connection c;
            db::OpenPlanningDatabase(c, path, "");
        } catch (const db::Error& e) {
            text = e.what();
        }
    }
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(text.rfind("Veritabanı açılamadı: " + path + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("Klasöre yazılamıyor: " + dir.Path().string()), std::string::npos) << text;
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// In a shared folder (sticky, as /tmp) only its owner may put another file in the place of
// a file: another user's empty file there is told with the folder and the cause, and stays.
TEST(FirstStart, AnotherUsersEmptyFileInASharedFolderIsToldWithTheCause) {
    if (geteuid() != 0)
        GTEST_SKIP() << "leaving a file of another user in a shared folder needs root";
    TempDir dir;
    const fs::path shared = dir.Path() / "ortak";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(dir.Path(), fs::perms::others_exec, fs::perm_options::add);
    const std::string path = (shared / "sanvek.db").string();
    std::ofstream(path).close();
    std::string text;
    {
        testing_support::AsOtherUser other;
        text = StartFailure(path);
    }
    EXPECT_EQ(text.rfind("Veritabanı açılamadı: " + path + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("başka bir kullanıcının boş bir dosyası var: " + path), std::string::npos)
        << text;
    EXPECT_NE(text.find("ortak klasörde (" + shared.string() + ")"), std::string::npos) << text;
    EXPECT_NE(text.find("izni var"), std::string::npos) << text;
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(EntriesIn(shared), 1);
}

} // namespace

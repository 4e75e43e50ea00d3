#include "db/connection.h"
#include "db/error.h"
#include "db/schema.h"
#include "support/temp_db.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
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

} // namespace

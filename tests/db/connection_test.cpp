/*
 * Checks how a planning database is opened, used and closed, on real files in temporary folders
 * or, for transactions and schema, on a temporary database. OpenPlanningDatabase fills a
 * Connection from a path and a password; statements then run through Exec, Select and Scalar, and
 * failures arrive as db::Error. Connections sit in inner blocks where the file has to be let go
 * before it is read or opened again. Nested Transaction objects share one connection and end in
 * the reverse order of their making, which brings its transactionDepth back to 0.
 */
#include "db/connection.h"
#include "db/error.h"
#include "db/schema.h"
#include "support/temp_db.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using testing_support::TempDir;

// Reads in binary so that the bytes are compared exactly; a file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int TableCount(db::Connection& c) {
    return static_cast<int>(
        db::ValueAsInt64(c.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")));
}

TEST(Connection, NewDatabaseGetsEveryPlanningTableAndOpensAgain) {
    TempDir dir;
    const std::string path = dir.File("yeni.db");
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "gizli");
        EXPECT_EQ(TableCount(c), static_cast<int>(db::PlanningTables().size()));
    }
    // The first connection has ended with its block, so this one reads what was stored; an equal
    // count shows that opening again adds no table.
    db::Connection again;
    db::OpenPlanningDatabase(again, path, "gizli");
    EXPECT_EQ(TableCount(again), static_cast<int>(db::PlanningTables().size()));
}

TEST(Connection, EncryptedFileHoldsNoPlainText) {
    TempDir dir;
    const std::string path = dir.File("sifreli.db");
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, path, "gizli");
        c.Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI) VALUES (1, 'Matematik')");
    }
    const std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.find("Matematik"), std::string::npos);
    // An unencrypted SQLite file begins with this text, so its absence shows that the header is
    // encrypted along with the rows.
    EXPECT_EQ(bytes.find("SQLite format"), std::string::npos);
}

TEST(Connection, BadPasswordOrGarbageFileIsAClearErrorAndChangesNothing) {
    TempDir dir;
    const std::string encrypted = dir.File("a.db");
    {
        db::Connection c;
        db::OpenPlanningDatabase(c, encrypted, "dogru");
    }
    const std::string garbage = dir.File("b.db");
    std::ofstream(garbage) << "bu bir veritabanı değil, sadece metin";

    const struct {
        std::string path, password;
    } cases[] = {
        {encrypted, "yanlisParola"}, {encrypted, ""}, {garbage, ""}, {garbage, "baskaParola"}};
    for (const auto& c : cases) {
        const std::string before = ReadFile(c.path);
        db::Connection conn;
        try {
            db::OpenPlanningDatabase(conn, c.path, c.password);
            ADD_FAILURE() << "opened " << c.path;
        } catch (const db::Error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("Veritabanı açılamadı"), std::string::npos) << text;
            EXPECT_NE(text.find(c.path), std::string::npos) << text;
            // Searching for an empty string succeeds at position 0 in every text, so the check
            // would fail for the cases without a password.
            if (!c.password.empty()) {
                EXPECT_EQ(text.find(c.password), std::string::npos) << "password in the text";
            }
        }
        EXPECT_FALSE(conn.IsOpen());
        EXPECT_EQ(ReadFile(c.path), before);
    }
}

TEST(Connection, MissingFolderIsAnErrorAndCreatesNothing) {
    TempDir dir;
    const std::string path = (dir.Path() / "yok" / "sanvek.db").string();
    db::Connection c;
    EXPECT_THROW(db::OpenPlanningDatabase(c, path, ""), db::Error);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "yok"));
}

TEST(Connection, StatementsOnAClosedConnectionAreErrors) {
    db::Connection c;
    EXPECT_THROW(c.Exec("SELECT 1"), db::Error);
    EXPECT_THROW(c.Select("SELECT 1"), db::Error);
}

// A released file is opened again by the next statement; while it cannot be opened, each
// statement fails and a later one tries again; Close forgets the reopening.
TEST(Connection, AReleasedFileOpensAgainAtTheNextStatement) {
    TempDir dir;
    const std::string path = dir.File("yedek.db");
    db::Connection c;
    db::OpenPlanningDatabase(c, path, "");
    int opened = 0;
    // The callback holds opened and path by reference, so both must live as long as it can run. It
    // runs once for the failing Exec and once for TableCount, which gives 2; IsOpen does not run
    // it.
    c.Release([&] {
        ++opened;
        c.Open(path, "");
    });
    EXPECT_FALSE(c.IsOpen());
    // With the file renamed, Open must fail rather than make a new empty database under the old
    // name.
    std::filesystem::rename(path, path + ".tasindi");
    EXPECT_THROW(c.Exec("SELECT 1"), db::Error);
    std::filesystem::rename(path + ".tasindi", path);
    EXPECT_EQ(TableCount(c), static_cast<int>(db::PlanningTables().size()));
    EXPECT_TRUE(c.IsOpen());
    EXPECT_EQ(opened, 2);

    c.Release([&] { c.Open(path, ""); });
    c.Close();
    EXPECT_THROW(c.Exec("SELECT 1"), db::Error);
    EXPECT_FALSE(c.IsOpen());
}

TEST(Transaction, RollsBackWithoutCommitAndNestsAsSavepoints) {
    testing_support::TempDb t;
    auto& c = t.connection;
    // Runs on the same connection, so it sees rows that are not committed yet.
    const auto count = [&] { return db::ValueAsInt64(c.Scalar("SELECT COUNT(*) FROM TABLO_SOD")); };
    {
        db::Transaction outer(c);
        c.Exec("INSERT INTO TABLO_SOD (\"INDEX\") VALUES (1)");
        {
            db::Transaction inner(c);
            c.Exec("INSERT INTO TABLO_SOD (\"INDEX\") VALUES (2)");
        } // inner rolled back
        EXPECT_EQ(count(), 1);
        {
            db::Transaction inner(c);
            c.Exec("INSERT INTO TABLO_SOD (\"INDEX\") VALUES (3)");
            inner.Commit();
        }
        // Rows 1 and 3 are left; the inner commit merely hands row 3 to the outer transaction,
        // whose rollback takes it too.
        EXPECT_EQ(count(), 2);
    } // outer rolled back
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(c.transactionDepth, 0);

    try {
        db::Transaction tx(c);
        c.Exec("INSERT INTO TABLO_SOD (\"INDEX\") VALUES (1)");
        // This table does not exist, so the error skips Commit and the destructor undoes the row
        // inserted just before.
        c.Exec("INSERT INTO TABLO_YOK VALUES (1)");
        tx.Commit();
    } catch (const db::Error&) {
    }
    EXPECT_EQ(count(), 0);
}

TEST(Schema, IndexIsUniqueButStaysAnOrdinaryColumn) {
    testing_support::TempDb t;
    auto& c = t.connection;
    c.Exec("INSERT INTO TABLO_DERS (\"INDEX\") VALUES (5)");
    EXPECT_THROW(c.Exec("INSERT INTO TABLO_DERS (\"INDEX\") VALUES (5)"), db::Error);
    c.Exec("INSERT INTO TABLO_DERS (\"INDEX\") VALUES (2)");
    // rowid follows the order of insertion here, so 5 comes before 2. Were INDEX an INTEGER
    // PRIMARY KEY, it would be the rowid itself and 2 would come first.
    const db::ResultSet r = c.Select("SELECT \"INDEX\" FROM TABLO_DERS ORDER BY rowid");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(db::ValueAsInt64(r.rows[0][0]), 5);
    EXPECT_EQ(db::ValueAsInt64(r.rows[1][0]), 2);
}

TEST(Schema, AtamaColumnsKeepTheirPhysicalOrder) {
    testing_support::TempDb t;
    const db::ResultSet r = t.connection.Select("SELECT * FROM TABLO_ATAMA");
    const std::vector<std::string> expected{"INDEX",  "SOD_ID",  "HAFTA_NO",   "SURE",
                                            "GUN_ID", "SAAT_ID", "YERLESTIMI", "CAKILDIMI"};
    EXPECT_EQ(r.columns, expected);
}

} // namespace

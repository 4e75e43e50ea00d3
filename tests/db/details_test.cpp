/*
 * Checks how the single settings row of TABLO_DETAILS is loaded, saved and repaired, and which
 * values stand in when it cannot be used. The period settings and the two pairs of sort keys share
 * that row, so several cases save one group and confirm that the other is untouched. Small
 * wrappers call the factory with -7 in the output variables, which makes an output that was not
 * written visible. Damaged or older tables are set up with plain SQL before the call.
 */
#include "db/error.h"
#include "store/date.h"
#include "support/temp_db.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

using testing_support::TempDb;

namespace {

constexpr const char* kDetailsMessage =
    "Tarih ve Hafta bilgisi doğru yüklenemedi. Lütfen Tarih menüsünden bilgileri düzeltin.";

std::vector<std::string> DetailsColumns(db::Connection& c) {
    std::vector<std::string> names;
    for (const auto& row : c.Select("PRAGMA table_info(TABLO_DETAILS)").rows)
        names.push_back(db::ValueAsText(row[1]));
    return names;
}

// The starting value -7 is no expected result, so a field still holding it was not assigned by
// LoadDetails.
struct Loaded {
    std::int32_t weeks = -7;
    store::Date start = -7;
    std::int32_t branch = -7;
    std::vector<ui::RecordingMessages::Entry> messages;
};

Loaded Load(db::cTabloOperatorFactory& factory) {
    ui::RecordingMessages recorder;
    // The handler catches messages while the load runs; the recorder is local, so its entries are
    // copied into the result before it goes.
    ui::ScopedMessageHandler scope(&recorder);
    Loaded l;
    factory.LoadDetails(l.weeks, l.start, l.branch);
    l.messages = recorder.shown;
    return l;
}

TEST(LoadDetails, NewDatabaseStartsWithTheFallbackRow) {
    TempDb db;
    const Loaded l = Load(*db.factory);
    EXPECT_TRUE(l.messages.empty());
    // A new database already holds a usable row, so the five weeks come without a message, unlike
    // the fallbacks below.
    EXPECT_EQ(l.weeks, 5);
    EXPECT_EQ(l.start, store::Today());
    EXPECT_EQ(l.branch, 0);
}

TEST(LoadDetails, MissingTableTellsAndFallsBackToSixWeeksKeepingBranchHours) {
    TempDb db;
    db.connection.Exec("DROP TABLE TABLO_DETAILS");
    const Loaded l = Load(*db.factory);
    ASSERT_EQ(l.messages.size(), 1u);
    EXPECT_EQ(l.messages[0].text, kDetailsMessage);
    EXPECT_EQ(l.weeks, 6);
    EXPECT_EQ(l.start, store::Today());
    // With the table gone the branch value is not written at all, so the caller's own value
    // survives. The wrong row count below resets it to 0 instead.
    EXPECT_EQ(l.branch, -7);
}

TEST(LoadDetails, NotExactlyOneRowTellsAndFallsBackToFiveWeeks) {
    // Zero and two are the nearest counts on either side of the one row that is accepted. The
    // inserted 3 and 4 must not appear in the result, since neither of two rows can be preferred.
    for (int rows : {0, 2}) {
        TempDb db;
        db.connection.Exec("DELETE FROM TABLO_DETAILS");
        for (int i = 0; i < rows; ++i)
            db.connection.Exec(
                "INSERT INTO TABLO_DETAILS (HaftaSayisi, SubeParametresi) VALUES (3, 4)");
        const Loaded l = Load(*db.factory);
        ASSERT_EQ(l.messages.size(), 1u) << rows;
        EXPECT_EQ(l.weeks, 5);
        EXPECT_EQ(l.start, store::Today());
        EXPECT_EQ(l.branch, 0);
    }
}

TEST(LoadDetails, OneRowGivesItsValuesAndEmptyFieldsReadZero) {
    TempDb db;
    db.factory->SaveDetails(3, store::DateFromYmd(2024, 9, 2), 2);
    Loaded l = Load(*db.factory);
    EXPECT_TRUE(l.messages.empty());
    EXPECT_EQ(l.weeks, 3);
    EXPECT_EQ(l.start, store::DateFromYmd(2024, 9, 2));
    EXPECT_EQ(l.branch, 2);

    // A row begun by a sort-column writer.
    db.connection.Exec("DELETE FROM TABLO_DETAILS");
    // This row sets just one sort column and leaves the period fields NULL. It is still exactly
    // one row, so they read as 0 without a message, and the five-week fallback does not apply.
    db.factory->WriteDetailsRow({{"SinifColumnToSort1", db::Int(2)}});
    l = Load(*db.factory);
    EXPECT_TRUE(l.messages.empty());
    EXPECT_EQ(l.weeks, 0);
    EXPECT_EQ(l.start, 0);
    EXPECT_EQ(l.branch, 0);
}

TEST(SaveDetails, FirstSaveCreatesTheTableWithAllSevenColumns) {
    TempDb db;
    db.factory->SaveDetails(4, store::DateFromYmd(2025, 1, 6), 1);
    EXPECT_EQ(DetailsColumns(db.connection),
              (std::vector<std::string>{"HaftaSayisi", "BaslangicTarihi", "SubeParametresi",
                                        "SinifColumnToSort1", "SinifColumnToSort2",
                                        "OgretmenColumnToSort1", "OgretmenColumnToSort2"}));
    // The new database came with a row, so a count of one shows that saving updated it and did not
    // add a second. The date is kept as year-month-day text.
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar("SELECT count(*) FROM TABLO_DETAILS")), 1);
    EXPECT_EQ(db::ValueAsText(db.connection.Scalar("SELECT BaslangicTarihi FROM TABLO_DETAILS")),
              "2025-01-06");
}

TEST(SaveDetails, OldTableGetsTheNewerColumnsInOrderAndTheValuesInTheSameCall) {
    TempDb db;
    db.connection.Exec("DROP TABLE TABLO_DETAILS");
    // The older layout has just two columns. Saving has to add the other five before it can write,
    // and in this order, because the column list is compared by position.
    db.connection.Exec("CREATE TABLE TABLO_DETAILS (HaftaSayisi int, BaslangicTarihi Date)");
    db.connection.Exec("INSERT INTO TABLO_DETAILS VALUES (2, '2020-02-03')");
    db.factory->SaveDetails(5, store::DateFromYmd(2024, 3, 4), 3);
    EXPECT_EQ(DetailsColumns(db.connection),
              (std::vector<std::string>{"HaftaSayisi", "BaslangicTarihi", "SubeParametresi",
                                        "SinifColumnToSort1", "SinifColumnToSort2",
                                        "OgretmenColumnToSort1", "OgretmenColumnToSort2"}));
    const Loaded l = Load(*db.factory);
    EXPECT_TRUE(l.messages.empty());
    EXPECT_EQ(l.weeks, 5);
    EXPECT_EQ(l.start, store::DateFromYmd(2024, 3, 4));
    EXPECT_EQ(l.branch, 3);
}

TEST(SaveDetails, WritesTheLastOfTwoRowsOnlyAndKeepsOtherColumns) {
    TempDb db;
    db.connection.Exec("DELETE FROM TABLO_DETAILS");
    db.connection.Exec("INSERT INTO TABLO_DETAILS (HaftaSayisi, SinifColumnToSort1) VALUES (1, 7)");
    db.connection.Exec("INSERT INTO TABLO_DETAILS (HaftaSayisi, SinifColumnToSort1) VALUES (2, 8)");
    // The last row goes from 2 to 6 and keeps its sort key 8, while the first row stays at 1.
    // Saving does not remove the extra row.
    db.factory->SaveDetails(6, 0, 0);
    const auto rows =
        db.connection
            .Select("SELECT HaftaSayisi, SinifColumnToSort1 FROM TABLO_DETAILS ORDER BY rowid")
            .rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(db::ValueAsInt64(rows[0][0]), 1);
    EXPECT_EQ(db::ValueAsInt64(rows[1][0]), 6);
    EXPECT_EQ(db::ValueAsInt64(rows[1][1]), 8);
    // Still two rows: the next load tells again.
    EXPECT_EQ(Load(*db.factory).messages.size(), 1u);
}

using SortKeys = std::pair<std::int32_t, std::int32_t>;

SortKeys ReadSinif(db::cTabloOperatorFactory& factory) {
    // As in Loaded, -7 marks a key that was never written.
    SortKeys keys{-7, -7};
    factory.ReadSinifSort(keys.first, keys.second);
    return keys;
}

SortKeys ReadOgretmen(db::cTabloOperatorFactory& factory) {
    SortKeys keys{-7, -7};
    factory.ReadOgretmenSort(keys.first, keys.second);
    return keys;
}

TEST(SortKeys, NewDatabaseHoldsTheDefaultOrders) {
    TempDb db;
    EXPECT_EQ(ReadSinif(*db.factory), SortKeys(1, 2));
    EXPECT_EQ(ReadOgretmen(*db.factory), SortKeys(1, 2));
}

TEST(SortKeys, SavedKeysReadBackAndLeaveTheOtherColumnsAlone) {
    TempDb db;
    db.factory->SaveDetails(3, store::DateFromYmd(2024, 9, 2), 2);
    db.factory->SaveSinifSort(2, 0);
    // Both pairs are saved after the period, and column 0 is a valid key, so zeros must come back
    // as zeros and not as the defaults.
    db.factory->SaveOgretmenSort(0, 0);
    EXPECT_EQ(ReadSinif(*db.factory), SortKeys(2, 0));
    EXPECT_EQ(ReadOgretmen(*db.factory), SortKeys(0, 0));
    const Loaded l = Load(*db.factory);
    EXPECT_EQ(l.weeks, 3);
    EXPECT_EQ(l.start, store::DateFromYmd(2024, 9, 2));
    EXPECT_EQ(l.branch, 2);
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar("SELECT count(*) FROM TABLO_DETAILS")), 1);
}

TEST(SortKeys, AnUnusableTableOrKeyGivesTheDefaults) {
    // The setups cover no table, no row, two rows, a table without the sort columns, and keys out
    // of range. Keys 0 to 2 are read back in other cases, so 3 is the first one refused above and
    // -1 the first below.
    const std::vector<std::string> setups[] = {
        {"DROP TABLE TABLO_DETAILS"},
        {"DELETE FROM TABLO_DETAILS"},
        {"INSERT INTO TABLO_DETAILS (HaftaSayisi) VALUES (4)"},
        {"DROP TABLE TABLO_DETAILS", "CREATE TABLE TABLO_DETAILS (HaftaSayisi int)",
         "INSERT INTO TABLO_DETAILS VALUES (4)"},
        {"UPDATE TABLO_DETAILS SET SinifColumnToSort1 = 3, OgretmenColumnToSort1 = 3"},
        {"UPDATE TABLO_DETAILS SET SinifColumnToSort2 = -1, OgretmenColumnToSort2 = -1"},
        {"UPDATE TABLO_DETAILS SET SinifColumnToSort1 = 99, OgretmenColumnToSort2 = 1000"},
    };
    for (const auto& statements : setups) {
        // Each setup damages the table in its own way, so it needs a fresh database.
        TempDb db;
        for (const std::string& sql : statements)
            db.connection.Exec(sql);
        EXPECT_EQ(ReadSinif(*db.factory), SortKeys(1, 2)) << statements.back();
        EXPECT_EQ(ReadOgretmen(*db.factory), SortKeys(1, 2)) << statements.back();
    }
}

// Columns added to an older table are empty, which reads as the first column.
TEST(SortKeys, EmptyColumnsReadAsColumnZero) {
    TempDb db;
    db.connection.Exec("DROP TABLE TABLO_DETAILS");
    db.connection.Exec("CREATE TABLE TABLO_DETAILS (HaftaSayisi int, BaslangicTarihi Date)");
    db.connection.Exec("INSERT INTO TABLO_DETAILS VALUES (2, '2020-02-03')");
    db.factory->SaveOgretmenSort(2, 1);
    EXPECT_EQ(ReadOgretmen(*db.factory), SortKeys(2, 1));
    // Saving the teacher keys added the class columns as well, but left them NULL. They read as 0,
    // 0, whereas a table without these columns gives the defaults 1, 2.
    EXPECT_EQ(ReadSinif(*db.factory), SortKeys(0, 0));
}

TEST(SortKeys, SavingIntoAMissingTableCreatesItWithOneRow) {
    TempDb db;
    db.connection.Exec("DROP TABLE TABLO_DETAILS");
    db.factory->SaveSinifSort(0, 2);
    EXPECT_EQ(DetailsColumns(db.connection).size(), 7u);
    EXPECT_EQ(ReadSinif(*db.factory), SortKeys(0, 2));
    // The created row carries just the saved class keys, so the teacher keys are NULL and read as
    // zeros.
    EXPECT_EQ(ReadOgretmen(*db.factory), SortKeys(0, 0));
}

} // namespace

/*
 * Tests saving and loading the lesson-hour table and laying its records out as a grid. Records are
 * addressed from 1, and a record's place, not its INDEX, becomes its key on save. Saving replaces
 * the whole table, while loading overwrites only the records that have a row. A table with more
 * rows than the records can hold is reported on load and refused on save.
 */
#include "db/error.h"
#include "db/factory.h"
#include "support/temp_db.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

namespace {

// Gives each record its own text, so a shifted one is noticed: 25 becomes "01:25" and 64 becomes
// "16:04". INDEX stays 0 because saving assigns the keys.
db::SaatRecords SixtyFour() {
    db::SaatRecords records;
    for (int k = 1; k <= 64; ++k) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", k % 24, k % 60);
        records[k] = {0, text, k <= 32};
    }
    return records;
}

TEST(Saat, SaveRewritesTheWholeTableWithKeysOneToCount) {
    testing_support::TempDb t;
    auto& op = *t.factory->saatOperator;
    // These 64 old rows lie wholly outside keys 1 to 64, so a save that only overwrote matching
    // keys would leave 128 rows.
    for (int k = 65; k <= 128; ++k)
        t.connection.Exec(
            "INSERT INTO TABLO_SAAT (\"INDEX\", SAAT_ADI, HAFTA_ICI) VALUES (?, 'x', 0)",
            {db::Int(k)});
    const db::SaatRecords saved = SixtyFour();
    op.SaveAll(saved, 64);
    EXPECT_EQ(op.GetRecordCount(), 64);
    EXPECT_EQ(op.GetMinIndex(), 1);
    EXPECT_EQ(op.GetNextIndex(), 65);

    db::SaatRecords loaded;
    op.LoadAll(loaded);
    for (int k = 1; k <= 64; ++k) {
        EXPECT_EQ(loaded[k].INDEX, k);
        EXPECT_EQ(loaded[k].SAAT_ADI, saved[k].SAAT_ADI);
        EXPECT_EQ(loaded[k].HAFTA_ICI, k <= 32);
    }
}

// Defaults already in the records survive: an empty table changes none, and two rows change only
// records 1 and 2.
TEST(Saat, LoadingAnEmptyOrShortTableKeepsTheOtherRecords) {
    testing_support::TempDb t;
    auto& op = *t.factory->saatOperator;
    db::SaatRecords records = SixtyFour();
    op.LoadAll(records);
    EXPECT_EQ(records[5].SAAT_ADI, SixtyFour()[5].SAAT_ADI);

    db::SaatRecords two;
    two[1] = {0, "08:00", true};
    two[2] = {0, "08:40", true};
    op.SaveAll(two, 2);
    op.LoadAll(records);
    EXPECT_EQ(records[1].SAAT_ADI, "08:00");
    EXPECT_EQ(records[2].SAAT_ADI, "08:40");
    EXPECT_EQ(records[3].SAAT_ADI, SixtyFour()[3].SAAT_ADI);
}

TEST(Saat, RowsPastTheRecordsRoomAreToldAtLoadAndNeverDroppedBySave) {
    testing_support::TempDb t;
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    auto& op = *t.factory->saatOperator;
    for (int k = 1; k <= 120; ++k)
        t.connection.Exec(
            "INSERT INTO TABLO_SAAT (\"INDEX\", SAAT_ADI, HAFTA_ICI) VALUES (?, '09:00', 1)",
            {db::Int(k)});
    db::SaatRecords records;
    op.LoadAll(records);
    // The surplus gives one message for the whole load, not one per row, and the rows that fit are
    // still loaded.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("120 kayıt var"), std::string::npos) << messages.Last();
    EXPECT_EQ(records[99].INDEX, 99);

    // Rewriting the table would lose the rows that were never loaded, so the save throws. The
    // transaction depth of 0 shows that the failure leaves no transaction open.
    EXPECT_THROW(op.SaveAll(SixtyFour(), 64), db::Error);
    EXPECT_EQ(op.GetRecordCount(), 120);
    EXPECT_EQ(t.connection.transactionDepth, 0);
}

// The grid fills column by column with 16 hours each: the cell at row r, column c takes record (c
// - 1) * 16 + r. Row 3, column 3 is therefore record 35.
TEST(Saat, SaatTableCellsComeFromTheirRecords) {
    const db::SaatRecords records = SixtyFour();
    std::string table[store::kGridHours][5];
    db::FillSaatTable(records, table);
    EXPECT_EQ(table[1][2], records[17].SAAT_ADI);
    EXPECT_EQ(table[16][4], records[64].SAAT_ADI);
    EXPECT_EQ(table[3][3], records[35].SAAT_ADI);
}

} // namespace

/*
 * Drives the editor over a small database of one lesson, one class and two teachers, then checks
 * what its write-back leaves in the block and teacher tables. Tests open the editor, place, pin,
 * remove or clear blocks through the model, and compare memory with the stored rows. Triggers on
 * both tables log row updates, so a test can tell an untouched row from one rewritten with equal
 * values. Clearing takes two steps in order: the option is applied to the store, then the model is
 * told which option it was.
 */
#include "db/error.h"
#include "editor/clear_placements.h"
#include "editor_fixture.h"

namespace {

using editortest::EditorTest;
using editortest::StoredBlock;
using store::CellIndex;

class WriteBack : public EditorTest {
protected:
    void SetUp() override {
        AddDers(11, "MAT", 4);
        AddSinif(21, "10-A");
        AddHours(21, 1, 8);
        AddOgretmen(31, "AYŞE");
        AddOgretmen(32, "MEHMET");
        AddSod(41, 11, 21, 31);
        // Three starting states: 51 placed but unpinned, 52 unplaced, 53 placed and pinned. All
        // belong to teacher 31, so teacher 32 has no blocks.
        AddAtama(51, 41, 1, 1, 1, true);
        AddAtama(52, 41, 1);
        AddAtama(53, 41, 1, 2, 4, true, true);
        // Counts the rows the write-back edits.
        Exec("CREATE TABLE edits (tablo TEXT)");
        Exec("CREATE TRIGGER atama_edit AFTER UPDATE ON TABLO_ATAMA BEGIN "
             "INSERT INTO edits VALUES ('atama'); END");
        Exec("CREATE TRIGGER ogretmen_edit AFTER UPDATE ON TABLO_OGRETMEN BEGIN "
             "INSERT INTO edits VALUES ('ogretmen'); END");
    }
    // The log is never emptied within a test, so the count covers all write-backs since SetUp.
    int Edits(const std::string& table) {
        return static_cast<int>(db::ValueAsInt64(
            db.connection.Scalar("SELECT count(*) FROM edits WHERE tablo = ?", {db::Text(table)})));
    }
    // SQL substr counts from 1: characters 1 to 15 are kept, the 16th becomes '0', and the rest
    // follows from 17. The condition is pasted into the statement as raw SQL.
    void CloseLastHourOfDayOne(const std::string& where) {
        Exec("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = substr(KAPALI_SAAT_TABLOSU_1, 1, "
             "15) || '0' || substr(KAPALI_SAAT_TABLOSU_1, 17) WHERE " +
             where);
    }
    void Close() {
        model->StoreWeekSnapshot();
        model->WriteBack();
    }
};

TEST_F(WriteBack, WithoutChangesNoBlockRowIsEditedButEveryTeachersHoursAre) {
    Open();
    Close();
    EXPECT_EQ(Edits("atama"), 0);
    EXPECT_EQ(Edits("ogretmen"), 2);
}

TEST_F(WriteBack, APlacementByCakAndItsRemovalByDel) {
    Open();
    ChooseListBlock(52);
    model->DrawGrid1Click(5, 3);
    model->ak1Click();
    Close();
    // Counted before the removal is written back, which would add to the log.
    EXPECT_EQ(Edits("atama"), 1);
    EXPECT_EQ(Stored(52), (StoredBlock{5, 3, true, true}));
    model->DrawGrid1Click(5, 3);
    model->Del1Click();
    Close();
    // Removal by Del stores 0, 0, unlike a clearing, which stores -1, -1.
    EXPECT_EQ(Stored(52), (StoredBlock{0, 0, false, false}));
    EXPECT_EQ(Stored(51), (StoredBlock{1, 1, true, false}));
}

TEST_F(WriteBack, APinAloneIsWrittenWithItsUnchangedPlace) {
    Open();
    model->suitempBitBtn8Click();
    Close();
    // One edit only: 53 was pinned already and 52 has no place.
    EXPECT_EQ(Edits("atama"), 1);
    EXPECT_EQ(Stored(51), (StoredBlock{1, 1, true, true}));
}

// A failing write leaves the file as it was and the editor's work in memory, so that a
// second try stores everything.
TEST_F(WriteBack, AFailureRollsBackWholeAndASecondTryStoresEverything) {
    Open();
    model->suitempBitBtn9Click(); // unpins 53
    ChooseListBlock(52);
    model->DrawGrid1Click(5, 3);
    model->ak1Click();
    // The trigger fires only if row 53 is updated, which the unpinning above ensures.
    Exec("CREATE TRIGGER fail BEFORE UPDATE ON TABLO_ATAMA WHEN NEW.\"INDEX\" = 53 BEGIN "
         "SELECT RAISE(ABORT, 'disk dolu'); END");
    EXPECT_THROW(Close(), db::Error);
    EXPECT_EQ(Stored(52), (StoredBlock{-1, -1, false, false}));
    // The log rows are inserted in the same transaction as the updates, so the rollback removes
    // them too.
    EXPECT_EQ(Edits("atama"), 0);
    // A depth left above zero would mean the failed transaction was still open when the second try
    // starts.
    EXPECT_EQ(db.connection.transactionDepth, 0);
    Exec("DROP TRIGGER fail");
    Close();
    EXPECT_EQ(Stored(52), (StoredBlock{5, 3, true, true}));
    EXPECT_EQ(Stored(53), (StoredBlock{2, 4, true, false}));
}

// "Kapatmalar Hariç Tüm Atamayi Sil": nothing placed or pinned, closed hours kept, and the
// write-back stores -1, -1, false, false for every block that was placed or pinned.
TEST_F(WriteBack, ClearingAllButClosedHours) {
    CloseLastHourOfDayOne("\"INDEX\" = 32");
    Open();
    editor::ApplyClearOption(*store, editor::ClearOption::AllButClosedHours);
    model->AfterClearing(editor::ClearOption::AllButClosedHours);
    for (int key : {51, 52, 53}) {
        EXPECT_EQ(Block(key).YERLESTIMI, 0) << key;
        EXPECT_EQ(Block(key).CAKILDIMI, 0) << key;
    }
    EXPECT_EQ(model->listCount, 3);
    EXPECT_EQ(store->ogretmenArray[TeacherOf(32)].cellOpen[CellIndex(1, 16)], 0);
    Close();
    // 52 is left out because it was neither placed nor pinned; its row is not written, hence two
    // edits.
    for (int key : {51, 53})
        EXPECT_EQ(Stored(key), (StoredBlock{-1, -1, false, false})) << key;
    EXPECT_EQ(Edits("atama"), 2);
}

// "Çakili Olmayan Dersleri Sil" keeps the pinned block and lifts an unpinned block of a
// lesson bound to its hours, which Del cannot.
TEST_F(WriteBack, ClearingUnpinnedBlocksLiftsHourBoundOnesToo) {
    AddHourConstraint(61, 11);
    Open();
    editor::ApplyClearOption(*store, editor::ClearOption::UnpinnedBlocks);
    model->AfterClearing(editor::ClearOption::UnpinnedBlocks);
    EXPECT_EQ(Block(51).YERLESTIMI, 0);
    EXPECT_EQ(Block(53).YERLESTIMI, 1);
    EXPECT_EQ(Block(53).GUN_ID, 2);
    EXPECT_EQ(Inconsistencies(), "");
}

TEST_F(WriteBack, ClearingClosedHoursOrPinsOnly) {
    // The condition matches every row, so both teachers start with hour 16 of day one closed.
    CloseLastHourOfDayOne("1 = 1");
    Open();
    editor::ApplyClearOption(*store, editor::ClearOption::ClosedHours);
    model->AfterClearing(editor::ClearOption::ClosedHours);
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    EXPECT_EQ(Block(53).CAKILDIMI, 1);
    for (int t = 1; t <= 2; ++t)
        EXPECT_EQ(store->ogretmenArray[t].cellOpen[CellIndex(1, 16)], 1) << t;
    // The clearings build on each other: this one lifts 53 and leaves 51 for the last one to lift.
    editor::ApplyClearOption(*store, editor::ClearOption::PinnedBlocks);
    model->AfterClearing(editor::ClearOption::PinnedBlocks);
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    EXPECT_EQ(Block(53).YERLESTIMI, 0);
    EXPECT_EQ(Block(53).CAKILDIMI, 0);
    EXPECT_EQ(Block(53).GUN_ID, -1);
    editor::ApplyClearOption(*store, editor::ClearOption::Everything);
    // Checked before AfterClearing, so the count must already be zero from the store's own
    // clearing.
    EXPECT_EQ(store->placedBlockCount, 0);
    model->AfterClearing(editor::ClearOption::Everything);
    EXPECT_EQ(model->listCount, 3);
    EXPECT_EQ(Inconsistencies(), "");
}

} // namespace

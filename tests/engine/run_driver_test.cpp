/*
 * Runs the engine's ActivateRun on stores built in code and judges the outcome by the last message
 * shown, the window labels and the block fields left in the store. The call returns only when the
 * run is over, so tests act in the middle of it through the onRepaint and onPump hooks, which
 * watch a label or the pump count and press Esc (key 27). Rows and blocks go in first, then Load,
 * then the run. Two tests call the restore checks and the key handler directly instead.
 */
#include "fixture.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// `count` one-hour blocks of one class over two weeks of full days, ten per teacher; the
// last block's teacher is closed everywhere, so it never fits.
struct Many : Fixture {
    int stuck = 0;
    // The class has 2 weeks x 7 days x 16 hours = 224 cells. With count 230 there are 229 blocks
    // besides the stuck one, so at least five of those stay unplaced too; with 150 or 20 only the
    // stuck one has to.
    explicit Many(int count) : Fixture(2) {
        const int d = AddDers("D");
        const int c = AddSinif("A");
        int t = 0;
        for (int k = 0; k < count - 1; ++k) {
            // True on the first pass (k = 0), so t is a real position before a row uses it. A
            // count of 20 gives T0 ten blocks and T10 nine.
            if (k % 10 == 0)
                t = AddOgretmen("T" + std::to_string(k));
            AddBlock(AddSod(d, c, t), 1);
        }
        const int closed = AddOgretmen("X");
        for (int day = 1; day <= 14; ++day)
            for (int h = 1; h <= 16; ++h)
                Close(closed, day, h);
        stuck = AddBlock(AddSod(d, c, closed), 1);
        Load();
    }
    // Stops the run when the first repair level starts.
    void StopAtFirstLevel() {
        // The hook keeps a pointer to this object, so a Many must not be copied or moved once it
        // is set.
        window.onRepaint = [this] {
            if (window.Label6 == "Düzey: 1")
                E().FormKeyPress(27);
        };
    }
};

TEST(RunDriver, FewUnplacedSkipConstruction) {
    Many f(150);
    // A nonzero start makes a skipped construction visible: the cycles would change it, as they do
    // with 230 blocks below.
    f.S().blocks[1].priority = 7;
    f.StopAtFirstLevel();
    ui::RecordingMessages messages;
    // The scope has to be a named object that lives through ActivateRun. Declared after messages,
    // it is destroyed before them.
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    EXPECT_EQ(f.S().blocks[1].priority, 7);
    EXPECT_EQ(f.S().blocks[f.stuck].priority, 0);
    EXPECT_EQ(f.S().blocks[f.stuck].CAKILDIMI, 0); // no critical pins
    EXPECT_EQ(messages.Last(), "ATAMA DURDURULDU");
}

TEST(RunDriver, ConstructionCyclesMoveThePriorities) {
    Many f(230);
    f.S().blocks[1].priority = 2;
    f.StopAtFirstLevel();
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    EXPECT_EQ(f.S().blocks[f.stuck].priority, 6);
    EXPECT_EQ(f.S().blocks[f.stuck].CAKILDIMI, 1); // critical: no candidate at all
    // Starts at 2 and ends at 0, not below.
    EXPECT_EQ(f.S().blocks[1].priority, 0);        // placed in all three cycles
    EXPECT_EQ(f.S().blocks[1].YERLESTIMI, 1);
    EXPECT_TRUE(f.window.Label11Visible);
    EXPECT_EQ(f.window.Label3, "Toplam Eleman Sayisi:230");
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(RunDriver, EscDuringConstructionSkipsCyclesAndLevels) {
    Many f(230);
    // The pump counts before it calls the hook, so 1 is the first pump of the run.
    f.pump.onPump = [&] {
        if (f.pump.count == 1)
            f.E().FormKeyPress(27);
    };
    std::string label12WhileRebuilding;
    f.window.onRepaint = [&] {
        if (f.window.Label12Visible && label12WhileRebuilding.empty() && f.S().isRunning == 1)
            label12WhileRebuilding = f.window.Label12;
    };
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    EXPECT_EQ(messages.Last(), "ATAMA DURDURULDU");
    // An empty level label shows that no repair level began.
    EXPECT_EQ(f.window.Label6, "");
    EXPECT_EQ(f.S().blocks[f.stuck].priority, 0);
    // The key handler writes a different text into this label, so the run has replaced it since
    // the key press, and then hidden the label.
    EXPECT_EQ(f.window.Label12, "Lütfen Bekleyiniz...");
    EXPECT_FALSE(f.window.Label12Visible);
    EXPECT_TRUE(f.window.BitBtn1Enabled);
    EXPECT_EQ(f.S().isRunning, 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(RunDriver, EverythingPlacedEndsAfterTheFirstLevel) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    for (int day = 1; day <= 3; ++day)
        f.AddBlock(f.AddSod(d, c, t), 2, day, 3);
    f.Load();
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    EXPECT_EQ(messages.Last(), "ATAMA SONUCLANDI");
    EXPECT_EQ(f.window.Label6, "Düzey: 1");
    EXPECT_EQ(f.window.Label2, "100%");
    for (int b = 1; b <= 3; ++b) {
        // Blocks are numbered from 1 in the order added, so block b was stored on day b and must
        // still be there.
        EXPECT_EQ(f.S().blocks[b].GUN_ID, b);
        EXPECT_EQ(f.S().blocks[b].bestPlaced, 0);
    }
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(RunDriver, HourConstrainedBlocksEndPinned) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A", 1, 4);
    const int b = f.AddBlock(f.AddSod(d, c, f.AddOgretmen("T")), 1);
    f.S().dersArray[d].hasSaatKisitlamasi = 1;
    // Clears every hour first, so that the cell opened next, day 2 hour 3, is the only one the
    // lesson allows. It lies inside the class window of hours 1 to 4.
    f.S().dersArray[d].allowedHours.fill(0);
    f.S().dersArray[d].allowedHours[store::CellIndex(2, 3)] = 1;
    f.Load();
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    EXPECT_EQ(f.S().blocks[b].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[b].GUN_ID, 2);
    EXPECT_EQ(f.S().blocks[b].CAKILDIMI, 1);
}

TEST(RunDriver, TheResultIsTheBestStateNotTheLast) {
    // Esc as soon as the run is worse than its best (the kick strategy lifts a placed
    // block): the timetable the run leaves is the best one seen.
    Many f(20);
    // Stays -1 if the hook never gets to count, which the check for 2 below would catch.
    int unplacedAtStop = -1;
    f.window.onRepaint = [&] {
        // Waits until the best is 1 (only the stuck block left) and the label reports 2. The
        // stopRequested test keeps later repaints from counting again after the key press.
        if (f.S().bestUnplacedCount != 1 || f.S().stopRequested != 0 ||
            f.window.Label14 != "Şu anda kalan eleman sayisi:2")
            return;
        unplacedAtStop = 0;
        for (int b = 1; b <= f.S().blockCount; ++b)
            unplacedAtStop += f.S().blocks[b].YERLESTIMI == 0;
        f.E().FormKeyPress(27);
    };
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    EXPECT_EQ(unplacedAtStop, 2);
    int unplaced = 0;
    for (int b = 1; b <= f.S().blockCount; ++b)
        unplaced += f.S().blocks[b].YERLESTIMI == 0;
    // Two blocks were unplaced at the key press and one is now, so the lifted block is back in its
    // place.
    EXPECT_EQ(unplaced, 1);
    EXPECT_EQ(f.S().blocks[f.stuck].YERLESTIMI, 0);
    EXPECT_EQ(messages.Last(), "ATAMA DURDURULDU");
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(RunWindow, PreconditionsStopTheRunWithTheirMessages) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int row = f.AddSod(d, c, t);
    f.AddBlock(row, 1);
    f.Load();
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun("12", "14");
    EXPECT_EQ(messages.Last(),
              "Lütfen Sınıf Öğretmen Ders Menüsünde Sınıfların Uyarılarını Kontrol Ediniz!");
    // Set after Load, on the row itself. The call without arguments gets past the class check and
    // reaches this one.
    f.S().sodRows[row].OGRETMEN_ID = -1;
    f.E().ActivateRun();
    EXPECT_EQ(messages.Last(), "Öğretmeni tanımlanmamış ders var.");
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(f.S().isRunning, 0);
    EXPECT_EQ(f.S().blocks[1].YERLESTIMI, 0);
}

TEST(RunWindow, RestoreIgnoresTheDistributionRuleOnly) {
    Fixture f(2);
    const int d = f.AddDers("D", 2);
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    const int row = f.AddSod(d, c, t);
    f.AddBlock(row, 1, 1, 1);
    const int b = f.AddBlock(row, 1);
    f.Close(t, 2, 5);
    f.S().dersArray[d].HAFTALIK_MIN = 0;
    // The stored block already gives the first week its one hour; b would make it 2 against a
    // maximum of 1.
    f.S().dersArray[d].HAFTALIK_MAX = 1;
    f.editor.CheckBox2 = true;
    f.Load();
    EXPECT_EQ(f.E().CanPlaceBlock(b, 2, 3), 0); // the week already holds its maximum
    EXPECT_EQ(f.E().CanRestoreBlock(b, 2, 3), 1);
    EXPECT_EQ(f.E().CanRestoreBlock(b, 2, 5), 0); // closed hour
    EXPECT_EQ(f.E().CanRestoreBlock(b, 1, 3), 0); // sibling on that day
    EXPECT_EQ(f.E().RestoreBlock(b, 2, 3), 1);
    EXPECT_EQ(f.S().blocks[b].CAKILDIMI, 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(RunWindow, BlockOfAnUnknownTeacherStaysUnplacedAndTheRunEnds) {
    Fixture f;
    const int d = f.AddDers("D");
    const int c = f.AddSinif("A");
    const int t = f.AddOgretmen("T");
    f.AddBlock(f.AddSod(d, c, t), 1);
    const int row = f.AddSod(d, c, t);
    // Unlike -1, this key does not stop the run at the start: the other block still gets placed.
    f.S().sodRows[row].OGRETMEN_ID = 999; // a key no loaded teacher has
    const int orphan = f.AddBlock(row, 1);
    f.Load();
    f.pump.onPump = [&] {
        // An upper bound on the run, since the orphan never finds a place; a run that ends earlier
        // never reaches it.
        if (f.pump.count == 5000)
            f.E().FormKeyPress(27);
    };
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    EXPECT_EQ(f.S().blocks[1].YERLESTIMI, 1);
    EXPECT_EQ(f.S().blocks[orphan].YERLESTIMI, 0);
    EXPECT_EQ(f.CheckConsistency(), "");
}

TEST(RunWindow, EscKeySetsTheStopFlagOnly) {
    Fixture f;
    f.E().FormKeyPress('a');
    EXPECT_EQ(f.S().stopRequested, 0);
    f.E().FormKeyPress(27);
    // The press raises the flag and shows the notice; winding down is left to the run, which is
    // why tests can press the key from inside a hook.
    EXPECT_EQ(f.S().stopRequested, 1);
    EXPECT_TRUE(f.window.Label12Visible);
    EXPECT_EQ(f.window.Label12, "Atama Durduruluyor...");
}

} // namespace
} // namespace enginetest

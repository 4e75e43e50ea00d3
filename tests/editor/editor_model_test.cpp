/*
 * Drives the timetable editor's model as a user would, over a small database and a real engine. A
 * test writes its rows, calls Open to load them, then clicks cells, list rows and menu commands
 * and checks the stored blocks, the text boxes, the list and the messages. Rows written after Open
 * are not seen until it is called again. Placements change in memory until WriteBack, whereas a
 * teacher's closed hours go to the database at once. Inconsistencies closes many tests by
 * comparing the engine's counters and grids with a rebuild from the placed flags.
 */
#include "db/hour_texts.h"
#include "editor_fixture.h"

namespace {

using editor::ListFilter;
using editor::Page;
using editortest::EditorTest;
using editortest::StoredBlock;
using store::CellIndex;

// Two teachers, two classes present at hours 1..8 of every day of one week, a lesson of
// one-hour blocks and one of two-hour blocks.
class Editor : public EditorTest {
protected:
    // Keys tell the tables apart: 11 and up are lessons, 21 classes, 31 teachers, 41 lesson rows,
    // 51 blocks and 61 hour constraints. Store positions are different numbers, so tests translate
    // with TeacherOf, ClassOf and BlockOf. No blocks are made here; each test adds its own before
    // Open.
    void SetUp() override {
        AddDers(11, "MAT", 4);
        AddDers(12, "FİZ", 4, 2);
        AddSinif(21, "10-A");
        AddSinif(22, "11-B");
        AddHours(21, 1, 8);
        AddHours(22, 1, 8);
        AddOgretmen(31, "AYŞE");
        AddOgretmen(32, "MEHMET");
        AddSod(41, 11, 21, 31); // MAT 10-A by AYŞE
        AddSod(42, 12, 21, 32); // FİZ 10-A by MEHMET
        AddSod(43, 11, 22, 31); // MAT 11-B by AYŞE
    }
    // The list holds store positions. They are turned back into TABLO_ATAMA keys so that expected
    // lists can use the numbers given to AddAtama.
    std::vector<int> ListedKeys() {
        std::vector<int> keys;
        for (int r = 0; r < model->listCount; ++r)
            keys.push_back(store->blocks[model->listBlocks[r]].INDEX);
        return keys;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& m : messages.shown)
            out.push_back(m.text);
        return out;
    }
};

TEST_F(Editor, LoadPutsStoredPlacementsIntoTheGridsAndListsTheRest) {
    AddAtama(51, 41, 1, 1, 2, true);
    AddAtama(52, 41, 1);
    AddAtama(53, 42, 2, 3, 4, true, true);
    AddAtama(54, 43, 1);
    Open();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(store->blockCount, 4);
    EXPECT_EQ(model->TeacherMax(), 2);
    EXPECT_EQ(model->ClassMax(), 2);
    const store::ogretmen& ayse = store->ogretmenArray[TeacherOf(31)];
    // The grids hold different keys for the same lesson: a teacher's cell has the class, a class's
    // cell has the lesson. The two-hour block placed at hour 4 therefore fills hours 4 and 5 of
    // 10-A with 12.
    EXPECT_EQ(ayse.cellId[CellIndex(1, 2)], 21);
    const store::sinif& a = store->sinifArray[ClassOf(21)];
    EXPECT_EQ(a.cellId[CellIndex(3, 4)], 12);
    EXPECT_EQ(a.cellId[CellIndex(3, 5)], 12);
    EXPECT_EQ(ListedKeys(), (std::vector<int>{52, 54}));
    const editor::RemainingRow row = model->RowOf(0);
    EXPECT_EQ(row.teacher, "AYŞE");
    EXPECT_EQ(row.sinif, "10-A");
    EXPECT_EQ(row.ders, "MAT");
    EXPECT_EQ(row.saat, "1");
    EXPECT_EQ(row.bol, " ");
    // This column carries the block's position in the store and not its database key 52.
    EXPECT_EQ(row.bir, std::to_string(BlockOf(52)));
    EXPECT_EQ(model->boxes.Edit1, "AYŞE");
    EXPECT_EQ(model->boxes.Edit2, "10-A");
    EXPECT_EQ(model->boxes.Edit5, "SAY");
    EXPECT_EQ(model->boxes.Edit6, "L1");
    EXPECT_EQ(model->selectedDersId, -1);
    EXPECT_EQ(Inconsistencies(), "");
}

// The teacher's day is full since the daily maximum was lowered: the stored placement
// cannot be shown. It is listed as unplaced, the user is told once, and closing keeps its
// row as stored.
TEST_F(Editor, AStoredPlacementTheKernelRefusesIsListedToldAndKeptAsStored) {
    // With one hour a day allowed, block 51 fills day 1, so 52 on the same day is refused while 53
    // on day 2 fits. The limit must be lowered before Open, because the loading is what applies
    // it.
    Exec("UPDATE TABLO_OGRETMEN SET MAX_SAAT_ADEDI = 1");
    AddAtama(51, 41, 1, 1, 2, true);
    AddAtama(52, 41, 1, 1, 3, true);
    AddAtama(53, 41, 1, 2, 3, true);
    Open();
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    EXPECT_EQ(Block(52).YERLESTIMI, 0);
    EXPECT_EQ(Block(53).YERLESTIMI, 1);
    EXPECT_EQ(ListedKeys(), (std::vector<int>{52}));
    ASSERT_EQ(messages.shown.size(), 1u);
    // The leading blank keeps a count such as 11 from matching.
    EXPECT_NE(messages.Last().find(" 1 tanesi"), std::string::npos) << messages.Last();
    EXPECT_EQ(Inconsistencies(), "");
    model->StoreWeekSnapshot();
    model->WriteBack();
    // Although the block is unplaced in memory, its row still says day 1, hour 3, placed. Writing
    // the in-memory state would have lost a placement the user never removed.
    EXPECT_EQ(Stored(52), (StoredBlock{1, 3, true, false}));
}

TEST_F(Editor, TheFilterNarrowsTheListToTheShownClassOrTeacher) {
    AddAtama(51, 41, 1);
    AddAtama(52, 42, 2);
    AddAtama(53, 43, 1);
    Open();
    model->RadioGroup3Click(ListFilter::Class);
    // With a filter on, moving the counter rebuilds the list for the class now shown, and 11-B has
    // just block 53. The counters take store positions, hence ClassOf rather than the key 22.
    model->UpDown2Click(ClassOf(22));
    EXPECT_EQ(ListedKeys(), (std::vector<int>{53}));
    model->RadioGroup3Click(ListFilter::Teacher);
    model->UpDown1Click(TeacherOf(32));
    EXPECT_EQ(ListedKeys(), (std::vector<int>{52}));
    model->RadioGroup3Click(ListFilter::None);
    EXPECT_EQ(ListedKeys(), (std::vector<int>{51, 52, 53}));
}

TEST_F(Editor, CountersStayInsideTheLoadedCounts) {
    Open();
    // Positions run from 1 to the number loaded, so with two teachers 7 becomes 2, and a class
    // position of 0 becomes 1.
    model->UpDown1Click(7);
    EXPECT_EQ(model->TeacherPos(), 2);
    model->UpDown2Click(0);
    EXPECT_EQ(model->ClassPos(), 1);
}

// Ten occupied hours against 10 + 4 period hours: 10/14, 4 remaining, the green ball.
TEST_F(Editor, TeacherBoxHours) {
    Exec("UPDATE TABLO_DERS SET TDS = 10 WHERE \"INDEX\" = 11");
    Exec("UPDATE TABLO_SINIF SET DEVRE = 1 WHERE \"INDEX\" = 22");
    Exec("UPDATE TABLO_DERS SET TDS = 4 WHERE \"INDEX\" = 12");
    // AYŞE now teaches MAT with 10 hours in one class and FİZ with 4 in the other, which makes the
    // 14. The five two-hour blocks below supply the 10 occupied hours.
    Exec("UPDATE TABLO_SOD SET DERS_ID = 12 WHERE \"INDEX\" = 43");
    for (int day = 1; day <= 5; ++day)
        AddAtama(50 + day, 41, 2, day, 1, true);
    Open();
    model->UpDown1Click(TeacherOf(31));
    EXPECT_EQ(model->boxes.Label1, "Ders Saati = 10/14");
    EXPECT_EQ(model->boxes.Label2, "Kalan:4");
    EXPECT_EQ(model->boxes.Label4, "KY:0");
    EXPECT_TRUE(model->boxes.Label4Visible);
    EXPECT_TRUE(model->boxes.Image1Visible);
    EXPECT_FALSE(model->boxes.Image2Visible);
    model->PageControl1Change(Page::Class);
    // On the class page the label counts the hours the class is present: 8 hours on 7 days are 56.
    // The remaining hours, the gap count and the balls belong to the teacher page and must
    // disappear.
    EXPECT_EQ(model->boxes.Label1, "Ders Saati = 56");
    EXPECT_FALSE(model->boxes.Label2Visible);
    EXPECT_FALSE(model->boxes.Label4Visible);
    EXPECT_FALSE(model->boxes.Image1Visible);
    EXPECT_FALSE(model->boxes.Image2Visible);
}

// Lessons at hours 2 and 5 of a day: two gap hours, told as soon as the editor shows the
// stored timetable, and counted again after a hand edit.
TEST_F(Editor, TheGapCountTellsTheTimetableShown) {
    AddAtama(51, 41, 1, 1, 2, true);
    AddAtama(53, 43, 1, 1, 5, true);
    // A single lesson on a day makes no gap, so day 2 adds nothing to the 2. Lifting the lesson at
    // hour 5 of day 1 leaves that day with one lesson as well, and the count falls to 0.
    AddAtama(54, 43, 1, 2, 5, true);
    Open();
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(model->boxes.Label4, "KY:2");
    ChooseCell(1, 5);
    model->Del1Click();
    EXPECT_EQ(model->boxes.Label4, "KY:0");
}

// Period hours at the 32-bit limits: the teacher's sums are shown whole, not wrapped.
TEST_F(Editor, TeacherBoxHoursAtThe32BitLimits) {
    Exec("UPDATE TABLO_DERS SET TDS = 2147483647");
    Exec("UPDATE TABLO_SINIF SET DEVRE = 1 WHERE \"INDEX\" = 22");
    for (int day = 1; day <= 5; ++day)
        AddAtama(50 + day, 41, 2, day, 1, true);
    Open();
    model->UpDown1Click(TeacherOf(31));
    // Both of AYŞE's rows use the changed lesson, so the sum is 2 * 2147483647 = 4294967294, and
    // 10 less remain. A 32-bit signed sum would overflow here.
    EXPECT_EQ(model->boxes.Label1, "Ders Saati = 10/4294967294");
    EXPECT_EQ(model->boxes.Label2, "Kalan:4294967284");
    EXPECT_FALSE(model->boxes.Image1Visible);
}

TEST_F(Editor, ChoosingAListRowShowsItsTeacherClassLessonAndOverlay) {
    AddAtama(51, 42, 2, 2, 1, true);
    AddAtama(52, 42, 2);
    Open();
    ChooseListBlock(52);
    EXPECT_EQ(model->TeacherPos(), TeacherOf(32));
    EXPECT_EQ(model->ClassPos(), ClassOf(21));
    // Block 51 is placed and therefore not listed, which puts 52 in row 0. Choosing that row also
    // moves both counters to the block's teacher and class while the teacher page stays in front.
    EXPECT_EQ(model->selectedListItem, 0);
    EXPECT_EQ(model->selectedDersId, 12);
    EXPECT_EQ(model->lesson[1], "FİZ");
    EXPECT_EQ(model->lesson[3], "2");
    EXPECT_EQ(model->overlay.block, BlockOf(52));
    EXPECT_EQ(model->overlay.cells.size(), 2u);
    EXPECT_EQ(model->overlay.totals[0], 2);
    EXPECT_EQ(model->activePage, Page::Teacher);
    // The next refresh of the class page takes the overlay away.
    model->UpDown2Click(ClassOf(22));
    // Block position 0 means that there is no overlay, as -1 means that no lesson is selected.
    EXPECT_EQ(model->overlay.block, 0);
    EXPECT_EQ(model->selectedDersId, -1);
}

// Repeated F1 at different cells places the list's blocks one after another.
TEST_F(Editor, CakPlacesAndPinsTheRememberedBlockThenTheNextOne) {
    AddAtama(51, 41, 1);
    AddAtama(52, 41, 1);
    Open();
    ChooseListBlock(51);
    ChooseCell(5, 3);
    model->ak1Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    EXPECT_EQ(Block(51).CAKILDIMI, 1);
    EXPECT_EQ(Block(51).GUN_ID, 5);
    EXPECT_EQ(Block(51).SAAT_ID, 3);
    EXPECT_EQ(ListedKeys(), (std::vector<int>{52}));
    // What the editor remembers is the row, not the block. Once 51 has left the list, row 0 holds
    // 52, so a new cell and another F1 are enough to place it.
    ChooseCell(6, 3);
    model->ak1Click();
    EXPECT_EQ(Block(52).GUN_ID, 6);
    EXPECT_EQ(model->listCount, 0);
    // The remembered row is gone now: nothing happens, and the user is told.
    ChooseCell(7, 3);
    model->ak1Click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Block(52).GUN_ID, 6);
    EXPECT_EQ(Inconsistencies(), "");
}

TEST_F(Editor, CakRefusedWhereTheTeachersDayIsFull) {
    // Two lessons in two different classes already use up AYŞE's day 1. Hour 5 is free for her and
    // for 10-A, so the daily limit alone causes the refusal, and the refused block must not be
    // left pinned either.
    Exec("UPDATE TABLO_OGRETMEN SET MAX_SAAT_ADEDI = 2");
    AddAtama(51, 41, 1, 1, 1, true);
    AddAtama(52, 43, 1, 1, 2, true);
    AddAtama(53, 41, 1);
    Open();
    ChooseListBlock(53);
    ChooseCell(1, 5);
    model->ak1Click();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Ders Seçilen Yere Yerleştirilemez."}));
    EXPECT_EQ(Block(53).YERLESTIMI, 0);
    EXPECT_EQ(Block(53).CAKILDIMI, 0);
    EXPECT_EQ(ListedKeys(), (std::vector<int>{53}));
}

// A one-hour block at hour 1 and a two-hour block at hours 2..3 of the same class, lesson
// and day: Del on hour 2 of the class page removes the two-hour block.
TEST_F(Editor, DelRemovesTheBlockCoveringTheSelectedHour) {
    AddSod(45, 11, 21, 32); // MAT 10-A by MEHMET too
    AddAtama(51, 41, 1, 4, 1, true);
    AddAtama(52, 45, 2, 4, 2, true, true);
    Open();
    model->UpDown2Click(ClassOf(21));
    ChooseCell(4, 2);
    // Set by hand to match the two placed blocks, so that the drop to 1 shows that deleting keeps
    // the counter in step.
    store->placedBlockCount = 2;
    model->Del1Click();
    EXPECT_TRUE(messages.shown.empty());
    // Both blocks put the same lesson key into the class's cells, so the lesson alone cannot tell
    // them apart. The covering hours do: 51 ends at hour 1 and 52 spans hours 2 and 3.
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    const store::AtamaBlock& b = Block(52);
    EXPECT_EQ(b.YERLESTIMI, 0);
    EXPECT_EQ(b.CAKILDIMI, 0);
    // A lifted block gets day and hour 0, unlike the -1 of a block that has not been placed yet.
    // Its second hour has to be emptied too, which the cell at hour 3 checks.
    EXPECT_EQ(b.GUN_ID, 0);
    EXPECT_EQ(b.SAAT_ID, 0);
    EXPECT_EQ(store->placedBlockCount, 1);
    EXPECT_EQ(ListedKeys(), (std::vector<int>{52}));
    EXPECT_EQ(store->sinifArray[ClassOf(21)].cellId[CellIndex(4, 3)], 0);
    EXPECT_EQ(Inconsistencies(), "");
}

TEST_F(Editor, DelOnAnEmptyCellChangesNothing) {
    AddAtama(51, 41, 1, 4, 1, true);
    Open();
    ChooseCell(4, 5);
    model->Del1Click();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Silmek İçin Bir Ders Seçiniz"}));
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
}

// The kernel never lifts a lesson with a lesson-hour constraint: Del says so and leaves
// the block where it is, pinned as before.
TEST_F(Editor, DelRefusesAnHourBoundLessonAndKeepsItsPin) {
    AddHourConstraint(61, 11);
    AddAtama(51, 41, 1, 4, 1, true, true);
    Open();
    ChooseCell(4, 1);
    model->Del1Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("saat kısıtlaması"), std::string::npos);
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    // Del normally clears the pin along with the placement. When the kernel refuses to lift the
    // block, the pin has to be as it was, or a refused command would still have changed something.
    EXPECT_EQ(Block(51).CAKILDIMI, 1);
    EXPECT_EQ(Block(51).GUN_ID, 4);
    EXPECT_EQ(Inconsistencies(), "");
}

TEST_F(Editor, F3JumpsToTheOtherPageOfTheBlockAtTheCell) {
    AddAtama(51, 43, 1, 2, 6, true);
    Open();
    ChooseCell(2, 6);
    model->EF31Click();
    EXPECT_EQ(model->activePage, Page::Class);
    EXPECT_EQ(model->ClassPos(), ClassOf(22));
    EXPECT_EQ(model->boxes.Edit2, "11-B");
    // The selected cell stays at day 2, hour 6, so the second press finds the same block from the
    // class side and returns to its teacher.
    model->EF31Click();
    EXPECT_EQ(model->activePage, Page::Teacher);
    EXPECT_EQ(model->TeacherPos(), TeacherOf(31));
    // Checks just the beginning of the label: rfind with position 0 can match only at the start.
    // The period total after the slash is left open.
    EXPECT_EQ(model->boxes.Label1.rfind("Ders Saati = 1/", 0), 0u) << model->boxes.Label1;
    // No block there: the other page opens at the first class, without a message.
    ChooseCell(3, 6);
    model->EF31Click();
    EXPECT_EQ(model->ClassPos(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Editor, F5OnTheTeacherPageKeepsPinnedBlocks) {
    AddAtama(51, 41, 1, 1, 1, true);
    AddAtama(52, 41, 1, 2, 1, true, true);
    AddAtama(53, 43, 1, 3, 1, true);
    AddAtama(54, 42, 2, 1, 3, true);
    Open();
    model->UpDown1Click(TeacherOf(31));
    // Lifts 51 and 53, AYŞE's loose blocks in both classes. The pinned 52 stays, and 54 is not
    // touched because it is MEHMET's.
    model->AktifSil1Click();
    EXPECT_EQ(Block(51).YERLESTIMI, 0);
    EXPECT_EQ(Block(51).GUN_ID, 0);
    EXPECT_EQ(Block(51).SAAT_ID, 0);
    EXPECT_EQ(Block(52).YERLESTIMI, 1);
    EXPECT_EQ(Block(53).YERLESTIMI, 0);
    EXPECT_EQ(Block(54).YERLESTIMI, 1);
    EXPECT_EQ(ListedKeys(), (std::vector<int>{51, 53}));
    EXPECT_EQ(Inconsistencies(), "");
}

TEST_F(Editor, F5OnTheClassPageLiftsPinnedBlocksTooAndKeepsThemPinned) {
    AddAtama(51, 41, 1, 1, 1, true);
    AddAtama(52, 41, 1, 2, 1, true, true);
    AddAtama(53, 42, 2, 1, 3, true);
    AddAtama(54, 43, 1, 1, 2, true);
    Open();
    // Moving the class counter also brings the class page forward, so the command below works on
    // 10-A with both its teachers, and 54 of 11-B stays placed.
    model->UpDown2Click(ClassOf(21));
    model->AktifSil1Click();
    EXPECT_EQ(Block(51).YERLESTIMI, 0);
    EXPECT_EQ(Block(52).YERLESTIMI, 0);
    EXPECT_EQ(Block(52).CAKILDIMI, 1);
    EXPECT_EQ(Block(52).GUN_ID, 0);
    EXPECT_EQ(Block(53).YERLESTIMI, 0);
    EXPECT_EQ(Block(54).YERLESTIMI, 1);
    // A lifted block must have places to go again, so its candidates have to be counted anew and
    // not left from when it was placed.
    EXPECT_GT(Block(53).candidateCount, 0);
    EXPECT_EQ(Inconsistencies(), "");
}

// Reads the text from the database and not from the store, so a test sees whether the hours were
// really saved.
std::string FirstWeekText(db::Connection& c, int teacher) {
    return db::ValueAsText(
        c.Scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN WHERE \"INDEX\" = ?",
                 {db::Int(teacher)}));
}

// Position of day d, hour h in a week's closed-hour text.
std::size_t At(int day, int hour) {
    // A week has 16 characters for each of its 7 days and starts at index 0. Day 2, hour 5 is at
    // 16 + 4 = 20, and day 7, hour 16 is at 111, the last of 112.
    return static_cast<std::size_t>((day - 1) * 16 + hour - 1);
}

TEST_F(Editor, F7ClosesAndReopensAnHourAndSavesTheTeachersHoursAtOnce) {
    AddAtama(51, 41, 1);
    Open();
    ChooseCell(2, 5);
    // The argument says whether the grid has the focus. Closing clears both the open flag and the
    // free flag of the cell; if the second were missed, a lesson could still be placed in a closed
    // hour.
    model->teksaat1Click(true);
    const store::ogretmen& t = store->ogretmenArray[TeacherOf(31)];
    EXPECT_EQ(t.cellOpen[CellIndex(2, 5)], 0);
    EXPECT_EQ(t.cellFree[CellIndex(2, 5)], 0);
    EXPECT_EQ(FirstWeekText(db.connection, 31)[At(2, 5)], '0');
    ChooseListBlock(51);
    ChooseCell(2, 5);
    model->ak1Click();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Ders Seçilen Yere Yerleştirilemez."}));
    // The same key press reopens the hour, since the cell is still selected. The block is still
    // the chosen list row too, so the F1 refused a moment ago now succeeds.
    model->teksaat1Click(true);
    EXPECT_EQ(FirstWeekText(db.connection, 31)[At(2, 5)], '1');
    model->ak1Click();
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    EXPECT_EQ(Inconsistencies(), "");
}

TEST_F(Editor, F7OnALessonOrWithoutTheGridsFocusTogglesNothingButStillSaves) {
    AddAtama(51, 41, 1, 2, 5, true);
    Open();
    // Emptying the saved text behind the editor's back makes the save visible: a full row of '1'
    // afterwards can only have been written from the store by the key press, even though no hour
    // was toggled.
    Exec("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = ''");
    ChooseCell(2, 5);
    model->teksaat1Click(true);
    EXPECT_EQ(store->ogretmenArray[TeacherOf(31)].cellOpen[CellIndex(2, 5)], 1);
    EXPECT_EQ(FirstWeekText(db.connection, 31), std::string(db::kKapaliSaatLength, '1'));
    Exec("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = ''");
    ChooseCell(2, 6);
    model->teksaat1Click(false);
    EXPECT_EQ(store->ogretmenArray[TeacherOf(31)].cellOpen[CellIndex(2, 6)], 1);
    EXPECT_EQ(FirstWeekText(db.connection, 31), std::string(db::kKapaliSaatLength, '1'));
}

// Hours 1..8 open and 9..16 closed, no lessons: F8 turns each hour over.
TEST_F(Editor, F8TurnsEveryHourOfTheDayOver) {
    // Starts with the whole week open and closes the second half of day 3. At(3, 9) is 32 + 8 =
    // 40, so characters 40 to 47 become '0'.
    std::string week(db::kKapaliSaatLength, '1');
    for (int h = 9; h <= 16; ++h)
        week[At(3, h)] = '0';
    Exec("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = ? WHERE \"INDEX\" = 31",
         {db::Text(week)});
    // A pinned lesson on another day must stay placed while the teacher's hours are changed.
    AddAtama(51, 41, 1, 1, 1, true, true);
    Open();
    ChooseCell(3, 1);
    model->tumgun1Click(true);
    const std::string saved = FirstWeekText(db.connection, 31);
    for (int h = 1; h <= 16; ++h)
        EXPECT_EQ(saved[At(3, h)], h <= 8 ? '0' : '1') << h;
    EXPECT_EQ(Block(51).YERLESTIMI, 1);
    EXPECT_EQ(Inconsistencies(), "");
}

// F7 puts back only what it lifted: pinned and hour-bound blocks stay, and a block the
// rule now refuses at its own place stays there too.
TEST_F(Editor, F7LeavesEveryLessonOfTheTeacherWhereItWas) {
    AddHourConstraint(61, 12);
    AddSod(44, 12, 22, 31); // FİZ 11-B by AYŞE, bound to its hours
    Exec("UPDATE TABLO_DERS SET HAFTALIK_MAX = 2 WHERE \"INDEX\" = 11");
    AddAtama(51, 41, 1, 1, 1, true);
    AddAtama(52, 41, 1, 2, 1, true);
    AddAtama(53, 41, 1, 3, 1, true, true);
    AddAtama(54, 44, 2, 2, 3, true);
    Open();
    // Set after Open, so that loading still accepts three placed hours of the row. With the rule
    // on and a weekly maximum of 2, putting 51 or 52 back by the normal check would be refused
    // although it stood there before.
    state.CheckBox2 = true; // equal weeks: a third hour of the row in the week is refused now
    ChooseCell(4, 4);
    model->teksaat1Click(true);
    for (int key : {51, 52, 53, 54})
        EXPECT_EQ(Block(key).YERLESTIMI, 1) << key;
    EXPECT_EQ(Block(53).GUN_ID, 3);
    EXPECT_EQ(Inconsistencies(), "");
}

TEST_F(Editor, ProgrammePinAsksAndUnpinDoesNot) {
    AddAtama(51, 41, 1, 1, 1, true);
    AddAtama(52, 43, 1, 1, 2, true);
    AddAtama(53, 41, 1);
    AddAtama(54, 42, 2, 1, 3, true);
    Open();
    model->UpDown1Click(TeacherOf(31));
    // The prepared answer serves one question. The next click finds none left and goes through as
    // confirmed, which is how the second call pins the blocks.
    messages.answers = {ui::Answer::Cancel};
    model->suitempBitBtn8Click();
    EXPECT_EQ(messages.Last(), "Öğretmen Programının Sabitlenmesini Onaylayın.");
    EXPECT_EQ(Block(51).CAKILDIMI, 0);
    model->suitempBitBtn8Click();
    EXPECT_EQ(Block(51).CAKILDIMI, 1);
    EXPECT_EQ(Block(52).CAKILDIMI, 1);
    // Pinning takes just what is placed in the programme shown: 53 is AYŞE's but unplaced, and 54
    // belongs to MEHMET.
    EXPECT_EQ(Block(53).CAKILDIMI, 0);
    EXPECT_EQ(Block(54).CAKILDIMI, 0);
    model->UpDown2Click(ClassOf(21));
    model->suitempBitBtn9Click();
    // Still the two questions from pinning, so unpinning asked nothing. It works on 10-A alone,
    // which is why 52 of 11-B keeps its pin.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(Block(51).CAKILDIMI, 0);
    EXPECT_EQ(Block(52).CAKILDIMI, 1);
    messages.answers = {ui::Answer::Ok};
    model->suitempBitBtn8Click();
    EXPECT_EQ(messages.Last(), "Sınıf Programının Sabitlenmesini Onaylayın.");
    EXPECT_EQ(Block(54).CAKILDIMI, 1);
}

TEST_F(Editor, AtMostOneDistributionBoxIsTicked) {
    state.CheckBox3 = true;
    // Index 2 is suiCheckBox1 and index 0 is CheckBox2. Ticking one clears the others, and
    // unticking it leaves none set, so having no rule chosen is a valid state.
    model->TickDistribution(2, true);
    EXPECT_FALSE(state.CheckBox2);
    EXPECT_FALSE(state.CheckBox3);
    EXPECT_TRUE(state.suiCheckBox1);
    model->TickDistribution(2, false);
    EXPECT_FALSE(state.suiCheckBox1);
    model->TickDistribution(0, true);
    EXPECT_TRUE(state.CheckBox2);
}

// Hours 9..12 on five days of a one-week period against rows of 20 and 18 hours.
TEST_F(Editor, StartChecksCompareEveryClassesHoursWithItsLessons) {
    Exec("DELETE FROM TABLO_SINIF_GIRIS_CIKIS");
    Exec("DELETE FROM TABLO_SOD");
    for (int sinif : {21, 22}) {
        AddHours(sinif, 9, 12);
        // AddHours opens all seven days, so the weekend is closed by hand. Hours 9 to 12 on five
        // days then give 4 * 5 = 20 required hours for each class.
        for (const char* day : {"CUMARTESI", "PAZAR"})
            Exec(std::string("UPDATE TABLO_SINIF_GIRIS_CIKIS SET ") + day + "_GIRIS = 0, " + day +
                     "_CIKIS = 0 WHERE SINIF_ID = ?",
                 {db::Int(sinif)});
    }
    Exec("UPDATE TABLO_DERS SET TDS = 10");
    AddSod(41, 11, 21, 31);
    AddSod(42, 12, 21, 32);
    AddSod(43, 11, 22, 31);
    // One block is needed for the checks to run at all. Its single hour does not matter to the
    // totals, which add up the lessons' TDS: 10 + 10 for 10-A and 10 for 11-B.
    AddAtama(51, 41, 1);
    Open();
    EXPECT_FALSE(model->StartChecks());
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "11-B isimli sınıfın aldığı ders saati toplam alması gerekenle "
                           "uyuşmuyor.  Aldığı:10  Alması Gereken:20"}));
    EXPECT_EQ(store->sinifArray[ClassOf(21)].toplamSaat, 20);
    EXPECT_EQ(store->sinifArray[ClassOf(21)].haftaSaat[1], 20);
    // Now 10-A has 9 + 10 = 19 and 11-B has 9, so both are reported. Each change in the database
    // needs a new Open, and the messages are emptied so that the count covers this run alone.
    Exec("UPDATE TABLO_DERS SET TDS = 9 WHERE \"INDEX\" = 11");
    Open();
    messages.shown.clear();
    EXPECT_FALSE(model->StartChecks());
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].text.find("10-A isimli sınıfın aldığı ders saati toplam "
                                          "alması gerekenle uyuşmuyor.  Aldığı:19  Alması "
                                          "Gereken:20"),
              std::string::npos);
    Exec("UPDATE TABLO_DERS SET TDS = 10 WHERE \"INDEX\" = 11");
    // Gives 11-B its second lesson, so both classes reach 10 + 10 = 20 and the start is allowed
    // without a message.
    AddSod(44, 12, 22, 32);
    Open();
    messages.shown.clear();
    EXPECT_TRUE(model->StartChecks());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Editor, StartChecksRefuseARowWithoutTeacherAndDoNothingWithoutBlocks) {
    Open();
    EXPECT_FALSE(model->StartChecks());
    EXPECT_TRUE(messages.shown.empty());
    AddAtama(51, 41, 1);
    // Row 42 has no block of its own, the only one belongs to row 41, yet its missing teacher is
    // enough to refuse the start.
    Exec("UPDATE TABLO_SOD SET OGRETMEN_ID = -1 WHERE \"INDEX\" = 42");
    Open();
    EXPECT_FALSE(model->StartChecks());
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Öğretmeni belli olmayan ders varken atama yapilamaz. Öğretmen-Ders "
                           "Menüsüne giderek bilgileri tamamlayınız."}));
}

} // namespace

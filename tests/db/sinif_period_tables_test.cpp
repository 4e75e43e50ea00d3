/*
 * Exercises the class operator's per-period functions over a temporary database: filling and
 * saving the hours grid, rebuilding a period's saved lessons, checking the plan, and generating
 * teaching rows from it. A test stores classes, plan rows and saved hours first, calls the
 * operator, then reads the outcome from an in-memory grid, from recorded messages and problem
 * windows, or by SQL. Where nothing may change, the text of the planning tables before and after
 * the call is compared. Classes find their plan by a code that equals SUBE_ID * 100 + ALAN_ID in
 * these cases, so 1 and 2 give 102.
 */
#include "db/progress.h"
#include "operator_fixture.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

namespace {

class SinifPeriodTables : public testing_support::OperatorTest {
protected:
    // Stores one plan lesson. The hours count from period 1, so {2, 3} sets SANVEK[1] = 2 and
    // SANVEK[2] = 3 and leaves later periods at the record's default. More hours than the record
    // has periods would write past its array.
    void AddPlan(int code, const std::string& kisa, std::vector<int> hours) {
        db::TAlanDersRecord r;
        r.ALAN_ID = code;
        r.DERS_KISA_ADI = kisa;
        for (std::size_t p = 0; p < hours.size(); ++p)
            r.SANVEK[p + 1] = hours[p];
        f.alanDersOperator->Insert(r);
    }
    // Writes the row by plain SQL instead of through an operator, so a test can also store what
    // normal use would hardly give: two rows for the same lesson and period, an empty short name,
    // or a class key of -1.
    void AddSaved(int sinif, const std::string& kisa, int saat, int sanvek) {
        t.connection.Exec("INSERT INTO TABLO_SINIF_DERS (SINIF_ID, DERS_KISA_ADI, DERS_SAATI, "
                          "SANVEK) VALUES (?, ?, ?, ?)",
                          {db::Int(sinif), db::Text(kisa), db::Int(saat), db::Int(sanvek)});
    }
    // Every row of the class-teacher-lesson table as "class/teacher/lesson/week".
    std::vector<std::string> SodRows() {
        std::vector<std::string> out;
        for (const auto& row : t.connection
                                   .Select("SELECT SINIF_ID, OGRETMEN_ID, DERS_ID, HAFTA_NO "
                                           "FROM TABLO_SOD ORDER BY rowid")
                                   .rows) {
            std::string text;
            for (const auto& v : row)
                text += (text.empty() ? "" : "/") + db::ValueAsText(v);
            out.push_back(text);
        }
        return out;
    }
    // Each recorder is declared before the scoped object that receives its address. Members are
    // destroyed in reverse order, so the handler goes before the recorder it points to; swapping
    // the two would leave it pointing at a destroyed object for a moment.
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scopedMessages{&messages};
    ui::MemoryProblemWindows windows;
    ui::ScopedProblemWindowMaker scopedWindows{&windows};
    ui::MemoryStringGrid grid;
};

TEST_F(SinifPeriodTables, GridShowsSavedOverPlannedHoursWithTotals) {
    t.connection.Exec("INSERT INTO TABLO_SANVEK_TARIH VALUES (1, '2026-09-14'), (2, '2026-10-05')");
    const int sinif = AddSinif("11-A", 0, 1, 2); // plan code 102
    AddPlan(102, "MAT", {5, 5, 5});
    AddPlan(102, "FİZ", {2, 3});
    AddPlan(103, "KİM", {9});
    AddSaved(sinif, "MAT", 4, 2);
    AddSaved(sinif, "FİZ", 1, 1);
    // A second saved row for the same lesson and period. The cell starts from the planned 2 and
    // ends as "6/1/2", while the totals take 6 for the lesson and not the sum 7.
    AddSaved(sinif, "FİZ", 6, 1);
    // BİY is saved but not in plan 102, so it gets no column and its 3 hours appear in no total.
    // KİM stays out likewise, because it belongs to plan 103.
    AddSaved(sinif, "BİY", 3, 1);
    AddSaved(AddSinif("11-B", 0, 1, 2), "MAT", 9, 1);
    grid.cols = 9;

    f.sinifOperator->FillSanvekDersGrid(grid, sinif);
    // Two fixed columns for period number and date, one for each of the two plan lessons, and a
    // total column make 5, whatever width the grid had before. Rows 1 to 12 are the periods and
    // row 13 holds the totals.
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(1, 2), "05.10.2026");
    EXPECT_EQ(grid.Cell(1, 13), "TOPLAM:");
    EXPECT_EQ(grid.Cell(2, 0), "MAT");
    EXPECT_EQ(grid.Cell(3, 0), "FİZ");
    EXPECT_EQ(grid.Cell(2, 1), "5");
    EXPECT_EQ(grid.Cell(2, 2), "4/5");
    EXPECT_EQ(grid.Cell(2, 4), "0");
    EXPECT_EQ(grid.Cell(3, 1), "6/1/2");
    // Totals read saved/planned: MAT has 4 saved hours against 5 + 5 + 5 = 15. Across, period 1
    // gives 6/7 from 5 + 2 planned, and the corner gives 4 + 6 = 10 against 15 + 5 = 20.
    EXPECT_EQ(grid.Cell(2, 13), "4/15");
    EXPECT_EQ(grid.Cell(3, 13), "6/5");
    EXPECT_EQ(grid.Cell(4, 0), "TOPLAM");
    EXPECT_EQ(grid.Cell(4, 1), "6/7");
    EXPECT_EQ(grid.Cell(4, 2), "4/8");
    EXPECT_EQ(grid.Cell(4, 3), "0/5");
    EXPECT_EQ(grid.Cell(4, 12), "0/0");
    EXPECT_EQ(grid.Cell(4, 13), "10/20");

    // Here the plan supplies just the columns. A cell shows the saved hours alone, or 0 where none
    // are saved, and the planned half of each total is 0. This is the form the save tests edit,
    // since its cells hold one plain number.
    f.sinifOperator->FillSanvekDersGridActual(grid, sinif);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Cell(2, 1), "0");
    EXPECT_EQ(grid.Cell(2, 2), "4");
    EXPECT_EQ(grid.Cell(3, 1), "6");
    EXPECT_EQ(grid.Cell(2, 13), "4/0");
    EXPECT_EQ(grid.Cell(4, 1), "6/0");
    EXPECT_EQ(grid.Cell(4, 13), "10/0");
}

TEST_F(SinifPeriodTables, AClassWithoutPlanShowsOneEmptyColumn) {
    const int sinif = AddSinif("11-A", 0, 1, 2);
    AddSaved(sinif, "MAT", 4, 2);
    grid.cols = 7;
    // Leftover text in the header row and in the totals row shows whether the fill clears the
    // whole column, as an empty lesson column has nothing of its own to overwrite them with.
    grid.SetCell(2, 0, "old");
    grid.SetCell(2, 13, "old");
    for (const bool actual : {false, true}) {
        if (actual)
            f.sinifOperator->FillSanvekDersGridActual(grid, sinif);
        else
            f.sinifOperator->FillSanvekDersGrid(grid, sinif);
        // Two fixed columns, one blank lesson column and the total column. The saved MAT hours
        // have no plan column to land in, so period 2 still totals 0/0.
        EXPECT_EQ(grid.ColCount(), 4);
        for (int r = 0; r <= 13; ++r)
            EXPECT_EQ(grid.Cell(2, r), "") << r;
        EXPECT_EQ(grid.Cell(3, 0), "TOPLAM");
        EXPECT_EQ(grid.Cell(3, 2), "0/0");
    }
}

// The 120 lessons take columns 2 to 121 and the totals column 122, hence 123 columns. D120
// standing last shows that columns are not sorted by name, which would put D99 there.
TEST_F(SinifPeriodTables, ALongPlanGetsEveryColumnAndTally) {
    const int sinif = AddSinif("11-A", 0, 0, 7);
    for (int k = 1; k <= 120; ++k)
        t.connection.Exec("INSERT INTO TABLO_ALAN_DERS (\"INDEX\", ALAN_ID, DERS_KISA_ADI, "
                          "SANVEK_1) VALUES (?, 7, ?, 1)",
                          {db::Int(k), db::Text("D" + std::to_string(k))});
    AddSaved(sinif, "D120", 3, 1);
    f.sinifOperator->FillSanvekDersGrid(grid, sinif);
    EXPECT_EQ(grid.ColCount(), 123);
    EXPECT_EQ(grid.Cell(121, 1), "3/1");
    EXPECT_EQ(grid.Cell(122, 1), "3/120");
}

// Rows of class -1 (an old or damaged file) are no class's; a grid stored for that key
// writes none of them.
TEST_F(SinifPeriodTables, TheKeyOfNoClassStoresNothing) {
    const int sinif = AddSinif("11-A", 0, 1, 2);
    AddPlan(102, "MAT", {5, 5});
    AddSaved(sinif, "MAT", 4, 2);
    // This row has the same lesson and period as the cell edited below, so a save that matched on
    // the key -1 alone would change its hours to 7.
    AddSaved(db::kNoIndex, "MAT", 1, 2);
    f.sinifOperator->FillSanvekDersGridActual(grid, sinif);
    grid.SetCell(2, 2, "7");
    const std::string before = Dump();
    // Having no class to store for counts as success here, whereas the key of a deleted class
    // makes the save return false and tell the user.
    EXPECT_TRUE(f.sinifOperator->SaveSanvekDersGrid(grid, db::kNoIndex));
    EXPECT_EQ(Dump(), before);
}

TEST_F(SinifPeriodTables, SaveWritesOnlyExistingRowsAndStopsOnABadCell) {
    const int sinif = AddSinif("11-A", 0, 1, 2);
    AddPlan(102, "MAT", {5, 5});
    AddPlan(102, "FİZ", {2, 3});
    AddSaved(sinif, "MAT", 4, 2);
    AddSaved(sinif, "FİZ", 1, 1);
    f.sinifOperator->FillSanvekDersGridActual(grid, sinif);
    grid.SetCell(2, 2, "7");
    grid.SetCell(2, 1, "8"); // no saved row for MAT in period 1
    grid.SetCell(3, 1, "abc");

    // The grid now holds a good edit and an unreadable one. The unchanged dump shows that the save
    // is all or nothing: the 7 for MAT must not stay behind when "abc" is refused, and the message
    // has to name both the lesson and the text.
    const std::string before = Dump();
    EXPECT_FALSE(f.sinifOperator->SaveSanvekDersGrid(grid, sinif));
    EXPECT_EQ(Dump(), before);
    EXPECT_NE(messages.Last().find("FİZ"), std::string::npos);
    EXPECT_NE(messages.Last().find("abc"), std::string::npos);

    // Blanks around a number are accepted, so this cell is stored as 2. The count of two rows at
    // the end proves that the 8 typed for period 1 of MAT updated no row and inserted none.
    grid.SetCell(3, 1, " 2 ");
    EXPECT_TRUE(f.sinifOperator->SaveSanvekDersGrid(grid, sinif));
    EXPECT_EQ(Count("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'MAT' AND SANVEK = 2 AND DERS_SAATI = 7"),
              1);
    EXPECT_EQ(Count("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'FİZ' AND SANVEK = 1 AND DERS_SAATI = 2"),
              1);
    EXPECT_EQ(Count("TABLO_SINIF_DERS"), 2);
}

// Only the plan's lesson columns take stored rows. The empty column of a class without a
// plan is none: rows whose short name is empty (a lesson saved without one, or deleted
// since) keep their hours, and the save goes through.
TEST_F(SinifPeriodTables, OnlyPlanLessonColumnsTakeStoredRows) {
    struct Case {
        const char* name;
        std::vector<std::string> plan;
    };
    const Case cases[] = {{"no plan", {}}, {"plan", {"MAT"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so messages, plan and saved hours are emptied by hand.
        // Classes from an earlier pass stay, but each pass works on the key of the class it has
        // just added.
        messages.shown.clear();
        t.connection.Exec("DELETE FROM TABLO_ALAN_DERS");
        t.connection.Exec("DELETE FROM TABLO_SINIF_DERS");
        const int sinif = AddSinif("11-A", 0, 1, 2);
        for (const std::string& kisa : c.plan)
            AddPlan(102, kisa, {5});
        // The blank column's heading equals this empty short name, so matching by name alone would
        // pair them. Its cells hold no number, and such a match would either spoil the 4 and 2
        // hours or fail the save.
        AddSaved(sinif, "", 4, 1);
        AddSaved(sinif, "", 2, 3);
        AddSaved(sinif, "MAT", 3, 1);
        f.sinifOperator->FillSanvekDersGridActual(grid, sinif);
        const std::string before = Dump();
        EXPECT_TRUE(f.sinifOperator->SaveSanvekDersGrid(grid, sinif));
        EXPECT_TRUE(messages.shown.empty()) << messages.Last();
        EXPECT_EQ(Dump(), before);
    }
}

// A class deleted while its grid was open: the grid stores nothing under its key, which
// the next new class would receive.
TEST_F(SinifPeriodTables, TheKeyOfADeletedClassStoresNothing) {
    const int sinif = AddSinif("11-A", 0, 1, 2);
    AddPlan(102, "MAT", {5, 5});
    AddSaved(sinif, "MAT", 4, 2);
    f.sinifOperator->FillSanvekDersGridActual(grid, sinif);
    grid.SetCell(2, 2, "7");
    // The grid still holds the old key and the edited 7. The dump is taken after the deletion, so
    // it proves that the save brings back no row for the class that has gone.
    f.sinifOperator->DeleteWithDependents(sinif);
    const std::string before = Dump();
    EXPECT_FALSE(f.sinifOperator->SaveSanvekDersGrid(grid, sinif));
    EXPECT_EQ(Dump(), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("silinmiş"), std::string::npos);
}

TEST_F(SinifPeriodTables, RebuildSinifDersReplacesThePeriodsRows) {
    ui::MemoryProgressSink window;
    // The sink is a local object registered globally, so it must be unregistered before the test
    // returns. An ASSERT in between would return early and leave a dangling pointer, which is why
    // the checks up to that point are EXPECTs.
    db::SetProgressSink(&window);
    const int a = AddSinif("A");
    const int ogretmen = AddOgretmen("AYŞE");
    const int mat = AddDers("MAT", 4);
    AddSod(mat, a, ogretmen);
    AddSod(mat, a, -1, 2);
    AddSaved(a, "OLD", 1, 4);
    AddSaved(a, "KEEP", 1, 3);
    db::ShowDbProgress(4, "");
    EXPECT_EQ(f.sinifOperator->RebuildSinifDers(4), 1);
    // Running it again must not double the rows, since the period's rows are replaced. Both MAT
    // rows count, even the one without a teacher and for week 2, giving two rows of 4 hours; OLD
    // in period 4 goes and KEEP in period 3 stays.
    EXPECT_EQ(f.sinifOperator->RebuildSinifDers(4), 1);
    EXPECT_EQ(window.position, 4);
    db::SetProgressSink(nullptr);
    EXPECT_EQ(Count("TABLO_SINIF_DERS", "SANVEK = 4"), 2);
    EXPECT_EQ(Count("TABLO_SINIF_DERS", "SANVEK = 4 AND DERS_KISA_ADI = 'MAT' AND DERS_SAATI = 4"),
              2);
    EXPECT_EQ(Count("TABLO_SINIF_DERS", "DERS_KISA_ADI = 'KEEP'"), 1);
}

// A lesson must match in short name and in hours: MAT exists with 4 hours, but period 3 asks for
// 40, so it is reported as not found. FİZ has 0 hours there and is skipped. 11-B has a teacher and
// gets one line where 11-A gets two, and code 0 has no field or level name, so its lines start
// with "-".
TEST_F(SinifPeriodTables, CheckReportsMissingLessonsAndTeachers) {
    const int a = AddSinif("11-A", 0, 2, 2); // field SAY, level L2: code 202
    const int b = AddSinif("11-B", 0, 2, 2);
    const int z = AddSinif("ZERO", 0, 0, 0);
    AddPlan(202, "MAT", {4, 4, 40});
    AddPlan(202, "FİZ", {2, 2, 0});
    AddPlan(0, "TÜR", {0, 0, 3});
    AddDers("MAT", 4);
    AddDers("FİZ", 2);
    t.connection.Exec("UPDATE TABLO_SINIF_KADRO SET OGRETMEN_ID = ? WHERE SINIF_ID = ?",
                      {db::Int(AddOgretmen("AYŞE")), db::Int(b)});
    (void)a;
    (void)z;

    EXPECT_EQ(f.sinifOperator->CheckSanvekPlan(3), 0);
    ASSERT_EQ(windows.windows.size(), 1u);
    EXPECT_EQ(windows.windows[0]->showCount, 2);
    EXPECT_EQ(windows.windows[0]->lines,
              (std::vector<std::string>{
                  "SAY-L2:40 saatlik MAT kisa isimli ders bulunamadi",
                  "SAY-L2:11-A isimli sinifa MAT dersi icin ogretmen atanmamis.",
                  "SAY-L2:40 saatlik MAT kisa isimli ders bulunamadi",
                  "-:3 saatlik TÜR kisa isimli ders bulunamadi",
                  "-:ZERO isimli sinifa TÜR dersi icin ogretmen atanmamis.",
              }));
}

TEST_F(SinifPeriodTables, ACheckThatPassesShowsNothing) {
    ui::MemoryProgressSink window;
    db::SetProgressSink(&window);
    const int a = AddSinif("11-A", 0, 2, 2);
    // Code 909 has no plan rows, so this class adds no complaint but still counts as a progress
    // step: two classes end at position 2.
    AddSinif("EMPTY", 0, 9, 9);
    AddPlan(202, "MAT", {4, 0});
    AddDers("MAT", 4);
    AddKadro(a, AddOgretmen("AYŞE"), "MAT");
    // Removes the staff rows still lacking a teacher, so that the one added by hand with AYŞE is
    // what the check finds for MAT.
    t.connection.Exec("DELETE FROM TABLO_SINIF_KADRO WHERE OGRETMEN_ID = -1");

    db::ShowDbProgress(2, "");
    EXPECT_EQ(f.sinifOperator->CheckSanvekPlan(1), 1);
    EXPECT_FALSE(window.shown);
    EXPECT_EQ(window.position, 2);
    // A lesson with 0 hours in the period is never reported.
    EXPECT_EQ(f.sinifOperator->CheckSanvekPlan(2), 1);
    db::SetProgressSink(nullptr);
    ASSERT_EQ(windows.windows.size(), 2u);
    EXPECT_EQ(windows.windows[0]->showCount, 0);
    EXPECT_TRUE(windows.windows[0]->lines.empty());
}

// The member initialisers insert rows before SetUp runs, in declaration order, so the classes
// exist when the plans are added. Hours and block length fix the block counts: MAT with 4 hours in
// blocks of 2 gives two blocks, FİZ with 3 in blocks of 1 gives three.
class PlanApplication : public SinifPeriodTables {
protected:
    int ayse = AddOgretmen("AYŞE");
    int veli = AddOgretmen("VELİ");
    int mat = AddDers("MAT", 4, 2);
    int fiz = AddDers("FİZ", 3, 1);
    int a = AddSinif("11-A", 0, 2, 2);
    int b = AddSinif("11-B", 0, 1, 1);
    int c = AddSinif("11-C", 0, 2, 2);

    void SetUp() override {
        AddPlan(202, "FİZ", {3});
        AddPlan(202, "MAT", {4});
        // No lesson carries this short name, so it yields no rows even though 11-A has a teacher
        // for it.
        AddPlan(202, "YOK", {2});
        AddPlan(101, "MAT", {4});
        // The plan's staff rows got no teacher; give them.
        SetStaff(a, "FİZ", veli);
        SetStaff(a, "MAT", ayse);
        SetStaff(a, "YOK", ayse);
        SetStaff(b, "MAT", veli);
        SetStaff(c, "MAT", ayse);
    }
    // Changes a staff row that must already be there. Called before the plan lesson has been added
    // it would match nothing and raise no error, so AddPlan comes first.
    void SetStaff(int sinif, const std::string& kisa, int ogretmen) {
        t.connection.Exec("UPDATE TABLO_SINIF_KADRO SET OGRETMEN_ID = ? WHERE SINIF_ID = ? AND "
                          "DERS_KISA_ADI = ?",
                          {db::Int(ogretmen), db::Int(sinif), db::Text(kisa)});
    }
    std::string Row(int sinif, int ogretmen, int ders) {
        return std::to_string(sinif) + "/" + std::to_string(ogretmen) + "/" + std::to_string(ders) +
               "/0";
    }
};

TEST_F(PlanApplication, ReplacesEveryRowByThePlanWithTheStaffTeachers) {
    // Rows entered by hand, one of them for week 1 with placed and pinned blocks, give the
    // generation something to remove. Neither they nor their placement may survive in the new
    // rows.
    const int old = AddSod(fiz, b, veli, 1);
    AddSod(mat, b, -1);
    PlaceBlocks(old);
    ui::MemoryProgressSink window;
    db::SetProgressSink(&window);
    db::ShowDbProgress(3, "");
    // The 3 agrees with the number of classes, not with the rows made: four rows result here, and
    // the same 3 comes back in the next test, which ends with two.
    EXPECT_EQ(f.sinifOperator->GenerateSodForSanvek(1), 3);
    EXPECT_FALSE(window.shown);
    EXPECT_EQ(window.position, 3);
    db::SetProgressSink(nullptr);

    // 11-C has no teacher for FİZ and 11-B's rows entered by hand are gone.
    EXPECT_EQ(SodRows(), (std::vector<std::string>{Row(a, veli, fiz), Row(a, ayse, mat),
                                                   Row(b, veli, mat), Row(c, ayse, mat)}));
    // FİZ for 11-A gives 3 blocks and MAT gives 2 in each of the three classes, 9 in all. The two
    // counts after it show that the blocks start unplaced in week 0 and that none is left from a
    // removed row.
    EXPECT_EQ(Count("TABLO_ATAMA"), 3 + 2 + 2 + 2);
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 1 OR GUN_ID <> -1 OR HAFTA_NO <> 0"), 0);
    EXPECT_EQ(Count("TABLO_ATAMA", "SOD_ID NOT IN (SELECT \"INDEX\" FROM TABLO_SOD)"), 0);
}

TEST_F(PlanApplication, ADeletedTeacherGetsNoRowsNorDoesItsSuccessor) {
    // Deleting has to clear the teacher from the staff rows as well. Otherwise YENİ, who receives
    // the same key, would inherit FİZ in 11-A and MAT in 11-B.
    f.ogretmenOperator->DeleteWithUnassign(veli);
    EXPECT_EQ(AddOgretmen("YENİ"), veli); // the freed key comes back
    EXPECT_EQ(f.sinifOperator->CheckSanvekPlan(1), 0);
    EXPECT_EQ(f.sinifOperator->GenerateSodForSanvek(1), 3);
    EXPECT_EQ(SodRows(), (std::vector<std::string>{Row(a, ayse, mat), Row(c, ayse, mat)}));
}

TEST_F(PlanApplication, AFailureHalfWayLeavesTheDatabaseAsItWas) {
    const int old = AddSod(fiz, b, veli);
    PlaceBlocks(old);
    const std::string before = Dump();
    // The key old + 2 lies beyond the first generated row, so some new rows and blocks are already
    // written when the trigger fires. RAISE(ABORT) undoes just the failing statement; restoring
    // the rest needs a transaction around the whole generation.
    FailOn("INSERT", "TABLO_ATAMA", "NEW.SOD_ID = " + std::to_string(old + 2));
    EXPECT_THROW(f.sinifOperator->GenerateSodForSanvek(1), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(PlanApplication, ALongPlanMakesEveryRow) {
    for (int k = 1; k <= 110; ++k) {
        const std::string kisa = "D" + std::to_string(k);
        AddDers(kisa, 1, 1);
        AddPlan(101, kisa, {1});
        SetStaff(b, kisa, veli);
    }
    f.sinifOperator->GenerateSodForSanvek(1);
    // MAT from SetUp plus the 110 added lessons make 111 rows. Each added lesson has one hour in a
    // block of one, so 110 blocks join the usual 9.
    EXPECT_EQ(Count("TABLO_SOD", "SINIF_ID = " + std::to_string(b)), 111);
    EXPECT_EQ(Count("TABLO_ATAMA"), 3 + 2 + 2 + 2 + 110);
}

} // namespace

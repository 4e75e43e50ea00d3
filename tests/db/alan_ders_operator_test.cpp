/*
 * Checks how lesson plans are stored per code, shown in a grid and turned into class staff rows.
 * Tests add plans through the operator's own Insert, then call the method under test and look at
 * the tables, the filled grid and key map, or the returned entries. The order of setup matters:
 * Insert makes staff rows for classes that already exist, so a plan added before its classes has
 * none. Failure tests make one write fail and compare dumps from before and after.
 */
#include "operator_fixture.h"
#include "ui/memory_controls.h"

namespace {

class AlanDersOperator : public testing_support::OperatorTest {
protected:
    // hours[p] belongs to period p + 1, so {4, 5} sets SANVEK[1] = 4 and SANVEK[2] = 5. Periods
    // left out end up stored as 0.
    db::TAlanDersRecord Plan(int code, const std::string& kisa, std::vector<int> hours) {
        db::TAlanDersRecord r;
        r.ALAN_ID = code;
        r.DERS_KISA_ADI = kisa;
        for (std::size_t p = 0; p < hours.size(); ++p)
            r.SANVEK[p + 1] = hours[p];
        return r;
    }
    // Insert does not write the new key back into the record, so it is read as the highest in the
    // table. That holds as long as the newest row has the highest key.
    int AddPlan(int code, const std::string& kisa, std::vector<int> hours) {
        db::TAlanDersRecord r = Plan(code, kisa, std::move(hours));
        f.alanDersOperator->Insert(r);
        return static_cast<int>(
            db::ValueAsInt64(t.connection.Scalar("SELECT MAX(\"INDEX\") FROM TABLO_ALAN_DERS")));
    }
    // Numbers the period by the rows already there, so dates must be added in period order: the
    // first call gives 1, the second 2.
    void AddTarih(const std::string& iso) {
        t.connection.Exec("INSERT INTO TABLO_SANVEK_TARIH (Sanvek_No, TARIH) VALUES "
                          "((SELECT COUNT(*) + 1 FROM TABLO_SANVEK_TARIH), ?)",
                          {db::Text(iso)});
    }
};

TEST_F(AlanDersOperator, InsertMakesStaffRowsWithoutTeacherForEveryClassOfTheCode) {
    const int a = AddSinif("A", 0, 3, 5);
    const int b = AddSinif("B", 0, 3, 5);
    AddSinif("C", 0, 5, 3);
    // Code 305 is 3 * 100 + 5, so classes A and B, added with 3 and 5, get a staff row and C, with
    // 5 and 3, gets none.
    db::TAlanDersRecord r = Plan(305, "MAT", {4, 5});
    // The caller's key is not used: the row is stored under 1 and the record keeps 42.
    r.INDEX = 42;
    EXPECT_EQ(f.alanDersOperator->Insert(r), 1);
    EXPECT_EQ(r.INDEX, 42);
    EXPECT_EQ(Count("TABLO_ALAN_DERS", "ALAN_ID = 305 AND SANVEK_1 = 4 AND SANVEK_2 = 5 AND "
                                       "SANVEK_3 = 0 AND \"INDEX\" = 1"),
              1);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "OGRETMEN_ID = -1 AND DERS_KISA_ADI = 'MAT'"), 2);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "SINIF_ID = " + std::to_string(a)), 1);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "SINIF_ID = " + std::to_string(b)), 1);

    AddPlan(410, "FİZ", {1});
    EXPECT_EQ(Count("TABLO_ALAN_DERS"), 2);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 2);
}

TEST_F(AlanDersOperator, InsertThatFailsHalfWayLeavesNothing) {
    AddSinif("A", 0, 3, 5);
    AddSinif("B", 0, 3, 5);
    const std::string before = Dump();
    // A's staff row can be written before B's is refused, so an unchanged dump shows that the plan
    // row and any staff row were undone together.
    FailOn("INSERT", "TABLO_SINIF_KADRO", "NEW.SINIF_ID = 2");
    db::TAlanDersRecord r = Plan(305, "MAT", {4});
    EXPECT_THROW(f.alanDersOperator->Insert(r), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(AlanDersOperator, GetSanvekPlanGivesLessonsOrMissingEntriesInStoredOrder) {
    const int mat4 = AddDers("MAT", 4);
    AddDers("MAT", 6);
    AddPlan(202, "MAT", {4, 6, 40});
    AddPlan(202, "O'KUL %_", {0, 2});
    AddPlan(101, "MAT", {4});

    std::vector<db::TDersRecord> plan(3);
    // Entries start at 1. MAT with 4 hours finds the lesson of that name and length; zero hours
    // find none, so that entry gets INDEX -1 but keeps its name.
    EXPECT_EQ(f.alanDersOperator->GetSanvekPlan(plan, 1, 202), 2);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[1].INDEX, mat4);
    EXPECT_EQ(plan[1].TDS, 4);
    EXPECT_EQ(plan[2].INDEX, -1);
    EXPECT_EQ(plan[2].DERS_KISA_ADI, "O'KUL %_");
    EXPECT_EQ(plan[2].TDS, 0);

    // Period 3 asks for 40 hours of MAT and no lesson has that length: the name alone is not a
    // match.
    f.alanDersOperator->GetSanvekPlan(plan, 3, 202);
    EXPECT_EQ(plan[1].INDEX, -1);
    EXPECT_EQ(plan[1].DERS_KISA_ADI, "MAT");
    EXPECT_EQ(plan[1].TDS, 40);
    EXPECT_EQ(plan[1].DERS_ADI, "");

    EXPECT_EQ(f.alanDersOperator->GetSanvekPlan(plan, 1, 999), 0);
    EXPECT_THROW(f.alanDersOperator->GetSanvekPlan(plan, 13, 202), db::Error);

    std::vector<std::string> names;
    EXPECT_EQ(f.alanDersOperator->GetDersKisaAdlari(names, 202), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"", "MAT", "O'KUL %_"}));
}

TEST_F(AlanDersOperator, ALongPlanFillsEveryEntry) {
    for (int k = 1; k <= 130; ++k)
        t.connection.Exec("INSERT INTO TABLO_ALAN_DERS (\"INDEX\", ALAN_ID, DERS_KISA_ADI, "
                          "SANVEK_1) VALUES (?, 7, ?, 1)",
                          {db::Int(k), db::Text("D" + std::to_string(k))});
    std::vector<db::TDersRecord> plan;
    EXPECT_EQ(f.alanDersOperator->GetSanvekPlan(plan, 1, 7), 130);
    EXPECT_EQ(plan[130].DERS_KISA_ADI, "D130");

    ui::MemoryStringGrid grid;
    std::vector<int> map;
    f.alanDersOperator->FillPlanGrid(grid, map, 7);
    // Two fixed columns, 130 lessons and the total make 133. Lesson k sits in column k + 1, so
    // column 131 maps to key 130 and the total column to -1.
    EXPECT_EQ(grid.ColCount(), 133);
    ASSERT_GE(map.size(), 133u);
    EXPECT_EQ(map[131], 130);
    EXPECT_EQ(map[132], -1);
    EXPECT_EQ(grid.Cell(132, 1), "130");
}

TEST_F(AlanDersOperator, FillPlanGridShowsDatesHoursTotalsAndTheMap) {
    AddTarih("2026-09-14");
    AddTarih("2026-10-05");
    const int a = AddPlan(305, "A", {2, 1});
    const int b = AddPlan(305, "B", {3});
    AddPlan(306, "X", {9});
    const int c = AddPlan(305, "C", {4});

    ui::MemoryStringGrid grid;
    grid.cols = 9;
    // Filled with 7 so that an entry left from an earlier fill would show: those outside the
    // lesson columns must become -1, while the size stays 100.
    std::vector<int> map(100, 7);
    f.alanDersOperator->FillPlanGrid(grid, map, 305);
    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.FixedCols(), 2);
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(1, 1), "14.09.2026");
    EXPECT_EQ(grid.Cell(1, 2), "05.10.2026");
    EXPECT_EQ(grid.Cell(0, 12), "12");
    // With two dates for twelve periods, the last row repeats the last date.
    EXPECT_EQ(grid.Cell(1, 12), "05.10.2026");
    EXPECT_EQ(grid.Cell(2, 0), "A");
    EXPECT_EQ(grid.Cell(4, 0), "C");
    EXPECT_EQ(grid.Cell(3, 1), "3");
    EXPECT_EQ(grid.Cell(5, 0), "TOPLAM");
    EXPECT_EQ(grid.Cell(5, 1), "9");
    EXPECT_EQ(grid.Cell(5, 2), "1");
    EXPECT_EQ(grid.Cell(5, 12), "0");
    EXPECT_EQ(map.size(), 100u);
    EXPECT_EQ(map[0], -1);
    EXPECT_EQ(map[1], -1);
    EXPECT_EQ(map[2], a);
    EXPECT_EQ(map[3], b);
    EXPECT_EQ(map[4], c);
    EXPECT_EQ(map[5], -1);
    EXPECT_EQ(map[99], -1);

    f.alanDersOperator->FillPlanGrid(grid, map, 999);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cell(2, 0), "TOPLAM");
    EXPECT_EQ(grid.Cell(2, 5), "0");
}

TEST_F(AlanDersOperator, WithoutPeriodDatesTheDateColumnIsEmpty) {
    ui::MemoryStringGrid grid;
    grid.SetCell(1, 3, "old");
    std::vector<int> map;
    f.alanDersOperator->FillPlanGrid(grid, map, 1);
    EXPECT_EQ(grid.Cell(1, 3), "");
    EXPECT_EQ(grid.Cell(0, 3), "3");
}

TEST_F(AlanDersOperator, CopyPlanReplacesTheDestinationAndAddsItsStaffRows) {
    AddPlan(101, "A", {1});
    AddPlan(101, "B", {2});
    AddPlan(101, "C", {3, 3});
    AddPlan(202, "OLD", {5});
    AddSinif("X", 0, 2, 2);
    AddSinif("Y", 0, 2, 2);
    // Counted after the classes are added, so the difference below is the copy's own: three
    // lessons for two classes make six rows.
    const int staffBefore = Count("TABLO_SINIF_KADRO");

    f.alanDersOperator->CopyPlan(101, 202);
    EXPECT_EQ(Count("TABLO_ALAN_DERS", "ALAN_ID = 202"), 3);
    EXPECT_EQ(Count("TABLO_ALAN_DERS", "ALAN_ID = 202 AND DERS_KISA_ADI = 'C' AND SANVEK_2 = 3"),
              1);
    EXPECT_EQ(Count("TABLO_ALAN_DERS", "ALAN_ID = 101"), 3);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO") - staffBefore, 6);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "DERS_KISA_ADI = 'OLD'"), 0);

    // Onto itself: new keys, same contents.
    f.alanDersOperator->CopyPlan(101, 101);
    EXPECT_EQ(Count("TABLO_ALAN_DERS", "ALAN_ID = 101"), 3);
    // The four plans above took keys 1 to 4. The source rows must be in hand before the
    // destination is deleted, or a copy onto itself would leave nothing.
    EXPECT_EQ(Count("TABLO_ALAN_DERS", "ALAN_ID = 101 AND \"INDEX\" <= 4"), 0);
}

TEST_F(AlanDersOperator, CopyPlanThatFailsHalfWayLeavesTheDestination) {
    AddPlan(101, "A", {1});
    AddPlan(101, "B", {2});
    AddPlan(202, "OLD", {5});
    AddSinif("X", 0, 2, 2);
    const std::string before = Dump();
    FailOn("INSERT", "TABLO_SINIF_KADRO", "NEW.DERS_KISA_ADI = 'B'");
    EXPECT_THROW(f.alanDersOperator->CopyPlan(101, 202), db::Error);
    EXPECT_EQ(Dump(), before);
}

TEST_F(AlanDersOperator, UpdateChangesOnlyThePeriodHours) {
    const int n = AddPlan(305, "MAT", {1, 2, 3});
    db::TAlanDersRecord r = Plan(999, "OTHER", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8});
    r.INDEX = n;
    EXPECT_TRUE(f.alanDersOperator->Update(r));
    EXPECT_EQ(Count("TABLO_ALAN_DERS", "ALAN_ID = 305 AND DERS_KISA_ADI = 'MAT' AND SANVEK_1 = 7 "
                                       "AND SANVEK_12 = 8"),
              1);
    // An unknown key is no error: Update answers false and DeleteByIndex changes nothing.
    r.INDEX = 77;
    EXPECT_FALSE(f.alanDersOperator->Update(r));
    f.alanDersOperator->DeleteByIndex(77);
    EXPECT_EQ(Count("TABLO_ALAN_DERS"), 1);
}

TEST_F(AlanDersOperator, CreateKadroForSinifGivesTheNewClassItsCodesLessons) {
    AddPlan(305, "MAT", {1});
    AddPlan(305, "FİZ", {1});
    AddPlan(503, "BİY", {1});
    const int sinif = AddSinif("Z", 0, 3, 5);
    // The two class values come in the reverse order of AddSinif: 5, 3 here means code 305, so the
    // lesson of 503 is not taken.
    EXPECT_TRUE(f.alanDersOperator->CreateKadroForSinif(sinif, 5, 3));
    ui::MemoryListView view;
    f.sinifKadroOperator->FillListView(view, sinif);
    ASSERT_EQ(view.Count(), 2);
    EXPECT_EQ(view.items[0].caption, "FİZ");
    EXPECT_EQ(view.items[1].caption, "MAT");
    EXPECT_TRUE(f.alanDersOperator->CreateKadroForSinif(sinif, 4, 4));
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 2);
}

} // namespace

/*
 * Turns the timetable in the store into flat report rows. A Build method opens a RowWriter on its
 * table, appends the values in the column order of the table's definition and calls Write once per
 * row. The grid writers go from a cell to a block number, through Block to the positions of
 * lesson, class and teacher, and from these to the names. All writers share the one store:
 * BuildOgretmeninVerdigiDers reloads its teachers and RebuildWorkingCopy refills its grids, so a
 * writer that reads grids has to rebuild first.
 */
#include "reports/form23_report_writers.h"

#include "engine/engine.h"
#include "reports/report_tables.h"
#include "reports/row_writer.h"
#include "ui/memory_controls.h"

#include <algorithm>

namespace reports {
namespace {

using store::CellIndex;
using store::kDaysPerWeek;
using store::kHoursPerDay;

// Hours 1..16 of one day of one teacher or class.
struct DayTexts {
    // Indexed by the hour itself; slot 0 stays unused.
    std::string ders[kHoursPerDay + 1];
    std::string other[kHoursPerDay + 1];
    int occupied = 0;
};

} // namespace

const char* WeekdayName(store::Date date) {
    // Day 0 of the serial, 30 December 1899, was a Saturday.
    static const char* const names[7] = {"Cumartesi", "Pazar",    "Pazartesi", "Salı",
                                         "Çarşamba",  "Perşembe", "Cuma"};
    // The second % 7 keeps dates before day 0 in range: -1 gives (-1 + 7) % 7 = 6, "Cuma", and 2
    // gives "Pazartesi".
    return names[((date % 7) + 7) % 7];
}

// Store, snapshot and factory are held by reference and must outlive this object.
TForm23::TForm23(store::PlanStore& store, const store::HaftaSnapshot& snapshot,
                 db::cTabloOperatorFactory& factory)
    : store_(store), snapshot_(snapshot), factory_(factory) {}

// The day rows of the grids; a period never has more.
int TForm23::Days() const {
    return factory_.DayCount();
}

// The editor's week load: the working copy rebuilt from the snapshot and the stored
// placements put back.
void TForm23::RebuildWorkingCopy() {
    store_.selectedHafta = 0;
    // The engine's load needs editor and window state; these local objects meet that need without
    // any real window and are dropped after the load.
    ui::EditorEngineState editor;
    ui::RunWindowState window;
    ui::NullEventPump pump;
    engine::Engine(store_, editor, window, pump).LoadWeek(snapshot_);
}

// A free cell holds block 0, whose lesson, class and teacher are the empty element 0.
const store::AtamaBlock& TForm23::Block(int number) const {
    // Static, because a reference to it is returned. Numbers outside 1..BlockCount() get it too,
    // so callers can look up names without a check of their own.
    static const store::AtamaBlock free{};
    return number > 0 && number <= store_.BlockCount() ? store_.blocks[number] : free;
}

void TForm23::BuildCarsafGun() {
    RowWriter row(factory_.connection, ReportTable("CARSAF_GUN"));
    // The date runs on across the weeks and is not reset per week, so day number n gets the start
    // date plus n - 1.
    store::Date date = reportStartDate;
    for (int w = 0; w < store_.WeekCount(); ++w)
        for (int j = 1; j <= kDaysPerWeek; ++j, ++date) {
            row.Int(w * kDaysPerWeek + j).Text(WeekdayName(date)).Text(store::DateToIso(date));
            row.Write();
        }
}

void TForm23::BuildGunOgretmen() {
    // The day numbers are those of CARSAF_GUN: day 3 of the second week (w = 1) is kDaysPerWeek +
    // 3. Rows are ordered by week, then teacher, then day.
    RowWriter row(factory_.connection, ReportTable("GUN_OGRETMEN"));
    for (int w = 0; w < store_.WeekCount(); ++w)
        for (int t = 1; t <= store_.OgretmenCount(); ++t)
            for (int k = 1; k <= kDaysPerWeek; ++k) {
                row.Int(store_.ogretmenArray[t].INDEX).Int(w * kDaysPerWeek + k);
                row.Write();
            }
}

void TForm23::BuildGunSinif() {
    RowWriter row(factory_.connection, ReportTable("GUN_SINIF"));
    for (int w = 0; w < store_.WeekCount(); ++w)
        for (int c = 1; c <= store_.SinifCount(); ++c)
            for (int k = 1; k <= kDaysPerWeek; ++k) {
                row.Int(store_.sinifArray[c].INDEX).Int(w * kDaysPerWeek + k);
                row.Write();
            }
}

void TForm23::BuildOgretmeninVerdigiDers() {
    RowWriter row(factory_.connection, ReportTable("OGRETMENIN_VERDIGI_DERS"));
    // The teachers are read afresh; the writers after this one rebuild their grids.
    store_.ogretmenCount = factory_.obsoleteOperator->LoadOgretmenArray(store_.ogretmenArray);
    db::OgretmenSodDersList list;
    for (int t = 1; t <= store_.OgretmenCount(); ++t) {
        const int id = store_.ogretmenArray[t].INDEX;
        // The same list is refilled for each teacher; only rows 1..count belong to the current
        // one.
        factory_.sodOperator->FillOgretmenHaftaTable(list, id);
        for (int i = 1; i <= list.count; ++i) {
            const db::OgretmenSodDers& line = list.rows[i];
            row.Int(id).Text(line.dersKisaAdi).Text(line.sinifAdi);
            // Runs to kMaxWeeks and not to WeekCount(), because the table has a fixed set of
            // HAFTA_DAGILIM_ columns and each needs its value before the total.
            for (int w = 0; w < store::kMaxWeeks; ++w)
                row.Int(line.haftaSaat[w]);
            row.Int(line.toplamSaat);
            row.Write();
        }
    }
}

void TForm23::BuildOgretmenHaftalikProgram() {
    const db::TableDef& table = ReportTable("OGRETMEN_HAFTALIK_DERS_PROGRAMI");
    // A table from an earlier database may lack these two columns, and CreateTables only creates
    // whole tables. They must be there before the first row is written.
    AddMissingIntegerColumn(factory_.connection, table.name, "TOPLAM_DERS_SAATI");
    AddMissingIntegerColumn(factory_.connection, table.name, "OGRETMEN_GUN_ID");
    RowWriter row(factory_.connection, table);
    RebuildWorkingCopy();
    for (int t = 1; t <= store_.OgretmenCount(); ++t) {
        const store::ogretmen& teacher = store_.ogretmenArray[t];
        // The third value joins teacher and day in one number: position 3 on day 5 gives 305. It
        // is built from the position t, not from INDEX, and stays unique while days are below 100.
        WriteWeekProgram(row, teacher.cellBlock, Side::Teacher,
                         [&](int d) { row.Int(teacher.INDEX).Int(d).Int(t * 100 + d); });
    }
}

void TForm23::BuildSinifHaftalikProgram() {
    const db::TableDef& table = ReportTable("SINIF_HAFTALIK_DERS_PROGRAMI");
    AddMissingIntegerColumn(factory_.connection, table.name, "TOPLAM_DERS_SAATI");
    RowWriter row(factory_.connection, table);
    RebuildWorkingCopy();
    for (int c = 1; c <= store_.SinifCount(); ++c) {
        const store::sinif& sinif = store_.sinifArray[c];
        // Only two lead values here, as the class table's definition has no combined day column.
        WriteWeekProgram(row, sinif.cellBlock, Side::Class,
                         [&](int d) { row.Int(sinif.INDEX).Int(d); });
    }
}

// One row per day that holds a lesson: the lead columns, the lessons of hours 1..16, the
// other side's names (a teacher's classes, a class's teacher codes), the hours held.
void TForm23::WriteWeekProgram(RowWriter& row, const store::CellGrid<std::int32_t>& cellBlock,
                               Side side, const std::function<void(int)>& lead) {
    DayTexts day;
    for (int d = 1; d <= Days(); ++d) {
        // The texts need no reset, since the loop below overwrites all hours; the count would
        // otherwise carry over from the day before.
        day.occupied = 0;
        for (int h = 1; h <= kHoursPerDay; ++h) {
            const store::AtamaBlock& block = Block(cellBlock[CellIndex(d, h)]);
            day.ders[h] = store_.dersArray[block.dersPos].DERS_KISA_ADI;
            if (side == Side::Teacher) {
                day.other[h] = store_.sinifArray[block.sinifPos].SINIF_ADI;
                // An hour counts by its other side, not by its lesson: a block without a class
                // adds nothing to a teacher's day.
                day.occupied += block.sinifPos > 0 ? 1 : 0;
            } else {
                day.other[h] = store_.ogretmenArray[block.ogretmenPos].KODU;
                day.occupied += block.ogretmenPos > 0 ? 1 : 0;
            }
        }
        // Must come before lead, which already puts values into the row.
        if (day.occupied == 0)
            continue;
        lead(d);
        // Two separate loops, because the table holds all lesson columns first and then all name
        // columns: DERS_1, DERS_2 and on, then SINIF_1 or OGRETMEN_1 and on.
        for (int h = 1; h <= kHoursPerDay; ++h)
            row.Text(day.ders[h]);
        for (int h = 1; h <= kHoursPerDay; ++h)
            row.Text(day.other[h]);
        row.Int(day.occupied);
        row.Write();
    }
}

void TForm23::BuildCarsafSaat() {
    RowWriter row(factory_.connection, ReportTable("CARSAF_SAAT"));
    for (int h = 1; h <= kHoursPerDay; ++h) {
        // The row carries no hour number, so only the order of writing tells which hour a text
        // belongs to. The texts must be in saatTable before this runs.
        row.Text(store_.saatTable[h][1] + " - " + store_.saatTable[h][2]);
        row.Write();
    }
}

// Unlike the week program, free cells and empty days get rows too: with 5 days and 16 hours a
// teacher has 80 rows, the free ones with the names of element 0.
void TForm23::BuildOgretmenCarsaf() {
    RowWriter row(factory_.connection, ReportTable("OGRETMEN_CARSAF"));
    RebuildWorkingCopy();
    for (int t = 1; t <= store_.OgretmenCount(); ++t) {
        const store::ogretmen& teacher = store_.ogretmenArray[t];
        for (int d = 1; d <= Days(); ++d)
            for (int h = 1; h <= kHoursPerDay; ++h) {
                const store::AtamaBlock& block = Block(teacher.cellBlock[CellIndex(d, h)]);
                row.Int(teacher.INDEX)
                    .Int(d)
                    .Text(store_.dersArray[block.dersPos].DERS_KISA_ADI)
                    .Text(store_.sinifArray[block.sinifPos].SINIF_ADI)
                    .Int(h);
                row.Write();
            }
    }
}

// The counterpart for classes. It writes the teacher's ADI, where the week program of a class
// writes the shorter KODU column's value.
void TForm23::BuildSinifCarsaf() {
    RowWriter row(factory_.connection, ReportTable("SINIF_CARSAF"));
    RebuildWorkingCopy();
    for (int c = 1; c <= store_.SinifCount(); ++c) {
        const store::sinif& sinif = store_.sinifArray[c];
        for (int d = 1; d <= Days(); ++d)
            for (int h = 1; h <= kHoursPerDay; ++h) {
                const store::AtamaBlock& block = Block(sinif.cellBlock[CellIndex(d, h)]);
                row.Int(sinif.INDEX)
                    .Int(d)
                    .Text(store_.dersArray[block.dersPos].DERS_KISA_ADI)
                    .Text(store_.ogretmenArray[block.ogretmenPos].ADI)
                    .Int(h);
                row.Write();
            }
    }
}

} // namespace reports

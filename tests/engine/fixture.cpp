/*
 * Builds a small planning store in code and checks the grids the engine makes from it. The Add
 * methods append at positions counted from 1 and give keys from a different base for each kind, so
 * in a small fixture a position mistaken for a key matches nothing. Rows take their keys from
 * lessons, classes and teachers, and blocks take theirs from rows, so these must be added in that
 * order. Load then hands rows and blocks to the engine's week load, after which tests may place
 * blocks and call CheckConsistency.
 */
#include "fixture.h"

#include <algorithm>
#include <sstream>

namespace enginetest {

using store::CellIndex;

// The engine works on this fixture's own store, editor, window and pump, so a test can change a
// switch at any time and the next engine call sees it. As the last member, engine_ is destroyed
// before the objects it uses.
Fixture::Fixture(int weeks)
    : store_(std::make_unique<store::PlanStore>()),
      snapshot_(std::make_unique<store::HaftaSnapshot>()) {
    store::PlanStore& s = *store_;
    s.SetWeekCount(weeks);
    s.shuffleSeed = store::kStartShuffleSeed;
    // A day has 16 hours, so this limit refuses nothing until a test lowers it.
    s.kisitlamaData.dailyMaxSaat = 16;
    editor.CheckBox3 = false;
    engine_ = std::make_unique<engine::Engine>(s, editor, window, pump);
}

int Fixture::AddDers(const std::string& shortName, int tds, bool splittable) {
    store::PlanStore& s = S();
    const int pos = ++s.dersCount;
    store::ders& d = s.dersArray[pos];
    d.INDEX = 100 + pos;
    d.DERS_ADI = shortName;
    d.DERS_KISA_ADI = shortName;
    d.BOLUNEBILIR = splittable ? 1 : 0;
    d.TDS = tds;
    d.DERS_BLOGU = 1;
    // Leaves room above the lesson's total, so with the default of 10 hours the weekly maximum is
    // 11 and the minimum 0.
    d.HAFTALIK_MAX = tds + 1;
    d.HAFTALIK_MIN = 0;
    d.allowedHours.fill(1);
    return pos;
}

int Fixture::AddSinif(const std::string& name, int giris, int cikis) {
    store::PlanStore& s = S();
    const int pos = ++s.sinifCount;
    store::sinif& c = s.sinifArray[pos];
    c.INDEX = 200 + pos;
    c.SINIF_ADI = name;
    // Fills the weeks beyond the fixture's own count too, so a test may raise the week count after
    // adding the class.
    for (int w = 0; w < store::kMaxWeeks; ++w)
        for (int wd = 1; wd <= 7; ++wd) {
            c.girisCikis[w][wd][0] = giris;
            c.girisCikis[w][wd][1] = cikis;
        }
    return pos;
}

void Fixture::SetWindow(int sinifPos, int day, int giris, int cikis) {
    store::sinif& c = S().sinifArray[sinifPos];
    // Days run on across the weeks: day 9 is weekday 2 of the second week, whose index is 1.
    c.girisCikis[store::WeekOfDay(day)][store::WeekdayOfDay(day)][0] = giris;
    c.girisCikis[store::WeekOfDay(day)][store::WeekdayOfDay(day)][1] = cikis;
}

int Fixture::AddOgretmen(const std::string& name) {
    store::PlanStore& s = S();
    const int pos = ++s.ogretmenCount;
    store::ogretmen& t = s.ogretmenArray[pos];
    t.INDEX = 300 + pos;
    t.ADI = name;
    t.cellOpen.fill(1);
    return pos;
}

// Changes the open flag alone; a block already placed there stays. The tests rebuild the grids
// before they read the Blocked counts of an hour closed after Load.
void Fixture::Close(int ogretmenPos, int day, int hour) {
    S().ogretmenArray[ogretmenPos].cellOpen[CellIndex(day, hour)] = 0;
}

int Fixture::AddSod(int dersPos, int sinifPos, int ogretmenPos) {
    store::PlanStore& s = S();
    const int pos = ++s.sodCount;
    store::SodRow& r = s.sodRows[pos];
    r.INDEX = 400 + pos;
    r.DERS_ID = s.dersArray[dersPos].INDEX;
    r.SINIF_ID = s.sinifArray[sinifPos].INDEX;
    r.OGRETMEN_ID = s.ogretmenArray[ogretmenPos].INDEX;
    r.HAFTA_NO = 0;
    r.blockCount = 0;
    return pos;
}

// Copies the keys from the row and leaves the positions to Load. With the default day of -1 the
// block is unplaced.
int Fixture::AddBlock(int sodPos, int sure, int day, int hour) {
    store::PlanStore& s = S();
    const int b = ++s.blockCount;
    store::AtamaBlock& block = s.blocks[b];
    const store::SodRow& r = s.sodRows[sodPos];
    block = store::AtamaBlock{};
    block.INDEX = 500 + b;
    block.SOD_ID = r.INDEX;
    block.DERS_ID = r.DERS_ID;
    block.SINIF_ID = r.SINIF_ID;
    block.OGRETMEN_ID = r.OGRETMEN_ID;
    block.SURE = sure;
    block.YERLESTIMI = day > 0 ? 1 : 0;
    block.GUN_ID = day;
    block.SAAT_ID = hour;
    return b;
}

// The order of the two lessons matters for gelmeliPairs, where the first must come before the
// second. Short names are stored beside the keys because the pair rules reach every lesson of the
// same short name.
void Fixture::AddPair(store::PairGroup& group, int dersA, int dersB) {
    store::PlanStore& s = S();
    const int k = ++group.count;
    group.pairs[k][0] = s.dersArray[dersA].INDEX;
    group.pairs[k][1] = s.dersArray[dersB].INDEX;
    group.names[k][0] = s.dersArray[dersA].DERS_KISA_ADI;
    group.names[k][1] = s.dersArray[dersB].DERS_KISA_ADI;
}

void Fixture::Load() {
    // Rows and blocks as the loaders leave them: rows without block lists, blocks with
    // their keys and stored slots only. The rest is the program's own week load.
    store::PlanStore& s = S();
    snapshot_->sodCount = s.sodCount;
    for (int r = 1; r <= s.sodCount; ++r) {
        snapshot_->sodRows[r] = s.sodRows[r];
        snapshot_->sodRows[r].blockCount = 0;
    }
    snapshot_->blockCount = s.blockCount;
    for (int b = 1; b <= s.blockCount; ++b)
        snapshot_->blocks[b] = s.blocks[b];
    E().LoadWeek(*snapshot_);
}

// Recounts the hours used from the blocks alone and compares them with the grids, adding one line
// of text for each breach, so a failed test shows them together.
std::string Fixture::CheckConsistency() {
    store::PlanStore& s = S();
    std::ostringstream out;
    std::vector<int> teacherUse(static_cast<std::size_t>(s.ogretmenCount + 1) * store::kGridCells);
    std::vector<int> classUse(static_cast<std::size_t>(s.sinifCount + 1) * store::kGridCells);
    for (int b = 1; b <= s.blockCount; ++b) {
        const store::AtamaBlock& block = s.blocks[b];
        // A lifted block keeps its old day and hour, so only the flag tells whether it holds
        // cells.
        if (block.YERLESTIMI != 1)
            continue;
        const store::sinif& cls = s.sinifArray[block.sinifPos];
        const store::ogretmen& teacher = s.ogretmenArray[block.ogretmenPos];
        const int d = block.GUN_ID;
        const int* window = cls.girisCikis[store::WeekOfDay(d)][store::WeekdayOfDay(d)];
        for (int x = block.SAAT_ID; x < block.SAAT_ID + block.SURE; ++x) {
            const int cell = CellIndex(d, x);
            if (x < window[0] || x > window[1])
                out << "block " << b << " outside its class window\n";
            if (teacher.cellOpen[cell] == 0)
                out << "block " << b << " in a closed teacher hour\n";
            if (cls.cellBlock[cell] != b || teacher.cellBlock[cell] != b)
                out << "block " << b << " missing from the grids\n";
            if (++teacherUse[block.ogretmenPos * store::kGridCells + cell] > 1)
                out << "teacher " << block.ogretmenPos << " twice at " << d << "/" << x << "\n";
            if (++classUse[block.sinifPos * store::kGridCells + cell] > 1)
                out << "class " << block.sinifPos << " twice at " << d << "/" << x << "\n";
        }
    }
    // The opposite direction: a teacher cell still filled after its block was lifted is found
    // here, since the loop above visits only the cells of placed blocks.
    for (int t = 1; t <= s.ogretmenCount; ++t)
        for (int d = 1; d <= std::min(s.gunSayisi, store::kMaxDays); ++d)
            for (int h = 1; h <= 16; ++h)
                if ((s.ogretmenArray[t].cellId[CellIndex(d, h)] != 0) !=
                    (teacherUse[t * store::kGridCells + CellIndex(d, h)] != 0))
                    out << "teacher " << t << " grid out of step at " << d << "/" << h << "\n";
    return out.str();
}

} // namespace enginetest

/*
 * Writes a small planning database row by row, opens the editor over it and translates stored keys
 * into positions in the store. The Add methods write to the tables, and the store takes the rows
 * over when Open makes the model load them, so tests fill the tables first and open again after
 * later changes to them. Lookups count from 1 and give 0 for an unknown key. Inconsistencies
 * compares the state the engine has kept up step by step with a rebuild from the placed flags and
 * returns the differences as text.
 */
#include "editor_fixture.h"

#include "db/hour_texts.h"

#include <sstream>

namespace editortest {

using store::CellIndex;

// The engine works on the store and the model on both, so they are built in that order. The week
// count is set last but before any row, because AddHours writes one row for each week of the
// store.
EditorTest::EditorTest() : store(std::make_unique<store::PlanStore>()) {
    state.CheckBox3 = false;
    engine = std::make_unique<engine::Engine>(*store, state, window, pump);
    model = std::make_unique<editor::EditorModel>(*store, *db.factory, *engine, state);
    SetWeeks(1);
}

void EditorTest::SetWeeks(int weeks) {
    db.factory->SetWeekCount(*store, weeks);
}

// The full name is the short one plus " Dersi". Weekly minimum and both flags stay 0; a test that
// needs other values updates the row before Open.
void EditorTest::AddDers(int index, const std::string& kisa, int tds, int blogu, int max) {
    Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, TDS, DERS_BLOGU, "
         "HAFTALIK_MAX, HAFTALIK_MIN, BOLUNEBILIR, BIRLESEBILIR) VALUES (?,?,?,?,?,?,0,0,0)",
         {db::Int(index), db::Text(kisa + " Dersi"), db::Text(kisa), db::Int(tds), db::Int(blogu),
          db::Int(max)});
}

void EditorTest::AddSinif(int index, const std::string& name, int tip) {
    Exec("INSERT INTO TABLO_SINIF (\"INDEX\", SINIF_ADI, SUBE_ID, ALAN_ID, SINIF_TIP_ID, DEVRE) "
         "VALUES (?,?,1,2,?,0)",
         {db::Int(index), db::Text(name), db::Int(tip)});
}

// Keys are class times ten plus week, so class 21 gets 210 for week 0; they stay distinct for up
// to ten weeks. Call SetWeeks first if the period is longer than one week.
void EditorTest::AddHours(int sinif, int giris, int cikis) {
    for (int week = 0; week < store->HaftaSayisi; ++week) {
        std::string cols = "\"INDEX\", SINIF_ID, HAFTA_NO";
        std::string marks = "?,?,?";
        db::Params p{db::Int(sinif * 10 + week), db::Int(sinif), db::Int(week)};
        // Columns, marks and parameters grow in step, two for each day; a change to one needs the
        // same change in the others, as values are bound by position.
        for (const char* day : db::kGunSutunlari) {
            cols += std::string(", ") + day + "_GIRIS, " + day + "_CIKIS";
            marks += ",?,?";
            p.push_back(db::Int(giris));
            p.push_back(db::Int(cikis));
        }
        Exec("INSERT INTO TABLO_SINIF_GIRIS_CIKIS (" + cols + ") VALUES (" + marks + ")", p);
    }
}

// Fills the closed-hour column of every possible week, also those past the current week count. A
// given firstWeek replaces the text of week 1 alone; the rest are open throughout.
void EditorTest::AddOgretmen(int index, const std::string& name, const std::string& firstWeek,
                             int maxSaat) {
    const std::string open(db::kKapaliSaatLength, '1');
    db::Params p{db::Int(index), db::Text(name), db::Text(name.substr(0, 3)), db::Text("Fen"),
                 db::Int(maxSaat)};
    std::string cols;
    std::string marks;
    for (int n = 1; n <= store::kMaxWeeks; ++n) {
        cols += ", KAPALI_SAAT_TABLOSU_" + std::to_string(n);
        marks += ",?";
        p.push_back(db::Text(n == 1 && !firstWeek.empty() ? firstWeek : open));
    }
    Exec("INSERT INTO TABLO_OGRETMEN (\"INDEX\", ADI, KODU, BRANSI, MAX_SAAT_ADEDI" + cols +
             ") VALUES (?,?,?,?,?" + marks + ")",
         p);
}

void EditorTest::AddSod(int index, int ders, int sinif, int ogretmen) {
    Exec("INSERT INTO TABLO_SOD (\"INDEX\", DERS_ID, SINIF_ID, OGRETMEN_ID, HAFTA_NO) "
         "VALUES (?,?,?,?,0)",
         {db::Int(index), db::Int(ders), db::Int(sinif), db::Int(ogretmen)});
}

// With the default day and hour of -1 and placed false, the row is a block that has no place yet.
// It always belongs to week 0, as AddSod's rows do.
void EditorTest::AddAtama(int index, int sod, int sure, int gun, int saat, bool placed,
                          bool pinned) {
    Exec("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, SAAT_ID, "
         "YERLESTIMI, CAKILDIMI) VALUES (?,?,0,?,?,?,?,?)",
         {db::Int(index), db::Int(sod), db::Int(sure), db::Int(gun), db::Int(saat),
          db::Bool(placed), db::Bool(pinned)});
}

void EditorTest::AddHourConstraint(int index, int ders) {
    std::string cols;
    std::string marks;
    db::Params p{db::Int(index), db::Int(ders)};
    for (int n = 1; n <= store::kMaxWeeks; ++n) {
        cols += ", HAFTA_" + std::to_string(n);
        marks += ",?";
        p.push_back(db::Text(std::string(db::kHaftaTextLength, '1')));
    }
    Exec("INSERT INTO TABLO_DERS_SAATI_KISITLAMA (\"INDEX\", DERS_ID, KISITLAMA_GUNU, "
         "KISITLAMA_SAATI_BASLANGIC, KISITLAMA_SAATI_BITIS" +
             cols + ") VALUES (?,?,0,0,0" + marks + ")",
         p);
    // The row went in by raw SQL, past the operator, so its relations are loaded anew here.
    db.factory->dersSaatiKisitlamaOperator->LoadRelations();
}

StoredBlock EditorTest::Stored(int atamaIndex) {
    const db::ResultSet r = db.connection.Select(
        "SELECT GUN_ID, SAAT_ID, YERLESTIMI, CAKILDIMI FROM TABLO_ATAMA WHERE \"INDEX\" = ?",
        {db::Int(atamaIndex)});
    // -99 differs from the -1 of a new block and the 0 of a lifted one, so a missing row cannot
    // pass for either.
    if (r.rows.empty())
        return {-99, -99, false, false};
    const auto& row = r.rows.front();
    return {static_cast<int>(db::ValueAsInt64(row[0])), static_cast<int>(db::ValueAsInt64(row[1])),
            db::ValueAsInt64(row[2]) != 0, db::ValueAsInt64(row[3]) != 0};
}

void EditorTest::Open() {
    model->FormShow(nullptr);
}

// Block indexes the store with this result, so its callers must give a key that Open has loaded.
int EditorTest::BlockOf(int atamaIndex) const {
    for (int b = 1; b <= store->blockCount; ++b)
        if (store->blocks[b].INDEX == atamaIndex)
            return b;
    return 0;
}

int EditorTest::TeacherOf(int index) const {
    for (int t = 1; t <= store->ogretmenCount; ++t)
        if (store->ogretmenArray[t].INDEX == index)
            return t;
    return 0;
}

int EditorTest::ClassOf(int index) const {
    for (int c = 1; c <= store->sinifCount; ++c)
        if (store->sinifArray[c].INDEX == index)
            return c;
    return 0;
}

// List rows count from 0 while blocks count from 1. A missing block marks the test as failed but
// does not stop it.
void EditorTest::ChooseListBlock(int atamaIndex) {
    const int b = BlockOf(atamaIndex);
    for (int r = 0; r < model->listCount; ++r)
        if (model->listBlocks[r] == b) {
            model->ListView1Click(r);
            return;
        }
    ADD_FAILURE() << "block " << atamaIndex << " is not in the remaining list";
}

// Snapshots counters, teacher cells and placed flags, rebuilds, then compares. The rebuild works
// on the live store, so the store is afterwards as the rebuild left it.
std::string EditorTest::Inconsistencies(engine::Engine& e, ui::EditorEngineState& st) {
    store::PlanStore& s = *store;
    const int days = s.gunSayisi;
    std::ostringstream out;
    for (int b = 1; b <= s.blockCount; ++b) {
        const store::AtamaBlock& block = s.blocks[b];
        if (block.YERLESTIMI == 1 && !e.HoldsCells(b))
            out << "block " << block.INDEX << " flagged placed but in no grid\n";
    }
    std::vector<std::vector<int>> counters;
    std::vector<std::vector<int>> teacherIds;
    // Lays the counters out as day times kGridHours plus hour, so that CellIndex finds the same
    // cell in the copy.
    auto countersOf = [&](int b) {
        std::vector<int> out;
        for (int cell = 0; cell < store::kBlockedCells; ++cell)
            out.push_back(e.Blocked(b, cell / store::kGridHours, cell % store::kGridHours));
        return out;
    };
    for (int b = 1; b <= s.blockCount; ++b)
        counters.push_back(countersOf(b));
    // Copied by value, since the rebuild writes into the same arrays.
    for (int t = 1; t <= s.ogretmenCount; ++t)
        teacherIds.emplace_back(s.ogretmenArray[t].cellId.begin(), s.ogretmenArray[t].cellId.end());
    std::vector<std::uint8_t> placed;
    for (int b = 1; b <= s.blockCount; ++b)
        placed.push_back(s.blocks[b].YERLESTIMI);
    st.isLoadingWeek = 1;
    e.RebuildGrids();
    st.isLoadingWeek = 0;
    for (int b = 1; b <= s.blockCount; ++b) {
        const std::vector<int> rebuilt = countersOf(b);
        // The copies start at 0 and the store's blocks at 1, hence b - 1.
        if (s.blocks[b].YERLESTIMI != placed[b - 1])
            out << "block " << s.blocks[b].INDEX << " could not be put back by a rebuild\n";
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= store::kHoursPerDay; ++h) {
                // Both sides are reduced by 10000, so 10002 and 2 compare as equal and only the
                // smaller part of the count matters.
                const int cell = CellIndex(d, h);
                // A rebuild marks closed hours with a large count of their own.
                if (counters[b - 1][cell] % 10000 != rebuilt[cell] % 10000)
                    out << "block " << s.blocks[b].INDEX << " counter at " << d << "/" << h << ": "
                        << counters[b - 1][cell] % 10000 << " instead of " << rebuilt[cell] % 10000
                        << "\n";
            }
    }
    for (int t = 1; t <= s.ogretmenCount; ++t)
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= store::kHoursPerDay; ++h)
                if (teacherIds[t - 1][CellIndex(d, h)] !=
                    s.ogretmenArray[t].cellId[CellIndex(d, h)])
                    out << "teacher " << t << " grid at " << d << "/" << h << "\n";
    return out.str();
}

} // namespace editortest

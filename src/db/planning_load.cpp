#include "db/planning_load.h"

#include "db/progress.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace db {
namespace {

using store::CellIndex;
using store::kGridHours;
using store::kHoursPerDay;

int UsableDays(int gunSayisi) {
    return std::clamp(gunSayisi, 0, store::kMaxDays);
}

// Positions by key; the first element with a key wins, as a scan from the start would.
template <class Array>
std::unordered_map<int, int> PositionsByIndex(const Array& array, int count) {
    std::unordered_map<int, int> positions;
    for (int i = 1; i <= count; ++i)
        positions.try_emplace(array[i].INDEX, i);
    return positions;
}

int PositionOf(const std::unordered_map<int, int>& positions, int key) {
    const auto it = positions.find(key);
    return it == positions.end() ? 0 : it->second;
}

// The class window of a day, inside the day's hours.
void WindowOf(const store::sinif& s, int day, int& first, int& last) {
    const auto& gc = s.girisCikis[store::WeekOfDay(day)][store::WeekdayOfDay(day)];
    first = std::max(gc[0], 0);
    last = std::min(gc[1], kHoursPerDay);
}

} // namespace

void LoadPlanningData(cTabloOperatorFactory& factory, store::PlanStore& store,
                      store::HaftaSnapshot& snapshot, Query& atamaDataSet) {
    cTabloObsoleteOperator& loader = *factory.obsoleteOperator;
    ShowDbProgress(loader.CountAllRows(), "Tablolar Oluşturuluyor...");
    store.dersCount = loader.LoadDersArray(store.dersArray);
    store.sinifCount = loader.LoadSinifArray(store.sinifArray);
    store.ogretmenCount = loader.LoadOgretmenArrayForEngine(store.ogretmenArray);
    loader.LoadSodList(snapshot);
    loader.LoadAtamaList(atamaDataSet, snapshot);
    store.kisitlamaData = loader.LoadKisitlama(store.dersArray, store.dersCount);
    store.kisitlamaData.dailyMaxSaat = factory.ogretmenOperator->GetMaxSaat();
    loader.ShowLoadProblems();
}

void CountClassHours(store::PlanStore& store, int sinifPos) {
    store::sinif& s = store.sinifArray[sinifPos];
    const int days = UsableDays(store.gunSayisi);
    s.haftaSaat.fill(0);
    s.toplamSaat = 0;
    // Each hour counts once, whatever the number of weeks.
    for (int d = 1; d <= days; ++d) {
        int first = 0;
        int last = 0;
        WindowOf(s, d, first, last);
        for (int h = std::max(first, 1); h <= last; ++h) {
            ++s.toplamSaat;
            ++s.haftaSaat[store::WeekOfDay(d) + 1];
        }
    }
}

void CopySnapshotToStore(store::PlanStore& store, const store::HaftaSnapshot& snapshot) {
    const int days = UsableDays(store.gunSayisi);
    const int cells = (days + 1) * kGridHours;

    for (int t = 1; t <= store.ogretmenCount; ++t) {
        store::ogretmen& teacher = store.ogretmenArray[t];
        std::fill(teacher.cellId.begin(), teacher.cellId.begin() + cells, 0);
        std::fill(teacher.cellBlock.begin(), teacher.cellBlock.begin() + cells, 0);
        std::fill(teacher.cellFree.begin(), teacher.cellFree.begin() + cells, 1);
    }

    for (int c = 1; c <= store.sinifCount; ++c) {
        store::sinif& s = store.sinifArray[c];
        for (int d = 1; d <= days; ++d) {
            for (int h = 0; h < kGridHours; ++h) {
                s.cellId[CellIndex(d, h)] = 0;
                s.cellBlock[CellIndex(d, h)] = 0;
                s.cellFree[CellIndex(d, h)] = 0;
            }
            int first = 0;
            int last = 0;
            WindowOf(s, d, first, last);
            for (int h = first; h <= last; ++h)
                s.cellFree[CellIndex(d, h)] = 1;
        }
        CountClassHours(store, c);
    }

    store.sodCount = std::min(snapshot.sodCount, store::kMaxSod);
    std::memcpy(&store.sodRows[1], &snapshot.sodRows[1],
                sizeof(store::SodRow) * static_cast<std::size_t>(std::max(store.sodCount, 0)));
    store.blockCount = std::min(snapshot.blockCount, store::kMaxBlocks);
    std::memcpy(&store.blocks[1], &snapshot.blocks[1],
                sizeof(store::AtamaBlock) *
                    static_cast<std::size_t>(std::max(store.blockCount, 0)));

    const auto teachers = PositionsByIndex(store.ogretmenArray, store.ogretmenCount);
    const auto classes = PositionsByIndex(store.sinifArray, store.sinifCount);
    const auto lessons = PositionsByIndex(store.dersArray, store.dersCount);
    const auto rows = PositionsByIndex(store.sodRows, store.sodCount);
    for (int b = 1; b <= store.blockCount; ++b) {
        store::AtamaBlock& block = store.blocks[b];
        std::fill(block.blocked, block.blocked + cells, 0);
        block.ogretmenPos = PositionOf(teachers, block.OGRETMEN_ID);
        block.sinifPos = PositionOf(classes, block.SINIF_ID);
        block.dersPos = PositionOf(lessons, block.DERS_ID);
        const store::ders& lesson = store.dersArray[block.dersPos];
        block.splittable = lesson.BOLUNEBILIR || lesson.BIRLESEBILIR ? 1 : 0;
        block.sodPos = PositionOf(rows, block.SOD_ID);
        if (block.sodPos == 0)
            continue;
        store::SodRow& row = store.sodRows[block.sodPos];
        if (row.blockCount < store::kMaxBlocksPerSod)
            row.blocks[++row.blockCount] = b;
    }
}

} // namespace db

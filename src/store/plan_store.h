#pragma once

#include "store/date.h"
#include "store/fixed_array.h"
#include "store/numbering.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace store {

// Capacities: usable elements of each array (element 0 of every array stays empty).
inline constexpr int kMaxDers = 999;
inline constexpr int kMaxSinif = 999;
inline constexpr int kMaxOgretmen = 999;
inline constexpr int kMaxSod = 9999;
inline constexpr int kMaxBlocks = 19999;
inline constexpr int kMaxBlocksPerSod = 199;
// Both must-follow candidate steps may run for one block, each adding at most one
// entry per day and hour of a six-week period.
inline constexpr int kMaxCandidates = 2 * kMaxDays * kHoursPerDay;
inline constexpr int kMaxPairs = 199;
inline constexpr int kMaxSaatRecords = 99;
inline constexpr int kSaatRecordCount = 64;

// Time of day, as the run-time display reads it.
struct ClockTime {
    std::uint8_t minutes = 0;
    std::uint8_t hours = 0;
    std::uint8_t hundredths = 0;
    std::uint8_t seconds = 0;
};

// One TABLO_SAAT row. Record k: 1..16 weekday start of hour k, 17..32 weekday end,
// 33..48 weekend start, 49..64 weekend end.
struct TSaatRecord {
    std::int32_t INDEX = 0;
    std::string SAAT_ADI;
    bool HAFTA_ICI = false;
};

struct ders {
    std::int32_t INDEX = 0;
    std::string DERS_ADI;
    std::string DERS_KISA_ADI;
    std::uint8_t BOLUNEBILIR = 0;
    std::uint8_t BIRLESEBILIR = 0;
    std::int32_t TDS = 0;
    std::int32_t DERS_BLOGU = 0;
    std::int32_t HAFTALIK_MAX = 0;
    std::int32_t HAFTALIK_MIN = 0;
    std::int32_t hasSaatKisitlamasi = 0;
    CellGrid<std::uint8_t> allowedHours{};
};

struct sinif {
    std::int32_t INDEX = 0;
    std::string SINIF_ADI;
    std::int32_t SINIF_TIP_ID = 0;
    std::string alanAdi;
    std::string subeAdi;
    // Weeks numbered 1..6: week w counted from 0 is element w + 1.
    std::array<std::int32_t, kMaxWeeks + 1> haftaSaat{};
    std::int32_t toplamSaat = 0;
    // [week 0..5][weekday 1..7][0 arrival GIRIS, 1 departure CIKIS]
    std::int32_t girisCikis[kMaxWeeks][kDaysPerWeek + 1][2]{};
    std::array<std::uint8_t, kGridDays> hasHours{};
    CellGrid<std::int32_t> cellId{};
    CellGrid<std::int32_t> cellBlock{};
    CellGrid<std::int32_t> cellFree{};
    CellGrid<std::int32_t> cellDemand{};

    // The class window of day 1..42: arrival and departure hour of its week and weekday.
    int Giris(int day) const { return girisCikis[WeekOfDay(day)][WeekdayOfDay(day)][0]; }
    int Cikis(int day) const { return girisCikis[WeekOfDay(day)][WeekdayOfDay(day)][1]; }
};

struct ogretmen {
    std::int32_t INDEX = 0;
    std::string ADI;
    std::string BRANSI;
    std::string KODU;
    std::int32_t NOBET_GUN_ID = 0;
    std::int32_t UNVAN_ID = 0;
    // Sums of lesson hours read from the file: 64 bits, so that no sum overflows.
    std::array<std::int64_t, 6> devreSaat{};
    std::array<std::int32_t, kMaxWeeks> usedByHafta{};
    CellGrid<std::int32_t> cellId{};
    CellGrid<std::int32_t> cellBlock{};
    std::array<std::int32_t, kMaxWeeks> karniyarikByHafta{};
    CellGrid<std::int32_t> cellFree{};
    CellGrid<std::uint8_t> cellOpen{};
    CellGrid<std::int32_t> cellDemand{};
};

// One class-teacher-lesson row of the working copy.
struct SodRow {
    std::int32_t INDEX;
    std::int32_t DERS_ID;
    std::int32_t OGRETMEN_ID;
    std::int32_t SINIF_ID;
    std::int32_t HAFTA_NO;
    std::int32_t blocks[kMaxBlocksPerSod + 1];
    std::int32_t blockCount;

    int BlockCount() const { return std::clamp(blockCount, 0, kMaxBlocksPerSod); }
};

// A day and first hour; both fit a byte (days up to 44, hours up to 16).
struct Slot {
    std::int8_t gun;
    std::int8_t saat;
};

// Start slots of one block, entries 1..candidateCount of its record.
using CandidateList = std::array<Slot, kMaxCandidates + 1>;

// One lesson block: a TABLO_ATAMA row plus the engine's working state. Its candidate slots
// are in PlanStore::candidates and its blocked counters are the engine's
// (engine::Engine::Blocked), so that a record stays small: the engine scans records of
// every block, and the editor's snapshot holds a second copy of each.
struct AtamaBlock {
    std::int32_t INDEX;
    std::int32_t sodPos;
    std::int32_t dersPos;
    std::int32_t sinifPos;
    std::int32_t ogretmenPos;
    std::int32_t SOD_ID;
    std::int32_t DERS_ID;
    std::int32_t SINIF_ID;
    std::int32_t OGRETMEN_ID;
    std::int32_t SURE;
    std::int32_t candidateCount;
    std::int32_t candidateGunCount;
    std::int32_t splittable;
    std::uint8_t YERLESTIMI;
    std::int32_t tried;
    std::uint8_t CAKILDIMI;
    std::uint8_t critical;
    std::int32_t splitCritical;
    std::int32_t GUN_ID;
    std::int32_t SAAT_ID;
    std::int32_t bestGun;
    std::int32_t bestSaat;
    std::int32_t bestPlaced;
    std::int32_t priority;

    int CandidateCount() const { return std::clamp(candidateCount, 0, kMaxCandidates); }
};

using SodRowArray = FixedArray<SodRow, kMaxSod + 1>;
using BlockArray = FixedArray<AtamaBlock, kMaxBlocks + 1>;

// The editor's copy of the rows and blocks of the shown week.
struct HaftaSnapshot {
    std::int32_t sodCount = 0;
    SodRowArray sodRows;
    std::int32_t blockCount = 0;
    BlockArray blocks;

    // The counts kept inside the arrays' capacities.
    int SodCount() const { return std::clamp(sodCount, 0, kMaxSod); }
    int BlockCount() const { return std::clamp(blockCount, 0, kMaxBlocks); }
};

// The lesson pairs of one constraint type; entries 1..count are filled.
struct PairGroup {
    std::int32_t pairs[kMaxPairs + 1][2];
    std::string names[kMaxPairs + 1][2];
    std::int32_t count = 0;

    PairGroup();
    int Count() const { return std::clamp(count, 0, kMaxPairs); }
};

struct kisitlama {
    std::int32_t dailyMaxSaat = 0;
    PairGroup gelemezPairs;   // type 3: must not follow each other
    PairGroup gelmeliPairs;   // type 2: must follow each other
    PairGroup farkliGunPairs; // type 1: not on the same day
};

// The in-memory planning model. Plain data: every part reads and writes it directly.
struct PlanStore {
    Date BaslangicTarihi = 0;
    std::int32_t HaftaSayisi = 0;
    std::int32_t SubeParametresi = 0;
    double shuffleSeed = 0;
    std::int32_t gunSayisi = 0;
    // The shuffled block order; room for every block slot so that no order is cut short.
    FixedArray<std::int32_t, kMaxBlocks + 1> blockOrder;
    std::array<TSaatRecord, kMaxSaatRecords + 1> saatRecords;
    std::int32_t unplacedSaat = 0;
    std::int32_t selectedHafta = 0;
    std::int32_t bestUnplacedSaat = 0;
    ClockTime runStartTime;
    ClockTime runNowTime;
    std::int32_t isRunning = 0;
    std::int32_t stopRequested = 0;
    std::int32_t placedBlockCount = 0;
    std::int32_t placeCallCount = 0;
    std::int32_t ogretmenCount = 0;
    std::int32_t dersCount = 0;
    std::int32_t sodCount = 0;
    std::int32_t sinifCount = 0;
    SodRowArray sodRows;
    BlockArray blocks;
    // candidates[b]: the start slots of block b that FindCandidateSlots listed last.
    FixedArray<CandidateList, kMaxBlocks + 1> candidates;
    std::int32_t blockCount = 0;
    FixedArray<ogretmen, kMaxOgretmen + 1> ogretmenArray;
    FixedArray<ders, kMaxDers + 1> dersArray;
    FixedArray<sinif, kMaxSinif + 1> sinifArray;
    kisitlama kisitlamaData;
    std::int32_t bestUnplacedCount = 0;
    std::int32_t bestKarniyarikCount = 0;
    // [hour 1..16][1 weekday start, 2 weekday end, 3 weekend start, 4 weekend end]
    std::string saatTable[kGridHours][5];

    PlanStore();
    PlanStore(const PlanStore&) = delete;
    PlanStore& operator=(const PlanStore&) = delete;

    // The week count and the day count that follows from it.
    void SetWeekCount(int weeks) {
        HaftaSayisi = weeks;
        gunSayisi = DaysOfWeeks(weeks);
    }

    // The counts kept inside the arrays' capacities: whatever a count says, only elements
    // that exist are ever touched.
    int DayCount() const { return std::clamp(gunSayisi, 0, kMaxDays); }
    int WeekCount() const { return std::clamp(HaftaSayisi, 0, kMaxWeeks); }
    int DersCount() const { return std::clamp(dersCount, 0, kMaxDers); }
    int SinifCount() const { return std::clamp(sinifCount, 0, kMaxSinif); }
    int OgretmenCount() const { return std::clamp(ogretmenCount, 0, kMaxOgretmen); }
    int SodCount() const { return std::clamp(sodCount, 0, kMaxSod); }
    int BlockCount() const { return std::clamp(blockCount, 0, kMaxBlocks); }
    // The shown week, counted from 0.
    int SelectedWeek() const { return std::clamp(selectedHafta, 0, kMaxWeeks - 1); }
};

// Seed of the engine's block-order generator at start-up.
inline constexpr double kStartShuffleSeed = 0.37948538475873;

inline constexpr const char* kEmptyClockText = "  :  ";

} // namespace store

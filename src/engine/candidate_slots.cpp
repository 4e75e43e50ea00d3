#include "engine/engine_visit.h"

#include <cassert>

namespace engine {

using store::CellIndex;
using store::kHoursPerDay;

// The distribution rule depends only on the block and the week of the day, and nothing
// changes while the candidates are listed, so it is worked out once per week from one
// count of the row's week sums.
class WeekRuleCache {
public:
    WeekRuleCache(const Engine& engine, int block) : engine_(engine), block_(block) {}
    int Get(int day) {
        const int w = store::WeekOfDay(day);
        if (rule_[w] < 0) {
            if (!engine_.Usable(block_))
                return 0;
            if (!haveSums_) {
                engine_.WeekSums(block_, sums_);
                haveSums_ = true;
            }
            rule_[w] = engine_.DistributionRule(block_, day, sums_);
        }
        return rule_[w];
    }

private:
    const Engine& engine_;
    int block_;
    int rule_[store::kMaxWeeks] = {-1, -1, -1, -1, -1, -1};
    std::int64_t sums_[store::kMaxWeeks + 1] = {};
    bool haveSums_ = false;
};

bool Engine::IsFree(int b, int day, int h) const {
    const store::AtamaBlock& block = s_.blocks[b];
    const store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    for (int x = h; x < h + block.SURE; ++x) {
        if (x < 1 || x > kHoursPerDay)
            return false;
        const int cell = CellIndex(day, x);
        if (block.blocked[cell] != 0 || teacher.cellFree[cell] == 0)
            return false;
    }
    return true;
}

int Engine::FirstClassBlockOfLesson(int sinifPos, int dersId) const {
    int found = -1;
    VisitClass(sinifPos, [&](int b) {
        if (s_.blocks[b].DERS_ID != dersId)
            return false;
        found = b;
        return true;
    });
    return found;
}

// The free test and the placement test of every first hour of one day's window, with
// what is the same for the whole day (rule, daily maximum) taken once.
template <class Append>
void Engine::ListWindowDay(int a, int day, int first, int last, int rule, Append&& append) const {
    if (rule != 1)
        return;
    const store::AtamaBlock& block = s_.blocks[a];
    const store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    const std::int32_t* busyRow = &teacher.cellId[CellIndex(day, 0)];
    int busy = 0;
    for (int h = 1; h <= kHoursPerDay; ++h)
        busy += busyRow[h] != 0;
    if (busy + block.SURE > s_.kisitlamaData.dailyMaxSaat)
        return;
    const std::uint8_t* allowed = &s_.dersArray[block.dersPos].allowedHours[CellIndex(day, 0)];
    const std::int32_t* blocked = &block.blocked[CellIndex(day, 0)];
    const std::int32_t* free = &teacher.cellFree[CellIndex(day, 0)];
    const std::uint8_t* open = &teacher.cellOpen[CellIndex(day, 0)];
    for (int h = first; h <= last; ++h) {
        bool ok = allowed[h] != 0;
        for (int x = h; ok && x < h + block.SURE; ++x)
            ok = blocked[x] == 0 && free[x] != 0 && open[x] != 0;
        if (ok)
            append(day, h);
    }
}

void Engine::FindCandidateSlots(int a) {
    EnsureIndexed();
    store::AtamaBlock& block = s_.blocks[a];
    block.candidateCount = 0;
    if (!Usable(a)) {
        block.candidateGunCount = 0;
        return;
    }
    const int days = DayCount();
    const int sure = block.SURE;
    int count = 0;
    bool dayMarked[store::kGridDays];
    int marked = 0;
    auto resetMarks = [&] {
        std::fill(std::begin(dayMarked), std::end(dayMarked), false);
        marked = 0;
    };
    // Both must-follow steps together stay within the list's room (two per day and hour).
    auto append = [&](int d, int h) {
        assert(count < store::kMaxCandidates);
        ++count;
        block.candidates[count] = {d, h};
        if (!dayMarked[d]) {
            dayMarked[d] = true;
            ++marked;
        }
    };

    WeekRuleCache ruleA(*this, a);
    auto canPlace = [&](WeekRuleCache& cache, int b, int d, int h) {
        if (mode_ == ScanMode::FullScan)
            return CanPlaceBlock(b, d, h);
        if (!Usable(b))
            return 0;
        return CanPlaceWithRule(b, d, h, cache.Get(d));
    };

    const store::PairGroup& follow = s_.kisitlamaData.gelmeliPairs;
    const int followCount = follow.Count();
    int before = -1; // lesson that must come right after a
    int after = -1;  // lesson that must come right before a
    bool comesFirst = false, comesLast = false;
    for (int j = 1; j <= followCount; ++j) {
        if (!comesFirst && follow.pairs[j][0] == block.DERS_ID) {
            comesFirst = true;
            before = follow.pairs[j][1];
        }
        if (!comesLast && follow.pairs[j][1] == block.DERS_ID) {
            comesLast = true;
            after = follow.pairs[j][0];
        }
    }

    if (comesFirst) {
        const int p = FirstClassBlockOfLesson(block.sinifPos, before);
        if (p > 0) {
            resetMarks();
            WeekRuleCache ruleP(*this, p);
            const store::AtamaBlock& partner = s_.blocks[p];
            for (int d = 1; d <= days; ++d)
                for (int h = 1; h <= kHoursPerDay + 1 - sure; ++h) {
                    if (sure + h + partner.SURE > kHoursPerDay)
                        continue;
                    const bool partnerOk = partner.YERLESTIMI == 0
                                               ? canPlace(ruleP, p, d, h + sure) != 0
                                               : partner.GUN_ID == d && partner.SAAT_ID == h + sure;
                    if (partnerOk && IsFree(a, d, h) && canPlace(ruleA, a, d, h))
                        append(d, h);
                }
            block.candidateGunCount = marked;
        }
    }
    if (comesLast) {
        const int p = FirstClassBlockOfLesson(block.sinifPos, after);
        if (p > 0) {
            resetMarks();
            WeekRuleCache rulePartner(*this, p);
            const store::AtamaBlock& partner = s_.blocks[p];
            for (int d = 1; d <= days; ++d)
                for (int h = 1; h <= kHoursPerDay + 1 - sure; ++h) {
                    if (h - partner.SURE < 1)
                        continue;
                    const bool partnerOk =
                        partner.YERLESTIMI == 0
                            ? canPlace(rulePartner, p, d, h - partner.SURE) != 0
                            : partner.GUN_ID == d && partner.SAAT_ID == h - partner.SURE;
                    if (partnerOk && IsFree(a, d, h) && canPlace(ruleA, a, d, h))
                        append(d, h);
                }
            block.candidateGunCount = marked;
        }
    }
    if (count == 0) {
        resetMarks();
        const store::sinif& cls = s_.sinifArray[block.sinifPos];
        for (int d = 1; d <= days; ++d) {
            const int(&window)[2] = cls.girisCikis[store::WeekOfDay(d)][store::WeekdayOfDay(d)];
            const int first = std::max(window[0], 1);
            const int last = std::min(window[1], kHoursPerDay) - sure + 1;
            if (mode_ == ScanMode::Indexed) {
                if (first <= last)
                    ListWindowDay(a, d, first, last, ruleA.Get(d), append);
                continue;
            }
            for (int h = first; h <= window[1] - sure + 1; ++h)
                if (IsFree(a, d, h) && canPlace(ruleA, a, d, h))
                    append(d, h);
        }
        block.candidateGunCount = marked;
    }
    block.candidateCount = count;
}

} // namespace engine

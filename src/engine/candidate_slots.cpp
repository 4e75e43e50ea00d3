#include "engine/engine_visit.h"
#include "engine/hour_bits.h"

#include <bit>
#include <cassert>

namespace engine {

using store::CellIndex;
using store::kHoursPerDay;

// The distribution rule depends only on the block and the week of the day, and nothing
// changes while the candidates are listed, so what it reads is worked out once and the
// rule once per week.
class WeekRuleCache {
public:
    WeekRuleCache(const Engine& engine, int block)
        : engine_(engine), block_(block), kind_(engine.SelectedWeekRule()) {}
    int Get(int day) {
        if (kind_ == Engine::WeekRuleKind::None)
            return 1;
        const int w = store::WeekOfDay(day);
        if (rule_[w] < 0) {
            if (!engine_.Usable(block_))
                return 0;
            if (!haveFigures_) {
                engine_.WeekFiguresOf(block_, kind_, figures_);
                haveFigures_ = true;
            }
            rule_[w] = engine_.WeekRule(block_, w, kind_, figures_);
        }
        return rule_[w];
    }

private:
    const Engine& engine_;
    int block_;
    Engine::WeekRuleKind kind_;
    int rule_[store::kMaxWeeks] = {-1, -1, -1, -1, -1, -1};
    Engine::WeekFigures figures_;
    bool haveFigures_ = false;
};

bool Engine::IsFree(int b, int day, int h) const {
    const store::AtamaBlock& block = s_.blocks[b];
    const store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    const std::uint32_t blocked = BlockedMask(b, day);
    for (int x = h; x < h + block.SURE; ++x) {
        if (x < 1 || x > kHoursPerDay)
            return false;
        if ((blocked >> x & 1u) != 0 || teacher.cellFree[CellIndex(day, x)] == 0)
            return false;
    }
    return true;
}

std::uint32_t Engine::FreeStarts(int b, int day) const {
    const store::AtamaBlock& block = s_.blocks[b];
    const std::int32_t* free = &s_.ogretmenArray[block.ogretmenPos].cellFree[CellIndex(day, 0)];
    return StartsWithin(NonZeroHours(free) & ~BlockedMask(b, day), block.SURE);
}

std::uint32_t Engine::PlaceableStarts(int b, int day, int rule) const {
    if (rule != 1)
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    const store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    if (!WithinDailyMaximum(block, day))
        return 0;
    const int(&window)[2] =
        s_.sinifArray[block.sinifPos].girisCikis[store::WeekOfDay(day)][store::WeekdayOfDay(day)];
    const std::uint32_t cells =
        HourBits(std::max(window[0], 1), std::min(window[1], kHoursPerDay)) &
        NonZeroHours(&teacher.cellOpen[CellIndex(day, 0)]) & ~BlockedMask(b, day);
    return StartsWithin(cells, block.SURE) &
           NonZeroHours(&s_.dersArray[block.dersPos].allowedHours[CellIndex(day, 0)]);
}

bool Engine::WithinDailyMaximum(const store::AtamaBlock& block, int day) const {
    const std::int32_t* busyRow = &s_.ogretmenArray[block.ogretmenPos].cellId[CellIndex(day, 0)];
    // In 64 bits: the daily maximum is read from the file.
    return HourCount(NonZeroHours(busyRow)) + static_cast<std::int64_t>(block.SURE) <=
           s_.kisitlamaData.dailyMaxSaat;
}

// The window step of one block: the free test and the placement test of every first hour of
// a day's window, with what is the same for every day looked up once per listing.
class Engine::WindowLister {
public:
    WindowLister(const Engine& e, int a)
        : e_(e), block_(e.s_.blocks[a]), teacher_(e.s_.ogretmenArray[block_.ogretmenPos]),
          own_(e.counters_.OwnRow(a, 0)), classMasks_(e.counters_.ClassMasks(block_.sinifPos)),
          teacherMasks_(e.counters_.TeacherMasks(block_.ogretmenPos)),
          allowed_(e.s_.dersArray[block_.dersPos].allowedHours.data()) {}

    // The first hours first..last of the day at which the block may start.
    std::uint32_t Starts(int day, int first, int last) const {
        if (!e_.WithinDailyMaximum(block_, day))
            return 0;
        const int row = CellIndex(day, 0);
        const std::int32_t* own = own_ + row;
        const std::int32_t* free = &teacher_.cellFree[row];
        const std::uint8_t* open = &teacher_.cellOpen[row];
        // The hours the block may cover, then the first hours all of whose hours it may.
        std::uint32_t cells = 0;
        for (int x = first; x < last + block_.SURE; ++x)
            cells |= static_cast<std::uint32_t>(own[x] == 0 && free[x] != 0 && open[x] != 0) << x;
        cells &= ~(classMasks_[day] | teacherMasks_[day]);
        std::uint32_t starts = cells & HourBits(first, last);
        for (int k = 1; k < block_.SURE && starts != 0; ++k)
            starts &= cells >> k;
        for (std::uint32_t hours = starts; hours != 0; hours &= hours - 1) {
            const int h = std::countr_zero(hours);
            if (allowed_[row + h] == 0)
                starts &= ~(1u << h);
        }
        return starts;
    }

private:
    const Engine& e_;
    const store::AtamaBlock& block_;
    const store::ogretmen& teacher_;
    const std::int32_t* own_;
    const std::uint32_t* classMasks_;
    const std::uint32_t* teacherMasks_;
    const std::uint8_t* allowed_;
};

void Engine::KeepStartsForTheRun(bool keep) {
    keepStarts_ = keep;
    // What was kept before the run may come from other grids.
    counters_.NewGeneration();
    const std::size_t size = keep ? static_cast<std::size_t>(counters_.Blocks() + 1) *
                                        static_cast<std::size_t>(counters_.Days() + 1)
                                  : 0;
    if (keptStarts_.size() != size) {
        keptStarts_.assign(size, KeptStarts{});
        keptStarts_.shrink_to_fit();
    }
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

void Engine::FindCandidateSlots(int a) {
    EnsureIndexed();
    KeepResponsive();
    store::AtamaBlock& block = s_.blocks[a];
    block.candidateCount = 0;
    if (!Usable(a)) {
        block.candidateGunCount = 0;
        return;
    }
    store::CandidateList& list = s_.candidates[a];
    const int days = DayCount();
    const int sure = block.SURE;
    int count = 0;
    int marked = 0;
    // Each step lists a day's first hours as bits, in ascending order. Both must-follow
    // steps together stay within the list's room (two per day and hour).
    auto append = [&](int d, std::uint32_t hours) {
        if (hours == 0)
            return;
        ++marked;
        for (; hours != 0; hours &= hours - 1) {
            assert(count < store::kMaxCandidates);
            ++count;
            list[count] = {static_cast<std::int8_t>(d),
                           static_cast<std::int8_t>(std::countr_zero(hours))};
        }
    };

    // The first hours of a day at which a block passes the placement test, and at which a
    // is free; the plain form asks the test hour by hour.
    WeekRuleCache ruleA(*this, a);
    auto placeable = [&](WeekRuleCache& cache, int b, int d) -> std::uint32_t {
        if (mode_ == ScanMode::FullScan) {
            std::uint32_t hours = 0;
            for (int h = 1; h <= kHoursPerDay; ++h)
                hours |= static_cast<std::uint32_t>(CanPlaceBlock(b, d, h) != 0) << h;
            return hours;
        }
        return Usable(b) ? PlaceableStarts(b, d, cache.Get(d)) : 0;
    };
    auto free = [&](int d) -> std::uint32_t {
        if (mode_ == ScanMode::FullScan) {
            std::uint32_t hours = 0;
            for (int h = 1; h <= kHoursPerDay; ++h)
                hours |= static_cast<std::uint32_t>(IsFree(a, d, h)) << h;
            return hours;
        }
        return FreeStarts(a, d);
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

    // A must-follow step: a at h and its partner p right after it (comes first) or right
    // before it; a placed partner only where it stands.
    auto followStep = [&](int dersId, bool aFirst) {
        const int p = FirstClassBlockOfLesson(block.sinifPos, dersId);
        if (p <= 0)
            return;
        marked = 0;
        WeekRuleCache ruleP(*this, p);
        const store::AtamaBlock& partner = s_.blocks[p];
        // The pair never ends at hour 16 when a comes first. In 64 bits: the partner's
        // length is read from the file and may be anything.
        const std::int64_t partnerSure = partner.SURE;
        const std::uint32_t range =
            aFirst ? HourBits(1, ClampHour(kHoursPerDay - sure - partnerSure))
                   : HourBits(ClampHour(partnerSure + 1), kHoursPerDay + 1 - sure);
        for (int d = 1; d <= days; ++d) {
            std::uint32_t partnerAt = 0; // the partner's first hours
            if (partner.YERLESTIMI == 0)
                partnerAt = placeable(ruleP, p, d);
            else if (partner.GUN_ID == d && partner.SAAT_ID >= 1 && partner.SAAT_ID <= kHoursPerDay)
                partnerAt = 1u << partner.SAAT_ID;
            const std::uint32_t partnerFits =
                aFirst ? partnerAt >> sure : ShiftHours(partnerAt, partnerSure);
            const std::uint32_t hours = range & partnerFits;
            if (hours != 0)
                append(d, hours & free(d) & placeable(ruleA, a, d));
        }
        block.candidateGunCount = marked;
    };
    if (comesFirst)
        followStep(before, true);
    if (comesLast)
        followStep(after, false);
    if (count == 0) {
        marked = 0;
        const store::sinif& cls = s_.sinifArray[block.sinifPos];
        const WindowLister lister(*this, a);
        KeptStarts* kept =
            keepStarts_ && s_.isRunning == 1 && mode_ == ScanMode::Indexed && !keptStarts_.empty()
                ? &keptStarts_[static_cast<std::size_t>(a) * (counters_.Days() + 1)]
                : nullptr;
        const std::uint32_t* ownVersions = counters_.OwnVersions(a);
        const std::uint32_t* classVersions = counters_.ClassVersions(block.sinifPos);
        const std::uint32_t* teacherVersions = counters_.TeacherVersions(block.ogretmenPos);
        auto starts = [&](int d, int first, int last) {
            if (!kept)
                return lister.Starts(d, first, last);
            KeptStarts& k = kept[d];
            const KeptStarts now{counters_.Generation(), ownVersions[d], classVersions[d],
                                 teacherVersions[d], 0};
            if (k.generation != now.generation || k.own != now.own || k.cls != now.cls ||
                k.teacher != now.teacher) {
                k = now;
                k.starts = lister.Starts(d, first, last);
            }
            return k.starts;
        };
        for (int d = 1, week = 0, weekday = 1; d <= days; ++d, ++weekday) {
            if (weekday > store::kDaysPerWeek) {
                weekday = 1;
                ++week;
            }
            const int(&window)[2] = cls.girisCikis[week][weekday];
            const int first = std::max(window[0], 1);
            const int last = std::min(window[1], kHoursPerDay) - sure + 1;
            if (first > last)
                continue;
            if (mode_ == ScanMode::FullScan)
                append(d, HourBits(first, last) & free(d) & placeable(ruleA, a, d));
            else if (ruleA.Get(d) == 1)
                append(d, starts(d, first, last));
        }
        block.candidateGunCount = marked;
    }
    block.candidateCount = count;
}

} // namespace engine

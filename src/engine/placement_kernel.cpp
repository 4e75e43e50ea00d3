#include "engine/engine_visit.h"
#include "store/grids.h"

#include <cassert>

namespace engine {

using store::CellIndex;
using store::kHoursPerDay;

namespace {

constexpr std::int32_t kClosedHour = 10000;

} // namespace

Engine::Engine(store::PlanStore& store, ui::EditorEngineState& editor, ui::RunWindowState& window,
               ui::EventPump& pump)
    : s_(store), editor_(editor), window_(window), pump_(pump), clock_(CurrentClockTime) {
    Reindex();
}

void Engine::Reindex() {
    index_.Build(s_);
}

store::ClockTime Engine::Now() const {
    return clock_();
}

bool Engine::HoldsCells(int b) const {
    if (!Usable(b))
        return false;
    const store::AtamaBlock& block = s_.blocks[b];
    if (block.YERLESTIMI != 1 || block.GUN_ID < 1 || block.GUN_ID > DayCount() ||
        block.SAAT_ID < 1 || block.SAAT_ID > kHoursPerDay)
        return false;
    return s_.sinifArray[block.sinifPos].cellBlock[CellIndex(block.GUN_ID, block.SAAT_ID)] == b;
}

std::uint8_t Engine::IsLessonHourAllowed(int b, int day, int hour) const {
    if (!Usable(b) || day < 0 || day >= store::kGridDays || hour < 0 || hour > kHoursPerDay)
        return 0;
    return s_.dersArray[s_.blocks[b].dersPos].allowedHours[CellIndex(day, hour)];
}

void Engine::WeekSums(int b, std::int64_t sums[store::kMaxWeeks + 1]) const {
    for (int k = 0; k <= store::kMaxWeeks; ++k)
        sums[k] = 0;
    const store::AtamaBlock& block = s_.blocks[b];
    const store::SodRow& row = s_.sodRows[block.sodPos];
    const int count = row.BlockCount();
    const int n = s_.BlockCount();
    for (int k = 1; k <= count; ++k) {
        const int c = row.blocks[k];
        if (c == b || c < 1 || c > n)
            continue;
        const store::AtamaBlock& sibling = s_.blocks[c];
        if (sibling.YERLESTIMI != 1)
            continue;
        const int week = (sibling.GUN_ID - 1) / store::kDaysPerWeek;
        if (week >= 0 && week < store::kMaxWeeks)
            sums[week] += sibling.SURE;
    }
}

int Engine::CheckWeekEqual(int b, int day) const {
    return WeekEqualRule(b, day, nullptr);
}

int Engine::WeekEqualRule(int b, int day, const std::int64_t* given) const {
    if (!Usable(b) || day < 1 || day > store::kMaxDays)
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    const store::ders& lesson = s_.dersArray[block.dersPos];
    std::int64_t own[store::kMaxWeeks + 1];
    const std::int64_t* sums = given ? given : (WeekSums(b, own), own);
    const int w = store::WeekOfDay(day);
    if (sums[w] < lesson.HAFTALIK_MIN)
        return 1;
    for (int k = 0; k < WeekCount(); ++k)
        if (sums[k] < lesson.HAFTALIK_MIN)
            return 0;
    return sums[w] + block.SURE <= lesson.HAFTALIK_MAX ? 1 : 0;
}

int Engine::CheckWeekWeight1(int b, int day) const {
    return WeekWeight1Rule(b, day, nullptr);
}

int Engine::WeekWeight1Rule(int b, int day, const std::int64_t* given) const {
    if (!Usable(b) || day < 1 || day > store::kMaxDays)
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    const store::ders& lesson = s_.dersArray[block.dersPos];
    const store::sinif& cls = s_.sinifArray[block.sinifPos];
    if (cls.toplamSaat == 0)
        return 0;
    std::int64_t own[store::kMaxWeeks + 1];
    const std::int64_t* sums = given ? given : (WeekSums(b, own), own);
    auto quota = [&](int week) {
        return static_cast<std::int64_t>(lesson.TDS) * cls.haftaSaat[week] / cls.toplamSaat;
    };
    auto minimum = [&](int week) {
        const std::int64_t q = quota(week);
        return q <= 1 ? q : -1;
    };
    const int k = store::WeekOfDay(day) + 1;
    if (sums[k - 1] < minimum(k))
        return 1;
    for (int j = 1; j <= WeekCount(); ++j)
        if (sums[j - 1] < minimum(j))
            return 0;
    return sums[k - 1] + block.SURE <= quota(k) + 2 ? 1 : 0;
}

int Engine::CheckWeekWeight2(int b, int day) const {
    return WeekWeight2Rule(b, day, nullptr);
}

int Engine::WeekWeight2Rule(int b, int day, const std::int64_t* given) const {
    if (!Usable(b) || day < 1 || day > store::kMaxDays)
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    const store::ders& lesson = s_.dersArray[block.dersPos];
    const store::sinif& cls = s_.sinifArray[block.sinifPos];
    if (cls.toplamSaat == 0)
        return 0;
    std::int64_t own[store::kMaxWeeks + 1];
    const std::int64_t* sums = given ? given : (WeekSums(b, own), own);
    const int k = store::WeekOfDay(day) + 1;
    const std::int64_t quota =
        static_cast<std::int64_t>(lesson.TDS) * cls.haftaSaat[k] / cls.toplamSaat;
    return quota + editor_.weekWeightTolerance >= sums[k - 1] + block.SURE ? 1 : 0;
}

int Engine::DistributionRule(int b, int day, const std::int64_t* sums) const {
    if (editor_.isLoadingWeek)
        return 1;
    // Each checked box replaces the previous rule, so the last checked one decides.
    if (editor_.suiCheckBox1)
        return WeekWeight2Rule(b, day, sums);
    if (editor_.CheckBox3)
        return WeekWeight1Rule(b, day, sums);
    if (editor_.CheckBox2)
        return WeekEqualRule(b, day, sums);
    return 1;
}

int Engine::CanPlaceWithRule(int b, int day, int s, int rule) {
    if (!Usable(b))
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    if (day < 1 || day > DayCount() || s < 1 || s + block.SURE - 1 > kHoursPerDay)
        return 0;
    if (rule != 1)
        return 0;
    const store::sinif& cls = s_.sinifArray[block.sinifPos];
    const store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    const int(&window)[2] = cls.girisCikis[store::WeekOfDay(day)][store::WeekdayOfDay(day)];
    for (int x = s; x < s + block.SURE; ++x) {
        const int cell = CellIndex(day, x);
        if (block.blocked[cell] != 0 || x < window[0] || x > window[1] ||
            teacher.cellOpen[cell] == 0)
            return 0;
    }
    int busy = 0;
    for (int h = 1; h <= kHoursPerDay; ++h)
        if (teacher.cellId[CellIndex(day, h)] != 0)
            ++busy;
    if (busy + block.SURE > s_.kisitlamaData.dailyMaxSaat)
        return 0;
    return IsLessonHourAllowed(b, day, s);
}

int Engine::CanPlaceBlock(int b, int day, int s) {
    EnsureIndexed();
    if (!Usable(b))
        return 0;
    return CanPlaceWithRule(b, day, s, DistributionRule(b, day));
}

int Engine::Place(int b, int day, int s, Rule rule) {
    if (b < 1 || b > s_.BlockCount())
        return 0;
    store::AtamaBlock& block = s_.blocks[b];
    const int candidates = block.CandidateCount();
    for (int k = 1; k <= candidates; ++k)
        if (block.candidates[k].gun == day && block.candidates[k].saat == s)
            pump_.ProcessMessages();
    if (s_.isRunning == 1) {
        if (s_.placeCallCount == 3) {
            ShowRunTime(b);
            s_.placeCallCount = 0;
        } else {
            ++s_.placeCallCount;
        }
    }
    // A block already in the grids is never placed a second time elsewhere.
    if (HoldsCells(b))
        return 0;
    const int ok =
        rule == Rule::Distribution ? CanPlaceBlock(b, day, s) : CanRestoreBlock(b, day, s);
    if (ok == 0)
        return 0;
    block.tried = 1;
    CountFlagChange(block, block.YERLESTIMI, 1);
    block.YERLESTIMI = 1;
    block.GUN_ID = day;
    block.SAAT_ID = s;
    store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    store::sinif& cls = s_.sinifArray[block.sinifPos];
    MarkGapsDirty(block.ogretmenPos);
    for (int x = s; x < s + block.SURE; ++x) {
        const int cell = CellIndex(day, x);
        teacher.cellBlock[cell] = b;
        cls.cellBlock[cell] = b;
        teacher.cellFree[cell] = 0;
        cls.cellFree[cell] = 0;
        teacher.cellId[cell] = cls.INDEX;
        cls.cellId[cell] = s_.dersArray[block.dersPos].INDEX;
    }
    BlockNeighbours(b, day, s);
    return 1;
}

int Engine::PlaceBlock(int b, int day, int s) {
    EnsureIndexed();
    return Place(b, day, s, Rule::Distribution);
}

void Engine::Lift(int b, int day, int s) {
    store::AtamaBlock& block = s_.blocks[b];
    CountFlagChange(block, block.YERLESTIMI, 0);
    block.YERLESTIMI = 0;
    block.tried = 0;
    store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    store::sinif& cls = s_.sinifArray[block.sinifPos];
    MarkGapsDirty(block.ogretmenPos);
    for (int x = s; x < s + block.SURE; ++x) {
        const int cell = CellIndex(day, x);
        teacher.cellBlock[cell] = 0;
        cls.cellBlock[cell] = 0;
        teacher.cellFree[cell] = 1;
        cls.cellFree[cell] = 1;
        teacher.cellId[cell] = 0;
        cls.cellId[cell] = 0;
    }
    UnblockNeighbours(b, day);
}

int Engine::UnplaceBlock(int b, int day, int s) {
    EnsureIndexed();
    if (!Usable(b))
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    if (block.CAKILDIMI == 1 || s_.dersArray[block.dersPos].hasSaatKisitlamasi == 1)
        return 0;
    return ForceUnplaceBlock(b, day, s);
}

void Engine::Adjust(store::AtamaBlock& target, int day, int hour, int delta) {
    std::int32_t& counter = target.blocked[CellIndex(day, hour)];
    if (delta > 0) {
        ++counter;
        return;
    }
    assert(counter > 0 && "blocked counter lowered below zero");
    if (counter > 0)
        --counter;
}

void Engine::AdjustNeighbours(int a, int day, int s, int delta) {
    const store::AtamaBlock& block = s_.blocks[a];
    const int e = s + block.SURE;
    const int n = s_.BlockCount();

    // Row siblings: the whole day, except right beside a one-hour splittable block.
    const store::SodRow& row = s_.sodRows[block.sodPos];
    const int siblings = row.BlockCount();
    for (int k = 1; k <= siblings; ++k) {
        const int c = row.blocks[k];
        if (c == a || c < 1 || c > n)
            continue;
        for (int h = 1; h <= kHoursPerDay; ++h) {
            if (block.splittable == 1 && (h == s - 1 || h == s + 1))
                continue;
            Adjust(s_.blocks[c], day, h, delta);
        }
    }

    // Pairs by short name.
    const bool paired = mode_ == ScanMode::FullScan || index_.HasPairRelation(block.dersPos);
    VisitClass(paired ? block.sinifPos : 0, [&](int i) {
        const int r = FindDersPairRelation(i, a);
        if (r == 1) {
            if (s > 1)
                Adjust(s_.blocks[i], day, s - 1, delta);
            if (e <= kHoursPerDay)
                Adjust(s_.blocks[i], day, e, delta);
        } else if (r == 2) {
            for (int h = 1; h <= kHoursPerDay; ++h)
                Adjust(s_.blocks[i], day, h, delta);
        }
        return false;
    });

    // Must-follow pairs, by lesson key.
    const store::PairGroup& follow = s_.kisitlamaData.gelmeliPairs;
    const int followCount = follow.Count();
    if (followCount > 0 && (mode_ == ScanMode::FullScan || index_.InFollowPair(block.DERS_ID))) {
        VisitClass(block.sinifPos, [&](int i) {
            store::AtamaBlock& other = s_.blocks[i];
            const int otherId = mode_ == ScanMode::Indexed ? index_.DersIdOf(i) : other.DERS_ID;
            for (int j = 1; j <= followCount; ++j) {
                if (follow.pairs[j][1] == block.DERS_ID && follow.pairs[j][0] == otherId)
                    for (int h = s; h <= kHoursPerDay; ++h)
                        Adjust(other, day, h, delta);
                if (follow.pairs[j][0] == block.DERS_ID && follow.pairs[j][1] == otherId)
                    for (int h = 1; h <= s; ++h)
                        Adjust(other, day, h, delta);
            }
            return false;
        });
    }

    // Collisions of the class and the teacher.
    VisitClassOrTeacher(block.sinifPos, block.ogretmenPos, [&](int i) {
        for (int h = s; h < e; ++h)
            Adjust(s_.blocks[i], day, h, delta);
        return false;
    });
}

void Engine::BlockNeighbours(int a, int day, int s) {
    AdjustNeighbours(a, day, s, +1);
}

void Engine::UnblockNeighbours(int a, int day) {
    AdjustNeighbours(a, day, s_.blocks[a].SAAT_ID, -1);
}

int Engine::FindDersPairRelation(int a, int b) const {
    if (mode_ == ScanMode::Indexed)
        return index_.PairRelation(index_.DersPosOf(a), index_.DersPosOf(b));
    const int pa = s_.blocks[a].dersPos;
    const int pb = s_.blocks[b].dersPos;
    const int dersCount = s_.DersCount();
    if (pa < 1 || pa > dersCount || pb < 1 || pb > dersCount)
        return 0;
    const std::string& na = s_.dersArray[pa].DERS_KISA_ADI;
    const std::string& nb = s_.dersArray[pb].DERS_KISA_ADI;
    auto holds = [&](const store::PairGroup& group) {
        const int count = group.Count();
        for (int k = 1; k <= count; ++k)
            if ((group.names[k][0] == na && group.names[k][1] == nb) ||
                (group.names[k][0] == nb && group.names[k][1] == na))
                return true;
        return false;
    };
    if (holds(s_.kisitlamaData.farkliGunPairs))
        return 2;
    if (holds(s_.kisitlamaData.gelemezPairs))
        return 1;
    return 0;
}

void Engine::RebuildGrids() {
    allGapsDirty_ = true;
    store::ResetGrids(s_);
    const int days = DayCount();
    const int teachers = s_.OgretmenCount();
    for (int b = 1; b <= s_.BlockCount(); ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        const bool teacherOk = block.ogretmenPos >= 1 && block.ogretmenPos <= teachers;
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= kHoursPerDay; ++h) {
                const int cell = CellIndex(d, h);
                block.blocked[cell] =
                    teacherOk && s_.ogretmenArray[block.ogretmenPos].cellOpen[cell] == 0
                        ? kClosedHour
                        : 0;
            }
    }
    // A flagged block that can no longer be put back becomes unplaced, so that every block
    // flagged placed holds its cells and the repair phase tries it again.
    for (int b = 1; b <= s_.BlockCount(); ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI != 1)
            continue;
        if (PlaceBlock(b, block.GUN_ID, block.SAAT_ID) == 0) {
            CountFlagChange(block, block.YERLESTIMI, 0);
            block.YERLESTIMI = 0;
            block.tried = 0;
        }
    }
}

std::string Engine::FormatElapsedTime() {
    s_.runNowTime = Now();
    return ElapsedText(s_.runStartTime, s_.runNowTime);
}

void Engine::ShowRunTime(int b) {
    window_.Label10 = "Süre:" + FormatElapsedTime();
    window_.Repaint();
    editor_.UpDown1Position = s_.blocks[b].ogretmenPos;
    editor_.UpDown2Position = s_.blocks[b].sinifPos;
}

} // namespace engine

/*
 * Decides where a block may stand, puts it into the class and teacher grids or lifts it out, and
 * keeps counters of what bars each block from an hour. Place tests the rules, writes the cells and
 * raises the counters of the neighbours; Lift clears the cells and lowers the same counters. In
 * indexed mode collisions are counted once per class and teacher cell and Blocked adds them up,
 * while in full scan each affected block carries them itself. RebuildGrids derives grids and
 * counters again from the flags and stored positions.
 */
#include "engine/engine_visit.h"
#include "engine/hour_bits.h"
#include "store/grids.h"

#include <cassert>

namespace engine {

using store::CellIndex;
using store::kHoursPerDay;

namespace {

// Starting count of an hour the teacher has closed. Neighbours add one when placed and take one
// away when lifted, so the count comes back to this value and never to 0.
constexpr std::int32_t kClosedHour = 10000;

} // namespace

Engine::Engine(store::PlanStore& store, ui::EditorEngineState& editor, ui::RunWindowState& window,
               ui::EventPump& pump)
    : s_(store), editor_(editor), window_(window), pump_(pump), clock_(CurrentClockTime) {
    Reindex();
}

void Engine::Reindex() {
    index_.Build(s_);
    counters_.Resize(s_.BlockCount(), DayCount(), s_.SinifCount(), s_.OgretmenCount());
}

// Changes the form of the counters without changing what Blocked returns. The effective values are
// read in the old mode, the shared counts are built up for the new mode, and the rest goes into
// each block's own counter.
void Engine::SetScanMode(ScanMode mode) {
    if (mode == mode_)
        return;
    EnsureIndexed();
    // Each mode keeps the counters in its own form (engine/blocked_counters.h): their
    // values are carried over.
    const int n = counters_.Blocks();
    const int days = counters_.Days();
    const std::size_t cells = static_cast<std::size_t>(days + 1) * store::kGridHours;
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(n + 1) * cells);
    // Must run before mode_ changes, because Blocked reads the counters in the form of the current
    // mode.
    for (int b = 0; b <= n; ++b)
        for (int d = 0; d <= days; ++d)
            for (int h = 0; h <= kHoursPerDay; ++h)
                values.push_back(Blocked(b, d, h));
    mode_ = mode;
    std::vector<store::Slot> raised;
    // Copied before Clear, since the replay below needs to know which blocks had raised their
    // neighbours, and where.
    for (int b = 0; b <= n; ++b)
        raised.push_back(counters_.Raised(b));
    counters_.Clear();
    for (int b = 1; b <= n; ++b) {
        const store::Slot from = raised[static_cast<std::size_t>(b)];
        counters_.Raised(b) = from;
        if (mode_ == ScanMode::Indexed && from.gun != 0)
            AdjustShared(b, from.gun, from.saat, +1);
    }
    std::size_t k = 0;
    // With the own counters cleared, Blocked returns just the shared part, and the difference
    // becomes the own part: a value of 3 with 1 shared leaves 2. The loops must run in the order
    // in which values was filled, or k would point to another cell.
    for (int b = 0; b <= n; ++b)
        for (int d = 0; d <= days; ++d)
            for (int h = 0; h <= kHoursPerDay; ++h)
                counters_.SetOwn(b, d, h, values[k++] - Blocked(b, d, h));
}

// Number of reasons that bar block b from an hour; 0 means free. In indexed mode it is the own
// counter plus the busy counts of the class and the teacher. A placed block belonging to both is
// in both counts, so 1 + 1 - 1 gives the same 1 as in full scan. Arguments out of range give 0.
int Engine::Blocked(int b, int day, int hour) const {
    if (b < 1 || b > counters_.Blocks() || day < 0 || day > counters_.Days() || hour < 0 ||
        hour > kHoursPerDay)
        return 0;
    int value = counters_.Own(b, day, hour);
    if (mode_ == ScanMode::FullScan)
        return value;
    const store::AtamaBlock& block = s_.blocks[b];
    const bool classOk = block.sinifPos >= 1 && block.sinifPos <= counters_.Classes();
    const bool teacherOk = block.ogretmenPos >= 1 && block.ogretmenPos <= counters_.Teachers();
    if (classOk)
        value += counters_.ClassBusy(block.sinifPos, day, hour);
    if (teacherOk)
        value += counters_.TeacherBusy(block.ogretmenPos, day, hour);
    if (classOk && teacherOk)
        // A placed block of both the class and the teacher raises the cell once.
        for (const int j : index_.ClassBlocks(block.sinifPos)) {
            // A slot with gun 0 has raised nothing; the test against 0 matters because day may be
            // 0 here too.
            const store::Slot& from = counters_.Raised(j);
            if (from.gun != 0 && from.gun == day && index_.OgretmenPosOf(j) == block.ogretmenPos &&
                hour >= from.saat && hour < from.saat + s_.blocks[j].SURE)
                --value;
        }
    return value;
}

store::ClockTime Engine::Now() const {
    return clock_();
}

// The flag alone is not enough: after RebuildGrids has emptied the grids a block is still flagged
// placed but holds nothing, and Place must accept it then. The class cell of the first hour
// decides.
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

Engine::WeekRuleKind Engine::SelectedWeekRule() const {
    if (editor_.isLoadingWeek)
        return WeekRuleKind::None;
    // Each checked box replaces the previous rule, so the last checked one decides.
    if (editor_.suiCheckBox1)
        return WeekRuleKind::Weight2;
    if (editor_.CheckBox3)
        return WeekRuleKind::Weight1;
    if (editor_.CheckBox2)
        return WeekRuleKind::Equal;
    return WeekRuleKind::None;
}

// Collects the hours per week that the other placed blocks of b's row already take; b itself is
// left out, so WeekRule can add its length. The sums start at week 0 but the quotas at 1, so
// quota[j] goes with sums[j - 1].
void Engine::WeekFiguresOf(int b, WeekRuleKind kind, WeekFigures& f) const {
    const store::AtamaBlock& block = s_.blocks[b];
    for (int k = 0; k <= store::kMaxWeeks; ++k)
        f.sums[k] = f.quota[k] = 0;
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
        // In 64 bits: a day read from the file may be anything.
        const std::int64_t week =
            (static_cast<std::int64_t>(sibling.GUN_ID) - 1) / store::kDaysPerWeek;
        if (week >= 0 && week < store::kMaxWeeks)
            f.sums[week] += sibling.SURE;
    }
    const store::ders& lesson = s_.dersArray[block.dersPos];
    const store::sinif& cls = s_.sinifArray[block.sinifPos];
    f.noHours = cls.toplamSaat == 0;
    if (kind == WeekRuleKind::Equal) {
        f.minimaMet = true;
        for (int k = 0; k < WeekCount(); ++k)
            f.minimaMet = f.minimaMet && f.sums[k] >= lesson.HAFTALIK_MIN;
        return;
    }
    // Returning here also avoids a division by a zero toplamSaat below; WeekRule refuses such a
    // class under both weighted rules before it reads the quotas.
    if (f.noHours || kind == WeekRuleKind::None)
        return;
    // The lesson's hours shared out by the weight of each week, rounded down: TDS 30 with 10 of 40
    // class hours in the week gives 7. The product is formed in 64 bits.
    for (int j = 1; j <= store::kMaxWeeks; ++j)
        f.quota[j] = static_cast<std::int64_t>(lesson.TDS) * cls.haftaSaat[j] / cls.toplamSaat;
    f.minimaMet = true;
    for (int j = 1; j <= WeekCount(); ++j)
        f.minimaMet = f.minimaMet && f.sums[j - 1] >= WeekMinimum(f, j);
}

// Expects the week counted from 0 and figures gathered for the same block and kind. 1 allows the
// block in that week, 0 refuses it.
int Engine::WeekRule(int b, int week, WeekRuleKind kind, const WeekFigures& f) const {
    const store::AtamaBlock& block = s_.blocks[b];
    const store::ders& lesson = s_.dersArray[block.dersPos];
    const std::int64_t sum = f.sums[week];
    switch (kind) {
    case WeekRuleKind::None:
        return 1;
    case WeekRuleKind::Equal:
        // A week below its minimum accepts the block whatever its length. Above that, other weeks
        // come first: with minimum 4, maximum 6 and 4 hours present, a two-hour block fits only
        // once every week has its 4, and a three-hour block does not fit.
        if (sum < lesson.HAFTALIK_MIN)
            return 1;
        return f.minimaMet && sum + block.SURE <= lesson.HAFTALIK_MAX ? 1 : 0;
    case WeekRuleKind::Weight1:
        if (f.noHours)
            return 0;
        if (sum < WeekMinimum(f, week + 1))
            return 1;
        // Up to two hours over the quota are allowed once all minima are met: with quota 7 and 7
        // hours present, two more pass and three do not.
        return f.minimaMet && sum + block.SURE <= f.quota[week + 1] + 2 ? 1 : 0;
    case WeekRuleKind::Weight2:
        if (f.noHours)
            return 0;
        // This rule ignores the minima; only the quota plus the tolerance set in the editor limits
        // the week.
        return f.quota[week + 1] + editor_.weekWeightTolerance >= sum + block.SURE ? 1 : 0;
    }
    return 0;
}

// Gathers the figures anew on each call, so the answer follows the flags as they are now.
int Engine::WeekRuleAt(int b, int day, WeekRuleKind kind) const {
    if (!Usable(b) || day < 1 || day > store::kMaxDays)
        return 0;
    WeekFigures f;
    WeekFiguresOf(b, kind, f);
    return WeekRule(b, store::WeekOfDay(day), kind, f);
}

int Engine::CheckWeekEqual(int b, int day) const {
    return WeekRuleAt(b, day, WeekRuleKind::Equal);
}

int Engine::CheckWeekWeight1(int b, int day) const {
    return WeekRuleAt(b, day, WeekRuleKind::Weight1);
}

int Engine::CheckWeekWeight2(int b, int day) const {
    return WeekRuleAt(b, day, WeekRuleKind::Weight2);
}

int Engine::DistributionRule(int b, int day) const {
    const WeekRuleKind kind = SelectedWeekRule();
    return kind == WeekRuleKind::None ? 1 : WeekRuleAt(b, day, kind);
}

// The caller supplies the outcome of the week rule, and any value but 1 refuses. The tests on
// blocked hours, class window and teacher cover every hour of the block, but the lesson's allowed
// hours are looked up for the starting hour alone.
int Engine::CanPlaceWithRule(int b, int day, int s, int rule) {
    if (!Usable(b))
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    // s may be any value the file held: compared without adding to it.
    if (day < 1 || day > DayCount() || s < 1 || s > kHoursPerDay + 1 - block.SURE)
        return 0;
    if (rule != 1)
        return 0;
    const store::sinif& cls = s_.sinifArray[block.sinifPos];
    const store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    const int(&window)[2] = cls.girisCikis[store::WeekOfDay(day)][store::WeekdayOfDay(day)];
    // Fetched once for the whole day; bit x stands for hour x.
    const std::uint32_t blocked = BlockedMask(b, day);
    for (int x = s; x < s + block.SURE; ++x)
        if ((blocked >> x & 1u) != 0 || x < window[0] || x > window[1] ||
            teacher.cellOpen[CellIndex(day, x)] == 0)
            return 0;
    if (!WithinDailyMaximum(block, day))
        return 0;
    return IsLessonHourAllowed(b, day, s);
}

int Engine::CanPlaceBlock(int b, int day, int s) {
    EnsureIndexed();
    if (!Usable(b))
        return 0;
    return CanPlaceWithRule(b, day, s, DistributionRule(b, day));
}

// Returns 1 when the block has been placed and 0 when it is refused; a refusal leaves flag, grids
// and counters as they were.
int Engine::Place(int b, int day, int s, Rule rule) {
    KeepResponsive();
    if (b < 1 || b > s_.BlockCount())
        return 0;
    store::AtamaBlock& block = s_.blocks[b];
    const int candidates = block.CandidateCount();
    const store::CandidateList& list = s_.candidates[b];
    for (int k = 1; k <= candidates; ++k)
        if (list[k].gun == day && list[k].saat == s)
            pump_.ProcessMessages();
    if (s_.isRunning == 1) {
        // Every fourth call during a run refreshes the display, refused calls included, because
        // this comes before the tests.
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
    // Called before the flag is overwritten, since it needs the old value as well as the new one.
    CountFlagChange(block, block.YERLESTIMI, 1);
    block.YERLESTIMI = 1;
    block.GUN_ID = day;
    block.SAAT_ID = s;
    store::ogretmen& teacher = s_.ogretmenArray[block.ogretmenPos];
    store::sinif& cls = s_.sinifArray[block.sinifPos];
    MarkGapsDirty(block.ogretmenPos);
    // The teacher's cell stores the class INDEX and the class's cell the lesson INDEX. TeacherGaps
    // takes any cellId other than 0 as a lesson, so Lift has to set it back to 0.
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

// Tests nothing: b must be placed at exactly this day and hour, or the cells of another block
// would be emptied. GUN_ID and SAAT_ID are left alone, and UnblockNeighbours still needs the
// latter.
void Engine::Lift(int b, int day, int s) {
    KeepResponsive();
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

// Refuses blocks with CAKILDIMI set and those whose lesson has hasSaatKisitlamasi set; the rest go
// on to ForceUnplaceBlock.
int Engine::UnplaceBlock(int b, int day, int s) {
    EnsureIndexed();
    if (!Usable(b))
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    if (block.CAKILDIMI == 1 || s_.dersArray[block.dersPos].hasSaatKisitlamasi == 1)
        return 0;
    return ForceUnplaceBlock(b, day, s);
}

void Engine::AdjustShared(int a, int day, int s, int delta) {
    const store::AtamaBlock& block = s_.blocks[a];
    // The hours the block covers: s = 3 with SURE 2 sets bits 3 and 4, that is 0x18.
    const std::uint32_t hours = HourBits(s, s + block.SURE - 1);
    counters_.AdjustClass(block.sinifPos, day, hours, delta);
    counters_.AdjustTeacher(block.ogretmenPos, day, hours, delta);
}

// Raises (+1) or lowers (-1) the counters of the blocks that a affects on this day. Both
// directions run through the same code, so they cancel out only if position, length, pair lists
// and row are the same at both calls.
void Engine::AdjustNeighbours(int a, int day, int s, int delta) {
    const store::AtamaBlock& block = s_.blocks[a];
    const int e = s + block.SURE;
    const int n = s_.BlockCount();
    // Remembers where the block raised its neighbours; Blocked and SetScanMode read it. A slot of
    // 0, 0 means that nothing is raised.
    counters_.Raised(a) =
        delta > 0 ? store::Slot{static_cast<std::int8_t>(day), static_cast<std::int8_t>(s)}
                  : store::Slot{0, 0};
    auto adjust = [&](int i, std::uint32_t hours) {
        // kWholeDay drops bits that fall off the day, such as bit 0 when s is 1.
        if (hours != 0)
            counters_.AdjustOwn(i, day, hours & kWholeDay, delta);
    };

    // Row siblings: the whole day, except right beside a one-hour splittable block.
    const store::SodRow& row = s_.sodRows[block.sodPos];
    const int siblings = row.BlockCount();
    // With the block at hour 5, siblings keep hours 4 and 6 open. These are not adjacent, so only
    // a one-hour sibling fits there.
    const std::uint32_t beside =
        block.splittable == 1 ? HourBits(s - 1, s - 1) | HourBits(s + 1, s + 1) : 0u;
    for (int k = 1; k <= siblings; ++k) {
        const int c = row.blocks[k];
        if (c == a || c < 1 || c > n)
            continue;
        adjust(c, kWholeDay & ~beside);
    }

    // Pairs by short name.
    const bool paired = mode_ == ScanMode::FullScan || index_.HasPairRelation(block.dersPos);
    // Position 0 makes VisitClass visit nothing, which saves the walk when the index knows no pair
    // for this lesson.
    VisitClass(paired ? block.sinifPos : 0, [&](int i) {
        const int r = FindDersPairRelation(i, a);
        // Relation 1 bars the hours that touch the block: at s = 3 with SURE 2 these are hours 2
        // and 5. Relation 2 bars the whole day.
        if (r == 1)
            adjust(i, (s > 1 ? HourBits(s - 1, s - 1) : 0u) |
                          (e <= kHoursPerDay ? HourBits(e, e) : 0u));
        else if (r == 2)
            adjust(i, kWholeDay);
        return false;
    });

    // Must-follow pairs, by lesson key.
    const store::PairGroup& follow = s_.kisitlamaData.gelmeliPairs;
    const int followCount = follow.Count();
    if (followCount > 0 && (mode_ == ScanMode::FullScan || index_.InFollowPair(block.DERS_ID))) {
        VisitClass(block.sinifPos, [&](int i) {
            const int otherId =
                mode_ == ScanMode::Indexed ? index_.DersIdOf(i) : s_.blocks[i].DERS_ID;
            for (int j = 1; j <= followCount; ++j) {
                // Within a day, the lesson in pairs[j][0] has to come before the one in
                // pairs[j][1]. With this block at hour 4, its predecessors are barred from 4..16
                // and its successors from 1..4; later hours of the block itself are covered by the
                // class collision.
                if (follow.pairs[j][1] == block.DERS_ID && follow.pairs[j][0] == otherId)
                    adjust(i, HourBits(s, kHoursPerDay));
                if (follow.pairs[j][0] == block.DERS_ID && follow.pairs[j][1] == otherId)
                    adjust(i, HourBits(1, s));
            }
            return false;
        });
    }

    // Collisions of the class and the teacher: one count per class and teacher cell, or,
    // in the plain form, each of their blocks raised.
    if (mode_ == ScanMode::Indexed) {
        AdjustShared(a, day, s, delta);
        return;
    }
    // The block itself is among those visited, so its own hours count as taken for it too until it
    // is lifted.
    VisitClassOrTeacher(block.sinifPos, block.ogretmenPos, [&](int i) {
        adjust(i, HourBits(s, e - 1));
        return false;
    });
}

void Engine::BlockNeighbours(int a, int day, int s) {
    AdjustNeighbours(a, day, s, +1);
}

// The hour comes from the block, so SAAT_ID must still be the one used when the counters were
// raised.
void Engine::UnblockNeighbours(int a, int day) {
    AdjustNeighbours(a, day, s_.blocks[a].SAAT_ID, -1);
}

// Gives the same answer for a, b and b, a. The different-day pairs are tested first, so a pair in
// both lists gets 2, whose whole-day bar includes the adjacent hours. Full scan compares short
// names, so lessons sharing a short name share their pairs.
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
    EnsureIndexed();
    allGapsDirty_ = true;
    store::ResetGrids(s_);
    counters_.ClearShared();
    const int days = DayCount();
    const int teachers = s_.OgretmenCount();
    // Has to finish for all blocks before the first one is placed: placing raises the own counters
    // of other blocks, and SetOwn would overwrite them.
    for (int b = 1; b <= s_.BlockCount(); ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        const bool teacherOk = block.ogretmenPos >= 1 && block.ogretmenPos <= teachers;
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= kHoursPerDay; ++h)
                counters_.SetOwn(
                    b, d, h,
                    teacherOk && s_.ogretmenArray[block.ogretmenPos].cellOpen[CellIndex(d, h)] == 0
                        ? kClosedHour
                        : 0);
    }
    // A flagged block that can no longer be put back becomes unplaced, so that every block
    // flagged placed holds its cells and the repair phase tries it again.
    for (int b = 1; b <= s_.BlockCount(); ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI != 1)
            continue;
        // Blocks go back in ascending order, so of two that claim the same cell the lower number
        // keeps it. The week rule already counts siblings still waiting their turn, because their
        // flags are still 1.
        if (PlaceBlock(b, block.GUN_ID, block.SAAT_ID) == 0) {
            CountFlagChange(block, block.YERLESTIMI, 0);
            block.YERLESTIMI = 0;
            block.tried = 0;
        }
    }
}

// Also stores the current time in runNowTime, so calling it changes the store.
std::string Engine::FormatElapsedTime() {
    s_.runNowTime = Now();
    return ElapsedText(s_.runStartTime, s_.runNowTime);
}

// Moves the editor's two position fields to the teacher and class of block b, which must be a
// valid block number.
void Engine::ShowRunTime(int b) {
    window_.Label10 = "Süre:" + FormatElapsedTime();
    window_.Repaint();
    editor_.UpDown1Position = s_.blocks[b].ogretmenPos;
    editor_.UpDown2Position = s_.blocks[b].sinifPos;
}

} // namespace engine

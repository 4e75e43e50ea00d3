/*
 * Measures the current timetable, keeps the best one seen and writes the figures to the run
 * window. Evaluate takes the unplaced blocks and hours from running totals or a recount, asks
 * CountKarniyarik for the teachers' idle hours, and calls SaveBestSolution when the result
 * improves. RestoreBestSolution later puts that saved state back through the normal unplacing and
 * placing, so grids and counters follow.
 */
#include "engine/engine_visit.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// The store keeps hours in 32 bits; a sum beyond them is kept as the largest there is.
std::int32_t SaturatedHours(std::int64_t hours) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        hours, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

using store::CellIndex;
using store::kHoursPerDay;

int Engine::Evaluate(bool withSaat) {
    store::PlanStore& s = s_;
    ui::RunWindowState& window = window_;
    // Outside a run the editor changes the flags too, so they are recounted.
    const bool tracked = mode_ == ScanMode::Indexed && s.isRunning == 1;
    // The totals are reused only within an indexed run. A recount outside one leaves countsValid_
    // false, so the first evaluation of the next run counts afresh.
    if (!tracked || !countsValid_) {
        const int n = s.BlockCount();
        unplacedCount_ = unplacedHours_ = allHours_ = 0;
        for (int b = 1; b <= n; ++b) {
            const store::AtamaBlock& block = s.blocks[b];
            allHours_ += block.SURE;
            if (block.YERLESTIMI == 0) {
                ++unplacedCount_;
                unplacedHours_ += block.SURE;
            }
        }
        countsValid_ = tracked;
    }
    const int unplaced = unplacedCount_;
    const std::int64_t unplacedHours = unplacedHours_, allHours = allHours_;
    const int gaps = CountKarniyarik();
    // Fewer blocks must be unplaced and no more hours than before: from a best of 5 blocks and 8
    // hours, 4 blocks with 9 hours do not replace it. The gaps are recorded with the best but do
    // not decide.
    if (unplaced < s.bestUnplacedCount && unplacedHours <= s.bestUnplacedSaat) {
        SaveBestSolution();
        s.bestUnplacedCount = unplaced;
        s.bestKarniyarikCount = gaps;
        s.bestUnplacedSaat = SaturatedHours(unplacedHours);
    }
    s.unplacedSaat = SaturatedHours(unplacedHours);

    const int placedBest = s.blockCount - s.bestUnplacedCount;
    // Integer division rounds down: 199 of 200 blocks show as 99%, so 100% appears only when none
    // is left.
    const long long percent = s.blockCount > 0 ? placedBest * 100LL / s.blockCount : 0;
    window.Label2 = std::to_string(percent) + "%";
    window.ProgressBar1Position = placedBest;
    window.Label4 = "Kalan Eleman Sayisi:" + std::to_string(s.bestUnplacedCount);
    if (withSaat)
        window.Label4 += "/" + std::to_string(s.bestUnplacedSaat);
    window.Label5 = "Atanan Eleman Sayisi:" + std::to_string(placedBest);
    window.Label11 = "Karnıyarık Adedi:" + std::to_string(s.bestKarniyarikCount);
    window.Label14 = "Şu anda kalan eleman sayisi:" + std::to_string(unplaced);
    window.Label15 = "Saat: " + std::to_string(unplacedHours) + "/" + std::to_string(allHours);
    window.Repaint();
    return unplaced;
}

int Engine::EvaluateSolution() {
    return Evaluate(false);
}

int Engine::EvaluateSolutionWithSaat() {
    return Evaluate(true);
}

void Engine::SaveBestSolution() {
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        // Cleared first, so that a block unplaced now does not keep a position from an earlier
        // best.
        block.bestGun = 0;
        block.bestSaat = 0;
        block.bestPlaced = 0;
        if (block.YERLESTIMI == 1) {
            block.bestGun = block.GUN_ID;
            block.bestSaat = block.SAAT_ID;
            block.bestPlaced = 1;
        }
    }
}

void Engine::RestoreBestSolution() {
    const int n = s_.BlockCount();
    // Two passes, because the best cells of one block may now be held by another. Blocks that
    // UnplaceBlock refuses to move stay where they are, and PlaceBlock then turns them down
    // because they already hold their cells.
    for (int b = 1; b <= n; ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI == 1)
            UnplaceBlock(b, block.GUN_ID, block.SAAT_ID);
    }
    for (int b = 1; b <= n; ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.bestPlaced == 1)
            PlaceBlock(b, block.bestGun, block.bestSaat);
    }
}

int Engine::TeacherGaps(int t) const {
    const store::ogretmen& teacher = s_.ogretmenArray[t];
    const int days = DayCount();
    int sum = 0;
    for (int d = 1; d <= days; ++d) {
        const std::int32_t* row = &teacher.cellId[CellIndex(d, 0)];
        int first = 0, last = 0, busy = 0;
        for (int h = 1; h <= kHoursPerDay; ++h)
            if (row[h] != 0) {
                if (first == 0)
                    first = h;
                last = h;
                ++busy;
            }
        // Idle hours between the first and last lesson: busy hours 2, 3 and 6 give 6 - 2 + 1 - 3 =
        // 2. A day without lessons adds nothing.
        if (first != 0)
            sum += last - first + 1 - busy;
    }
    return sum;
}

int Engine::CountKarniyarik() {
    const int teachers = s_.OgretmenCount();
    const int week = s_.SelectedWeek();
    if (static_cast<int>(teacherGaps_.size()) != teachers + 1) {
        teacherGaps_.assign(teachers + 1, 0);
        teacherGapsDirty_.assign(teachers + 1, 1);
        allGapsDirty_ = true;
    }
    // Outside a run the editor changes the grids too, so everything is recounted.
    const bool all = mode_ == ScanMode::FullScan || s_.isRunning != 1 || allGapsDirty_;
    int total = 0;
    for (int t = 1; t <= teachers; ++t) {
        if (all || teacherGapsDirty_[t]) {
            teacherGaps_[t] = TeacherGaps(t);
            teacherGapsDirty_[t] = 0;
        }
        // Written for unchanged teachers too, so the entry of the selected week is filled even if
        // another week was selected at the last count.
        s_.ogretmenArray[t].karniyarikByHafta[week] = teacherGaps_[t];
        total += teacherGaps_[t];
    }
    // Counts made outside a run stay dirty, so the first count within a run recomputes every
    // teacher.
    allGapsDirty_ = s_.isRunning != 1;
    window_.caption = std::to_string(total);
    return total;
}

} // namespace engine

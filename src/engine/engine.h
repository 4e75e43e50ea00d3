#pragma once

#include "engine/block_index.h"
#include "engine/blocked_counters.h"
#include "engine/elapsed_time.h"
#include "engine/shuffle_ahead.h"
#include "store/plan_store.h"
#include "ui/controls.h"
#include "ui/engine_state.h"
#include "ui/run_window_state.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Indexed is the production form: block lists per class and teacher, pair relations by
// interned short name, a bitmap for the shuffle, and counts kept up to date during a run.
// FullScan walks every block and recounts everything, as the plain form of each step; it
// exists to prove that both give the same placements.
enum class ScanMode { Indexed, FullScan };

// The assignment engine over one PlanStore. Blocks, classes and teachers are passed as
// their 1-based positions in the store's arrays; routines answer 1 (done) or 0 (refused),
// and a refusal changes nothing. Parameters keep the letters of the algorithms they
// follow: a the block being placed or repaired, b and i other blocks, s and h the first
// hour of a slot, cls and t a class and a teacher position.
//
// Its members live in several files, one per part of the engine, grouped below by file.
// LoadWeek indexes what it loads; call Reindex() whenever the store's working copy of
// rows and blocks has been rebuilt otherwise, before the first placement; a whole run
// reindexes itself.
class Engine {
public:
    // placement_kernel.cpp: the kernel every phase, the run window and the editor place
    // and lift blocks through, the week distribution rules and the grid rebuild.
    Engine(store::PlanStore& store, ui::EditorEngineState& editor, ui::RunWindowState& window,
           ui::EventPump& pump);

    void SetScanMode(ScanMode mode);
    void SetClock(std::function<store::ClockTime()> clock) { clock_ = std::move(clock); }
    // Whether a run may work out its block orders ahead on a second core (it gives the
    // same orders either way).
    void SetShuffleAhead(bool allowed) { shuffleAheadAllowed_ = allowed; }
    void Reindex();

    int PlaceBlock(int b, int day, int s);
    int UnplaceBlock(int b, int day, int s);
    int CanPlaceBlock(int b, int day, int s);
    std::uint8_t IsLessonHourAllowed(int b, int day, int hour) const;
    void BlockNeighbours(int a, int day, int s);
    void UnblockNeighbours(int a, int day);
    int FindDersPairRelation(int a, int b) const;
    void RebuildGrids();
    int CheckWeekEqual(int b, int day) const;
    int CheckWeekWeight1(int b, int day) const;
    int CheckWeekWeight2(int b, int day) const;
    std::string FormatElapsedTime();
    void ShowRunTime(int b);
    // Whether the block's own slot currently holds it in the grids.
    bool HoldsCells(int b) const;
    // The block's blocked counter at a cell: 0 when nothing keeps it from the cell.
    int Blocked(int b, int day, int hour) const;
    bool Usable(int block) const { return index_.Usable(block); }

    // week_load.cpp: the editor's week load.
    //
    // LoadWeek rebuilds the store's working copy from the loaded week
    // (store::CopySnapshotToStore), indexes it and puts the stored placements back.
    // PutBackStoredPlacements places every block flagged placed at its stored slot with
    // the distribution rules off; a placement the test refuses stays flagged, out of the
    // grids.
    void LoadWeek(const store::HaftaSnapshot& snapshot);
    void PutBackStoredPlacements();

    // candidate_slots.cpp
    void FindCandidateSlots(int a);

    // evaluation.cpp: counting, the best snapshot and the gap count.
    int EvaluateSolution();
    int EvaluateSolutionWithSaat();
    void SaveBestSolution();
    void RestoreBestSolution();
    int CountKarniyarik();
    // The gap hours of one teacher as the grids hold them now.
    int TeacherGaps(int t) const;

    // construction.cpp
    void PinCriticalBlocks();
    int PickMostConstrainedClassBlock(int cls);
    int PickMostConstrainedTeacherBlock(int t);
    void PlaceClassByDemand(int cls);
    void PlaceClassByDemandWithProgress(int cls);
    void PlaceTeacherByDemand(int t);
    void PlaceAllClassesByDemand();
    void ReplanAllClasses();
    void ReplanAllTeachers();
    void PlaceUnplacedAtFirstSlot();
    void UnplaceClassBlocks(int cls);
    void UnplaceTeacherBlocks(int t);
    void UnplaceTeacherBlocksShuffled(int t);
    void ShuffleBlockOrder();

    // repair.cpp
    int TryNeighbourMove(int a);
    void RepairByTeacherMove(int a);
    void RepairByClassMove(int a);
    void RepairByRandomSwap(int a);
    void KickClassBlock(int a);
    void RunRepairSequenceA();
    void RunRepairSequenceB();
    void RipUpAroundUnplacedShuffled();
    void RipUpAroundUnplacedInOrder();

    // run_driver.cpp
    void RunAtama();

    // run_session.cpp: the run window's side of a run: what its activation does around
    // RunAtama, its restore routines and its Esc key.
    //
    // ActivateRun is the whole headless run: clears the stop flag, checks the
    // preconditions (the two texts are the class-teacher-lesson dialog's hour totals),
    // keeps the current placement as the best, runs, and rebuilds the grids from the
    // best solution. The Esc key is FormKeyPress(27), for example from inside
    // EventPump::ProcessMessages, which the kernel calls during placements.
    bool CheckPreconditions(const std::string& sodTotalLabel1, const std::string& sodTotalLabel2);
    void ActivateRun(const std::string& sodTotalLabel1 = "0",
                     const std::string& sodTotalLabel2 = "0");
    void FormKeyPress(char key);
    int ForceUnplaceBlock(int b, int day, int s);
    int CanRestoreBlock(int b, int day, int s);
    int RestoreBlock(int b, int day, int s);

private:
    enum class Rule { Distribution, None };

    // placement_kernel.cpp
    // A store reloaded with other counts is indexed again before it is used.
    void EnsureIndexed() {
        if (!index_.Matches(s_))
            Reindex();
    }
    int DayCount() const { return s_.DayCount(); }
    int WeekCount() const { return s_.WeekCount(); }
    int CanPlaceWithRule(int b, int day, int s, int rule);
    // The week distribution rules. What they read of a block is worked out once for all
    // weeks: its row's week sums (weeks from 0), each week's share of the lesson's hours
    // by the class's hours (weeks from 1), and whether every week has its minimum.
    enum class WeekRuleKind { None, Equal, Weight1, Weight2 };
    struct WeekFigures {
        std::int64_t sums[store::kMaxWeeks + 1];
        std::int64_t quota[store::kMaxWeeks + 1];
        bool minimaMet = false;
        bool noHours = false; // the class has no hour in the period
    };
    static std::int64_t WeekMinimum(const WeekFigures& f, int week) {
        return f.quota[week] <= 1 ? f.quota[week] : -1;
    }
    WeekRuleKind SelectedWeekRule() const;
    void WeekFiguresOf(int b, WeekRuleKind kind, WeekFigures& f) const;
    int WeekRule(int b, int week, WeekRuleKind kind, const WeekFigures& f) const;
    int WeekRuleAt(int b, int day, WeekRuleKind kind) const;
    int DistributionRule(int b, int day) const;
    int Place(int b, int day, int s, Rule rule);
    void Lift(int b, int day, int s);
    void AdjustNeighbours(int a, int day, int s, int delta);
    // The counts of a's class and teacher over its hours.
    void AdjustShared(int a, int day, int s, int delta);
    // The hours of the day (bits 1..16) at which a usable block's counter is not 0.
    std::uint32_t BlockedMask(int b, int day) const {
        const store::AtamaBlock& block = s_.blocks[b];
        return counters_.OwnMask(b, day) | counters_.ClassMask(block.sinifPos, day) |
               counters_.TeacherMask(block.ogretmenPos, day);
    }
    // Work that places nothing still lets the window's messages through now and then
    // (ui::EventPump::KeepResponsive), so that Esc is seen in every phase of a run. Counted
    // in steps that both scan modes take alike: listings, placements, lifts, shuffles and
    // the blocks a repair strategy works on.
    void KeepResponsive() {
        if (++workSinceMessages_ < kWorkPerMessages)
            return;
        workSinceMessages_ = 0;
        pump_.KeepResponsive();
    }
    static constexpr int kWorkPerMessages = 32;
    bool Stopping() const { return s_.stopRequested != 0; }
    int PlaceAtCandidate(int b, int k) {
        const store::Slot& slot = s_.candidates[b][k];
        return PlaceBlock(b, slot.gun, slot.saat);
    }
    store::ClockTime Now() const;

    // candidate_slots.cpp
    friend class WeekRuleCache;
    bool IsFree(int b, int day, int h) const;
    // As bits, the first hours of the day at which IsFree holds, and at which the
    // placement test passes under the given distribution rule.
    std::uint32_t FreeStarts(int b, int day) const;
    std::uint32_t PlaceableStarts(int b, int day, int rule) const;
    class WindowLister;
    bool WithinDailyMaximum(const store::AtamaBlock& block, int day) const;
    int FirstClassBlockOfLesson(int sinifPos, int dersId) const;
    // Whether a run keeps the window step's first hours (keptStarts_) between listings.
    void KeepStartsForTheRun(bool keep);

    // evaluation.cpp
    int Evaluate(bool withSaat);

    // construction.cpp
    void AddDemand(store::CellGrid<std::int32_t>& demand, int b);
    void WeighForPick(store::CellGrid<std::int32_t>& demand, int b, int& best, int& pick);
    void PlaceByDemand(int b, int cls, int t);

    // repair.cpp
    bool IsNeighbour(int i, int a) const;
    int RepairByMove(int a, bool byTeacher);
    void RunStrategy(void (Engine::*strategy)(int), bool& listWasEmpty);
    // One step of a repair sequence: a strategy run over every unplaced block, and whether
    // the sequence ends after it when the run is being stopped.
    struct RepairStep {
        void (Engine::*strategy)(int);
        bool endsOnStop;
    };
    // Runs the steps in order; false when a step ended the sequence. listWasEmpty: whether
    // the last step run found no unplaced block.
    bool RunRepairSteps(std::span<const RepairStep> steps, bool& listWasEmpty);
    void RipUpAroundUnplaced(bool shuffled);

    // run_driver.cpp
    int CountUnplaced() const;

    // engine_visit.h: visitors over the blocks of a class, a teacher, or either, in
    // ascending block order. The callback returns true to stop; the visitor then returns
    // true.
    template <class F> bool VisitClass(int sinifPos, F&& f) const;
    template <class F> bool VisitTeacher(int ogretmenPos, F&& f) const;
    template <class F> bool VisitClassOrTeacher(int sinifPos, int ogretmenPos, F&& f) const;

    store::PlanStore& s_;
    ui::EditorEngineState& editor_;
    ui::RunWindowState& window_;
    ui::EventPump& pump_;
    ScanMode mode_ = ScanMode::Indexed;
    std::function<store::ClockTime()> clock_;
    BlockIndex index_;
    BlockedCounters counters_;
    // The window step's first hours of each block and day from earlier listings of a run,
    // with the versions of the rows they were worked out from: nothing else they read
    // changes while a run goes on (the run window is modal), so an entry whose rows have
    // not changed since gives the same hours.
    struct KeptStarts {
        std::uint32_t generation = 0, own = 0, cls = 0, teacher = 0, starts = 0;
    };
    std::vector<KeptStarts> keptStarts_; // (blocks + 1) x (days + 1), during a run only
    bool keepStarts_ = false;
    int workSinceMessages_ = 0;
    ShuffleAhead shuffleAhead_;
    bool shuffleAheadAllowed_ = true;
    std::vector<int> unplacedList_;
    // Gap counts per teacher, recounted during a run only where a placement changed.
    std::vector<int> teacherGaps_;
    std::vector<std::uint8_t> teacherGapsDirty_;
    bool allGapsDirty_ = true;
    void MarkGapsDirty(int ogretmenPos) {
        if (ogretmenPos >= 0 && ogretmenPos < static_cast<int>(teacherGapsDirty_.size()))
            teacherGapsDirty_[ogretmenPos] = 1;
    }
    // Unplaced blocks and hours, kept up to date by the kernel during a run.
    bool countsValid_ = false;
    // Hours in 64 bits: block lengths are read from the file and may be anything.
    int unplacedCount_ = 0;
    std::int64_t unplacedHours_ = 0;
    std::int64_t allHours_ = 0;
    void CountFlagChange(const store::AtamaBlock& block, int before, int after) {
        if (!countsValid_ || before == after)
            return;
        const int sign = after == 0 ? 1 : -1;
        unplacedCount_ += sign;
        unplacedHours_ += sign * static_cast<std::int64_t>(block.SURE);
    }
};

} // namespace engine

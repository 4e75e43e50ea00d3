#pragma once

#include "engine/block_index.h"
#include "engine/elapsed_time.h"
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

    void SetScanMode(ScanMode mode) { mode_ = mode; }
    void SetClock(std::function<store::ClockTime()> clock) { clock_ = std::move(clock); }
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
    // The week rules over the row's week sums (given); nullptr sums are worked out here.
    int DistributionRule(int b, int day, const std::int64_t* sums = nullptr) const;
    int WeekEqualRule(int b, int day, const std::int64_t* given) const;
    int WeekWeight1Rule(int b, int day, const std::int64_t* given) const;
    int WeekWeight2Rule(int b, int day, const std::int64_t* given) const;
    int Place(int b, int day, int s, Rule rule);
    void Lift(int b, int day, int s);
    void AdjustNeighbours(int a, int day, int s, int delta);
    void Adjust(store::AtamaBlock& target, int day, int hour, int delta);
    void WeekSums(int b, std::int64_t sums[store::kMaxWeeks + 1]) const;
    store::ClockTime Now() const;

    // candidate_slots.cpp
    friend class WeekRuleCache;
    bool IsFree(int b, int day, int h) const;
    template <class Append>
    void ListWindowDay(int a, int day, int first, int last, int rule, Append&& append) const;
    int FirstClassBlockOfLesson(int sinifPos, int dersId) const;

    // evaluation.cpp
    int Evaluate(bool withSaat);
    int TeacherGaps(int t) const;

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
    int unplacedCount_ = 0;
    int unplacedHours_ = 0;
    int allHours_ = 0;
    void CountFlagChange(const store::AtamaBlock& block, int before, int after) {
        if (!countsValid_ || before == after)
            return;
        const int sign = after == 0 ? 1 : -1;
        unplacedCount_ += sign;
        unplacedHours_ += sign * block.SURE;
    }
};

} // namespace engine

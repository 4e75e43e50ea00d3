#pragma once

#include "engine/block_index.h"
#include "engine/elapsed_time.h"
#include "store/plan_store.h"
#include "ui/controls.h"
#include "ui/engine_state.h"
#include "ui/run_window_state.h"

#include <functional>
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
// and a refusal changes nothing.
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

    int PlaceBlock(int block, int day, int firstHour);
    int UnplaceBlock(int block, int day, int firstHour);
    int CanPlaceBlock(int block, int day, int firstHour);
    std::uint8_t IsLessonHourAllowed(int block, int day, int hour) const;
    void BlockNeighbours(int block, int day, int firstHour);
    void UnblockNeighbours(int block, int day);
    int FindDersPairRelation(int blockA, int blockB) const;
    void RebuildGrids();
    int CheckWeekEqual(int block, int day) const;
    int CheckWeekWeight1(int block, int day) const;
    int CheckWeekWeight2(int block, int day) const;
    std::string FormatElapsedTime();
    void ShowRunTime(int block);
    // Whether the block's own slot currently holds it in the grids.
    bool HoldsCells(int block) const;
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
    void FindCandidateSlots(int block);

    // evaluation.cpp: counting, the best snapshot and the gap count.
    int EvaluateSolution();
    int EvaluateSolutionWithSaat();
    void SaveBestSolution();
    void RestoreBestSolution();
    int CountKarniyarik();

    // construction.cpp
    void PinCriticalBlocks();
    int PickMostConstrainedClassBlock(int sinifPos);
    int PickMostConstrainedTeacherBlock(int ogretmenPos);
    void PlaceClassByDemand(int sinifPos);
    void PlaceClassByDemandWithProgress(int sinifPos);
    void PlaceTeacherByDemand(int ogretmenPos);
    void PlaceAllClassesByDemand();
    void ReplanAllClasses();
    void ReplanAllTeachers();
    void PlaceUnplacedAtFirstSlot();
    void UnplaceClassBlocks(int sinifPos);
    void UnplaceTeacherBlocks(int ogretmenPos);
    void UnplaceTeacherBlocksShuffled(int ogretmenPos);
    void ShuffleBlockOrder();

    // repair.cpp
    int TryNeighbourMove(int block);
    void RepairByTeacherMove(int block);
    void RepairByClassMove(int block);
    void RepairByRandomSwap(int block);
    void KickClassBlock(int block);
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
    int ForceUnplaceBlock(int block, int day, int firstHour);
    int CanRestoreBlock(int block, int day, int firstHour);
    int RestoreBlock(int block, int day, int firstHour);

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
    int CanPlaceWithRule(int block, int day, int firstHour, int rule);
    // The week rules over the row's week sums; nullptr sums are worked out here.
    int DistributionRule(int block, int day, const std::int64_t* sums = nullptr) const;
    int WeekEqualRule(int block, int day, const std::int64_t* sums) const;
    int WeekWeight1Rule(int block, int day, const std::int64_t* sums) const;
    int WeekWeight2Rule(int block, int day, const std::int64_t* sums) const;
    int Place(int block, int day, int firstHour, Rule rule);
    void Lift(int block, int day, int firstHour);
    void AdjustNeighbours(int block, int day, int firstHour, int delta);
    void Adjust(store::AtamaBlock& target, int day, int hour, int delta);
    void WeekSums(int block, std::int64_t sums[store::kMaxWeeks + 1]) const;
    store::ClockTime Now() const;

    // candidate_slots.cpp
    friend class WeekRuleCache;
    bool IsFree(int block, int day, int firstHour) const;
    template <class Append>
    void ListWindowDay(int block, int day, int first, int last, int rule, Append&& append) const;
    int FirstClassBlockOfLesson(int sinifPos, int dersId) const;

    // evaluation.cpp
    int Evaluate(bool withSaat);
    int TeacherGaps(int ogretmenPos) const;

    // construction.cpp
    void AddDemand(store::CellGrid<std::int32_t>& demand, int block);
    void WeighForPick(store::CellGrid<std::int32_t>& demand, int block, int& best, int& pick);
    void PlaceByDemand(int block, int sinifPos, int ogretmenPos);

    // repair.cpp
    bool IsNeighbour(int candidate, int block) const;
    int RepairByMove(int block, bool byTeacher);
    void RunStrategy(void (Engine::*strategy)(int), bool& listWasEmpty);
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

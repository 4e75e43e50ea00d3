/*
 * Carries out one run from start to finish. It resets the best marks, constructs a timetable if
 * too many blocks are unplaced, then alternates repair sequences and rip-ups level by level until
 * everything is placed, a stop is requested or the level limit is reached. Progress goes out
 * through the window state's fields.
 */
#include "engine/engine_visit.h"
#include "ui/messages.h"

#include <thread>

namespace engine {

namespace {

constexpr int kNoBest = 10000;
constexpr int kConstructionThreshold = 200;
constexpr int kLevels = 1000;
constexpr int kConstructionCycles = 3;

} // namespace

int Engine::CountUnplaced() const {
    const int n = s_.BlockCount();
    int unplaced = 0;
    for (int b = 1; b <= n; ++b)
        if (s_.blocks[b].YERLESTIMI == 0)
            ++unplaced;
    return unplaced;
}

void Engine::RunAtama() {
    Reindex();
    s_.isRunning = 1;
    // The marks are reset before EvaluateSolution below, and the construction test then reads the
    // count.
    s_.bestUnplacedCount = kNoBest;
    s_.bestUnplacedSaat = kNoBest;
    s_.bestKarniyarikCount = kNoBest;
    window_.BitBtn1Enabled = false;
    s_.runStartTime = Now();
    s_.stopRequested = 0;
    window_.ProgressBar1Min = 1;
    window_.ProgressBar1Max = s_.blockCount;
    window_.Label3 = "Toplam Eleman Sayisi:" + std::to_string(s_.blockCount);

    // The run's block orders are worked out ahead on a second core when there is one.
    if (shuffleAheadAllowed_ && mode_ == ScanMode::Indexed &&
        std::thread::hardware_concurrency() > 1)
        shuffleAhead_.Start(s_.shuffleSeed, s_.BlockCount());

    KeepStartsForTheRun(mode_ == ScanMode::Indexed);
    EvaluateSolution();
    RebuildGrids();

    // With 200 or fewer unplaced, construction is skipped and the existing timetable goes straight
    // to repair; 201 starts it.
    if (s_.bestUnplacedCount > kConstructionThreshold) {
        PinCriticalBlocks();
        PlaceAllClassesByDemand();
        PlaceUnplacedAtFirstSlot();
        const int n = s_.BlockCount();
        for (int r = 1; r <= kConstructionCycles && !Stopping(); ++r) {
            ReplanAllClasses();
            PlaceUnplacedAtFirstSlot();
            ReplanAllTeachers();
            PlaceUnplacedAtFirstSlot();
            // Blocks that stay unplaced gain weight: one left out in all three cycles gains 6,
            // while a placed block with priority 1 drops to 0 and stays there.
            for (int b = 1; b <= n; ++b) {
                store::AtamaBlock& block = s_.blocks[b];
                if (block.YERLESTIMI == 0)
                    block.priority += 2;
                else if (block.priority > 0)
                    block.priority -= 1;
            }
        }
    }

    window_.Repaint();
    window_.Label11Visible = true;

    if (!Stopping()) {
        for (int level = 1; level <= kLevels; ++level) {
            RebuildGrids();
            window_.Label6 = "Düzey: " + std::to_string(level);
            window_.Repaint();
            RunRepairSequenceA();
            RipUpAroundUnplacedShuffled();
            RunRepairSequenceB();
            RipUpAroundUnplacedInOrder();
            RunRepairSequenceA();
            if (Stopping())
                break;
            // Counts the present timetable, not the best one, so the loop ends as soon as nothing
            // is left to place.
            const int unplaced = CountUnplaced();
            EvaluateSolution();
            window_.Repaint();
            if (unplaced == 0 || Stopping())
                break;
        }
    }

    shuffleAhead_.Stop();
    KeepStartsForTheRun(false);
    RebuildGrids();
    ui::message(Stopping() ? "ATAMA DURDURULDU" : "ATAMA SONUCLANDI");
    window_.BitBtn1Enabled = true;
}

} // namespace engine

#include "engine/engine_visit.h"
#include "ui/messages.h"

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
    auto stop = [&] { return s_.stopRequested != 0; };
    s_.isRunning = 1;
    s_.bestUnplacedCount = kNoBest;
    s_.bestUnplacedSaat = kNoBest;
    s_.bestKarniyarikCount = kNoBest;
    window_.BitBtn1Enabled = false;
    s_.runStartTime = Now();
    s_.stopRequested = 0;
    window_.ProgressBar1Min = 1;
    window_.ProgressBar1Max = s_.blockCount;
    window_.Label3 = "Toplam Eleman Sayisi:" + std::to_string(s_.blockCount);

    EvaluateSolution();
    RebuildGrids();

    if (s_.bestUnplacedCount > kConstructionThreshold) {
        PinCriticalBlocks();
        PlaceAllClassesByDemand();
        PlaceUnplacedAtFirstSlot();
        const int n = s_.BlockCount();
        for (int r = 1; r <= kConstructionCycles && !stop(); ++r) {
            ReplanAllClasses();
            PlaceUnplacedAtFirstSlot();
            ReplanAllTeachers();
            PlaceUnplacedAtFirstSlot();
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

    if (!stop()) {
        for (int level = 1; level <= kLevels; ++level) {
            RebuildGrids();
            window_.Label6 = "Düzey: " + std::to_string(level);
            window_.Repaint();
            RunRepairSequenceA();
            RipUpAroundUnplacedShuffled();
            RunRepairSequenceB();
            RipUpAroundUnplacedInOrder();
            RunRepairSequenceA();
            if (stop())
                break;
            const int unplaced = CountUnplaced();
            EvaluateSolution();
            window_.Repaint();
            if (unplaced == 0 || stop())
                break;
        }
    }

    RebuildGrids();
    ui::message(stop() ? "ATAMA DURDURULDU" : "ATAMA SONUCLANDI");
    window_.BitBtn1Enabled = true;
}

} // namespace engine

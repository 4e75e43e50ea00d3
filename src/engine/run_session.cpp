/*
 * Wraps a run in its checks and its clean-up. ActivateRun validates the data, saves the starting
 * timetable as best, lets RunAtama work, then lifts what is placed and rebuilds the timetable from
 * the best slots stored in the blocks. The stop key merely sets a flag that the run polls, so a
 * stopped run passes through the same rebuilding.
 */
#include "engine/engine_visit.h"
#include "store/grids.h"
#include "ui/messages.h"

namespace engine {

using store::CellIndex;
using store::kHoursPerDay;

bool Engine::CheckPreconditions(const std::string& sodTotalLabel1,
                                const std::string& sodTotalLabel2) {
    // The totals are compared as text, so equal numbers written differently count as a mismatch.
    if (s_.sinifCount >= 1 && sodTotalLabel1 != sodTotalLabel2) {
        ui::warning("Lütfen Sınıf Öğretmen Ders Menüsünde Sınıfların Uyarılarını Kontrol Ediniz!");
        return false;
    }
    const int rows = s_.SodCount();
    for (int r = 1; r <= rows; ++r)
        if (s_.sodRows[r].OGRETMEN_ID < 1) {
            ui::warning("Öğretmeni tanımlanmamış ders var.");
            return false;
        }
    return true;
}

void Engine::ActivateRun(const std::string& sodTotalLabel1, const std::string& sodTotalLabel2) {
    Reindex();
    s_.stopRequested = 0;
    window_.Label14.clear();
    window_.Repaint();
    if (!CheckPreconditions(sodTotalLabel1, sodTotalLabel2))
        return;
    window_.Label12Visible = false;
    window_.Repaint();

    // Saved before the run, so the rebuilding below has best slots to read even if the run stops
    // early.
    SaveBestSolution();
    RunAtama();

    window_.Label12Visible = true;
    window_.Label12 = "Lütfen Bekleyiniz...";
    window_.Repaint();
    // Cleared before the lifting below, since ForceUnplaceBlock applies its stricter slot check
    // while this is set.
    s_.isRunning = 0;
    window_.BitBtn1Enabled = true;

    RebuildGrids();
    const int n = s_.BlockCount();
    // Everything is lifted before anything is restored, because a block's best slot may now be
    // held by another.
    for (int b = 1; b <= n; ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI == 1)
            ForceUnplaceBlock(b, block.GUN_ID, block.SAAT_ID);
    }
    store::ResetGrids(s_, store::TeacherFree::OpenHours);
    for (int t = 1; t <= s_.OgretmenCount(); ++t)
        s_.ogretmenArray[t].usedByHafta[s_.SelectedWeek()] = 0;
    for (int b = 1; b <= n; ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.bestPlaced == 1)
            RestoreBlock(b, block.bestGun, block.bestSaat);
    }
    // Old marks must not carry over as best slots after this restore.
    for (int b = 1; b <= n; ++b)
        s_.blocks[b].bestPlaced = 0;
    window_.BitBtn1Enabled = true;
    window_.Label12Visible = false;
}

void Engine::FormKeyPress(char key) {
    if (key != 27)
        return;
    s_.stopRequested = 1;
    shuffleAhead_.Stop();
    window_.Label12Visible = true;
    window_.Label12 = "Atama Durduruluyor...";
}

int Engine::ForceUnplaceBlock(int b, int day, int s) {
    EnsureIndexed();
    if (!Usable(b))
        return 0;
    const store::AtamaBlock& block = s_.blocks[b];
    // During a run the given day and hour must match the block's slot; outside a run they are
    // ignored.
    if (s_.isRunning != 0 && (block.YERLESTIMI == 0 || day != block.GUN_ID || s != block.SAAT_ID))
        return 0;
    // Only what the block holds is given back: its own slot, and nothing when it holds none.
    if (!HoldsCells(b))
        return 0;
    Lift(b, block.GUN_ID, block.SAAT_ID);
    return 1;
}

int Engine::CanRestoreBlock(int b, int day, int s) {
    EnsureIndexed();
    return CanPlaceWithRule(b, day, s, 1);
}

int Engine::RestoreBlock(int b, int day, int s) {
    EnsureIndexed();
    if (Place(b, day, s, Rule::None) == 0)
        return 0;
    store::AtamaBlock& block = s_.blocks[b];
    // Marks a restored block whose lesson has an hour restriction, which makes IsNeighbour pass
    // over it in later repairs.
    if (s_.dersArray[block.dersPos].hasSaatKisitlamasi == 1)
        block.CAKILDIMI = 1;
    return 1;
}

} // namespace engine

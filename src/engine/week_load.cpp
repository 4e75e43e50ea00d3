/*
 * Copies a saved week into the store, reindexes the engine, then places each block whose
 * YERLESTIMI is 1 at its stored day and hour.
 */
#include "engine/engine.h"
#include "store/snapshot_copy.h"

namespace engine {

void Engine::LoadWeek(const store::HaftaSnapshot& snapshot) {
    store::CopySnapshotToStore(s_, snapshot);
    Reindex();
    PutBackStoredPlacements();
}

void Engine::PutBackStoredPlacements() {
    EnsureIndexed();
    // The flag covers the whole loop of placements.
    editor_.isLoadingWeek = 1;
    for (int b = 1; b <= s_.BlockCount(); ++b)
        if (s_.blocks[b].YERLESTIMI == 1)
            PlaceBlock(b, s_.blocks[b].GUN_ID, s_.blocks[b].SAAT_ID);
    editor_.isLoadingWeek = 0;
}

} // namespace engine

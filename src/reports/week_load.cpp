#include "reports/week_load.h"

#include "db/planning_load.h"
#include "engine/engine.h"
#include "ui/memory_controls.h"

namespace reports {

void LoadWeekState(store::PlanStore& store, const store::HaftaSnapshot& snapshot) {
    db::CopySnapshotToStore(store, snapshot);
    ui::EditorEngineState editor;
    ui::RunWindowState window;
    ui::NullEventPump pump;
    engine::Engine engine(store, editor, window, pump);
    engine.Reindex();
    editor.isLoadingWeek = 1;
    for (int b = 1; b <= store.blockCount; ++b)
        if (store.blocks[b].YERLESTIMI)
            engine.PlaceBlock(b, store.blocks[b].GUN_ID, store.blocks[b].SAAT_ID);
    editor.isLoadingWeek = 0;
}

} // namespace reports

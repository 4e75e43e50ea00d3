/*
 * Runs the engine's week load without an editor window, on default editor and run state and a pump
 * that handles no messages.
 */
#include "reports/week_load.h"

#include "engine/engine.h"
#include "ui/memory_controls.h"

namespace reports {

void LoadWeekState(store::PlanStore& store, const store::HaftaSnapshot& snapshot) {
    // Declared before the engine, which is handed them, so that they are destroyed after it.
    ui::EditorEngineState editor;
    ui::RunWindowState window;
    ui::NullEventPump pump;
    engine::Engine engine(store, editor, window, pump);
    engine.LoadWeek(snapshot);
}

} // namespace reports

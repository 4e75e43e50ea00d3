#pragma once

#include <cstdint>

namespace ui {

// The editor's state that the engine reads (distribution rules, load mode) and writes
// (the two counters that point at the teacher and class last reported by a run).
// Owned by the editor window, which keeps it in step with its controls.
struct EditorEngineState {
    std::int32_t isLoadingWeek = 0;
    bool CheckBox2 = false;    // equal weeks
    bool CheckBox3 = true;     // week weight 1
    bool suiCheckBox1 = false; // week weight 2
    std::int32_t weekWeightTolerance = 1;
    int UpDown1Position = 1; // teacher position
    int UpDown2Position = 1; // class position
};

} // namespace ui

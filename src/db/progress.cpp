/*
 * Counts the steps of one long pass and passes them to the installed window, or to a headless sink
 * so that gSink is never null. The count is shared, so passes cannot be nested.
 */
#include "db/progress.h"

#include "ui/memory_controls.h"

namespace db {
namespace {

ui::MemoryProgressSink gHeadless;
ui::ProgressSink* gSink = &gHeadless;
int gPosition = 0;
int gMaximum = 100;

} // namespace

void SetProgressSink(ui::ProgressSink* sink) {
    gSink = sink ? sink : &gHeadless;
}

void ShowDbProgress(int maximum, const std::string& caption) {
    gPosition = 0;
    gMaximum = maximum;
    gSink->SetPosition(0);
    gSink->SetMaximum(maximum);
    gSink->SetCaption(caption);
    if (maximum > 0) {
        if (gSink->IsShown())
            gSink->Close();
        gSink->Show();
    }
}

void StepDbProgress() {
    ++gPosition;
    gSink->SetPosition(gPosition);
    gSink->Repaint();
    // With a maximum of 3 the third step closes the window; further steps only raise the count.
    if (gPosition == gMaximum)
        gSink->Close();
}

void EndDbProgress() {
    gPosition = gMaximum;
    if (gSink->IsShown())
        gSink->Close();
}

} // namespace db

#pragma once

#include <string>

namespace ui {

// The run window's counters and labels as the engine writes them. The window owns it
// and shows the values on Repaint(); headless runs keep the plain values.
class RunWindowState {
public:
    virtual ~RunWindowState() = default;

    std::string caption; // the window's own title text (the gap count during a run)
    std::string Label2, Label3, Label4, Label5, Label6, Label10, Label11, Label12, Label14, Label15;
    bool Label11Visible = false;
    bool Label12Visible = false;
    int ProgressBar1Min = 0;
    int ProgressBar1Max = 100;
    int ProgressBar1Position = 0;
    bool BitBtn1Enabled = true;
    int repaintCount = 0;

    virtual void Repaint() { ++repaintCount; }
};

} // namespace ui

#pragma once

#include "store/plan_store.h"
#include "ui/controls.h"
#include "ui/run_window_state.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class QLabel;
class QProgressBar;
class QPushButton;

namespace engine {
class Engine;
}

namespace engine::qt {

// The run window: once per showing it checks, runs the engine and rebuilds the best
// timetable, showing the counters the engine writes; Esc asks the run to stop. It cannot be
// closed while a run is going on.
class TForm19 : public QDialog {
public:
    explicit TForm19(store::PlanStore& store, QWidget* parent = nullptr);
    ~TForm19() override;

    void SetEngine(engine::Engine* engine) { engine_ = engine; }
    // The counters the engine writes and the pump it calls during placements.
    ui::RunWindowState& State();
    ui::EventPump& Pump();
    // The two hour totals the class-teacher-lesson window showed last; "0" and "0" until
    // that window has shown a class.
    using SodTotals = std::function<std::pair<std::string, std::string>()>;
    void SetSodTotals(SodTotals totals) { sodTotals_ = std::move(totals); }

    void FormShow();
    void FormActivate();
    void FormKeyPress(char key);
    void BitBtn1Click();
    void reject() override;
    // Shows what the engine wrote, now.
    void ShowState();
    // True from the start of the showing's run until its end.
    bool Running() const { return running_; }
    // True once this showing's activation has ended.
    bool Activated() const { return activated_; }

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QLabel* Label3;
    QLabel* Label15;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label10;
    QPushButton* BitBtn1;
    QLabel* Label12;
    QLabel* Label14;
    QLabel* Label11;
    QLabel* Label6;
    QLabel* Label18;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class WindowState;
    class RunPump;
    friend class WindowState;

    store::PlanStore& store_;
    engine::Engine* engine_ = nullptr;
    std::unique_ptr<WindowState> state_;
    std::unique_ptr<RunPump> pump_;
    SodTotals sodTotals_;
    bool running_ = false;
    bool activated_ = false;
    int showing_ = 0;
};

} // namespace engine::qt

#pragma once

#include "engine/engine.h"
#include "store/plan_store.h"
#include "ui/engine_state.h"
#include "ui/run_window_state.h"

#include <functional>
#include <memory>
#include <string>

namespace enginetest {

// Counts pumps and lets a test act inside one (as the Esc key would).
class TestPump : public ui::EventPump {
public:
    int count = 0;
    std::function<void()> onPump;
    void ProcessMessages() override {
        ++count;
        if (onPump)
            onPump();
    }
};

class TestWindow : public ui::RunWindowState {
public:
    std::function<void()> onRepaint;
    void Repaint() override {
        ui::RunWindowState::Repaint();
        if (onRepaint)
            onRepaint();
    }
};

// A planning store filled in code the way the loaders leave it: lessons, classes with their
// windows, teachers with their open hours, rows and blocks by their keys; then the
// program's own week load (grids, class hours, positions, row lists, stored placements
// put back).
class Fixture {
public:
    explicit Fixture(int weeks = 1);

    store::PlanStore& S() { return *store_; }
    engine::Engine& E() { return *engine_; }
    ui::EditorEngineState editor;
    TestWindow window;
    TestPump pump;

    // Returns the lesson's position.
    int AddDers(const std::string& shortName, int tds = 10, bool splittable = false);
    // A class present from giris to cikis on every day of every week; returns its position.
    int AddSinif(const std::string& name, int giris = 1, int cikis = 16);
    void SetWindow(int sinifPos, int day, int giris, int cikis);
    // A teacher open at every hour; returns its position.
    int AddOgretmen(const std::string& name);
    void Close(int ogretmenPos, int day, int hour);
    // A row of lesson, class and teacher (positions); returns the row's position.
    int AddSod(int dersPos, int sinifPos, int ogretmenPos);
    // A block of the row; placed at (day, hour) when day > 0. Returns the block number.
    int AddBlock(int sodPos, int sure, int day = -1, int hour = -1);
    void AddPair(store::PairGroup& group, int dersA, int dersB);

    // The editor's week load (engine::Engine::LoadWeek) over the rows and blocks added so
    // far; a block's fields set before it are kept as a stored block's would be.
    void Load();

    // No teacher or class in two places, every placed block in its cells, inside its
    // class window and its teacher's open hours. Empty when consistent.
    std::string CheckConsistency();

private:
    std::unique_ptr<store::PlanStore> store_;
    std::unique_ptr<store::HaftaSnapshot> snapshot_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace enginetest

#pragma once

#include "db/records.h"
#include "editor/editor_model.h"
#include "engine/engine.h"
#include "support/temp_db.h"
#include "ui/engine_state.h"
#include "ui/messages.h"
#include "ui/run_window_state.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace editortest {

class NoPump : public ui::EventPump {
public:
    void ProcessMessages() override {}
};

// One row of TABLO_ATAMA as the file holds it.
struct StoredBlock {
    int gun = 0;
    int saat = 0;
    bool placed = false;
    bool pinned = false;
    friend bool operator==(const StoredBlock&, const StoredBlock&) = default;
};

// A small planning database written row by row, and the editor opened over it: store,
// engine and the editor's state, loaded as the window's showing loads them.
class EditorTest : public ::testing::Test {
protected:
    EditorTest();

    void SetWeeks(int weeks);
    void Exec(const std::string& sql, const db::Params& params = {}) {
        db.connection.Exec(sql, params);
    }
    // Keys are given by the test; every lesson has block length 1 unless stated.
    void AddDers(int index, const std::string& kisa, int tds, int blogu = 1, int max = 3);
    void AddSinif(int index, const std::string& name, int tip = 0);
    // The same window on every weekday of every week of the period.
    void AddHours(int sinif, int giris, int cikis);
    // Open at every hour unless closed is given for the first week (112 characters).
    void AddOgretmen(int index, const std::string& name, const std::string& firstWeek = "",
                     int maxSaat = 8);
    void AddSod(int index, int ders, int sinif, int ogretmen);
    void AddAtama(int index, int sod, int sure, int gun = -1, int saat = -1, bool placed = false,
                  bool pinned = false);
    void AddHourConstraint(int index, int ders);

    StoredBlock Stored(int atamaIndex);
    // The editor's showing: load and refresh, messages recorded.
    void Open();
    // The store's position of a block by its TABLO_ATAMA key.
    int BlockOf(int atamaIndex) const;
    const store::AtamaBlock& Block(int atamaIndex) const {
        return store->blocks[BlockOf(atamaIndex)];
    }
    int TeacherOf(int index) const;
    int ClassOf(int index) const;
    // Chooses the block's remaining-list row and the teacher grid's cell, as the user does.
    void ChooseListBlock(int atamaIndex);
    void ChooseCell(int day, int hour) { model->DrawGrid1Click(day, hour); }

    // Empty when every block's blocked counters, and every grid, are what a rebuild from
    // the placed flags gives, and every placed block holds its cells.
    std::string Inconsistencies() { return Inconsistencies(*engine, state); }
    std::string Inconsistencies(engine::Engine& e, ui::EditorEngineState& st);

    testing_support::TempDb db;
    std::unique_ptr<store::PlanStore> store;
    ui::EditorEngineState state;
    ui::RunWindowState window;
    NoPump pump;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<editor::EditorModel> model;
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope{&messages};
};

} // namespace editortest

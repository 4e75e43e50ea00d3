#pragma once

#include "db/factory.h"
#include "db/loaders.h"
#include "db/query.h"
#include "editor/clear_placements.h"
#include "editor/paint_rules.h"
#include "engine/engine.h"
#include "store/plan_store.h"
#include "ui/engine_state.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The timetable editor without its widgets: what it loads, what its lists and boxes show
// and what every command does to the store. The window draws this state and forwards its
// keys, clicks and buttons here.
namespace editor {

enum class Page { Teacher = 0, Class = 1 };
enum class ListFilter { None = 0, Class = 1, Teacher = 2 };

// One row of the remaining list: teacher, class, lesson, hours, two hidden columns.
struct RemainingRow {
    std::string teacher;
    std::string sinif;
    std::string ders;
    std::string saat;
    std::string bol;
    std::string bir;
};

// The teacher box, the class box and the status labels beside them.
struct BoxTexts {
    std::string Edit1, Edit3, Edit4; // teacher: name, subject, code
    std::string Edit2, Edit5, Edit6; // class: name, field, level
    std::string Label1, Label2, Label4;
    bool Label2Visible = true;
    bool Label4Visible = true;
    bool Image1Visible = false; // green ball: the teacher's hours match
    bool Image2Visible = false; // red ball
};

// The lesson box: name, short name, hours, block length, weekly maximum and minimum.
using LessonTexts = std::array<std::string, 6>;

class EditorModel {
public:
    EditorModel(store::PlanStore& store, db::cTabloOperatorFactory& factory, engine::Engine& engine,
                ui::EditorEngineState& state);

    // The shown teacher (the teacher counter) and class (the class counter). A counter set
    // below 1 shows 1, and never goes past the count loaded last.
    int TeacherPos() const { return state_.UpDown1Position; }
    int ClassPos() const { return state_.UpDown2Position; }
    void SetTeacherPos(int position);
    void SetClassPos(int position);
    int TeacherMax() const { return teacherMax_; }
    int ClassMax() const { return classMax_; }

    // Opening: reconnect is called first and reopens the database connection.
    void FormShow(const std::function<void()>& reconnect);
    // The tables loaded again and every page refreshed; until that has ended well the
    // write-back writes nothing.
    void Reload(const std::function<void()>& reconnect);
    bool Loaded() const { return loaded_; }
    void LoadEditorTables(const std::function<void()>& reconnect);
    int RefreshAll();
    void LoadWeekState(int week);
    void FillRemainingList();
    RemainingRow RowOf(int row) const;
    void ShowTeacherPage();
    void ShowClassPage();
    void ShowLessonPanel(int dersPos);
    void ShowBlockOverlay(int block);

    // Browsing, after the counter, the page or the filter was changed by the user.
    void UpDown1Click(int position);
    void UpDown2Click(int position);
    void PageControl1Change(Page page);
    void RadioGroup3Click(ListFilter filter);
    void ListView1Click(int row);
    void DrawGrid1Click(int day, int hour);

    // After a picker: the chosen teacher's or class's page, or the first one when nothing
    // was chosen or the chosen one is not loaded. The remaining list stays as it is.
    void ShowPickedTeacher(bool found, int index);
    void ShowPickedClass(bool found, int index);

    // The block placed at the selected cell of the page: the shown class's or teacher's;
    // 0 when none.
    int BlockAtSelectedCell(Page page) const;

    // Commands (F1, Del, F3, F5, F7, F8, the two programme buttons).
    void ak1Click();
    void Del1Click();
    void EF31Click();
    void AktifSil1Click();
    void teksaat1Click(bool gridHasFocus);
    void tumgun1Click(bool gridHasFocus);
    void suitempBitBtn8Click();
    void suitempBitBtn9Click();
    // Ticking one distribution box clears the other two. box: 0 equal weeks, 1 week
    // weight 1, 2 week weight 2.
    void TickDistribution(int box, bool checked);

    // "Atama Başlat" before the run window: true when the run may start.
    bool StartChecks();
    // After the run window has closed.
    void AfterRun();
    int CheckClassHours(int sinifPos, int report);

    // Write-back: the store's blocks into the snapshot, the changed placements and every
    // teacher's closed hours into the database, all in one transaction. A stored placement
    // the load could not show keeps its row as stored while its block stays unplaced.
    // alsoStore writes inside the same transaction, so that a failure of either stores
    // nothing.
    void StoreWeekSnapshot();
    void SaveAtamaTable();
    void WriteBack(const std::function<void()>& alsoStore = {});
    // After the clearing dialog, with the option it applied (none when it was closed by
    // its close box): its changes become the editor's state. The option lifts the stored
    // placements the load could not show as it lifts the shown ones, judged by their
    // stored pin.
    void AfterClearing(std::optional<ClearOption> applied);

    // Stored placements of the last load that the editor does not show and keeps as
    // stored: outside the period, and refused by the placement test.
    int UnshownOutsidePeriod() const;
    int UnshownRefused() const;

    // Members of the window.
    std::vector<int> listBlocks;
    int listCount = 0;
    int selectedGun = 0;
    int selectedSaat = 0;
    int selectedListItem = 0;
    std::unique_ptr<store::HaftaSnapshot> snapshot;
    int selectedDersId = -1;
    db::Query ClientDataSet1;

    Page activePage = Page::Teacher;
    ListFilter filter = ListFilter::None;
    BoxTexts boxes;
    LessonTexts lesson;
    BlockOverlay overlay;
    // Grows at every refill of the remaining list.
    int listGeneration = 0;

private:
    // Per block: whether its stored row is kept, and what the row held.
    enum KeptRow : std::uint8_t { kKept = 1, kPlaced = 2, kPinned = 4, kOutsidePeriod = 8 };
    void KeepStoredRow(int b, bool placed, bool pinned, bool outsidePeriod);
    void ForgetPlacedAgain();
    int CountKept(std::uint8_t flags, std::uint8_t values) const;
    void TellUnshown();

    void ToggleHours(int day, int firstHour, int lastHour);
    void CloseOrOpenHours(bool toggle, int firstHour, int lastHour);
    void PutTeacherBlocksBack(int ogretmenPos);
    int BlockCovering(int day, int hour, bool byClass, int pos, int key) const;
    bool ValidTeacher(int pos) const;
    bool ValidClass(int pos) const;
    bool ValidBlock(int b) const;
    template <class F> void ForBlocksOfPage(F&& f);

    store::PlanStore& s_;
    db::cTabloOperatorFactory& factory_;
    engine::Engine& engine_;
    ui::EditorEngineState& state_;
    int teacherMax_ = 0;
    int classMax_ = 0;
    std::vector<std::uint8_t> kept_;
    std::vector<db::cTabloObsoleteOperator::OutsidePeriodBlock> outsidePeriod_;
    bool tellUnshown_ = false;
    // False from the start of a load until it has ended well: what a failed load left in
    // the store is never written back.
    bool loaded_ = false;
};

// Tells that a command's write failed and left everything as it was: what was not stored,
// then the cause.
void TellWriteFailed(const std::string& what, const std::exception& e);

// Lift the placed blocks of one teacher (pinned ones stay) or of one class (pinned ones
// too, which stay marked pinned); counter is lowered once per lifted block. Lifted blocks
// read day 0 and hour 0. The class's lifted blocks get their candidates again.
void UnassignOgretmenBlocks(store::PlanStore& s, engine::Engine& engine, int ogretmenPos,
                            int& counter);
void UnassignSinifBlocks(store::PlanStore& s, engine::Engine& engine, int sinifPos, int& counter);

// The class-teacher-lesson rows of the store that have blocks, all of them placed.
int FullyPlacedRows(const store::PlanStore& s);

} // namespace editor

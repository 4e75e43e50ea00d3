/*
 * Runs the timetable editor: it loads the plan, shows a teacher's and a class's page with the list
 * of unplaced blocks, carries out the commands and writes the result back. LoadEditorTables fills
 * the store and the snapshot, and LoadWeekState gives the snapshot to the engine. Commands then
 * change the live store, while SaveAtamaTable reads the snapshot, so StoreWeekSnapshot has to copy
 * the blocks across before a save can see them. The marks in kept_ follow stored placements that
 * are not shown, so that saving leaves their rows alone. Positions and block numbers start at 1,
 * and 0 stands for none.
 */
#include "editor/editor_model.h"

#include "db/error.h"
#include "db/planning_load.h"
#include "db/progress.h"
#include "db/statement.h"
#include "store/grids.h"
#include "ui/messages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace editor {

using store::CellIndex;
using store::kHoursPerDay;

namespace {

// FillRemainingList stops at this many rows, and the constructor reserves as many, so filling the
// list never reallocates it.
constexpr int kListCapacity = 24999;

bool InsideDay(const store::PlanStore& s, int day, int hour) {
    return day >= 1 && day <= s.DayCount() && hour >= 1 && hour <= kHoursPerDay;
}

// The last hour is inclusive: a block of SURE 3 at SAAT_ID 4 covers hours 4, 5 and 6, as 4 + 3 - 1
// = 6.
bool Covers(const store::AtamaBlock& b, int day, int hour) {
    return b.YERLESTIMI == 1 && b.GUN_ID == day && b.SAAT_ID <= hour &&
           hour <= b.SAAT_ID + b.SURE - 1;
}

// The period's week count as the database holds it ("Sanvek Tarihi"); 0 when it cannot be
// read. Only told to the user, so a missing table says nothing more.
int StoredWeekCount(db::Connection& connection) {
    try {
        const db::ResultSet r = connection.Select("SELECT \"HaftaSayisi\" FROM \"TABLO_DETAILS\"");
        // Anything but a single row with an integer in 1..kMaxWeeks counts as unreadable and gives
        // 0.
        if (r.rows.size() == 1 && !r.rows.front().empty())
            if (const auto* weeks = std::get_if<std::int64_t>(&r.rows.front().front()))
                if (*weeks >= 1 && *weeks <= store::kMaxWeeks)
                    return static_cast<int>(*weeks);
    } catch (const db::Error&) {
    }
    return 0;
}

} // namespace

EditorModel::EditorModel(store::PlanStore& store, db::cTabloOperatorFactory& factory,
                         engine::Engine& engine, ui::EditorEngineState& state)
    : snapshot(std::make_unique<store::HaftaSnapshot>()), s_(store), factory_(factory),
      engine_(engine), state_(state) {
    listBlocks.reserve(kListCapacity);
}

bool EditorModel::ValidTeacher(int pos) const {
    return pos >= 1 && pos <= s_.OgretmenCount();
}
bool EditorModel::ValidClass(int pos) const {
    return pos >= 1 && pos <= s_.SinifCount();
}
bool EditorModel::ValidBlock(int b) const {
    return b >= 1 && b <= s_.BlockCount();
}

// The inner max keeps the upper bound at 1 or more when there are no teachers, since clamp needs
// its bounds in order. Callers rely on the clamping: passing 0 for "not found" selects the first
// teacher.
void EditorModel::SetTeacherPos(int position) {
    state_.UpDown1Position = std::clamp(position, 1, std::max(teacherMax_, 1));
}

void EditorModel::SetClassPos(int position) {
    state_.UpDown2Position = std::clamp(position, 1, std::max(classMax_, 1));
}

// --- Opening ---------------------------------------------------------------------------

void EditorModel::FormShow(const std::function<void()>& reconnect) {
    // Both positions are reset here because Reload keeps the ones it finds and only clamps them to
    // the new counts.
    s_.selectedHafta = 0;
    state_.UpDown1Position = 1;
    state_.UpDown2Position = 1;
    Reload(reconnect);
    state_.weekWeightTolerance = 1;
}

void EditorModel::Reload(const std::function<void()>& reconnect) {
    // If loading throws, loaded_ stays false, and WriteBack then leaves the blocks and closed
    // hours in the database untouched.
    loaded_ = false;
    LoadEditorTables(reconnect);
    RefreshAll();
    loaded_ = true;
}

void EditorModel::LoadEditorTables(const std::function<void()>& reconnect) {
    if (reconnect)
        reconnect();
    db::LoadPlanningData(factory_, s_, *snapshot, ClientDataSet1, &outsidePeriod_);
    // Marks from an earlier load are wiped. The extra entry is for index 0, which no block uses.
    kept_.assign(static_cast<std::size_t>(snapshot->BlockCount()) + 1, 0);
    // Blocks whose stored day or hour lies outside the period are marked before the engine sees
    // the week, with the pin they had in the snapshot.
    for (const auto& [b, placed] : outsidePeriod_)
        KeepStoredRow(b, placed, snapshot->blocks[b].CAKILDIMI == 1, true);
    tellUnshown_ = true;
    // The new maxima must be in place before the two positions are set again, since the setters
    // clamp to them. A teacher at position 12 moves to 10 when only 10 are left.
    teacherMax_ = s_.ogretmenCount;
    classMax_ = s_.sinifCount;
    SetTeacherPos(TeacherPos());
    SetClassPos(ClassPos());
}

// LoadWeekState goes first because it may turn placed blocks into unplaced ones, which the list
// and both pages must reflect. The warning waits until the end, as refused placements are only
// marked during that load; it is given once per load, not at each refresh.
int EditorModel::RefreshAll() {
    LoadWeekState(0);
    FillRemainingList();
    ShowClassPage();
    ShowTeacherPage();
    if (tellUnshown_) {
        tellUnshown_ = false;
        TellUnshown();
    }
    return 1;
}

// The argument is not used. The engine loads from the snapshot, after which each live block that
// claims to be placed is checked against the cells the engine holds for it.
void EditorModel::LoadWeekState(int) {
    engine_.LoadWeek(*snapshot);
    // A stored placement the kernel refused holds no cell; it becomes an unplaced block so
    // that it shows in the remaining list, and its row stays as stored.
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI == 1 && !engine_.HoldsCells(b)) {
            block.YERLESTIMI = 0;
            block.tried = 0;
            // The pin is passed as it stands, since AfterClearing later decides by it whether an
            // option covers this block.
            KeepStoredRow(b, true, block.CAKILDIMI == 1, false);
        }
    }
}

void EditorModel::KeepStoredRow(int b, bool placed, bool pinned, bool outsidePeriod) {
    // A block number beyond the table makes it grow, and the new entries start unmarked.
    if (static_cast<int>(kept_.size()) <= b)
        kept_.resize(static_cast<std::size_t>(b) + 1, 0);
    // kKept goes into each mark, so a row stored unplaced and unpinned still differs from an
    // unmarked block, whose entry is 0.
    kept_[b] = kKept | (placed ? kPlaced : 0) | (pinned ? kPinned : 0) |
               (outsidePeriod ? kOutsidePeriod : 0);
}

// A block placed again is stored as it stands from then on, also when it is lifted later.
void EditorModel::ForgetPlacedAgain() {
    // The table has an entry for index 0, so its last block is size - 1; an empty table gives -1
    // and the loop does not run.
    const int n = std::min(s_.BlockCount(), static_cast<int>(kept_.size()) - 1);
    for (int b = 1; b <= n; ++b)
        if (s_.blocks[b].YERLESTIMI == 1)
            kept_[b] = 0;
}

// The flags say which bits are looked at and the values what they must be; bits in neither are
// ignored. Unmarked entries lack kKept and never match.
int EditorModel::CountKept(std::uint8_t flags, std::uint8_t values) const {
    return static_cast<int>(std::count_if(kept_.begin(), kept_.end(), [&](std::uint8_t k) {
        return (k & (kKept | flags)) == (kKept | values);
    }));
}

int EditorModel::UnshownOutsidePeriod() const {
    return CountKept(kPlaced | kOutsidePeriod, kPlaced | kOutsidePeriod);
}

int EditorModel::UnshownRefused() const {
    // kOutsidePeriod is among the flags but not the values, so it must be clear: these are the
    // placements within the period that the engine refused. Pinned or not makes no difference.
    return CountKept(kPlaced | kOutsidePeriod, kPlaced);
}

void EditorModel::TellUnshown() {
    const int outside = UnshownOutsidePeriod();
    const int refused = UnshownRefused();
    if (outside == 0 && refused == 0)
        return;
    std::string text;
    if (outside > 0) {
        text = "Kayıtlı yerleşimlerden " + std::to_string(outside) +
               " tanesi gösterilmiyor: günü ya da saati dönemin dışında.";
        // The database is asked only when there is something to explain, and the week counts are
        // mentioned only when the stored one is readable and differs from the setting.
        const int stored = StoredWeekCount(factory_.connection);
        if (stored != 0 && stored != factory_.haftaSayisi)
            text += " Ayarlardaki hafta sayısı " + std::to_string(factory_.haftaSayisi) +
                    ", veritabanındaki dönem ise " + std::to_string(stored) +
                    " hafta. Dönemin hafta sayısını ana menüdeki \"Sanvek Tarihi\" "
                    "penceresinden ayarlayınız.";
    }
    // The line break is added only after a first sentence. The explicit std::string is needed
    // because the conditional yields a plain char pointer, which cannot be joined to a literal
    // with +.
    if (refused > 0)
        text += (text.empty() ? "" : "\n") + std::string("Kayıtlı yerleşimlerden ") +
                std::to_string(refused) +
                " tanesi gösterilmiyor: yerleştirme kurallarına artık uymuyor (kapalı bir saat, "
                "sınıfın saatleri dışı, öğretmenin günlük en çok ders saati ya da bir çakışma).";
    text += "\nBu yerleşimler veritabanında olduğu gibi kayıtlı kalır. Bloklar KALAN   DERSLER "
            "listesindedir; yeniden yerleştirilen ya da \"Atama Sil\" ile silinenler yeni "
            "hâlleriyle kaydedilir.";
    ui::warning(text);
}

// Collects the block numbers of unplaced blocks in ascending order, narrowed to the current class
// or teacher when a filter is set. It has to run again after a change of position, filter or
// placement, because the rows hold only block numbers chosen at the time of the fill.
void EditorModel::FillRemainingList() {
    listBlocks.clear();
    const int n = s_.BlockCount();
    for (int b = 1; b <= n && static_cast<int>(listBlocks.size()) < kListCapacity; ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (block.YERLESTIMI != 0)
            continue;
        if ((filter == ListFilter::Class && block.sinifPos != ClassPos()) ||
            (filter == ListFilter::Teacher && block.ogretmenPos != TeacherPos()))
            continue;
        listBlocks.push_back(b);
    }
    listCount = static_cast<int>(listBlocks.size());
    // Goes up on each fill, also when the rows come out the same.
    ++listGeneration;
}

// Rows count from 0, unlike blocks. A row outside the list gives a default row, and a teacher,
// class or lesson position out of range just leaves its text unset.
RemainingRow EditorModel::RowOf(int row) const {
    RemainingRow r;
    if (row < 0 || row >= listCount)
        return r;
    const int b = listBlocks[row];
    const store::AtamaBlock& block = s_.blocks[b];
    if (ValidTeacher(block.ogretmenPos))
        r.teacher = s_.ogretmenArray[block.ogretmenPos].ADI;
    if (ValidClass(block.sinifPos))
        r.sinif = s_.sinifArray[block.sinifPos].SINIF_ADI;
    if (block.dersPos >= 1 && block.dersPos <= s_.DersCount())
        r.ders = s_.dersArray[block.dersPos].DERS_KISA_ADI;
    r.saat = std::to_string(block.SURE);
    r.bol = " ";
    // This is the block's number in the store, not its INDEX key.
    r.bir = std::to_string(b);
    return r;
}

// Besides filling the boxes, this writes the counted hours and gaps into the teacher's record at
// index 0. The lesson panel is cleared first, so a caller that wants a lesson shown must set it
// afterwards.
void EditorModel::ShowTeacherPage() {
    ShowLessonPanel(-1);
    const int t = TeacherPos();
    int used = 0;
    std::int64_t periodHours = 0;
    std::int64_t firstHalf = 0;
    int gaps = 0;
    if (ValidTeacher(t)) {
        store::ogretmen& teacher = s_.ogretmenArray[t];
        boxes.Edit1 = teacher.ADI;
        boxes.Edit3 = teacher.BRANSI;
        boxes.Edit4 = teacher.KODU;
        // Hours in use are counted from the teacher's cells rather than from the blocks; only keys
        // above 0 count as lessons.
        for (int d = 1; d <= s_.DayCount(); ++d)
            for (int h = 1; h <= kHoursPerDay; ++h)
                if (teacher.cellId[CellIndex(d, h)] > 0)
                    ++used;
        teacher.usedByHafta[0] = used;
        firstHalf = teacher.devreSaat[0];
        periodHours = teacher.devreSaat[0] + teacher.devreSaat[1];
        // Counted from the grids shown, not left from the last run.
        teacher.karniyarikByHafta[0] = engine_.TeacherGaps(t);
        gaps = teacher.karniyarikByHafta[0];
    } else {
        boxes.Edit1.clear();
        boxes.Edit3.clear();
        boxes.Edit4.clear();
    }
    const bool teacherPage = activePage == Page::Teacher;
    boxes.Label2Visible = true;
    boxes.Label4Visible = teacherPage;
    boxes.Label4 = "KY:" + std::to_string(gaps);
    // Label1 is shared with the class page, so each page writes it only while it is the active
    // one.
    if (teacherPage)
        boxes.Label1 = "Ders Saati = " + std::to_string(used) + "/" + std::to_string(periodHours);
    // The picture compares with devreSaat[0] alone, while the remainder below uses both parts.
    // With 20 and 10 hours and 20 used, Image1 shows and the label reads "Kalan:10". Without a
    // valid teacher both sides are 0 and Image1 shows too.
    boxes.Image1Visible = used == firstHalf;
    boxes.Image2Visible = !boxes.Image1Visible;
    boxes.Label2 = "Kalan:" + std::to_string(periodHours - used);
}

// Clears the lesson panel and the block overlay along with refreshing the class, so an overlay
// must be computed after this call.
void EditorModel::ShowClassPage() {
    ShowLessonPanel(-1);
    overlay = {};
    const int c = ClassPos();
    int hours = 0;
    if (ValidClass(c)) {
        const store::sinif& cls = s_.sinifArray[c];
        boxes.Edit2 = cls.SINIF_ADI;
        boxes.Edit5 = cls.alanAdi;
        boxes.Edit6 = cls.subeAdi;
        hours = cls.toplamSaat;
    } else {
        boxes.Edit2.clear();
        boxes.Edit5.clear();
        boxes.Edit6.clear();
    }
    if (activePage == Page::Class) {
        boxes.Label2Visible = false;
        boxes.Label4Visible = false;
        boxes.Image1Visible = false;
        boxes.Image2Visible = false;
        // The period's total: the number the class-hours check compares the lessons with.
        boxes.Label1 = "Ders Saati = " + std::to_string(hours);
    }
}

// A position outside the lessons, such as the -1 the pages pass, empties the panel and sets the
// selected key to -1. Otherwise selectedDersId takes the lesson's INDEX, not its position.
void EditorModel::ShowLessonPanel(int dersPos) {
    if (dersPos < 1 || dersPos > s_.DersCount()) {
        lesson = {};
        selectedDersId = -1;
        return;
    }
    const store::ders& d = s_.dersArray[dersPos];
    lesson = {d.DERS_ADI,
              d.DERS_KISA_ADI,
              std::to_string(d.TDS),
              std::to_string(d.DERS_BLOGU),
              std::to_string(d.HAFTALIK_MAX),
              std::to_string(d.HAFTALIK_MIN)};
    selectedDersId = d.INDEX;
}

void EditorModel::ShowBlockOverlay(int block) {
    if (!ValidBlock(block))
        return;
    ShowLessonPanel(s_.blocks[block].dersPos);
    overlay = ComputeBlockOverlay(s_, block);
}

// --- Browsing --------------------------------------------------------------------------

void EditorModel::UpDown1Click(int position) {
    // The active page is set before the boxes are filled because ShowTeacherPage picks its labels
    // by it. The list comes last, since its filter depends on the new position.
    SetTeacherPos(position);
    activePage = Page::Teacher;
    ShowTeacherPage();
    FillRemainingList();
}

void EditorModel::UpDown2Click(int position) {
    SetClassPos(position);
    activePage = Page::Class;
    ShowClassPage();
    FillRemainingList();
}

// The remaining list is left as it is: its filter goes by teacher and class position, not by the
// page in front.
void EditorModel::PageControl1Change(Page page) {
    activePage = page;
    if (page == Page::Teacher)
        ShowTeacherPage();
    else
        ShowClassPage();
}

void EditorModel::RadioGroup3Click(ListFilter f) {
    filter = f;
    FillRemainingList();
}

// Brings both pages to the teacher and class of the clicked block, whichever page is in front.
void EditorModel::ListView1Click(int row) {
    if (row < 0 || row >= listCount)
        return;
    const int b = listBlocks[row];
    SetTeacherPos(s_.blocks[b].ogretmenPos);
    SetClassPos(s_.blocks[b].sinifPos);
    ShowTeacherPage();
    ShowClassPage();
    selectedListItem = row;
    // Must come last, because both page calls above clear the lesson panel and the class page also
    // clears the overlay.
    ShowBlockOverlay(b);
}

namespace {

// Turns an INDEX key into a 1-based position by searching from the front; the first match wins and
// 0 means the key is absent.
template <class Array> int PositionOfKey(const Array& array, int count, int key) {
    for (int i = 1; i <= count; ++i)
        if (array[i].INDEX == key)
            return i;
    return 0;
}

} // namespace

void EditorModel::ShowPickedTeacher(bool found, int index) {
    // A cancelled pick and a key no longer in the store both arrive as 0, which the setter turns
    // into position 1.
    SetTeacherPos(found ? PositionOfKey(s_.ogretmenArray, s_.OgretmenCount(), index) : 0);
    PageControl1Change(Page::Teacher);
}

void EditorModel::ShowPickedClass(bool found, int index) {
    SetClassPos(found ? PositionOfKey(s_.sinifArray, s_.SinifCount(), index) : 0);
    PageControl1Change(Page::Class);
}

void EditorModel::DrawGrid1Click(int day, int hour) {
    selectedGun = day;
    selectedSaat = hour;
}

// --- Finding a block -------------------------------------------------------------------

// The first placed block covering (day, hour) of the class (byClass) or teacher at pos
// whose lesson (byClass) or class has the key the cell holds.
int EditorModel::BlockCovering(int day, int hour, bool byClass, int pos, int key) const {
    // A cell that holds 0 has no lesson, so there is nothing to look for.
    if (key == 0)
        return 0;
    const int n = s_.BlockCount();
    // Cells hold keys, not block numbers: a class's cell has the lesson's key and a teacher's cell
    // the class's key. The block is therefore found by its hours and then confirmed by that key.
    for (int b = 1; b <= n; ++b) {
        const store::AtamaBlock& block = s_.blocks[b];
        if (!Covers(block, day, hour))
            continue;
        if (byClass) {
            if (block.sinifPos == pos && block.dersPos >= 1 &&
                s_.dersArray[block.dersPos].INDEX == key)
                return b;
        } else if (block.ogretmenPos == pos && ValidClass(block.sinifPos) &&
                   s_.sinifArray[block.sinifPos].INDEX == key) {
            return b;
        }
    }
    return 0;
}

int EditorModel::BlockAtSelectedCell(Page page) const {
    const int d = selectedGun;
    const int h = selectedSaat;
    // The day and hour are checked before CellIndex uses them, as nothing may be selected yet. No
    // selection, an empty cell and an invalid position all give 0.
    if (!InsideDay(s_, d, h))
        return 0;
    if (page == Page::Class) {
        const int c = ClassPos();
        return ValidClass(c)
                   ? BlockCovering(d, h, true, c, s_.sinifArray[c].cellId[CellIndex(d, h)])
                   : 0;
    }
    const int t = TeacherPos();
    return ValidTeacher(t)
               ? BlockCovering(d, h, false, t, s_.ogretmenArray[t].cellId[CellIndex(d, h)])
               : 0;
}

// --- Commands --------------------------------------------------------------------------

void EditorModel::ak1Click() {
    const int r = selectedListItem;
    // The row is looked up in the list as it stands now. A row out of range becomes block 0, which
    // ValidBlock refuses below.
    const int b = r >= 0 && r < listCount ? listBlocks[r] : 0;
    if (!ValidBlock(b) || s_.blocks[b].YERLESTIMI != 0) {
        ui::warning("Yerleştirilecek dersi KALAN   DERSLER listesinden seçiniz.");
        return;
    }
    const int d = selectedGun;
    const int h = selectedSaat;
    // PlaceBlock is tried only after CanPlaceBlock agrees, and both must answer 1.
    if (engine_.CanPlaceBlock(b, d, h) != 1 || engine_.PlaceBlock(b, d, h) != 1) {
        ui::warning("Ders Seçilen Yere Yerleştirilemez.");
        return;
    }
    // A lesson placed by hand is pinned, so clearing the unpinned blocks or the teacher's page
    // leaves it in place.
    s_.blocks[b].CAKILDIMI = 1;
    // From here on the block's row follows the editor. With the mark left on, lifting the block
    // later would make SaveAtamaTable skip it and the old stored placement would remain.
    if (b < static_cast<int>(kept_.size()))
        kept_[b] = 0;
    FillRemainingList();
    ShowClassPage();
    ShowTeacherPage();
}

void EditorModel::Del1Click() {
    const int b = BlockAtSelectedCell(activePage);
    if (b == 0) {
        ui::warning("Silmek İçin Bir Ders Seçiniz");
        return;
    }
    store::AtamaBlock& block = s_.blocks[b];
    // The kernel never lifts a lesson bound to its allowed hours; the pin stays too.
    if (s_.dersArray[block.dersPos].hasSaatKisitlamasi == 1) {
        ui::warning("Bu dersin saat kısıtlaması var; ders yerinden kaldırılamaz.");
        return;
    }
    const std::uint8_t pinned = block.CAKILDIMI;
    // The pin comes off before the engine is asked to lift the block and goes back on when it
    // refuses, so a failed delete leaves the block as it was.
    block.CAKILDIMI = 0;
    if (engine_.UnplaceBlock(b, block.GUN_ID, block.SAAT_ID) != 1) {
        block.CAKILDIMI = pinned;
        ui::warning("Ders Seçilen Yerden Kaldırılamadı.");
        return;
    }
    block.YERLESTIMI = 0;
    block.tried = 0;
    --s_.placedBlockCount;
    // Day and hour are reset only now, because UnplaceBlock above needs the old ones to find the
    // cells.
    block.GUN_ID = 0;
    block.SAAT_ID = 0;
    engine_.FindCandidateSlots(b);
    FillRemainingList();
    ShowClassPage();
    ShowTeacherPage();
}

void EditorModel::EF31Click() {
    // The block is looked up while the old page is still active, since the selected cell belongs
    // to that page. From a class the view jumps to the lesson's teacher, and from a teacher to the
    // lesson's class; with no block under the selection, 0 leads to position 1.
    const int b = BlockAtSelectedCell(activePage);
    if (activePage == Page::Class) {
        SetTeacherPos(b ? s_.blocks[b].ogretmenPos : 0);
        ShowTeacherPage();
        PageControl1Change(Page::Teacher);
    } else {
        SetClassPos(b ? s_.blocks[b].sinifPos : 0);
        ShowClassPage();
        PageControl1Change(Page::Class);
    }
}

void EditorModel::AktifSil1Click() {
    // The two pages differ in reach: on the class page pinned blocks are lifted too, on the
    // teacher page they stay.
    if (activePage == Page::Class) {
        UnassignSinifBlocks(s_, engine_, ClassPos(), s_.placedBlockCount);
        ShowClassPage();
    } else {
        UnassignOgretmenBlocks(s_, engine_, TeacherPos(), s_.placedBlockCount);
        ShowTeacherPage();
    }
    FillRemainingList();
}

// A cell holding a lesson is never closed or opened.
void EditorModel::ToggleHours(int day, int firstHour, int lastHour) {
    // The caller must have checked the teacher position and the day; neither is tested here.
    store::ogretmen& teacher = s_.ogretmenArray[TeacherPos()];
    for (int h = firstHour; h <= lastHour; ++h) {
        const int cell = CellIndex(day, h);
        if (teacher.cellId[cell] != 0)
            continue;
        // Each hour is flipped on its own, so a mixed day is inverted, not made uniform: with hour
        // 1 closed and hour 2 open, hour 1 opens and hour 2 closes. cellFree can follow cellOpen
        // because the cell is known to be empty.
        teacher.cellOpen[cell] = teacher.cellOpen[cell] ? 0 : 1;
        teacher.cellFree[cell] = teacher.cellOpen[cell];
    }
}

// Every placed block of the teacher that the kernel lifts goes back through the placement
// test; one the test now refuses goes back where it was regardless, since closing an hour
// without a lesson must not move lessons elsewhere. Pinned and hour-bound blocks stay put.
void EditorModel::PutTeacherBlocksBack(int ogretmenPos) {
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if (block.ogretmenPos != ogretmenPos)
            continue;
        // The chain stops at the first step that fails: a block the engine will not lift is never
        // placed again. The day and hour are read anew for each call, so they have to survive the
        // lift.
        if (block.YERLESTIMI == 1 && engine_.UnplaceBlock(b, block.GUN_ID, block.SAAT_ID) == 1 &&
            engine_.PlaceBlock(b, block.GUN_ID, block.SAAT_ID) == 0) {
            // The flag is raised for this one call, which is what gets the refused block back into
            // its old cells, and lowered at once so that later placements are tested again.
            state_.isLoadingWeek = 1;
            engine_.PlaceBlock(b, block.GUN_ID, block.SAAT_ID);
            state_.isLoadingWeek = 0;
        }
        // Done for unplaced blocks of the teacher as well, since opening or closing an hour
        // changes where they may go.
        engine_.FindCandidateSlots(b);
    }
}

void EditorModel::teksaat1Click(bool gridHasFocus) {
    // Without focus or a valid cell nothing is toggled, but the teacher's hours are still saved as
    // they stand.
    CloseOrOpenHours(gridHasFocus && InsideDay(s_, selectedGun, selectedSaat), selectedSaat,
                     selectedSaat);
}

void EditorModel::tumgun1Click(bool gridHasFocus) {
    // Passing hour 1 makes the test depend on the day alone, so no particular hour has to be
    // selected.
    CloseOrOpenHours(gridHasFocus && InsideDay(s_, selectedGun, 1), 1, kHoursPerDay);
}

// The teacher's hours are stored before the blocks go back through the placement test, and
// turned back when they cannot be: a refused write leaves the hours, the blocks and the
// page as they were.
void EditorModel::CloseOrOpenHours(bool toggle, int firstHour, int lastHour) {
    const int t = TeacherPos();
    if (!ValidTeacher(t))
        return;
    store::ogretmen& teacher = s_.ogretmenArray[t];
    // These are copies taken before the toggle; they are what the failure branch puts back.
    const auto open = teacher.cellOpen;
    const auto free = teacher.cellFree;
    if (toggle)
        ToggleHours(selectedGun, firstHour, lastHour);
    try {
        factory_.obsoleteOperator->SaveKapaliSaatler(s_.ogretmenArray, t);
    } catch (const std::exception& e) {
        teacher.cellOpen = open;
        teacher.cellFree = free;
        TellWriteFailed("Öğretmenin kapalı saatleri kaydedilemedi; saatler değiştirilmedi.", e);
        return;
    }
    // The blocks are touched only when hours have changed and the save has returned.
    if (toggle)
        PutTeacherBlocksBack(t);
    ShowTeacherPage();
}

// Hands f the blocks of the teacher or class in front, placed or not; a caller that cares about
// placement tests it itself.
template <class F> void EditorModel::ForBlocksOfPage(F&& f) {
    const bool byClass = activePage == Page::Class;
    const int pos = byClass ? ClassPos() : TeacherPos();
    const int n = s_.BlockCount();
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s_.blocks[b];
        if ((byClass ? block.sinifPos : block.ogretmenPos) == pos)
            f(block);
    }
}

void EditorModel::suitempBitBtn8Click() {
    const char* question = activePage == Page::Class
                               ? "Sınıf Programının Sabitlenmesini Onaylayın."
                               : "Öğretmen Programının Sabitlenmesini Onaylayın.";
    if (ui::ask(question, ui::AskKind::OkCancel, "Bilgi") != ui::Answer::Ok)
        return;
    // Unplaced blocks are passed over, as there is no place to hold them to.
    ForBlocksOfPage([](store::AtamaBlock& block) {
        if (block.YERLESTIMI == 1)
            block.CAKILDIMI = 1;
    });
}

void EditorModel::suitempBitBtn9Click() {
    ForBlocksOfPage([](store::AtamaBlock& block) {
        if (block.CAKILDIMI == 1)
            block.CAKILDIMI = 0;
    });
}

// Keeps at most one of the three boxes ticked: ticking one clears the other two, and unticking any
// clears all three. The local array hides the member of the same name.
void EditorModel::TickDistribution(int box, bool checked) {
    bool* boxes[3] = {&state_.CheckBox2, &state_.CheckBox3, &state_.suiCheckBox1};
    if (box < 0 || box > 2)
        return;
    for (int i = 0; i < 3; ++i)
        *boxes[i] = checked && i == box;
}

// --- Run -------------------------------------------------------------------------------

bool EditorModel::StartChecks() {
    if (s_.BlockCount() <= 0)
        return false;
    engine_.EvaluateSolution();
    const int rows = s_.SodCount();
    for (int r = 1; r <= rows; ++r) {
        const store::SodRow& row = s_.sodRows[r];
        // Only rows of the selected week count here, and a negative teacher key stops the start at
        // the first such row.
        if (row.HAFTA_NO == s_.selectedHafta && row.OGRETMEN_ID < 0) {
            ui::warning("Öğretmeni belli olmayan ders varken atama yapilamaz. Öğretmen-Ders "
                        "Menüsüne giderek bilgileri tamamlayınız.");
            return false;
        }
    }
    // The loop goes on after a failure, so the user is warned about each class whose hours do not
    // match, not just the first.
    bool ok = true;
    const int classes = s_.SinifCount();
    for (int c = 1; c <= classes; ++c)
        if (CheckClassHours(c, 1) == 0)
            ok = false;
    return ok;
}

void EditorModel::AfterRun() {
    // Marks of blocks the run has placed are dropped before anything else, so that their new
    // places are written at the next save.
    ForgetPlacedAgain();
    SetTeacherPos(TeacherPos());
    SetClassPos(ClassPos());
    FillRemainingList();
    ShowClassPage();
    ShowTeacherPage();
}

// Compares the sum of the class's lesson hours with its toplamSaat and returns 1 only when they
// are equal. The report argument affects just the warning, not the result. An invalid position
// returns 0 without a message.
int EditorModel::CheckClassHours(int sinifPos, int report) {
    if (!ValidClass(sinifPos))
        return 0;
    // Has to run before the comparison, which reads this class's toplamSaat.
    store::CountClassHours(s_, sinifPos);
    store::sinif& cls = s_.sinifArray[sinifPos];
    std::unordered_map<int, int> tds;
    const int lessons = s_.DersCount();
    for (int l = 1; l <= lessons; ++l)
        tds.try_emplace(s_.dersArray[l].INDEX, s_.dersArray[l].TDS);
    long long need = 0;
    const int rows = s_.SodCount();
    for (int r = 1; r <= rows; ++r) {
        const store::SodRow& row = s_.sodRows[r];
        if (row.SINIF_ID != cls.INDEX)
            continue;
        // Rows whose lesson is unknown add nothing. Lessons with TDS 4 and 2 make 6: a toplamSaat
        // of 6 passes, and one of 5 fails.
        if (const auto it = tds.find(row.DERS_ID); it != tds.end())
            need += it->second;
    }
    if (need == cls.toplamSaat)
        return 1;
    if (report == 1)
        ui::warning(cls.SINIF_ADI +
                    " isimli sınıfın aldığı ders saati toplam alması gerekenle uyuşmuyor.  "
                    "Aldığı:" +
                    std::to_string(need) + "  Alması Gereken:" + std::to_string(cls.toplamSaat));
    return 0;
}

// --- Write-back ------------------------------------------------------------------------

void EditorModel::StoreWeekSnapshot() {
    // Copies raw bytes from block 1 on, so AtamaBlock must stay trivially copyable: a std::string
    // member, for instance, would break this.
    const int n = s_.BlockCount();
    if (n > 0)
        std::memcpy(&snapshot->blocks[1], &s_.blocks[1],
                    sizeof(store::AtamaBlock) * static_cast<std::size_t>(n));
}

// Reads the stored rows first and then updates only those that differ from the snapshot. It opens
// no transaction itself; WriteBack wraps it in one. A block whose key has no stored row is passed
// over, and no row is inserted.
void EditorModel::SaveAtamaTable() {
    const int n = snapshot->BlockCount();
    // One step per block, so that the window closes when the pass ends.
    db::ShowDbProgress(n, "Bilgiler Güncelleniyor...");
    if (!ClientDataSet1.GetConnection())
        ClientDataSet1.SetConnection(&factory_.connection);
    // Under a name of its own: a key declared INTEGER PRIMARY KEY would answer for rowid.
    ClientDataSet1.Open("SELECT rowid AS \"atama_rowid\", * FROM \"TABLO_ATAMA\" ORDER BY rowid");
    struct Stored {
        std::int64_t rowid;
        int gun, saat;
        bool placed, pinned;
    };
    // The first row with a key answers, as a locate would.
    std::unordered_map<int, Stored> rows;
    rows.reserve(static_cast<std::size_t>(ClientDataSet1.RecordCount()));
    for (ClientDataSet1.First(); !ClientDataSet1.Eof(); ClientDataSet1.Next()) {
        const db::Query& q = ClientDataSet1;
        rows.try_emplace(q.FieldByName("INDEX").AsInteger(),
                         Stored{db::ValueAsInt64(q.FieldByName("atama_rowid").AsValue()),
                                q.FieldByName("GUN_ID").AsInteger(),
                                q.FieldByName("SAAT_ID").AsInteger(),
                                q.FieldByName("YERLESTIMI").AsBoolean(),
                                q.FieldByName("CAKILDIMI").AsBoolean()});
    }
    // Prepared once and bound anew for each changed row. It goes by rowid, so when several rows
    // share a key, only the first one read is updated.
    db::Statement update(factory_.connection,
                         "UPDATE \"TABLO_ATAMA\" SET \"GUN_ID\" = ?, \"SAAT_ID\" = ?, "
                         "\"YERLESTIMI\" = ?, \"CAKILDIMI\" = ? WHERE rowid = ?");
    const int kept = static_cast<int>(kept_.size());
    for (int j = 1; j <= n; ++j) {
        const store::AtamaBlock& b = snapshot->blocks[j];
        // The mark protects the row only while the block is still unplaced. The progress step is
        // taken here too, otherwise the count would fall short of n.
        if (j < kept && kept_[j] != 0 && b.YERLESTIMI == 0) {
            db::StepDbProgress();
            continue;
        }
        const auto it = rows.find(b.INDEX);
        if (it != rows.end()) {
            const Stored& row = it->second;
            const bool placed = b.YERLESTIMI != 0;
            const bool pinned = b.CAKILDIMI != 0;
            // A change of the pin alone is enough for a write; a row equal in all four fields is
            // left alone.
            if (row.placed != placed || row.pinned != pinned || row.gun != b.GUN_ID ||
                row.saat != b.SAAT_ID) {
                update.Bind({db::Int(b.GUN_ID), db::Int(b.SAAT_ID), db::Bool(placed),
                             db::Bool(pinned), db::Int(row.rowid)});
                update.Run();
            }
        }
        db::StepDbProgress();
    }
}

void EditorModel::WriteBack(const std::function<void()>& alsoStore) {
    // A plan that was not fully loaded is never written, but the caller's own writes still go
    // through.
    if (!loaded_ && !alsoStore)
        return;
    db::RunDbProgressPass([&] {
        // The plan, the closed hours and the caller's writes share one transaction. An exception
        // from any of them leaves before Commit is reached.
        db::Transaction tx(factory_.connection);
        if (loaded_) {
            SaveAtamaTable();
            factory_.obsoleteOperator->SaveKapaliSaatlerAll(s_.ogretmenArray, s_.ogretmenCount);
        }
        if (alsoStore)
            alsoStore();
        tx.Commit();
    });
}

// Completes a clearing for marked blocks: those the option covers lose their mark, so the next
// save writes them as lifted. Without an option no mark changes, and only the snapshot and the
// view are renewed.
void EditorModel::AfterClearing(std::optional<ClearOption> applied) {
    const int n = std::min(s_.BlockCount(), static_cast<int>(kept_.size()) - 1);
    for (int b = 1; applied && b <= n; ++b) {
        const std::uint8_t k = kept_[b];
        if (k == 0)
            continue;
        const bool pinned = (k & kPinned) != 0;
        // Decided by the pin recorded in the mark. PinnedBlocks, for example, leaves a mark
        // without kPinned in place and its row as stored, and ClosedHours lifts nothing.
        const bool lifted = *applied == ClearOption::Everything ||
                            *applied == ClearOption::AllButClosedHours ||
                            (*applied == ClearOption::PinnedBlocks && pinned) ||
                            (*applied == ClearOption::UnpinnedBlocks && !pinned);
        if (!lifted)
            continue;
        store::AtamaBlock& block = s_.blocks[b];
        block.tried = 0;
        block.YERLESTIMI = 0;
        block.GUN_ID = -1;
        block.SAAT_ID = -1;
        if (pinned)
            block.CAKILDIMI = 0;
        kept_[b] = 0;
    }
    // Must precede RefreshAll, which loads the engine from the snapshot; in the other order the
    // old placements would be loaded again.
    StoreWeekSnapshot();
    RefreshAll();
}

void TellWriteFailed(const std::string& what, const std::exception& e) {
    ui::error(what + "\n\n" + e.what(), "Hata");
}

// --- Lifting a teacher's or a class's blocks -------------------------------------------

namespace {

// Lifts the matching placed blocks and returns their numbers, lowering the counter once for each.
// Pinned blocks take part only when withPinned is set.
template <class Match>
std::vector<int> Unassign(store::PlanStore& s, engine::Engine& engine, bool withPinned,
                          int& counter, Match&& match) {
    std::vector<int> lifted;
    const int n = s.BlockCount();
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s.blocks[b];
        // Unplaced blocks that were already tried get a clean slate, so they count as untried
        // again.
        if (match(block) && block.YERLESTIMI == 0 && block.tried != 0 &&
            (withPinned || block.CAKILDIMI == 0))
            block.tried = 0;
    }
    for (int b = 1; b <= n; ++b) {
        store::AtamaBlock& block = s.blocks[b];
        // A placed block whose tried is 0 is not lifted.
        if (!match(block) || block.YERLESTIMI != 1 || block.tried == 0 ||
            (!withPinned && block.CAKILDIMI != 0))
            continue;
        // A block that holds no cell has no counters to give back.
        if (engine.ForceUnplaceBlock(b, block.GUN_ID, block.SAAT_ID) == 0) {
            block.YERLESTIMI = 0;
            block.tried = 0;
        }
        --counter;
        // Reset after the engine call, which needs the old day and hour as arguments.
        block.GUN_ID = 0;
        block.SAAT_ID = 0;
        lifted.push_back(b);
    }
    return lifted;
}

} // namespace

void UnassignOgretmenBlocks(store::PlanStore& s, engine::Engine& engine, int ogretmenPos,
                            int& counter) {
    Unassign(s, engine, false, counter,
             [&](const store::AtamaBlock& b) { return b.ogretmenPos == ogretmenPos; });
}

void UnassignSinifBlocks(store::PlanStore& s, engine::Engine& engine, int sinifPos, int& counter) {
    // Candidate slots are sought only once all the blocks are lifted, so that each search sees the
    // hours the others have freed.
    for (int b : Unassign(s, engine, true, counter,
                          [&](const store::AtamaBlock& b) { return b.sinifPos == sinifPos; }))
        engine.FindCandidateSlots(b);
}

int FullyPlacedRows(const store::PlanStore& s) {
    const int rows = s.SodCount();
    const int n = s.BlockCount();
    int placed = 0;
    for (int r = 1; r <= rows; ++r) {
        const store::SodRow& row = s.sodRows[r];
        const int count = row.BlockCount();
        bool all = true;
        // Stops at the first block that is out of range or unplaced: a row with 3 blocks of which
        // 2 are placed does not count.
        for (int k = 1; k <= count && all; ++k)
            all =
                row.blocks[k] >= 1 && row.blocks[k] <= n && s.blocks[row.blocks[k]].YERLESTIMI == 1;
        // A row without blocks would pass the loop untested, so it is excluded here.
        if (all && count > 0)
            ++placed;
    }
    return placed;
}

} // namespace editor

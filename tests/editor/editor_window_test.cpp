/*
 * Drives the real editor window with simulated clicks and keys over a test database and checks
 * what the controls show, what the store holds and what the file holds. Rows go into the database
 * first; showing the window then loads them into the store, placements are made in memory, and
 * closing writes them back. A click that opens a modal window returns once that window closes, so
 * a script object set up beforehand acts inside it. Further fixtures build on the same window: one
 * for the lesson box, one that has SQLite refuse a chosen statement and compares text snapshots,
 * and one that runs the placement engine on a generated timetable.
 */
#include "config/settings.h"
#include "db/hour_texts.h"
#include "editor/form15_editor.h"
#include "editor/form40_clear.h"
#include "editor/form41_keys.h"
#include "editor/timetable_grid.h"
#include "editor_fixture.h"
#include "engine/qt/form19_run.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "instance_generator.h"
#include "support/qt_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <sstream>

namespace {

using editortest::EditorTest;
using editortest::StoredBlock;
using store::CellIndex;

// The editor window with its run, clearing and key help windows over the test database.
class EditorWindow : public EditorTest {
protected:
    // The base fixture is constructed first, so its temporary directory exists when the settings
    // file is placed in it.
    EditorWindow() : settings(QString::fromStdString(db.dir.File("sanvek.ini"))) {}
    // Hides a window that a test left open while the engine and the other windows still exist; the
    // members are destroyed after this body.
    ~EditorWindow() override {
        if (form && form->isVisible())
            form->hide();
    }

    // The order matters. The engine takes the state of the editor and of the run window plus the
    // latter's pump, so both windows come first; the run window then gets the engine back, and the
    // editor gets plain pointers to the rest, which this fixture keeps owning. The grids are sized
    // from store->gunSayisi, so a test that changes the number of weeks does it before this call.
    void Make() {
        form = std::make_unique<editor::TForm15>(*store, *db.factory, settings);
        form19 = std::make_unique<engine::qt::TForm19>(*store);
        form40 = std::make_unique<editor::TForm40>(*store, *db.factory);
        form41 = std::make_unique<editor::TForm41>();
        form20 = std::make_unique<entry::TForm20>(*db.factory);
        form21 = std::make_unique<entry::TForm21>(*db.factory);
        windowEngine = std::make_unique<engine::Engine>(*store, form->EngineState(),
                                                        form19->State(), form19->Pump());
        form19->SetEngine(windowEngine.get());
        form->Connect(*windowEngine,
                      {form19.get(), form40.get(), form41.get(), form20.get(), form21.get()});
        form->SizeGrids(store->gunSayisi);
    }
    // Shown and active, as the menu shows it; the showing loads the database.
    void Show() {
        // The windows are built anew here, so pointers to their controls are valid from this call
        // on.
        Make();
        form->show();
        form->activateWindow();
        // A failed ASSERT leaves this helper, not the test that called it. Waiting for activation
        // is needed because focus and key handling depend on an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    editor::EditorModel& M() { return form->Model(); }
    // Checks the engine that is wired to the windows, with the editor's own state; an empty text
    // means that no inconsistency was found.
    std::string WindowInconsistencies() {
        return Inconsistencies(*windowEngine, form->EngineState());
    }

    // Scrolls first, because visualRect of a row outside the viewport gives a point that the click
    // would miss.
    void ClickListRow(int row) {
        const QModelIndex index = form->ListView1->model()->index(row, 0);
        form->ListView1->scrollTo(index);
        QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {},
                          form->ListView1->visualRect(index).center());
    }
    // Rows of the grid are days and columns are hours, while CellRect takes the column first;
    // hence the swapped arguments. ClickCell(2, 7) clicks column 7 of row 2.
    void ClickCell(int day, int hour) {
        QTest::mouseClick(form->DrawGrid1->viewport(), Qt::LeftButton, {},
                          form->DrawGrid1->CellRect(hour, day).center());
    }
    // Gives the control the focus before the key, so that a test can tell whether the focused
    // control keeps the key for itself.
    void Key(QWidget* focus, Qt::Key key) {
        focus->setFocus();
        QTest::keyClick(focus, key);
    }

    // The small database of the editor's model tests.
    void AddRows() {
        // Keys by kind: lesson 11, class 21, teacher 31, the row joining them 41, blocks 51 and
        // 52. Block 51 is unplaced and so is row 0 of the remaining list; block 52 is placed at
        // day 3, hour 2, without being pinned.
        AddDers(11, "MAT", 4);
        AddSinif(21, "10-A");
        AddHours(21, 1, 8);
        AddOgretmen(31, "AYŞE");
        AddSod(41, 11, 21, 31);
        AddAtama(51, 41, 1);
        AddAtama(52, 41, 1, 3, 2, true);
    }

    // Declared before the windows, so it is destroyed after the editor that was given it.
    config::Settings settings;
    std::unique_ptr<editor::TForm15> form;
    std::unique_ptr<engine::qt::TForm19> form19;
    std::unique_ptr<editor::TForm40> form40;
    std::unique_ptr<editor::TForm41> form41;
    std::unique_ptr<entry::TForm20> form20;
    std::unique_ptr<entry::TForm21> form21;
    // Declared last and therefore destroyed first: it works on the state and the pump of the
    // windows above.
    std::unique_ptr<engine::Engine> windowEngine;
};

TEST_F(EditorWindow, ShowingLoadsAndShowsTheFirstTeacherAndTheRemainingBlocks) {
    AddRows();
    Show();
    EXPECT_EQ(form->windowTitle(), "  Ders Programınızı Hazırlayabilirsiniz...");
    EXPECT_EQ(form->Edit1->text(), "AYŞE");
    EXPECT_EQ(form->Edit2->text(), "10-A");
    // Block 52 is already placed, which leaves block 51 as the one row.
    EXPECT_EQ(form->ListView1->model()->rowCount(), 1);
    EXPECT_EQ(form->ListView1->model()->index(0, 2).data().toString(), "MAT");
    EXPECT_TRUE(form->ListView1->isColumnHidden(4));
    EXPECT_TRUE(form->ListView1->isColumnHidden(5));
    EXPECT_EQ(form->UpDown1->maximum(), 1);
    // A heading row and seven days.
    EXPECT_EQ(form->DrawGrid1->RowCount(), 8);
    EXPECT_EQ(form->DrawGrid2->ColCount(), 18);
    // One of the lesson's 4 hours is placed by block 52, and 4 - 1 = 3 remain for Label2.
    EXPECT_EQ(form->Label1->text(), "Ders Saati = 1/4");
    EXPECT_EQ(form->Label2->text(), "Kalan:3");
    EXPECT_TRUE(form->Image2->isVisible());
    EXPECT_FALSE(form->Image1->isVisible());
    EXPECT_TRUE(form->CheckBox3->isChecked());
    EXPECT_EQ(form->PageControl1->tabText(0), "Öğretmen");
    EXPECT_EQ(form->PageControl1->tabText(1), "Sinif");
}

// "Uzak Bağlantı" without its program tells which path failed and which setting holds it;
// the editor stays as it was.
TEST_F(EditorWindow, ARemoteConnectionProgramThatIsNotThereIsTold) {
    AddRows();
    Show();
    const std::string missing = db.dir.File("uzak");
    // Written after the window was shown, so the path has to be looked up at the click and not
    // kept from the opening.
    settings.WriteText("UzakBaglantiProgramYolu", missing);
    QTest::mouseClick(form->suiButton3, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find(
                  "Uzak bağlantı programı başlatılamadı: dosya bulunamadı.\nYol: " + missing),
              std::string::npos)
        << messages.Last();
    EXPECT_NE(messages.Last().find("UzakBaglantiProgramYolu"), std::string::npos);
    EXPECT_TRUE(form->isVisible());
}

// F1 and Del work from any control; a read-only box and the counters do not keep Del.
// Where the grid keeps every day in view above them, the teacher, class and lesson boxes
// go under it and the remaining list takes the side's whole height; on a low window they
// stay under the list, so that the grid loses no day to them.
TEST_F(EditorWindow, TheRemainingListTakesTheSideWhereTheGridHasRoomForTheBoxes) {
    SetWeeks(5);
    AddRows();
    Show();
    // A resize can move the boxes to another place, which asks for a new layout. The first round
    // of events delivers the resize, activate() computes the pending layout, and the second round
    // delivers the geometry that the checks read.
    auto settle = [&](int width, int height) {
        form->resize(width, height);
        QApplication::processEvents();
        form->layout()->activate();
        QApplication::processEvents();
    };
    // Both positions are mapped to the window, since the controls have different parents'
    // coordinates. Being lower than the pages is not enough: the box must also start left of their
    // right edge, or it could stand in the side column.
    auto boxesUnderTheGrid = [&] {
        const QPoint box = form->Edit1->mapTo(form.get(), QPoint(0, 0));
        const QRect page(form->PageControl1->mapTo(form.get(), QPoint(0, 0)),
                         form->PageControl1->size());
        return box.y() > page.bottom() && box.x() < page.right();
    };
    settle(1600, 1000);
    EXPECT_TRUE(boxesUnderTheGrid());
    // At a height of 1000 the list must be taller than 750.
    EXPECT_GT(form->ListView1->height(), form->height() * 3 / 4);
    // A scroll range of 0 means that all days of the five weeks are in view at once.
    EXPECT_EQ(form->DrawGrid1->verticalScrollBar()->maximum(), 0);
    settle(1280, 700);
    EXPECT_FALSE(boxesUnderTheGrid());
    // Growing the window again must move the boxes back, so the choice has to follow the current
    // size and not the first one.
    settle(1600, 1000);
    EXPECT_TRUE(boxesUnderTheGrid());
}

// Places block 51 with F1 and lifts it with Del once per control. A different day is used each
// time, so a placement left over from the previous control cannot pass for a new one.
TEST_F(EditorWindow, KeysWorkWhicheverControlHasTheFocus) {
    AddRows();
    Show();
    // Day 3 holds the row's other block.
    const std::pair<QWidget*, int> targets[] = {{form->ListView1, 1},
                                                {form->DrawGrid1, 2},
                                                {form->BitBtn2, 4},
                                                {form->Edit1, 5},
                                                {form->UpDown1, 6}};
    for (const auto& [target, day] : targets) {
        // Del returned the block to the list in the previous round, so it is row 0 again and has
        // to be chosen anew before F1 can place it.
        ClickListRow(0);
        ClickCell(day, 4);
        Key(target, Qt::Key_F1);
        EXPECT_EQ(Block(51).YERLESTIMI, 1) << target->objectName().toStdString();
        EXPECT_EQ(Block(51).GUN_ID, day) << target->objectName().toStdString();
        ClickCell(day, 4);
        Key(target, Qt::Key_Delete);
        EXPECT_EQ(Block(51).YERLESTIMI, 0) << target->objectName().toStdString();
    }
    // The streamed part of a gtest assertion is evaluated on failure alone, so Last() is not
    // called on an empty list here.
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
}

// CellRect(5, 6) is column 5, row 6, hence hour 5 of day 6. The double click also pins the block,
// as the CAKILDIMI check shows, and takes it out of the remaining list.
TEST_F(EditorWindow, ADoubleClickOnTheTeacherGridPlacesTheChosenBlock) {
    AddRows();
    Show();
    ClickListRow(0);
    QTest::mouseDClick(form->DrawGrid1->viewport(), Qt::LeftButton, {},
                       form->DrawGrid1->CellRect(5, 6).center());
    EXPECT_EQ(Block(51).GUN_ID, 6);
    EXPECT_EQ(Block(51).SAAT_ID, 5);
    EXPECT_EQ(Block(51).CAKILDIMI, 1);
    EXPECT_EQ(form->ListView1->model()->rowCount(), 0);
}

// The same cell stays selected for both presses of F7; what differs is the focused control. The
// first press must leave the hour open (1), the second closes it (0).
TEST_F(EditorWindow, F7ClosesAnHourOnlyFromTheTeacherGrid) {
    AddRows();
    Show();
    ClickCell(2, 7);
    Key(form->ListView1, Qt::Key_F7);
    EXPECT_EQ(store->ogretmenArray[1].cellOpen[CellIndex(2, 7)], 1);
    Key(form->DrawGrid1, Qt::Key_F7);
    EXPECT_EQ(store->ogretmenArray[1].cellOpen[CellIndex(2, 7)], 0);
    // The arrow keys move the grid's cell, and F8 acts on its day.
    QTest::keyClick(form->DrawGrid1, Qt::Key_Down);
    EXPECT_EQ(M().selectedGun, 3);
    QTest::keyClick(form->DrawGrid1, Qt::Key_F8);
    // F8 closes the free hours of day 3 and leaves hour 2 open, because block 52 lies there.
    EXPECT_EQ(store->ogretmenArray[1].cellOpen[CellIndex(3, 1)], 0);
    EXPECT_EQ(store->ogretmenArray[1].cellOpen[CellIndex(3, 2)], 1); // holds a lesson
    // Read from the file while the editor is still open: closing hours is stored at once, unlike
    // placements, which wait for the write-back.
    const std::string saved =
        db::ValueAsText(db.connection.Scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM TABLO_OGRETMEN"));
    // The text has one character per hour and 16 per day, counted from 0. Day 2, hour 7 is (2 - 1)
    // * 16 + (7 - 1) = 22; the next line reads day 3, hour 16, at 2 * 16 + 15 = 47.
    EXPECT_EQ(saved[16 + 6], '0');
    EXPECT_EQ(saved[32 + 15], '0');
}

// The boxes exclude one another but are no radio group: a second click on the ticked box clears it
// and leaves none ticked. The engine reads its copy in EngineState(), so both the control and that
// copy are checked.
TEST_F(EditorWindow, TickingADistributionBoxClearsTheOthers) {
    AddRows();
    Show();
    QTest::mouseClick(form->suiCheckBox1, Qt::LeftButton);
    EXPECT_TRUE(form->suiCheckBox1->isChecked());
    EXPECT_FALSE(form->CheckBox3->isChecked());
    EXPECT_TRUE(form->EngineState().suiCheckBox1);
    EXPECT_FALSE(form->EngineState().CheckBox3);
    QTest::mouseClick(form->suiCheckBox1, Qt::LeftButton);
    EXPECT_FALSE(form->EngineState().suiCheckBox1);
    EXPECT_FALSE(form->CheckBox2->isChecked() || form->CheckBox3->isChecked());
}

TEST_F(EditorWindow, EscDoesNotCloseTheEditor) {
    AddRows();
    Show();
    // Sent to the window itself, so no child control can take the key first.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

// A failing write-back keeps the editor open with its work; closing again stores it.
TEST_F(EditorWindow, ClosingWritesBackAndStaysOpenWhenTheWriteFails) {
    AddRows();
    Show();
    ClickListRow(0);
    ClickCell(5, 3);
    Key(form->DrawGrid1, Qt::Key_F1);
    // RAISE(ABORT) undoes the statement and makes its text the error message, which lets the test
    // recognise its own failure in what the user is told.
    Exec("CREATE TRIGGER fail BEFORE UPDATE ON TABLO_ATAMA BEGIN "
         "SELECT RAISE(ABORT, 'disk dolu'); END");
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("disk dolu"), std::string::npos);
    // The members are day, hour, placed and pinned. The file still has the block unplaced, while
    // the editor goes on holding it at day 5, hour 3; the second close depends on that.
    EXPECT_EQ(Stored(51), (StoredBlock{-1, -1, false, false}));
    Exec("DROP TRIGGER fail");
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Stored(51), (StoredBlock{5, 3, true, true}));
}

// A load that fails on a damaged value is told and the editor closes; what the store still
// held from an earlier opening is not written back over what the file holds now.
TEST_F(EditorWindow, ALoadThatFailsIsToldClosesTheEditorAndWritesNothing) {
    AddRows();
    AddAtama(53, 41, 1, 40, 1, true, true); // beyond the period: kept as stored
    Show();
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    // The store still has hour 2 for this block. Were the old contents written back on closing,
    // the 4 would turn into 2 and the comparison of the rows would show it.
    Exec("UPDATE TABLO_ATAMA SET SAAT_ID = 4 WHERE \"INDEX\" = 52");
    // Far beyond the range of any integer type, so the lesson's hours cannot be read as a number
    // of hours.
    Exec("UPDATE TABLO_DERS SET TDS = 1.5e300");
    const auto rows = [this] {
        return db.connection.Select("SELECT * FROM TABLO_ATAMA ORDER BY \"INDEX\"").rows;
    };
    const auto before = rows();
    // The first opening reported the placement at day 40; that message must not be counted with
    // those of the second opening.
    messages.shown.clear();
    form->show();
    // Lets a closing that was queued during the showing take place before the window is looked at.
    QCoreApplication::processEvents();
    // Where the editor stayed open, the user would close it.
    if (form->isVisible())
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.Last().find("TDS = 1.5e+300"), std::string::npos) << messages.Last();
}

// A block table whose key is declared INTEGER PRIMARY KEY, so that SQLite reports the rowid
// under "INDEX": the editor opens the file and stores its placements.
TEST_F(EditorWindow, OpensAndStoresAFileWhoseBlockKeyIsTheRowid) {
    // The table is replaced before AddRows, since dropping it later would take the blocks with it.
    // In SQLite an INTEGER PRIMARY KEY column is an alias of the rowid, which is what sets this
    // table apart.
    Exec("DROP TABLE TABLO_ATAMA");
    Exec("CREATE TABLE TABLO_ATAMA (\"INDEX\" INTEGER PRIMARY KEY, SOD_ID INTEGER, HAFTA_NO "
         "INTEGER, SURE INTEGER, GUN_ID INTEGER, SAAT_ID INTEGER, YERLESTIMI BOOLEAN, CAKILDIMI "
         "BOOLEAN)");
    AddRows();
    Show();
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(Block(52).YERLESTIMI, 1);
    ClickListRow(0);
    ClickCell(5, 3);
    Key(form->DrawGrid1, Qt::Key_F1);
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Stored(51), (StoredBlock{5, 3, true, true}));
    // The block that was not touched has to come through the write-back with its place and without
    // a pin.
    EXPECT_EQ(Stored(52), (StoredBlock{3, 2, true, false}));
}

// Through the dialog: its close box keeps a placement outside the period as stored, "Tamam"
// on a clearing of every placement lifts it.
TEST_F(EditorWindow, TheClearingDialogReachesPlacementsOutsideThePeriodOnlyByTamam) {
    AddRows();
    AddAtama(53, 41, 1, 9, 2, true, true); // day 9 lies in a second week
    Show();
    // Opening tells once about the placement that lies beyond the period.
    ASSERT_EQ(messages.shown.size(), 1u);
    {
        // The script has to live while the dialog is open, and the click returns when the dialog
        // is closed; the braces end the script before the next one is set up.
        testing_support::ModalScript closeBox;
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    }
    // Brings what the editor holds into the file without closing the window, so that the stored
    // block can be checked between the two dialogs.
    M().StoreWeekSnapshot();
    M().WriteBack();
    EXPECT_EQ(Stored(53), (StoredBlock{9, 2, true, true}));
    {
        // The dialog's preset choice is left as it is; the cast holds because this button opens
        // the clearing dialog.
        testing_support::ModalScript tamam([](QDialog& d) {
            QTest::mouseClick(static_cast<editor::TForm40&>(d).BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    }
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Stored(53), (StoredBlock{-1, -1, false, false}));
    EXPECT_EQ(Stored(52), (StoredBlock{-1, -1, false, false}));
}

TEST_F(EditorWindow, ClearingDialogChoiceAndItsCloseBox) {
    AddRows();
    AddAtama(53, 41, 1, 4, 2, true, true);
    // SQLite counts characters from 1, so substr(..., 2) is everything after the first character.
    // Putting '0' in front closes hour 1 of day 1 and keeps the length.
    Exec("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = '0' || substr(KAPALI_SAAT_TABLOSU_1, "
         "2)");
    Show();
    {
        testing_support::ModalScript nothing;
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        EXPECT_EQ(nothing.shown, std::vector<QString>{"Form40"});
    }
    // Leaving the dialog without "Tamam" changes neither placements nor pins.
    EXPECT_EQ(Block(52).YERLESTIMI, 1);
    EXPECT_EQ(Block(53).CAKILDIMI, 1);
    {
        testing_support::ModalScript everything([](QDialog& d) {
            auto& f40 = static_cast<editor::TForm40&>(d);
            // The second choice is the preset one. The test switches to the first, which reopens
            // closed hours as well as lifting the blocks.
            EXPECT_TRUE(f40.RadioButton2->isChecked());
            f40.RadioButton1->setChecked(true);
            QTest::mouseClick(f40.BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    }
    for (int key : {51, 52, 53}) {
        EXPECT_EQ(Block(key).YERLESTIMI, 0) << key;
        EXPECT_EQ(Block(key).CAKILDIMI, 0) << key;
    }
    EXPECT_EQ(form->ListView1->model()->rowCount(), 3);
    // All characters are '1' again, including the hour that was closed before the opening.
    EXPECT_EQ(db::ValueAsText(db.connection.Scalar("SELECT KAPALI_SAAT_TABLOSU_1 FROM "
                                                   "TABLO_OGRETMEN")),
              std::string(db::kKapaliSaatLength, '1'));
    // The dialog object is kept between showings, and so is its last choice.
    EXPECT_TRUE(form40->RadioButton1->isChecked());
}

TEST_F(EditorWindow, KeyHelpShowsTheShippedText) {
    Show();
    const QString cwd = QDir::currentPath();
    // The key text is looked for relative to the working directory, so the directory is changed
    // before the click that shows it.
    QDir::setCurrent(SANVEK_RESOURCES_DIR);
    testing_support::ModalScript script([](QDialog& d) {
        const QString text = static_cast<editor::TForm41&>(d).RichEdit1->toPlainText();
        EXPECT_TRUE(text.contains("F1")) << text.toStdString();
        EXPECT_TRUE(text.contains("Öğretmen tablosunda")) << text.toStdString();
        EXPECT_EQ(d.windowTitle(), "YARDIM");
    });
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(script.shown, std::vector<QString>{"Form41"});
    // The test directory has no key text, so loading must throw. The working directory belongs to
    // the whole process and is put back at the end, or later tests would start from here.
    QDir::setCurrent(db.dir.Path().string().c_str());
    EXPECT_THROW(form41->LoadKeys(), std::runtime_error);
    QDir::setCurrent(cwd);
}

// --- The lesson box and the pickers ----------------------------------------------------

class LessonBox : public EditorWindow {
protected:
    void SetUp() override {
        AddRows();
        AddDers(12, "FİZ", 2);
        AddSod(42, 12, 21, 31);
        AddAtama(53, 42, 2, 4, 1, true);
        // The trigger runs for each updated row of TABLO_ATAMA, even when the new values equal the
        // old. Counting its rows therefore reveals a write that a comparison of values would miss.
        Exec("CREATE TABLE edits (n INTEGER)");
        Exec("CREATE TRIGGER atama_edit AFTER UPDATE ON TABLO_ATAMA BEGIN "
             "INSERT INTO edits VALUES (1); END");
    }
    int Edits() {
        return static_cast<int>(
            db::ValueAsInt64(db.connection.Scalar("SELECT count(*) FROM edits")));
    }
    // The column name goes into the statement as it stands, so pass a plain column of TABLO_DERS.
    // The result is that of lesson 11, MAT.
    int LessonColumn(const char* column) {
        return static_cast<int>(db::ValueAsInt64(db.connection.Scalar(
            std::string("SELECT ") + column + " FROM TABLO_DERS WHERE \"INDEX\" = 11")));
    }
};

// Block 53 is lifted first so that there is something unsaved. With no lesson in the box the
// button must not even store that, which the edit count of 0 shows.
TEST_F(LessonBox, WithTheBoxEmptyNothingIsWritten) {
    Show();
    ClickCell(4, 1);
    Key(form->DrawGrid1, Qt::Key_Delete); // lifts 53 in memory only
    EXPECT_EQ(Block(53).YERLESTIMI, 0);
    ASSERT_TRUE(form->suiEdit1->text().isEmpty());
    QTest::mouseClick(form->suiButton1, Qt::LeftButton);
    EXPECT_EQ(Edits(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

// The placements are stored first; the changed lesson is cut anew, so that its blocks come
// back unplaced after the reload.
TEST_F(LessonBox, AChangedWeeklyMaximumIsStoredAfterThePlacements) {
    Show();
    ClickCell(4, 1);
    Key(form->DrawGrid1, Qt::Key_Delete);
    ClickListRow(0); // block 51 of MAT: its lesson shows in the box
    ASSERT_EQ(form->suiEdit2->text(), "MAT");
    form->suiEdit5->setText("7");
    QTest::mouseClick(form->suiButton1, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    EXPECT_EQ(LessonColumn("HAFTALIK_MAX"), 7);
    // The lift was held in memory alone before the click, so finding it in the file proves that
    // the placements were written along with the lesson.
    EXPECT_FALSE(Stored(53).placed);
    // Block 52 was placed before the lesson was cut anew. No block of row 41 may still be placed,
    // in the file or, as the loop below checks, in the reloaded store.
    EXPECT_EQ(db::ValueAsInt64(db.connection.Scalar(
                  "SELECT count(*) FROM TABLO_ATAMA WHERE SOD_ID = 41 AND YERLESTIMI = 1")),
              0);
    EXPECT_EQ(store->dersArray[1].HAFTALIK_MAX, 7);
    // Blocks are numbered from 1 to blockCount.
    for (int b = 1; b <= store->blockCount; ++b) {
        if (store->blocks[b].DERS_ID == 11) {
            EXPECT_EQ(store->blocks[b].YERLESTIMI, 0) << b;
        }
    }
    EXPECT_EQ(form->ListView1->model()->rowCount(), form->Model().listCount);
    // The reload also empties the lesson box, so a further click on the button would write
    // nothing.
    EXPECT_TRUE(form->suiEdit1->text().isEmpty());
}

// A field that is no number, a block length below 1 for a lesson that can be neither split
// nor merged, or a total that needs more blocks than one class-teacher-lesson row holds,
// stores nothing, neither the placements nor the lesson, and keeps every text as typed.
TEST_F(LessonBox, ABadNumberOrBlockLengthStoresNothing) {
    Show();
    ClickCell(4, 1);
    Key(form->DrawGrid1, Qt::Key_Delete);
    ClickListRow(0);
    // With a block length of 1 a total of 200 needs 200 blocks, one more than the 199 a row holds.
    // 2147483647 is the largest 32-bit int: it must be refused in the same way, so the count of
    // blocks may not overflow before it is compared.
    const struct {
        QLineEdit* field;
        const char* text;
        std::string message;
    } cases[] = {
        {form->suiEdit3, "on iki", "\"TDS\" alanına bir tam sayı yazınız."},
        {form->suiEdit4, "0", "Bölünemeyen ve birleşemeyen bir dersin \"Blok\" en az 1 olmalıdır."},
        {form->suiEdit3, "200",
         "Bir sınıf-öğretmen-ders satırı en çok 199 blok alır. \"Blok\" 1 iken \"TDS\" en çok "
         "199 olabilir."},
        {form->suiEdit3, "2147483647",
         "Bir sınıf-öğretmen-ders satırı en çok 199 blok alır. \"Blok\" 1 iken \"TDS\" en çok "
         "199 olabilir."},
    };
    for (const auto& c : cases) {
        const QString before = c.field->text();
        c.field->setText(c.text);
        // A valid change next to the bad field. The stored maximum must stay at 3, which shows
        // that the good field is not saved by itself.
        form->suiEdit5->setText("7");
        QTest::mouseClick(form->suiButton1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_EQ(Edits(), 0) << c.text;
        EXPECT_EQ(LessonColumn("HAFTALIK_MAX"), 3);
        EXPECT_EQ(LessonColumn("DERS_BLOGU"), 1);
        EXPECT_EQ(c.field->text(), c.text);
        EXPECT_EQ(form->suiEdit5->text(), "7");
        EXPECT_TRUE(c.field->hasFocus()) << c.text;
        // Refused texts stay in the box, so the field is put back by hand; otherwise this case's
        // error would also meet the next one.
        c.field->setText(before);
    }
}

// Picks the row of the picker's list, or nothing.
testing_support::ModalScript PickRow(int row) {
    // The row is captured by value because the script runs after this function has returned. Rows
    // count from 0; a negative row leaves the picker without a choice.
    return testing_support::ModalScript([row](QDialog& d) {
        auto* list = d.findChild<QTreeWidget*>("ListView1");
        // ASSERT returns from the lambda at once, so a missing list is reported and not
        // dereferenced.
        ASSERT_NE(list, nullptr);
        if (row < 0)
            return;
        list->setCurrentItem(list->topLevelItem(row));
        QTest::keyClick(list, Qt::Key_Return);
    });
}

// Each pick must also switch to the matching page: 0 for the teacher, 1 for the class. The last
// part starts from the second teacher with the class page in front, so falling back to the first
// teacher is a visible change.
TEST_F(EditorWindow, PickerButtonsShowTheChosenTeacherOrClass) {
    AddRows();
    AddOgretmen(32, "MEHMET");
    AddSinif(22, "11-B");
    AddHours(22, 1, 8);
    Show();
    {
        auto script = PickRow(1);
        QTest::mouseClick(form->BitBtn6, Qt::LeftButton);
        EXPECT_EQ(script.shown, std::vector<QString>{"Form21"});
    }
    // The counter holds the teacher's position in the store, not the key 32 of the database row.
    EXPECT_EQ(form->UpDown1->value(), TeacherOf(32));
    EXPECT_EQ(form->Edit1->text(), "MEHMET");
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    {
        auto script = PickRow(1);
        QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    }
    EXPECT_EQ(form->Edit2->text(), "11-B");
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    // Nothing chosen: the first teacher.
    {
        auto script = PickRow(-1);
        QTest::mouseClick(form->BitBtn6, Qt::LeftButton);
    }
    EXPECT_EQ(form->UpDown1->value(), 1);
    EXPECT_EQ(form->Edit1->text(), "AYŞE");
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

// --- A command whose write fails ----------------------------------------------------------

// The editor's commands that write, each with the statement it writes refused: one
// message, and the file, what the editor holds and what its window shows as before the
// command; a later "Kapat" stores only what the editor held before it.
enum class Writer { F7, F8, Clearing, Uygula, Kapat };
struct FailedWriteCase {
    const char* name;
    Writer command;
    const char* refused; // the statement the trigger refuses: "UPDATE ON TABLO_DERS"
    // Commands without a dialog leave this at 0. A Clearing case has to set it, because Issue uses
    // option - 1 as an index.
    int option = 0;      // the clearing dialog's choice, 1 to 5
};
// gtest finds this through the parameter's namespace and prints the case's name in failure
// reports, where it would otherwise show the raw bytes of the struct.
void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedWrite : public EditorWindow, public testing::WithParamInterface<FailedWriteCase> {
protected:
    // Builds a state in which memory and file differ in one known point, block 51, so that the
    // tests can tell work held earlier from the effect of the failing command. A fatal failure in
    // here keeps the test body from running.
    void SetUp() override {
        AddRows(); // 51 unplaced, 52 placed at day 3, hour 2
        AddAtama(53, 41, 1, 4, 2, true, true);
        AddDers(12, "FİZ", 2);
        AddSod(42, 12, 21, 31);
        AddAtama(54, 42, 1);
        // The first hour of day 1 closed.
        Exec("UPDATE TABLO_OGRETMEN SET KAPALI_SAAT_TABLOSU_1 = '0' || "
             "substr(KAPALI_SAAT_TABLOSU_1, 2)");
        Show();
        // Held in memory only: 51 placed and pinned at day 5, hour 3.
        ClickListRow(0);
        ClickCell(5, 3);
        Key(form->DrawGrid1, Qt::Key_F1);
        ASSERT_EQ(Block(51).GUN_ID, 5);
        ASSERT_TRUE(messages.shown.empty()) << messages.Last();
    }

    // What the user chooses before the command; the control that takes the command.
    QWidget* Prepare(const FailedWriteCase& c) {
        switch (c.command) {
        case Writer::F7:
            ClickCell(2, 7);
            return form->DrawGrid1;
        case Writer::F8:
            // Day 1 already has its first hour closed, so F8 meets a day that is partly closed.
            ClickCell(1, 5);
            return form->DrawGrid1;
        case Writer::Clearing:
            return form->BitBtn2;
        case Writer::Uygula:
            ClickListRow(0); // 54: its lesson shows in the box
            form->suiEdit5->setText("7");
            return form->suiButton1;
        case Writer::Kapat:
            return form->BitBtn3;
        }
        return nullptr;
    }
    // Carries out the command on the control that Prepare returned. For a clearing the dialog is
    // handled within the click, so the refused write has happened by the time this returns.
    void Issue(const FailedWriteCase& c, QWidget* target) {
        switch (c.command) {
        case Writer::F7:
            QTest::keyClick(target, Qt::Key_F7);
            break;
        case Writer::F8:
            QTest::keyClick(target, Qt::Key_F8);
            break;
        case Writer::Clearing: {
            testing_support::ModalScript tamam([&](QDialog& d) {
                auto& f40 = static_cast<editor::TForm40&>(d);
                QRadioButton* options[] = {f40.RadioButton1, f40.RadioButton2, f40.RadioButton3,
                                           f40.RadioButton4, f40.RadioButton5};
                // Choices count from 1 and the array from 0: option 3 ticks RadioButton3 at index
                // 2.
                options[c.option - 1]->setChecked(true);
                QTest::mouseClick(f40.BitBtn1, Qt::LeftButton);
                // The refused write must leave the dialog open after "Tamam".
                EXPECT_TRUE(d.isVisible());
            });
            QTest::mouseClick(target, Qt::LeftButton);
            break;
        }
        case Writer::Uygula:
        case Writer::Kapat:
            QTest::mouseClick(target, Qt::LeftButton);
            break;
        }
    }

    // The blocks, the engine's counters, the teachers', classes' and lessons' records and
    // the editor's members.
    std::string Held() {
        // Writes the state as text, one line per block, teacher, class day range or lesson, so
        // that Changed can point to the line that differs. A new member that commands alter
        // belongs in here, or its change goes unnoticed.
        const store::PlanStore& s = *store;
        std::ostringstream out;
        out << s.placedBlockCount << "\n";
        for (int b = 1; b <= s.blockCount; ++b) {
            const store::AtamaBlock& k = s.blocks[b];
            out << k.INDEX << ": " << int(k.YERLESTIMI) << int(k.CAKILDIMI) << " " << k.GUN_ID
                << "/" << k.SAAT_ID << " " << k.tried << " " << k.candidateCount << " |";
            // Includes the engine's blocked count for each hour of the period, so a command that
            // restored the blocks but not these counters would be caught.
            for (int d = 1; d <= s.gunSayisi; ++d)
                for (int h = 1; h <= store::kHoursPerDay; ++h)
                    out << windowEngine->Blocked(b, d, h) << ",";
            out << "\n";
        }
        for (int t = 1; t <= s.ogretmenCount; ++t) {
            const store::ogretmen& r = s.ogretmenArray[t];
            for (int d = 1; d <= s.gunSayisi; ++d)
                for (int h = 1; h <= store::kHoursPerDay; ++h) {
                    const int cell = CellIndex(d, h);
                    // For an empty cell 0 is written in place of cellBlock, so a value left over
                    // in a cell without a lesson does not count as a difference.
                    out << r.cellId[cell] << int(r.cellOpen[cell]) << r.cellFree[cell] << ":"
                        << (r.cellId[cell] ? r.cellBlock[cell] : 0) << ",";
                }
            out << "\n";
        }
        for (int c = 1; c <= s.sinifCount; ++c) {
            const store::sinif& r = s.sinifArray[c];
            for (int d = 1; d <= s.gunSayisi; ++d)
                for (int h = 1; h <= store::kHoursPerDay; ++h)
                    out << r.cellId[CellIndex(d, h)] << r.cellFree[CellIndex(d, h)] << ",";
            out << "\n";
        }
        for (int l = 1; l <= s.dersCount; ++l) {
            const store::ders& r = s.dersArray[l];
            out << r.DERS_ADI << " " << r.TDS << " " << r.DERS_BLOGU << " " << r.HAFTALIK_MAX << " "
                << r.HAFTALIK_MIN << "\n";
        }
        // The selection is part of the state: a command that fails must leave the chosen cell,
        // list row and lesson as they were.
        const editor::EditorModel& m = M();
        out << m.listCount << " " << m.selectedGun << "/" << m.selectedSaat << " "
            << m.selectedListItem << " " << m.selectedDersId << " |";
        for (int b : m.listBlocks)
            out << b << ",";
        return out.str();
    }

    // The counters, the boxes, the list's rows and every cell the two grids paint.
    std::string Shown() {
        std::ostringstream out;
        out << form->UpDown1->value() << " " << form->UpDown2->value() << " "
            << form->PageControl1->currentIndex() << " " << form->RadioGroup3->ItemIndex() << " "
            << form->CheckBox2->isChecked() << form->CheckBox3->isChecked()
            << form->suiCheckBox1->isChecked() << "\n";
        for (QLineEdit* e : {form->Edit1, form->Edit3, form->Edit4, form->Edit2, form->Edit5,
                             form->Edit6, form->suiEdit1, form->suiEdit2, form->suiEdit3,
                             form->suiEdit4, form->suiEdit5, form->suiEdit6})
            out << e->text().toStdString() << "|";
        for (QLabel* l : {form->Label1, form->Label2, form->Label4})
            out << l->text().toStdString() << l->isVisible() << "|";
        out << form->Image1->isVisible() << form->Image2->isVisible() << "\n";
        const QAbstractItemModel& list = *form->ListView1->model();
        for (int r = 0; r < list.rowCount(); ++r) {
            for (int c = 0; c < list.columnCount(); ++c)
                out << list.index(r, c).data().toString().toStdString() << "|";
            out << "\n";
        }
        const bool chosen = form->ListView1->selectionModel()->hasSelection();
        out << chosen << " " << form->DrawGrid1->Col() << "/" << form->DrawGrid1->Row() << "\n";
        // Records the colours and texts computed for a cell instead of reading pixels, so the
        // result does not depend on fonts or on the screen.
        auto paint = [&](const editor::CellPaint& p) {
            out << p.painted << " " << p.fill.r << "," << p.fill.g << "," << p.fill.b;
            for (const editor::CellText& t : p.texts)
                out << " " << t.text << "@" << t.x << "," << t.y << "," << t.colour.r << ","
                    << t.colour.g << "," << t.colour.b;
            out << "|";
        };
        // Built from the current counters and selection, so the cells come out for the teacher and
        // the list choice that the window has at this moment.
        const editor::TeacherGridState g{form->UpDown1->value(), form->UpDown2->value(), chosen,
                                         false};
        // Row 0 and column 0 are the headings and are compared as well. The class cells use the
        // row count of the teacher grid.
        for (int row = 0; row < form->DrawGrid1->RowCount(); ++row) {
            for (int col = 0; col <= store::kHoursPerDay; ++col) {
                paint(editor::TeacherCell(*store, g, col, row));
                paint(editor::ClassCell(*store, form->UpDown2->value(), col, row));
            }
            out << "\n";
        }
        const editor::BlockOverlay& o = M().overlay;
        out << o.block << " " << o.max;
        for (const auto& cell : o.cells)
            out << " " << cell.row << "/" << cell.col << cell.KODU;
        for (int t : o.totals)
            out << " " << t;
        return out.str();
    }
};

// The lines of after that differ from those of before, each with its number.
std::string Changed(const std::string& before, const std::string& after) {
    // An empty result means no difference. For "a\nb" and "a\nc" it is "2: b", then " -> c": lines
    // count from 1. Where one text is shorter its missing lines count as empty.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    };
    const std::vector<std::string> b = lines(before);
    const std::vector<std::string> a = lines(after);
    std::string out;
    for (std::size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
        const std::string lb = n < b.size() ? b[n] : "";
        const std::string la = n < a.size() ? a[n] : "";
        if (lb != la)
            out += std::to_string(n + 1) + ": " + lb + "\n -> " + la + "\n";
    }
    return out;
}

// Snapshots are taken, the command is issued against a refusing trigger, and file, memory and
// window are compared with the snapshots. Then the trigger goes and the editor closes, which must
// store block 51 and nothing of the failed command.
TEST_P(FailedWrite, ChangesNothingAndALaterCloseStoresOnlyWhatWasHeldBefore) {
    const FailedWriteCase& c = GetParam();
    QWidget* target = Prepare(c);
    // The focus is set before the snapshots, so whatever the change of focus alters is not put
    // down to the command.
    target->setFocus();
    const std::string file = db.Dump();
    const std::string held = Held();
    const std::string shown = Shown();
    messages.shown.clear();
    // For Writer::F7 this gives "CREATE TRIGGER refuse BEFORE UPDATE ON TABLO_OGRETMEN BEGIN ...".
    // SQLite fires it per row, so the failure comes when the command reaches the first row of that
    // table, possibly after it has written to others.
    Exec(std::string("CREATE TRIGGER refuse BEFORE ") + c.refused +
         " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    Issue(c, target);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, ui::MessageKind::Error);
    EXPECT_NE(messages.Last().find("disk dolu"), std::string::npos) << messages.Last();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Changed(file, db.Dump()), "");
    EXPECT_EQ(Changed(held, Held()), "");
    EXPECT_EQ(Changed(shown, Shown()), "");
    // A transaction left open by the failure would take in the later write, which would then not
    // be committed by itself.
    EXPECT_EQ(db.connection.transactionDepth, 0);

    Exec("DROP TRIGGER refuse");
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Still the one message from the failed command: the second attempt to close reports nothing.
    EXPECT_EQ(messages.shown.size(), 1u) << messages.Last();
    EXPECT_EQ(Stored(51), (StoredBlock{5, 3, true, true}));
    // Block 51 is the one intended difference from the dump. Setting it back by hand lets the
    // whole file be compared, so any trace of the failed command, such as a closed hour or the
    // typed 7, shows up.
    Exec("UPDATE TABLO_ATAMA SET GUN_ID = -1, SAAT_ID = -1, YERLESTIMI = 0, CAKILDIMI = 0 "
         "WHERE \"INDEX\" = 51");
    EXPECT_EQ(Changed(file, db.Dump()), "");
}

// One command appears several times when it writes to several tables. Refusing each statement in
// turn stops it at a different stage, and whatever it wrote before that stage has to be undone
// too.
const FailedWriteCase kFailedWrites[] = {
    {"F7", Writer::F7, "UPDATE ON TABLO_OGRETMEN"},
    {"F8", Writer::F8, "UPDATE ON TABLO_OGRETMEN"},
    {"TumAtamayiSil", Writer::Clearing, "UPDATE ON TABLO_OGRETMEN", 1},
    {"KapatmalarHaricTumAtamayiSil", Writer::Clearing, "UPDATE ON TABLO_OGRETMEN", 2},
    {"KapatmalariSil", Writer::Clearing, "UPDATE ON TABLO_OGRETMEN", 3},
    {"CakiliDersleriSil", Writer::Clearing, "UPDATE ON TABLO_OGRETMEN", 4},
    {"CakiliOlmayanDersleriSil", Writer::Clearing, "UPDATE ON TABLO_OGRETMEN", 5},
    {"UygulaDers", Writer::Uygula, "UPDATE ON TABLO_DERS"},
    {"UygulaDersinYeniBloklari", Writer::Uygula, "INSERT ON TABLO_ATAMA"},
    {"UygulaYerlesimler", Writer::Uygula, "UPDATE ON TABLO_ATAMA"},
    {"UygulaKapaliSaatler", Writer::Uygula, "UPDATE ON TABLO_OGRETMEN"},
    {"KapatYerlesimler", Writer::Kapat, "UPDATE ON TABLO_ATAMA"},
    {"KapatKapaliSaatler", Writer::Kapat, "UPDATE ON TABLO_OGRETMEN"},
};

// The suffix makes each case selectable by name. gtest requires these names to be unique and made
// of ASCII letters, digits and underscores, which a new row in the table has to respect.
INSTANTIATE_TEST_SUITE_P(EditorCommands, FailedWrite, testing::ValuesIn(kFailedWrites),
                         [](const testing::TestParamInfo<FailedWriteCase>& info) {
                             return std::string(info.param.name);
                         });

// --- The run window ----------------------------------------------------------------------

class RunWindow : public EditorWindow {
protected:
    // The connection is closed before its file is removed and a generated one is put at the same
    // path. The weeks are taken over from the generator's summary before a test shows the window,
    // because the grids are sized then.
    void SetUp() override {
        db.connection.Close();
        std::filesystem::remove(db.path);
        summary = bench::GenerateInstance(db.path, 1, bench::InstanceSize::S);
        db.connection.Open(db.path, "");
        db.Reconnect();
        SetWeeks(summary.weeks);
    }
    // The run window is shown by "Atama Başlat"; script runs while its showing is on.
    void StartRun(const std::function<void(engine::qt::TForm19&)>& during = {},
                  const std::function<void(engine::qt::TForm19&)>& after = {}) {
        // Everything is captured by reference, which holds because StartRun does not return before
        // the dialog has closed.
        testing_support::ModalScript script([&](QDialog&) {
            if (during)
                QTimer::singleShot(0, form19.get(), [&] { during(*form19); });
            // Showing the window starts the run, so events are processed until the window reports
            // its activation. The zero timer set above fires while the run pumps events, which is
            // how "during" gets to act in the middle of it.
            while (!form19->Activated())
                QApplication::processEvents();
            if (after)
                after(*form19);
            // Closes the run window; without it the click below would not return.
            QTest::mouseClick(form19->BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        shown = script.shown;
    }
    // The comparison yields 0 or 1, so the sum counts the blocks that are not placed.
    int Unplaced() {
        int n = 0;
        for (int b = 1; b <= store->blockCount; ++b)
            n += store->blocks[b].YERLESTIMI == 0;
        return n;
    }
    bench::InstanceSummary summary;
    std::vector<QString> shown;
};

TEST_F(RunWindow, ARunPlacesTheTimetableShowsItsCountersAndPinsHourBoundBlocks) {
    Show();
    // Also guards the percentage below, which divides by the block count.
    ASSERT_GT(store->blockCount, 0);
    bool disabledDuringRun = false;
    bool closedDuringRun = false;
    StartRun(
        [&](engine::qt::TForm19& w) {
            disabledDuringRun = w.Running() && !w.BitBtn1->isEnabled();
            // Closing must be refused while the engine is running; the outcome is kept in a flag
            // and checked after the run.
            w.close();
            closedDuringRun = !w.isVisible();
        },
        [&](engine::qt::TForm19& w) {
            EXPECT_TRUE(w.BitBtn1->isEnabled());
            EXPECT_EQ(w.Label3->text(), QString("Toplam Eleman Sayisi:%1").arg(store->blockCount));
            const int placed = store->blockCount - Unplaced();
            EXPECT_EQ(w.Label5->text(), QString("Atanan Eleman Sayisi:%1").arg(placed));
            // Whole-number division, so the share is rounded down: 119 of 120 blocks show as 99%.
            // The last % has no digit after it and is left alone by arg().
            EXPECT_EQ(w.Label2->text(), QString("%1%").arg(placed * 100 / store->blockCount));
            EXPECT_FALSE(w.Label12->isVisible());
            EXPECT_TRUE(w.Label11->isVisible());
            EXPECT_TRUE(w.Label10->text().startsWith("Süre:"));
            // The activation does not come again while the window stays shown.
            const int repaints = w.State().repaintCount;
            w.activateWindow();
            // Gives a second activation time to arrive; an unchanged repaint count then shows that
            // no new run was started.
            QTest::qWait(20);
            EXPECT_EQ(w.State().repaintCount, repaints);
        });
    EXPECT_EQ(shown, std::vector<QString>{"Form19"});
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_FALSE(closedDuringRun);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last(), "ATAMA SONUCLANDI");
    // The search may leave one block over, so the checks that follow work with the actual count
    // and not with 0.
    EXPECT_LE(Unplaced(), 1);
    EXPECT_EQ(form->ListView1->model()->rowCount(), Unplaced());
    int bound = 0;
    for (int b = 1; b <= store->blockCount; ++b)
        if (store->dersArray[store->blocks[b].dersPos].hasSaatKisitlamasi == 1) {
            ++bound;
            EXPECT_EQ(store->blocks[b].CAKILDIMI, 1) << b;
        }
    // Without a single hour-bound block the loop above would pass while checking nothing.
    EXPECT_GT(bound, 0);
    EXPECT_EQ(WindowInconsistencies(), "");
    // The run's placements reach the file when the editor closes.
    form->reject();
    EXPECT_EQ(db::ValueAsInt64(
                  db.connection.Scalar("SELECT count(*) FROM TABLO_ATAMA WHERE YERLESTIMI = 1")),
              store->blockCount - Unplaced());
}

TEST_F(RunWindow, EscStopsTheRunAndTheBestTimetableComesBack) {
    Show();
    std::vector<std::string> status;
    StartRun([&](engine::qt::TForm19& w) {
        // An event on the stack is fine for sendEvent, which handles it before it returns; a
        // posted one would have to be on the heap. The label can be read on the next line for the
        // same reason.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
        status.push_back(w.Label12->text().toStdString());
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(status, std::vector<std::string>{"Atama Durduruluyor..."});
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.Last(), "ATAMA DURDURULDU");
    EXPECT_FALSE(form19->Label12->isVisible());
    // The engine's counters have to match the store after the best timetable has been put back,
    // not just after a run that ended by itself.
    EXPECT_EQ(WindowInconsistencies(), "");
    EXPECT_EQ(form->ListView1->model()->rowCount(), Unplaced());
    // The next showing runs again, with the stop flag cleared.
    messages.shown.clear();
    StartRun();
    EXPECT_EQ(messages.Last(), "ATAMA SONUCLANDI");
}

TEST_F(RunWindow, TheStartCheckComparesTheClassTeacherLessonTotals) {
    Show();
    // Replaces the source of the two totals with unequal ones, 40 and 38. It has to come after
    // Show, which creates the run window.
    form19->SetSodTotals([] { return std::pair<std::string, std::string>("40", "38"); });
    StartRun();
    EXPECT_EQ(messages.Last(),
              "Lütfen Sınıf Öğretmen Ders Menüsünde Sınıfların Uyarılarını Kontrol Ediniz!");
    // The warning stops the run before it places anything, so all the blocks are still unplaced.
    EXPECT_EQ(Unplaced(), store->blockCount);
    EXPECT_FALSE(form19->isVisible());
}

} // namespace

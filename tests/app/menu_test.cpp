/*
 * Drives the main window with simulated mouse presses on its hot spots and checks the picture, the
 * status bar and what each press sets off. Every test builds the form with Make first, because
 * Spot searches that form by name. ModalScript collects the names of the modal dialogs a press
 * opens and can act inside them, while the modeless Form45 is watched through its visibility.
 * State passes from dialog to editor through the form's factory and planStore, so several tests
 * set or read both.
 */
#include "app/menu_picture.h"
#include "app_fixture.h"
#include "db/value.h"
#include "editor/form15_editor.h"
#include "editor/timetable_grid.h"
#include "engine/qt/form19_run.h"
#include "entry/form45_period_plan.h"
#include "entry/form46_period.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

class Menu : public AppTest {
protected:
    // Matches the object name within the current form, so Make must have run. An unknown name
    // gives null, which only the geometry test checks before use.
    app::HotSpot* Spot(const QString& name) { return form->findChild<app::HotSpot*>(name); }
};

TEST_F(Menu, PictureAndSeventeenHotSpotsWithTheHandCursor) {
    app::TForm1& f = Make();
    EXPECT_EQ(f.size(), QSize(786, 662));
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 23, 783, 628));
    EXPECT_EQ(f.Image1->pixmap().size(), QSize(783, 628));
    const std::pair<const char*, QRect> expected[] = {
        {"Label15", {50, 208, 207, 27}},  {"Label11", {40, 263, 217, 24}},
        {"Label10", {48, 311, 207, 27}},  {"Label2", {48, 359, 206, 31}},
        {"Label3", {48, 409, 206, 29}},   {"Label4", {48, 463, 205, 29}},
        {"Label17", {48, 514, 209, 31}},  {"Label13", {41, 567, 215, 29}},
        {"Label12", {544, 204, 193, 30}}, {"Label5", {544, 255, 191, 31}},
        {"Label6", {544, 307, 193, 31}},  {"Label7", {544, 359, 193, 30}},
        {"Label8", {544, 407, 194, 30}},  {"Label16", {544, 464, 194, 26}},
        {"Label9", {544, 519, 195, 27}},  {"Label18", {544, 569, 193, 30}},
        {"Label1", {367, 568, 49, 65}},
    };
    // The loop below finds a missing or moved spot; this count also catches one that was added
    // without a row in the list.
    EXPECT_EQ(f.hotSpots.size(), std::size(expected));
    for (const auto& [name, rect] : expected) {
        app::HotSpot* spot = Spot(name);
        ASSERT_NE(spot, nullptr) << name;
        EXPECT_EQ(spot->geometry(), rect) << name;
        EXPECT_EQ(spot->cursor().shape(), Qt::PointingHandCursor) << name;
        EXPECT_TRUE(spot->text().isEmpty()) << name;
    }
}

// Under every hot spot the picture shows its entry: a light plate with dark writing
// (the exit entry: its red sign and light writing).
TEST_F(Menu, EveryCaptionIsPaintedUnderItsHotSpot) {
    const QImage picture = app::DrawMenuPicture();
    for (const app::MenuEntry& entry : app::MenuEntries()) {
        // Subtracting the picture's origin turns window coordinates into pixels of the picture:
        // with an origin of (0, 23), window row 208 is picture row 185.
        const QRect r = entry.rect.translated(-app::kPictureOrigin);
        int light = 0, dark = 0, red = 0;
        // QRect's bottom and right are inclusive, so <= covers exactly width times height pixels,
        // the area the counts are divided into.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Each comparison adds 0 or 1. Middle tones count as neither light nor dark, and
                // one pixel may count as both dark and red.
                light += c.lightness() > 200;
                dark += c.lightness() < 90;
                red += c.red() > 150 && c.green() < 90;
            }
        // The limits are shares of the area: a rectangle of 207 by 27 has 5589 pixels and needs
        // over 2794 light and over 186 dark ones.
        const int area = r.width() * r.height();
        if (QString(entry.name) == "Label1") {
            EXPECT_GT(red, area / 10) << entry.name;
            EXPECT_GT(light, area / 20) << entry.name;
        } else {
            EXPECT_GT(light, area / 2) << entry.name;
            EXPECT_GT(dark, area / 30) << entry.name;
        }
    }
}

TEST_F(Menu, StatusPanels) {
    app::TForm1& f = Make();
    EXPECT_EQ(f.StatusBar1->findChild<QLabel*>("StatusPanel1")->text(), "SANVEK 2023");
    EXPECT_EQ(f.StatusBar1->findChild<QLabel*>("StatusPanel2")->text(), " Sürüm  1.01.01");
    EXPECT_FALSE(f.StatusBar1->findChild<QLabel*>("StatusPanel3")->text().isEmpty());
    // The bottom row is inclusive too: in a window 662 high the last visible row is 661, and a
    // status bar reaching further would be cut off.
    EXPECT_LE(f.StatusBar1->geometry().bottom(), f.height() - 1);
}

TEST_F(Menu, AnyMouseButtonOpensTheEntrysWindowAtThePress) {
    Make().show();
    const std::pair<const char*, const char*> entries[] = {
        {"Label15", "Form46"}, {"Label11", "Form37"}, {"Label10", "Form33"}, {"Label2", "Form2"},
        {"Label3", "Form4"},   {"Label4", "Form6"},   {"Label16", "Form38"}, {"Label18", "Form55"},
        {"Label5", "Form8"},   {"Label6", "Form9"},   {"Label8", "Form15"},  {"Label7", "Form10"},
        {"Label12", "Form43"}, {"Label13", "Form51"},
    };
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (const auto& [spot, window] : entries) {
            // A fresh script for each press starts with an empty list, so the comparison also
            // fails if one press opens a second dialog.
            testing_support::ModalScript script;
            QTest::mousePress(Spot(spot), button);
            EXPECT_EQ(script.shown, std::vector<QString>{window}) << spot << " " << button;
        }
}

// No entry of the menu is inert: a press opens a window, runs the report tables or ends
// the program. New entries are held to it by the table itself.
TEST_F(Menu, EveryHotSpotDoesSomething) {
    app::TForm1& f = Make();
    f.show();
    f.factory->SetWeekCount(*f.planStore, 1);
    // A report run is recognised by new rows in CARSAF_GUN, as it opens no window that the other
    // two checks would see.
    const auto reportDays = [&f] {
        return db::ValueAsInt64(f.ADOConnection1.Scalar("SELECT count(*) FROM CARSAF_GUN"));
    };
    // A new menu entry has to raise this number as well as do something when pressed.
    ASSERT_EQ(app::MenuEntries().size(), 17u);
    for (const app::MenuEntry& entry : app::MenuEntries()) {
        // The exit entry ends the program, so it is pressed last, under an event loop of its own.
        if (QString(entry.name) == "Label1")
            continue;
        testing_support::ModalScript script;
        const std::int64_t daysBefore = reportDays();
        QTest::mousePress(Spot(entry.name), Qt::LeftButton);
        const bool modal = script.shown.size() == 1;
        const bool modeless = f.Form45->isVisible();
        const bool reports = reportDays() > daysBefore;
        // The three flags add up as 0 or 1 each: an inert entry gives 0, and one with two effects
        // gives 2, so both fail.
        EXPECT_EQ(modal + modeless + reports, 1) << entry.name << " " << entry.caption;
        // Left visible, Form45 would count as an effect of every later entry, and a modal one
        // would then total 2.
        f.Form45->hide();
        f.ADOConnection1.Exec("DELETE FROM CARSAF_GUN");
    }
    // The press is queued so that it happens inside exec. Made before it, the request to quit
    // would find no running loop to end, and exec would not return.
    QTimer::singleShot(0, [this] { QTest::mousePress(Spot("Label1"), Qt::LeftButton); });
    EXPECT_EQ(QCoreApplication::exec(), app::kExitByMenu);
}

// The period plan dialog opens beside the menu, which stays usable; a second press only
// brings it to the front.
TEST_F(Menu, PeriodPlanEntryShowsItsDialogModeless) {
    app::TForm1& f = Make();
    f.show();
    testing_support::ModalScript script;
    QTest::mousePress(Spot("Label17"), Qt::LeftButton);
    ASSERT_NE(f.Form45, nullptr);
    EXPECT_TRUE(f.Form45->isVisible());
    EXPECT_FALSE(f.Form45->isModal());
    EXPECT_TRUE(script.shown.empty());
    // This choice marks the dialog: if the second press rebuilt or refilled it, the text read
    // afterwards would no longer be L4.
    f.Form45->ComboBox1->setCurrentIndex(4);
    QTest::mousePress(Spot("Label17"), Qt::RightButton);
    EXPECT_EQ(f.Form45->ComboBox1->currentText(), "L4");
    QTest::mousePress(Spot("Label11"), Qt::LeftButton);
    EXPECT_EQ(script.shown, std::vector<QString>{"Form37"});
    EXPECT_TRUE(f.Form45->isVisible());
    f.Form45->close();
}

TEST_F(Menu, PeriodEntrySetsTheFactorysWeekCountAfterTheDialogCloses) {
    app::TForm1& f = Make();
    f.show();
    int weeksWhileOpen = -1;
    testing_support::ModalScript script([&](QDialog& d) {
        // The cast is unchecked and relies on Label15 opening TForm46.
        auto& period = static_cast<entry::TForm46&>(d);
        period.ComboBox1->setCurrentIndex(4);
        QTest::mouseClick(period.BitBtn2, Qt::LeftButton);
        // Read after the button click but before the press returns: the count is still 0, so the
        // button itself does not change the factory.
        weeksWhileOpen = f.factory->haftaSayisi;
    });
    QTest::mousePress(Spot("Label15"), Qt::LeftButton);
    EXPECT_EQ(weeksWhileOpen, 0);
    // The list index starts at 0, so index 4 means 5 weeks, and 5 times 7 gives the 35 days
    // expected in both the factory and the plan store.
    EXPECT_EQ(f.factory->haftaSayisi, 5);
    EXPECT_EQ(f.factory->gunSayisi, 35);
    EXPECT_EQ(f.planStore->gunSayisi, 35);
}

// The timetable entry recomputes the weekly limits, sizes the editor's grids to the period
// and writes the run window's lesson counts before the editor opens.
TEST_F(Menu, TimetableEntryPreparesTheEditorAndShowsIt) {
    app::TForm1& f = Make();
    f.show();
    // The week and day counts are kept in both objects and are set here by hand, so the two must
    // agree: 2 weeks, 14 days.
    f.factory->haftaSayisi = 2;
    f.factory->gunSayisi = 14;
    f.planStore->HaftaSayisi = 2;
    f.planStore->gunSayisi = 14;
    f.ADOConnection1.Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI, DERS_KISA_ADI, TDS, "
                          "DERS_BLOGU, HAFTALIK_MAX, HAFTALIK_MIN, BOLUNEBILIR, BIRLESEBILIR) "
                          "VALUES (1, 'Matematik', 'MAT', 9, 1, 0, 0, 0, 0)");
    int rows = 0;
    testing_support::ModalScript script(
        [&](QDialog& d) { rows = static_cast<editor::TForm15&>(d).DrawGrid1->RowCount(); });
    QTest::mousePress(Spot("Label8"), Qt::LeftButton);
    EXPECT_EQ(script.shown, std::vector<QString>{"Form15"});
    // One header row and one row for each of the 14 days.
    EXPECT_EQ(rows, 15);
    EXPECT_EQ(f.Form15->DrawGrid2->RowCount(), 15);
    // 9 hours over 2 weeks is 4.5 a week, so the maximum rounds up to 5 and the minimum down to 4.
    // Both were inserted as 0, which shows that the press computed them.
    EXPECT_EQ(db::ValueAsInt64(f.ADOConnection1.Scalar("SELECT HAFTALIK_MAX FROM TABLO_DERS")), 5);
    EXPECT_EQ(db::ValueAsInt64(f.ADOConnection1.Scalar("SELECT HAFTALIK_MIN FROM TABLO_DERS")), 4);
    EXPECT_EQ(f.Form19->Label3->text(), "Toplam Ders Sayisi: 0");
    EXPECT_EQ(f.Form19->Label5->text(), "Atanmiş Ders Sayisi:0");
    EXPECT_EQ(f.Form19->Label4->text(), "Kalan Ders Sayisi:  0");
    // Without a week count the grids keep their header row only.
    f.factory->gunSayisi = 0;
    // Only the factory's day count was cleared and the plan store was left at 14, so a single row
    // shows that the grid follows the factory.
    QTest::mousePress(Spot("Label8"), Qt::LeftButton);
    EXPECT_EQ(f.Form15->DrawGrid1->RowCount(), 1);
}

} // namespace

namespace {

// The three settings dialogs: a size of their own that the user cannot drag, and over the
// middle of the main window wherever that stands.
TEST_F(Menu, SettingsDialogsHaveAFixedSizeAndOpenOverTheMiddleOfTheMenu) {
    app::TForm1& f = Make();
    // Away from its first position, the window's middle is unlikely to be the screen's, so a
    // dialog centred on the screen would be noticed.
    f.move(130, 90);
    f.show();
    for (const char* spot : {"Label15", "Label11", "Label10"}) {
        // The checks sit in the callback and would be skipped silently if no dialog opened; this
        // flag turns that into a failure.
        bool shown = false;
        testing_support::ModalScript script([&](QDialog& dialog) {
            shown = true;
            EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << spot;
            EXPECT_EQ(dialog.size(), dialog.minimumSize()) << spot;
            const QPoint offset = dialog.geometry().center() - f.geometry().center();
            // The distance is |dx| + |dy|: 2 and 2 pass, 3 and 2 do not. The slack allows for
            // rounding of the centres.
            EXPECT_LE(offset.manhattanLength(), 4)
                << spot << ": " << offset.x() << "," << offset.y();
        });
        QTest::mousePress(Spot(spot), Qt::LeftButton);
        EXPECT_TRUE(shown) << spot;
    }
}

} // namespace

// One small tutoring centre from an empty database to its reports, entered the way a user
// enters it: through the main menu's hot spots and the windows they open, every modal
// dialog answered through the modal hook.
#include "app_fixture.h"
#include "editor/form15_editor.h"
#include "editor/timetable_grid.h"
#include "engine/qt/form19_run.h"
#include "entry/class_box.h"
#include "entry/form10_constraints.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form16_lesson_hours.h"
#include "entry/form17_lesson_hour.h"
#include "entry/form2_lessons.h"
#include "entry/form33_lesson_hours.h"
#include "entry/form3_lesson.h"
#include "entry/form45_period_plan.h"
#include "entry/form46_period.h"
#include "entry/form4_classes.h"
#include "entry/form50_pair.h"
#include "entry/form51_class_staff.h"
#include "entry/form52_staff_row.h"
#include "entry/form5_class.h"
#include "entry/form6_teachers.h"
#include "entry/form7_teacher.h"
#include "entry/hour_edit.h"
#include "entry/hour_grid.h"
#include "entry/pair_lists.h"
#include "entry/period_grid_input.h"
#include "entry/period_grid_view.h"
#include "entry/picker_window.h"
#include "entry/up_down.h"
#include "ui/qt/qt_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <map>

namespace {

using Handler = std::function<void(QDialog&)>;

// Typing over the field's text as the user does, letter by letter (also letters beyond
// ASCII): a dialog may show what it held last.
void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

class CentreScenario : public AppTest {
protected:
    // Presses the hot spot; each modal dialog it leads to is answered by the handler of its
    // name, and closed afterwards when the handler left it open.
    void Press(const char* spot, std::map<QString, Handler> handlers = {}) {
        testing_support::ModalScript script([&](QDialog& d) {
            const auto handler = handlers.find(d.objectName());
            ASSERT_NE(handler, handlers.end()) << d.objectName().toStdString();
            handler->second(d);
        });
        QTest::mousePress(form->findChild<app::HotSpot*>(spot), Qt::LeftButton);
    }
    // Chooses in a picker the row whose column holds the text.
    static void Choose(QDialog& d, int column, const QString& text) {
        auto& picker = dynamic_cast<entry::PickerWindow&>(d);
        const QList<QTreeWidgetItem*> rows =
            picker.ListView1->findItems(text, Qt::MatchExactly, column);
        ASSERT_EQ(rows.size(), 1) << text.toStdString();
        picker.ListView1->setCurrentItem(rows.front());
        picker.ChooseCurrent();
    }
    std::int64_t Count(const std::string& sql) {
        return db::ValueAsInt64(form->ADOConnection1.Scalar(sql));
    }
    // --- The steps of the scenario ------------------------------------------------------

    void EnterOneWeekPeriod() {
        Press("Label15", {{"Form46", [&](QDialog&) {
                               form->Form46->ComboBox1->setCurrentIndex(0);
                               QTest::mouseClick(form->Form46->BitBtn1, Qt::LeftButton);
                               QTest::mouseClick(form->Form46->BitBtn2, Qt::LeftButton);
                           }}});
    }
    void EnterLessonHours() {
        Press("Label10", {{"Form33", [&](QDialog&) {
                               for (int h = 1; h <= 4; ++h) {
                                   form->Form33->MaskEdits[h]->setText(
                                       QString("%1:00").arg(8 + h, 2, 10, QChar('0')));
                                   form->Form33->MaskEdits[16 + h]->setText(
                                       QString("%1:40").arg(8 + h, 2, 10, QChar('0')));
                               }
                               QTest::mouseClick(form->Form33->BitBtn1, Qt::LeftButton);
                           }}});
    }
    // A new row through a list window's "Yeni": the edit dialog is filled, then confirmed.
    void AddThroughList(const char* spot, QPushButton* yeni, QDialog& dialog, QPushButton* confirm,
                        const std::function<void()>& fill) {
        Press(spot, {{yeni->window()->objectName(),
                      [&](QDialog&) { QTest::mouseClick(yeni, Qt::LeftButton); }},
                     {dialog.objectName(), [&](QDialog&) {
                          fill();
                          QTest::mouseClick(confirm, Qt::LeftButton);
                      }}});
    }
    void AddLesson(const QString& adi, const QString& kisa, int tds, int blogu) {
        entry::TForm3& f3 = *form->Form3;
        AddThroughList("Label2", form->Form2->BitBtn1, f3, f3.BitBtn1, [&] {
            Type(f3.Edit1, adi);
            Type(f3.Edit2, kisa);
            Type(f3.Edit3, QString::number(tds));
            Type(f3.Edit4, QString::number(blogu));
            f3.RadioGroupBolunebilir->SetItemIndex(1);
            f3.RadioGroupBirlesebilir->SetItemIndex(1);
        });
    }
    // A class of level L1 and field EA, in for the first two hours of every weekday.
    void AddClass(const QString& name) {
        entry::TForm5& f5 = *form->Form5;
        AddThroughList("Label3", form->Form4->BitBtn1, f5, f5.BitBtn1, [&] {
            Type(f5.Edit1, name);
            f5.ComboBox2->setCurrentIndex(1);
            f5.ComboBox3->setCurrentIndex(1);
            for (int d = 1; d <= 5; ++d) {
                f5.HourEdit(d, false)->setText("1");
                f5.HourEdit(d, true)->setText("2");
            }
        });
    }
    void AddTeacher(const QString& name, const QString& brans, const QString& kod) {
        entry::TForm7& f7 = *form->Form7;
        AddThroughList("Label4", form->Form6->BitBtn1, f7, f7.BitBtn3, [&] {
            Type(f7.Edit1, name);
            Type(f7.Edit2, brans);
            Type(f7.Edit3, kod);
            f7.RadioGroupUnvan->SetItemIndex(0);
            f7.RadioGroupNobetGun->SetItemIndex(0);
        });
    }
    // The plan of L1 EA: the lessons with their hours in period 1, typed into the grid.
    void PlanLevelOneEa(const std::vector<std::pair<QString, int>>& lessons) {
        Press("Label17");
        entry::TForm45& plan = *form->Form45;
        for (const auto& [kisa, hours] : lessons) {
            testing_support::ModalScript pick([&](QDialog& d) { Choose(d, 1, kisa); });
            QTest::mouseClick(plan.BitBtn1, Qt::LeftButton);
            testing_support::TypeIntoPeriodCell(
                plan.StringGrid1, plan.StringGrid1->columnCount() - 2, 1, QString::number(hours));
        }
    }
    // Every staff row of every class given its teacher through the staff row dialog.
    void GiveStaff(const std::map<QString, QString>& teacherOf) {
        entry::TForm51& staff = *form->Form51;
        entry::TForm52& row = *form->Form52;
        Press("Label13", {{"Form51",
                           [&](QDialog&) {
                               for (bool more = true; more;) {
                                   for (int r = 0; r < staff.ListView1->topLevelItemCount(); ++r) {
                                       staff.SelectRow(r);
                                       QTest::mouseClick(staff.BitBtn2, Qt::LeftButton);
                                   }
                                   const int shown = staff.GroupBox1->Tag();
                                   QTest::mouseClick(staff.GroupBox1->UpDown1->upButton,
                                                     Qt::LeftButton);
                                   more = staff.GroupBox1->Tag() != shown;
                               }
                           }},
                          {"Form52", [&](QDialog&) {
                               const QString kisa = row.Edit2->text();
                               testing_support::ModalScript pick(
                                   [&](QDialog& d) { Choose(d, 0, teacherOf.at(kisa)); });
                               QTest::mouseClick(row.BitBtn3, Qt::LeftButton);
                               QTest::mouseClick(row.BitBtn1, Qt::LeftButton);
                           }}});
    }
    // MAT and FİZ must not follow each other; KİM only in the first two hours of Wednesday
    // and Thursday.
    void EnterConstraints() {
        entry::TForm50& pair = *form->Form50;
        entry::TForm17& hours = *form->Form17;
        Press("Label7",
              {{"Form10",
                [&](QDialog&) {
                    QTest::mouseClick(form->Form10->BitBtn3, Qt::LeftButton);
                    QTest::mouseClick(form->Form10->BitBtn5, Qt::LeftButton);
                }},
               {"Form12",
                [&](QDialog&) { QTest::mouseClick(form->Form12->BitBtn1, Qt::LeftButton); }},
               {"Form50",
                [&](QDialog&) {
                    pair.ComboBox1->setCurrentIndex(pair.ComboBox1->findText("MATEMATİK"));
                    pair.ComboBox2->setCurrentIndex(pair.ComboBox2->findText("FİZİK"));
                    QTest::mouseClick(pair.Button1, Qt::LeftButton);
                }},
               {"Form16",
                [&](QDialog&) { QTest::mouseClick(form->Form16->BitBtn1, Qt::LeftButton); }},
               {"Form17", [&](QDialog&) {
                    testing_support::ModalScript pick([&](QDialog& d) { Choose(d, 1, "KİM"); });
                    QTest::mouseClick(hours.BitBtn3, Qt::LeftButton);
                    for (const int day : {3, 4})
                        for (int hour = 1; hour <= 2; ++hour)
                            QTest::mouseClick(hours.DrawGrid1, Qt::LeftButton, {},
                                              hours.DrawGrid1->CellRect(hour, day).center());
                    QTest::mouseClick(hours.BitBtn1, Qt::LeftButton);
                }}});
    }

    // A block of the teacher the editor shows that the engine placed and left unpinned.
    int UnpinnedBlockOfShownTeacher() {
        const store::PlanStore& s = *form->planStore;
        for (int b = 1; b <= s.blockCount; ++b)
            if (s.blocks[b].YERLESTIMI && !s.blocks[b].CAKILDIMI &&
                s.blocks[b].ogretmenPos == form->Form15->UpDown1->value())
                return b;
        ADD_FAILURE() << "no unpinned block of the shown teacher";
        return 0;
    }
    // The run window runs once it is shown; its button closes it when the run has ended.
    void CloseAfterTheRun() {
        while (!form->Form19->Activated())
            QApplication::processEvents();
        QTest::mouseClick(form->Form19->BitBtn1, Qt::LeftButton);
    }

    struct Pin {
        int index = 0; // of the block in TABLO_ATAMA
        int day = 0;
        int hour = 0;
    };
    // In the editor: the cell of a block of the shown teacher chosen, Del takes it off, then
    // the block chosen in the list of blocks to place and F1 on the same cell puts it back.
    Pin PinOneBlockByHand() {
        editor::TForm15& e = *form->Form15;
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        const store::AtamaBlock& block = form->planStore->blocks[UnpinnedBlockOfShownTeacher()];
        const Pin pin{block.INDEX, block.GUN_ID, block.SAAT_ID};
        const QPoint cell = e.DrawGrid1->CellRect(pin.hour, pin.day).center();
        QTest::mouseClick(e.DrawGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::keyClick(e.DrawGrid1, Qt::Key_Delete);
        EXPECT_EQ(e.ListView1->model()->rowCount(), 1);
        QTest::mouseClick(e.ListView1->viewport(), Qt::LeftButton, {},
                          e.ListView1->visualRect(e.ListView1->model()->index(0, 0)).center());
        QTest::mouseClick(e.DrawGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::keyClick(e.DrawGrid1, Qt::Key_F1);
        EXPECT_EQ(e.ListView1->model()->rowCount(), 0);
        return pin;
    }
    int Unplaced() {
        int n = 0;
        for (int b = 1; b <= form->planStore->blockCount; ++b)
            n += form->planStore->blocks[b].YERLESTIMI == 0;
        return n;
    }
};

TEST_F(CentreScenario, ACentreEnteredThroughTheMenuIsPlannedPlacedAndStored) {
    Make().show();

    // The centre: a one-week period, four lesson hours, four lessons, two classes of
    // level L1 and field EA, each in for as many hours as its lessons take, three teachers.
    EnterOneWeekPeriod();
    EnterLessonHours();
    AddLesson("matematik", "mat", 4, 2);
    AddLesson("fizik", "fiz", 2, 2);
    AddLesson("kimya", "kim", 2, 2);
    AddLesson("türkçe", "tür", 2, 2);
    AddClass("9-a");
    AddClass("9-b");
    AddTeacher("ayşe kaya", "matematik", "ak");
    AddTeacher("veli demir", "fen", "vd");
    AddTeacher("can öz", "türkçe", "co");
    EXPECT_EQ(form->planStore->HaftaSayisi, 1);
    EXPECT_EQ(form->factory->haftaSayisi, 1);

    // The period plan of L1 EA names the four lessons; each class gets its staff rows,
    // which the class staff window gives their teachers.
    PlanLevelOneEa({{"MAT", 4}, {"FİZ", 2}, {"KİM", 2}, {"TÜR", 2}});
    EXPECT_EQ(Count("SELECT count(*) FROM TABLO_SINIF_KADRO WHERE OGRETMEN_ID = -1"), 8);
    GiveStaff(
        {{"MAT", "AYŞE KAYA"}, {"FİZ", "VELİ DEMİR"}, {"KİM", "VELİ DEMİR"}, {"TÜR", "CAN ÖZ"}});
    EXPECT_EQ(Count("SELECT count(*) FROM TABLO_SINIF_KADRO WHERE OGRETMEN_ID = -1"), 0);

    // Applying period 1 makes every class-teacher-lesson row; saving keeps the period's
    // hours. The plan dialog stays beside the menu until it is closed.
    entry::TForm45& plan = *form->Form45;
    QTest::mouseClick(plan.BitBtn5, Qt::LeftButton);
    QTest::mouseClick(plan.BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(plan.isVisible());
    QTest::mouseClick(plan.BitBtn7, Qt::LeftButton);
    EXPECT_FALSE(plan.isVisible());
    EXPECT_EQ(Count("SELECT count(*) FROM TABLO_SOD"), 8);
    EXPECT_EQ(Count("SELECT count(*) FROM TABLO_ATAMA"), 10);

    EnterConstraints();
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();

    // The editor: the engine places every block, then one block is taken off and put
    // back by hand, which pins it; closing writes the timetable back.
    Pin pin;
    Press("Label8", {{"Form15",
                      [&](QDialog&) {
                          QTest::mouseClick(form->Form15->BitBtn1, Qt::LeftButton);
                          ASSERT_EQ(Unplaced(), 0);
                          pin = PinOneBlockByHand();
                          QTest::mouseClick(form->Form15->BitBtn3, Qt::LeftButton);
                      }},
                     {"Form19", [&](QDialog&) { CloseAfterTheRun(); }}});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.Last(), "ATAMA SONUCLANDI");

    // The report tables for the outside report program.
    Press("Label9");

    // Everything entered and placed is in the file when the program starts again.
    form.reset();
    Make().show();
    const std::pair<const char*, std::int64_t> stored[] = {
        {"SELECT HaftaSayisi FROM TABLO_DETAILS", 1},
        {"SELECT count(*) FROM TABLO_SANVEK_TARIH", 1},
        {"SELECT count(*) FROM TABLO_SAAT WHERE SAAT_ADI = '09:00'", 1},
        {"SELECT count(*) FROM TABLO_DERS WHERE DERS_KISA_ADI IN ('MAT', 'FİZ', 'KİM', 'TÜR')", 4},
        {"SELECT count(*) FROM TABLO_SINIF WHERE SUBE_ID = 1 AND ALAN_ID = 1", 2},
        {"SELECT count(*) FROM TABLO_SINIF_GIRIS_CIKIS WHERE HAFTA_NO = 0 AND "
         "PAZARTESI_GIRIS = 1 AND CUMA_CIKIS = 2",
         2},
        {"SELECT count(*) FROM TABLO_OGRETMEN", 3},
        {"SELECT count(*) FROM TABLO_SINIF_KADRO WHERE OGRETMEN_ID <> -1", 8},
        {"SELECT SANVEK_1 FROM TABLO_ALAN_DERS WHERE ALAN_ID = 101 AND DERS_KISA_ADI = 'MAT'", 4},
        {"SELECT count(*) FROM TABLO_SINIF_DERS WHERE SANVEK = 1", 8},
        {"SELECT count(*) FROM TABLO_OGRETMEN_DERS WHERE SANVEK = 1", 8},
        {"SELECT count(*) FROM TABLO_SOD WHERE HAFTA_NO = 0 AND OGRETMEN_ID <> -1", 8},
        {"SELECT count(*) FROM TABLO_DERS_VS_DERS_KISITLAMA WHERE KISITLAMA_TIPI = 3", 1},
        {"SELECT count(*) FROM TABLO_DERS_SAATI_KISITLAMA", 1},
        {"SELECT count(*) FROM TABLO_ATAMA WHERE YERLESTIMI = 1 AND GUN_ID BETWEEN 1 AND 5 "
         "AND SAAT_ID = 1",
         10},
        {"SELECT count(*) FROM TABLO_ATAMA a JOIN TABLO_SOD s ON s.\"INDEX\" = a.SOD_ID "
         "JOIN TABLO_DERS d ON d.\"INDEX\" = s.DERS_ID WHERE d.DERS_KISA_ADI = 'KİM' AND "
         "a.GUN_ID IN (3, 4) AND a.CAKILDIMI = 1",
         2},
        {"SELECT count(*) FROM SINIF_CARSAF WHERE DERS_ADI = 'MAT'", 8},
    };
    for (const auto& [sql, expected] : stored)
        EXPECT_EQ(Count(sql), expected) << sql;
    // The block pinned by hand is placed and pinned where it was put.
    EXPECT_EQ(Count("SELECT GUN_ID * 100 + SAAT_ID FROM TABLO_ATAMA WHERE YERLESTIMI = 1 AND "
                    "CAKILDIMI = 1 AND \"INDEX\" = " +
                    std::to_string(pin.index)),
              pin.day * 100 + pin.hour);

    // The editor shows the stored timetable again: nothing left to place.
    Press("Label8", {{"Form15", [&](QDialog&) {
                          EXPECT_EQ(form->Form15->ListView1->model()->rowCount(), 0);
                          EXPECT_EQ(Unplaced(), 0);
                      }}});
}

} // namespace

/*
 * Exercises the modeless plan window, whose grid has periods as rows and lessons as columns, and
 * checks the stored plans. The level and field positions form the plan's code: level 3 and field 5
 * give 305. Input goes through mouse and key events, and a finished edit is stored from the event
 * loop, so tests let events run before reading the database. Storing covers the grid as a whole:
 * one empty cell holds back all its changes. The last tests apply a plan to the teaching
 * assignments and save the result for a period.
 */
#include "entry/form13_lesson_picker.h"
#include "entry/form45_period_plan.h"
#include "entry/period_grid_view.h"
#include "period_fixture.h"
#include "period_grid_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using testing_support::CellText;
using testing_support::ClickPeriodCell;
using testing_support::Headings;
using testing_support::SettleEvents;
using testing_support::TypeIntoPeriodCell;

QStringList Items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Chooses the lesson with that short name in the lesson picker, or closes it.
void ChooseLesson(entry::TForm13& picker, const QString& kisa) {
    // Column 1 of the picker holds the short name. The first match wins, so of two lessons sharing
    // a short name the upper one is taken.
    for (int r = 0; r < picker.ListView1->topLevelItemCount(); ++r)
        if (picker.ListView1->topLevelItem(r)->text(1) == kisa) {
            // ChooseCurrent works on the current item, so the item is set first. The return below
            // keeps reject() from following a successful choice.
            picker.ListView1->setCurrentItem(picker.ListView1->topLevelItem(r));
            picker.ChooseCurrent();
            return;
        }
    picker.reject();
}

class PeriodPlanDialog : public PeriodTest {
protected:
    // These lessons are inserted before the window is shown, MAT first. A derived fixture relies
    // on that order.
    PeriodPlanDialog() {
        AddDers("MAT", 6, "Matematik");
        AddDers("FİZ", 4, "Fizik");
        AddDers("KİM", 2, "Kimya");
    }
    // Runs while the picker, the database and the base fixture still exist. Unlike close(), hide()
    // sends no close event, so the window cannot refuse because of an empty cell.
    ~PeriodPlanDialog() override { dialog.hide(); }

    // Adds the lesson to the current plan through the lesson picker.
    void AddLesson(const QString& kisa) {
        // The picker is modal and blocks inside the click, so its script has to be in place
        // beforehand.
        testing_support::ModalScript script([&](QDialog&) { ChooseLesson(picker, kisa); });
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    }
    // Qt emits activated for a choice by the user but not for setCurrentIndex, so the signal is
    // sent by hand to make the window react.
    void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    int PlanRows(int code) {
        return static_cast<int>(CountWhere("TABLO_ALAN_DERS", "ALAN_ID = " + std::to_string(code)));
    }

    // The dialog is built with the picker, so the picker is declared first and is destroyed last.
    entry::TForm13 picker{F()};
    entry::TForm45 dialog{F(), picker};
};

TEST_F(PeriodPlanDialog, ShowFillsTheDropDownsAndTheGridOfCode101) {
    AddPlan(101, "MAT", {2, 3});
    AddPlan(102, "KİM", {1});
    dialog.ShowModeless();
    EXPECT_EQ(dialog.windowTitle(), "SANVEK PLANINIZI OLUSTURUNUZ");
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(Items(dialog.ComboBox1), (QStringList{"", "L1", "L2", "L3", "L4", "MZ", "SBS4",
                                                    "SBS5", "SBS6", "SBS7", "SBS8"}));
    EXPECT_EQ(Items(dialog.ComboBox2), (QStringList{"", "EA", "SAY", "SÖZ", "DİL", "ML"}));
    EXPECT_EQ(Items(dialog.ComboBox4).size(), 12);
    EXPECT_EQ(dialog.ComboBox4->itemText(11), "12");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "L1");
    EXPECT_EQ(dialog.ComboBox2->currentText(), "EA");
    EXPECT_EQ(dialog.ComboBox4->currentText(), "1");
    // One heading row and twelve periods.
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 13);
    EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "MAT", "TOPLAM"}));
    // CellText takes column before row, whereas item() below takes row before column. This cell is
    // MAT in period 2, the second of its hours. KİM belongs to code 102 and does not appear.
    EXPECT_EQ(CellText(dialog.StringGrid1, 2, 2), "3");
    EXPECT_EQ(Items(dialog.ComboBox3), (QStringList{"Silinecek", "MAT"}));
    // Only the lesson cells of the periods take typing.
    EXPECT_TRUE(dialog.StringGrid1->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(dialog.StringGrid1->item(1, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(dialog.StringGrid1->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(dialog.StringGrid1->item(0, 2)->flags() & Qt::ItemIsEditable);
}

TEST_F(PeriodPlanDialog, ShowingItAgainBringsItToTheFrontWithoutTheShowSteps) {
    dialog.ShowModeless();
    Choose(dialog.ComboBox1, 3);
    // The window is already visible, so this call must leave the level at L3 instead of resetting
    // it to L1.
    dialog.ShowModeless();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ComboBox1->currentText(), "L3");

    // A new showing after closing starts again at L1, EA, period 1.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    dialog.ShowModeless();
    EXPECT_EQ(dialog.ComboBox1->currentText(), "L1");
}

TEST_F(PeriodPlanDialog, ACodeWithoutPlanShowsOnlyThePeriodDateAndTotalColumns) {
    dialog.ShowModeless();
    Choose(dialog.ComboBox1, 3);
    Choose(dialog.ComboBox2, 5);
    // Level position 3 times 100 plus field position 5.
    EXPECT_EQ(dialog.CurrentCode(), 305);
    EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "TOPLAM"}));
    EXPECT_EQ(Items(dialog.ComboBox3), QStringList{"Silinecek"});
}

TEST_F(PeriodPlanDialog, AnEmptyLevelOrFieldAsksForAFieldAndKeepsTheGrid) {
    AddPlan(101, "MAT", {2});
    dialog.ShowModeless();
    for (QComboBox* box : {dialog.ComboBox1, dialog.ComboBox2}) {
        messages.shown.clear();
        Choose(box, 0);
        EXPECT_EQ(messages.Last(), "Alan Seciniz.");
        EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "MAT", "TOPLAM"}));
        // Restores a valid choice, so that in the next round just the other box is empty.
        Choose(box, 1);
    }
}

TEST_F(PeriodPlanDialog, ALessonShortNameOnlyOncePerCode) {
    // Level 1 and field 1 make this a class of code 101, so adding a lesson to that plan has to
    // reach its staff rows.
    const int sinif = AddSinif("L1 EA-A", 1, 1);
    dialog.ShowModeless();
    AddLesson("MAT");
    EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "MAT", "TOPLAM"}));
    EXPECT_EQ(Items(dialog.ComboBox3), (QStringList{"Silinecek", "MAT"}));
    // The class of the code gets a staff row without a teacher for the lesson.
    EXPECT_EQ(CountWhere("TABLO_SINIF_KADRO",
                         "SINIF_ID = " + std::to_string(sinif) + " AND OGRETMEN_ID = -1"),
              1);

    AddLesson("MAT");
    EXPECT_EQ(messages.Last(), "Aynı isimli dersten birden fazla kaydedilemez.");
    EXPECT_EQ(PlanRows(101), 1);

    // The name must be unique within a code, not across plans: MAT is refused a second time under
    // 101 but accepted under 102.
    Choose(dialog.ComboBox2, 2);
    AddLesson("MAT");
    EXPECT_EQ(PlanRows(102), 1);
    EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "MAT", "TOPLAM"}));
}

TEST_F(PeriodPlanDialog, APickerClosedWithoutAChoiceAddsNothing) {
    dialog.ShowModeless();
    // No lesson has this short name, so the helper finds no match and rejects the picker.
    AddLesson("YOK");
    EXPECT_EQ(messages.Last(), "Hata Olustu.");
    EXPECT_EQ(PlanRows(101), 0);
}

// No limit of its own: a plan of forty lessons takes a forty-first.
TEST_F(PeriodPlanDialog, ALongPlanTakesMoreLessons) {
    for (int k = 1; k <= 40; ++k)
        AddPlan(101, "D" + std::to_string(k), {1});
    dialog.ShowModeless();
    AddLesson("KİM");
    EXPECT_EQ(PlanRows(101), 41);
    // Two leading columns and forty lessons take positions 0 to 41, so the new lesson stands at
    // 42.
    EXPECT_EQ(Headings(dialog.StringGrid1).at(42), "KİM");
    // The heading entry Silinecek plus 41 lessons.
    EXPECT_EQ(Items(dialog.ComboBox3).size(), 42);
}

TEST_F(PeriodPlanDialog, TypedHoursAreStoredWhenTheEditEndsAndTheTotalFollows) {
    const int mat = AddPlan(101, "MAT", {2});
    const int fiz = AddPlan(101, "FİZ", {3});
    AddPlan(101, "KİM", {4});
    dialog.ShowModeless();
    // With three lessons in columns 2 to 4 the total stands in column 5: 2 + 3 + 4 = 9.
    EXPECT_EQ(CellText(dialog.StringGrid1, 5, 1), "9");

    // The total follows the typing before the edit ends.
    QLineEdit* editor = ClickPeriodCell(dialog.StringGrid1, 2, 1);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "12");
    // The open editor already counts: 12 + 3 + 4 = 19. The database still holds 2, because storing
    // waits for the end of the edit.
    EXPECT_EQ(CellText(dialog.StringGrid1, 5, 1), "19");
    EXPECT_EQ(PlanHours(mat, 1), 2);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter merely ends the edit; the store that follows runs from the event loop, so reading the
    // database earlier could still find 2.
    SettleEvents();
    EXPECT_EQ(PlanHours(mat, 1), 12);

    // The leading zero is dropped. Period 7 has no other hours, so its total is 5 as well.
    TypeIntoPeriodCell(dialog.StringGrid1, 3, 7, "05");
    EXPECT_EQ(PlanHours(fiz, 7), 5);
    EXPECT_EQ(CellText(dialog.StringGrid1, 5, 7), "5");
    // Letters never reach a cell.
    TypeIntoPeriodCell(dialog.StringGrid1, 3, 8, "a1b");
    EXPECT_EQ(CellText(dialog.StringGrid1, 3, 8), "1");
    EXPECT_TRUE(messages.shown.empty());
}

// Whatever takes the focus, a running edit is stored first: here the close button.
TEST_F(PeriodPlanDialog, ClosingDuringAnEditStoresWhatWasTyped) {
    const int mat = AddPlan(101, "MAT", {2});
    dialog.ShowModeless();
    QLineEdit* editor = ClickPeriodCell(dialog.StringGrid1, 2, 4);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // No Enter follows, so the click on the button has to end the edit and get the 7 stored before
    // the window closes.
    QTest::keyClicks(editor, "7");
    QTest::mouseClick(dialog.BitBtn7, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(PlanHours(mat, 4), 7);
}

// An empty cell stores nothing of the grid, keeps the window open with everything typed
// and takes the edit back to the cell.
TEST_F(PeriodPlanDialog, AnEmptyCellStoresNothingAndKeepsTheWindowOpen) {
    const int mat = AddPlan(101, "MAT", {2, 2});
    const int fiz = AddPlan(101, "FİZ", {3, 3});
    dialog.ShowModeless();
    TypeIntoPeriodCell(dialog.StringGrid1, 3, 2, "");
    EXPECT_NE(messages.Last().find("Alanlara rakam giriniz."), std::string::npos);
    EXPECT_NE(messages.Last().find("FİZ"), std::string::npos);
    // The edit returns to the empty cell: row 2 is period 2 and column 3 is FİZ.
    EXPECT_EQ(dialog.StringGrid1->currentItem(), dialog.StringGrid1->item(2, 3));

    // A valid entry elsewhere is not stored while the FİZ cell is empty, so MAT still reads 2 in
    // the database although the grid shows 9.
    TypeIntoPeriodCell(dialog.StringGrid1, 2, 1, "9");
    EXPECT_EQ(PlanHours(mat, 1), 2);
    EXPECT_EQ(PlanHours(fiz, 2), 3);

    messages.shown.clear();
    QTest::mouseClick(dialog.BitBtn7, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // Exactly one message: the refused close must not report the same empty cell twice.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(CellText(dialog.StringGrid1, 2, 1), "9");
    // Another plan is not shown over what was typed.
    Choose(dialog.ComboBox2, 3);
    // The box springs back to EA, so that the drop-downs keep naming the plan whose unsaved cells
    // are on screen.
    EXPECT_EQ(dialog.ComboBox2->currentText(), "EA");
    EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "MAT", "FİZ", "TOPLAM"}));

    // Filling the empty cell releases what was held back: the 9 typed earlier is stored together
    // with this 4, and the window can close.
    TypeIntoPeriodCell(dialog.StringGrid1, 3, 2, "4");
    EXPECT_EQ(PlanHours(mat, 1), 9);
    EXPECT_EQ(PlanHours(fiz, 2), 4);
    QTest::mouseClick(dialog.BitBtn7, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PeriodPlanDialog, DeleteTakesTheChosenLessonColumn) {
    AddPlan(101, "MAT", {2});
    const int fiz = AddPlan(101, "FİZ", {3});
    dialog.ShowModeless();
    // The box stands at its heading entry Silinecek, which names no lesson, so the click deletes
    // nothing.
    QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(PlanRows(101), 2);

    dialog.ComboBox3->setCurrentIndex(1);
    QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(PlanRows(101), 1);
    // Counting by record number shows that FİZ kept its row and was not deleted and inserted
    // again.
    EXPECT_EQ(CountWhere("TABLO_ALAN_DERS", "\"INDEX\" = " + std::to_string(fiz)), 1);
    EXPECT_EQ(Items(dialog.ComboBox3), (QStringList{"Silinecek", "FİZ"}));
    EXPECT_EQ(dialog.ComboBox3->currentIndex(), 0);
}

TEST_F(PeriodPlanDialog, CopyAndPasteReplaceAPlanByAnother) {
    AddPlan(101, "MAT", {2, 5});
    AddPlan(101, "FİZ", {3});
    AddPlan(305, "KİM", {1});
    dialog.ShowModeless();

    // Nothing to paste before a copy.
    Choose(dialog.ComboBox1, 3);
    Choose(dialog.ComboBox2, 5);
    // KİM staying in place shows that a paste without a source does not empty the plan on screen.
    QTest::mouseClick(dialog.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "KİM", "TOPLAM"}));

    Choose(dialog.ComboBox1, 1);
    Choose(dialog.ComboBox2, 1);
    QTest::mouseClick(dialog.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialog.copySourcePlan.sube, 1);
    EXPECT_EQ(dialog.copySourcePlan.alan, 1);
    Choose(dialog.ComboBox1, 3);
    Choose(dialog.ComboBox2, 5);
    // Pasting twice tells replacing from appending: the plan ends with two rows, not four, and KİM
    // is gone.
    for (int twice = 0; twice < 2; ++twice)
        QTest::mouseClick(dialog.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(PlanRows(305), 2);
    EXPECT_EQ(Headings(dialog.StringGrid1), (QStringList{"", "", "MAT", "FİZ", "TOPLAM"}));
    EXPECT_EQ(CellText(dialog.StringGrid1, 2, 2), "5");
    EXPECT_EQ(Items(dialog.ComboBox3), (QStringList{"Silinecek", "MAT", "FİZ"}));

    // The source survives closing and showing again.
    dialog.close();
    dialog.ShowModeless();
    // The remembered source lives in the window object, so the reset to L1 and EA on a new showing
    // does not touch it.
    EXPECT_EQ(dialog.copySourcePlan.sube, 1);
}

class PeriodPlanApply : public PeriodPlanDialog {
protected:
    // The base constructor has run by now, so the first lesson in the table is the six-hour MAT.
    // The class comes before the plan, and a teacher exists but is not yet assigned to the class,
    // which leaves each test to decide that.
    PeriodPlanApply() {
        mat = static_cast<int>(
            db::ValueAsInt64(db.connection.Scalar("SELECT \"INDEX\" FROM TABLO_DERS LIMIT 1")));
        sinif = AddSinif("L1 EA-A", 1, 1);
        AddPlan(101, "MAT", {6, 6, 6});
        ogretmen = AddOgretmen("Ayşe Kaya");
    }
    int mat = 0, sinif = 0, ogretmen = 0;
};

TEST_F(PeriodPlanApply, AMissingTeacherShowsTheProblemsAndChangesNoRow) {
    // An assignment made by hand. It must outlive the refused apply, so the check comes before any
    // old row is removed.
    const int hand = AddSod(mat, sinif, ogretmen);
    dialog.ShowModeless();
    QTest::mouseClick(dialog.BitBtn5, Qt::LeftButton);
    ASSERT_EQ(problems.windows.size(), 1u);
    EXPECT_EQ(
        problems.windows[0]->lines,
        std::vector<std::string>{"EA-L1:L1 EA-A isimli sinifa MAT dersi icin ogretmen atanmamis."});
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    EXPECT_EQ(CountWhere("TABLO_SOD", "\"INDEX\" = " + std::to_string(hand)), 1);
}

// Hours typed just before the apply are part of the plan it applies.
TEST_F(PeriodPlanApply, ApplyAndSaveUseThePeriodChosenAndTheHoursTyped) {
    // SetKadro updates existing rows and inserts none, so it depends on the staff row that the
    // fixture's class and plan have brought about.
    SetKadro(sinif, "MAT", ogretmen);
    // A second lesson with the short name MAT but a total of 2 instead of 6. The short name alone
    // cannot tell them apart; the hours of the period do.
    const int kim = AddDers("MAT", 2, "Matematik kısa");
    dialog.ShowModeless();
    // Position 2 is period 3, the same period as grid row 3 edited below.
    dialog.ComboBox4->setCurrentIndex(2);
    QLineEdit* editor = ClickPeriodCell(dialog.StringGrid1, 2, 3);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "02");
    // The edit is still open here. The apply has to store it first: with the old 6 hours it would
    // pick the six-hour lesson, with the typed 02 it picks the two-hour one.
    QTest::mouseClick(dialog.BitBtn5, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    EXPECT_EQ(CountWhere("TABLO_SOD", "DERS_ID = " + std::to_string(kim) +
                                          " AND OGRETMEN_ID = " + std::to_string(ogretmen)),
              1);

    QTest::mouseClick(dialog.BitBtn6, Qt::LeftButton);
    // Saving files the applied assignments under period 3, for the class with the 2 typed hours
    // and for the teacher.
    EXPECT_EQ(CountWhere("TABLO_SINIF_DERS", "SANVEK = 3 AND DERS_SAATI = 2"), 1);
    EXPECT_EQ(CountWhere("TABLO_OGRETMEN_DERS",
                         "SANVEK = 3 AND OGRETMEN_ID = " + std::to_string(ogretmen)),
              1);
    // The latest problem window has no lines, so the run ended without a complaint.
    EXPECT_TRUE(problems.windows.back()->lines.empty());
}

} // namespace

/*
 * Drives the class staff window, its row dialog and its pickers with simulated clicks, then checks
 * both the visible lists and the database tables. The fixture fills a temporary database with a
 * small plan and builds every form on the same factory, so a change made through one form can be
 * seen through another. A click that opens a dialog blocks until that dialog closes, so the script
 * that answers it is created before the click. Where a test holds several scripts at once, the
 * newest one answers.
 */
#include "entry/class_box.h"
#include "entry/class_rules.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form51_class_staff.h"
#include "entry/form52_staff_row.h"
#include "entry/form53_staff_picker.h"
#include "entry/tag_edit.h"
#include "entry/up_down.h"
#include "entry_fixture.h"

#include <QPushButton>
#include <QToolButton>
#include <cstdlib>

namespace {

// Covers the paste decision without any window. The id -1 stands for no class, as the source or as
// the shown class.
TEST(StaffPaste, OnlyARememberedOtherClassIsPasted) {
    using entry::StaffPaste;
    struct Case {
        int source, shown;
        StaffPaste paste;
        bool sodCopy;
    };
    // With nothing remembered the answer is Nothing, even when no class is shown, so the missing
    // source is decided before the missing target. Class 3 onto class 3 is Nothing as well. Only 3
    // onto 4 pastes, and only there is the second copy allowed.
    const Case cases[] = {
        {-1, 3, StaffPaste::Nothing, false}, {-1, -1, StaffPaste::Nothing, false},
        {3, 3, StaffPaste::Nothing, false},  {3, -1, StaffPaste::AskForClass, false},
        {3, 4, StaffPaste::Paste, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry::StaffPasteOf(c.source, c.shown), c.paste) << c.source << " " << c.shown;
        EXPECT_EQ(entry::SodCopyAllowed(c.source, c.shown), c.sodCopy)
            << c.source << " " << c.shown;
    }
}

// (short name, teacher name) as the list shows them.
using StaffRows = std::vector<std::pair<QString, QString>>;

class ClassStaffWindows : public EntryTest {
protected:
    // The base class has already opened the database when these initialisers run. The three
    // pickers are declared before form51 and form52, which take them, because members are built in
    // declaration order.
    ClassStaffWindows()
        : form13(*db.factory), form20(*db.factory), form21(*db.factory),
          form51(*db.factory, form20, form21), form52(*db.factory, form13, form21),
          form53(*db.factory->sinifKadroOperator) {
        // form52 is declared after form51, so the two are joined here in the body, when both
        // exist.
        form51.Connect(form52);
        a = AddSinif("9-A", 1, 2);
        b = AddSinif("9-B", 2, 3);
        c = AddSinif("10-A", 3, 1);
        ayse = AddOgretmen("AYŞE", "MAT", "A1");
        veli = AddOgretmen("VELİ", "FİZ", "V1");
        AddDers("Matematik", "MAT", 6);
        AddDers("Fizik", "FİZ", 4);
        AddKadro(a, ayse, "MAT");
        // A teacher id of -1 makes a row without a teacher, which the list shows with an empty
        // name.
        AddKadro(a, -1, "FİZ");
        // No lesson with this short name is added, so the row also shows that staff rows are
        // listed by their own text.
        AddKadro(b, veli, "KİM");
    }

    int AddKadro(int sinif, int ogretmen, const std::string& kisa) {
        db::TSinifKadroRecord r{0, sinif, ogretmen, kisa};
        db.factory->sinifKadroOperator->Insert(r);
        return r.INDEX;
    }
    // Keeps the display order, so comparing the result checks the sorting as well as the contents.
    StaffRows Rows() {
        StaffRows out;
        for (int r = 0; r < form51.ListView1->topLevelItemCount(); ++r)
            out.emplace_back(form51.ListView1->topLevelItem(r)->text(0),
                             form51.ListView1->topLevelItem(r)->text(1));
        return out;
    }
    // Resets the tag to -1 so that the window starts from no class. Showing it matters for the
    // later checks: a child widget reports itself visible only when its window is, and row
    // positions need a finished layout.
    void Open() {
        form51.GroupBox1->SetTag(-1);
        form51.ShowFirstSinif();
        form51.show();
    }

    entry::TForm13 form13;
    entry::TForm20 form20;
    entry::TForm21 form21;
    entry::TForm51 form51;
    entry::TForm52 form52;
    entry::TForm53 form53;
    int a = 0, b = 0, c = 0, ayse = 0, veli = 0;
};

TEST_F(ClassStaffWindows, OpeningShowsTheFirstClassWithItsStaffByShortName) {
    Open();
    EXPECT_EQ(form51.windowTitle(), "Sınıf Kadro Bilgileri");
    EXPECT_EQ(form51.GroupBox1->title(), "Sınıf Seçiniz");
    EXPECT_EQ(form51.GroupBox1->Edit1->text(), "9-A");
    EXPECT_EQ(form51.GroupBox1->Tag(), a);
    EXPECT_EQ(form51.GroupBox1->Edit2->text(), "SAY");
    EXPECT_EQ(form51.GroupBox1->Edit3->text(), "L1");
    // MAT was inserted first but FİZ comes first here, so the rows are sorted by short name and
    // not by key.
    EXPECT_EQ(Rows(), (StaffRows{{"FİZ", ""}, {"MAT", "AYŞE"}}));
    EXPECT_EQ(form51.ListView1->headerItem()->text(1), "Öğretmen");
    EXPECT_FALSE(form51.Button1->isVisible());
}

TEST_F(ClassStaffWindows, WithoutClassesNothingIsShown) {
    db.connection.Exec("DELETE FROM TABLO_SINIF");
    Open();
    EXPECT_EQ(form51.GroupBox1->Tag(), -1);
    EXPECT_EQ(form51.GroupBox1->Edit1->text(), "");
    EXPECT_EQ(form51.GroupBox1->Edit2->text(), "");
    EXPECT_TRUE(Rows().empty());
    for (QPushButton* button : {form51.BitBtn2, form51.BitBtn3}) {
        // Emptied for each button, so the second cannot pass on the message left by the first.
        messages.shown.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Lütfen Sinif Seçiniz.");
    }
}

TEST_F(ClassStaffWindows, ArrowsAndThePickerStepThroughTheClasses) {
    Open();
    QTest::mouseClick(form51.GroupBox1->UpDown1->upButton, Qt::LeftButton);
    EXPECT_EQ(form51.GroupBox1->Edit1->text(), "9-B");
    EXPECT_EQ(Rows(), (StaffRows{{"KİM", "VELİ"}}));

    // The picker lists by level: the third class is 10-A; one step down is the class
    // before it in stored order.
    auto pickThird = AnswerPickers(2);
    QTest::mouseClick(form51.GroupBox1->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(form51.GroupBox1->Tag(), c);
    QTest::mouseClick(form51.GroupBox1->UpDown1->downButton, Qt::LeftButton);
    EXPECT_EQ(form51.GroupBox1->Tag(), b);

    // Nothing chosen: no class, the texts stay, the list is empty.
    auto none = AnswerPickers(-1);
    QTest::mouseClick(form51.GroupBox1->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(form51.GroupBox1->Tag(), -1);
    // The old name is still on screen although the tag says no class, so code that needs the class
    // must read the tag and not the text.
    EXPECT_EQ(form51.GroupBox1->Edit1->text(), "9-B");
    EXPECT_TRUE(Rows().empty());
    // Stepping from no class gives an error text in place of a name and leaves the tag at -1.
    QTest::mouseClick(form51.GroupBox1->UpDown1->upButton, Qt::LeftButton);
    EXPECT_EQ(form51.GroupBox1->Edit1->text(), "HATA-1");
    EXPECT_EQ(form51.GroupBox1->Tag(), -1);
}

TEST_F(ClassStaffWindows, PastingCopiesTheRememberedStaffOntoTheShownClass) {
    Open();
    QTest::mouseClick(form51.BitBtn6, Qt::LeftButton); // nothing remembered yet
    // Remembers 9-A, the class shown at this moment. The paste two clicks later reads 9-A and
    // writes to 9-B.
    QTest::mouseClick(form51.BitBtn5, Qt::LeftButton);
    QTest::mouseClick(form51.GroupBox1->UpDown1->upButton, Qt::LeftButton);
    QTest::mouseClick(form51.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(form51.GroupBox1->Edit1->text(), "9-B");
    EXPECT_EQ(Rows(), (StaffRows{{"FİZ", ""}, {"MAT", "AYŞE"}}));
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "SINIF_ID = " + std::to_string(a)), 2);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "SINIF_ID = " + std::to_string(b)), 2);
    // The paste replaces the target's staff: 9-B's single KİM row is gone, and the two rows
    // counted above are the copies.
    EXPECT_EQ(Count("TABLO_SINIF_KADRO", "DERS_KISA_ADI = 'KİM'"), 0);
    EXPECT_TRUE(messages.shown.empty());

    // Onto the remembered class itself nothing happens.
    QTest::mouseClick(form51.BitBtn5, Qt::LeftButton);
    // BitBtn5 has just remembered 9-B, which is also the shown class. Whole rows are compared, so
    // a changed key or teacher would show up as well as a changed count.
    const auto before = db.connection.Select("SELECT * FROM TABLO_SINIF_KADRO ORDER BY rowid").rows;
    QTest::mouseClick(form51.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(db.connection.Select("SELECT * FROM TABLO_SINIF_KADRO ORDER BY rowid").rows, before);

    // Closing the picker leaves no shown class while 9-B is still remembered, which is the one
    // case that asks for a class.
    auto none = AnswerPickers(-1);
    QTest::mouseClick(form51.GroupBox1->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(form51.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(messages.Last(), "Lütfen Sinif Seçiniz.");
}

TEST_F(ClassStaffWindows, TeacherChangeGivesTheSelectedRowANewKeyAndTheTeacher) {
    Open();
    // Each item carries its database key in the user data of the first column.
    const auto key = [&](int row) {
        return form51.ListView1->topLevelItem(row)->data(0, Qt::UserRole).toInt();
    };
    const int old = key(0);
    const QRect first = form51.ListView1->visualItemRect(form51.ListView1->topLevelItem(0));
    // Item views take mouse events on their viewport, and visualItemRect gives viewport
    // coordinates, so the click goes there.
    QTest::mouseClick(form51.ListView1->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_TRUE(form51.Button1->isVisible());
    // A button of the usual size, beside the row within the window, covering no name.
    const QRect row = form51.ListView1->visualItemRect(form51.ListView1->topLevelItem(0));
    const QRect button = form51.Button1->geometry();
    EXPECT_EQ(button.size(), form51.Button1->sizeHint());
    EXPECT_GE(button.height(), row.height());
    // The row is measured in the viewport and the button in the window, so the row's centre is
    // mapped into the window first. One pixel of difference is allowed below for rounding.
    const int rowCentre =
        form51.ListView1->viewport()->mapTo(&form51, QPoint(0, row.center().y())).y();
    EXPECT_LE(std::abs(button.center().y() - rowCentre), 1);
    EXPECT_GT(button.left(), form51.ListView1->geometry().right());
    EXPECT_TRUE(form51.rect().contains(button));

    auto none = AnswerPickers(-1);
    QTest::mouseClick(form51.Button1, Qt::LeftButton);
    EXPECT_EQ(Rows(), (StaffRows{{"FİZ", ""}, {"MAT", "AYŞE"}}));
    EXPECT_EQ(key(0), old);
    EXPECT_FALSE(form51.Button1->isVisible());

    // The button hid itself after the cancelled choice, so the row has to be selected again before
    // it can be clicked.
    form51.SelectRow(0);
    auto veliChosen = AnswerPickers(1);
    QTest::mouseClick(form51.Button1, Qt::LeftButton);
    EXPECT_EQ(Rows(), (StaffRows{{"FİZ", "VELİ"}, {"MAT", "AYŞE"}}));
    // The change is stored as a new row under a new key and the old key is no longer found, so a
    // key read before the change must not be used after it.
    EXPECT_NE(key(0), old);
    EXPECT_FALSE(db.factory->sinifKadroOperator->GetByIndex(old).found);
    EXPECT_FALSE(form51.Button1->isVisible());
}

TEST_F(ClassStaffWindows, StaffRowDialogNeedsATeacherAndKeepsTheShortNameWithoutAChoice) {
    Open();
    form51.SelectRow(1);
    // Counts runs of the script, since its checks would be skipped silently if the dialog did not
    // open.
    int step = 0;
    // The same script serves two levels: form52 is no picker and runs the steps below, while the
    // pickers opened from it are closed with -1.
    auto script = AnswerPickers(-1, [&](QDialog&) {
        EXPECT_EQ(form52.windowTitle(), "Sınıf Kadro");
        EXPECT_EQ(form52.Edit1->text(), "AYŞE");
        EXPECT_EQ(form52.Edit2->text(), "MAT");
        QTest::mouseClick(form52.BitBtn4, Qt::LeftButton); // lesson picker, nothing chosen
        EXPECT_EQ(form52.Edit2->text(), "MAT");
        QTest::mouseClick(form52.BitBtn3, Qt::LeftButton); // teacher picker, nothing chosen
        // A cancelled teacher choice clears the tag but leaves the name, and the save below is
        // then refused. The lesson field has no such effect: its text simply stays.
        EXPECT_EQ(form52.Edit1->tag, -1);
        EXPECT_EQ(form52.Edit1->text(), "AYŞE");
        QTest::mouseClick(form52.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Öğretmen Seçilmemiş veya Seçilen Öğretmen tanımsız.");
        EXPECT_TRUE(form52.isVisible());
        ++step;
    });
    QTest::mouseClick(form51.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(Rows(), (StaffRows{{"FİZ", ""}, {"MAT", "AYŞE"}}));

    // Choosing the second teacher and the second lesson stores both on the row.
    auto choose = AnswerPickers(1, [&](QDialog&) {
        QTest::mouseClick(form52.BitBtn3, Qt::LeftButton);
        QTest::mouseClick(form52.BitBtn4, Qt::LeftButton);
        EXPECT_EQ(form52.Edit2->text(), "FİZ");
        // The short name may be typed freely: "geo" matches no stored lesson and is kept as "GEO".
        form52.Edit2->clear();
        QTest::keyClicks(form52.Edit2, "geo");
        QTest::mouseClick(form52.BitBtn1, Qt::LeftButton);
    });
    form51.SelectRow(1);
    QTest::mouseClick(form51.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(Rows(), (StaffRows{{"FİZ", ""}, {"GEO", "VELİ"}}));
    EXPECT_EQ(form51.CurrentRow(), 1);
}

TEST_F(ClassStaffWindows, DeleteTakesTheSelectedRowAlone) {
    Open();
    // Clearing the selection does not clear Qt's current item, so this shows that delete follows
    // the selection.
    form51.ListView1->clearSelection();
    QTest::mouseClick(form51.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 3);
    form51.SelectRow(0);
    QTest::mouseClick(form51.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Rows(), (StaffRows{{"MAT", "AYŞE"}}));
    EXPECT_EQ(Count("TABLO_SINIF_KADRO"), 2);
    // The row that moves up into the deleted place becomes the current one.
    EXPECT_EQ(form51.CurrentRow(), 0);
}

TEST_F(ClassStaffWindows, StaffPickerOffersTheLessonsTheClassHasNoRowForYet) {
    // With this record stored for 9-A and AYŞE, the picker offers neither MAT nor the FİZ row,
    // which has no teacher.
    db::TSodRecord mat{0, a, ayse, 1, 0};
    db.factory->sodOperator->Insert(mat);
    testing_support::ModalScript close([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Sınıfın Kadrosu");
        EXPECT_EQ(form53.ListView1->topLevelItemCount(), 0);
    });
    EXPECT_EQ(form53.SelectKadro(a).found, 0);

    AddKadro(a, veli, "KİM");
    // KİM is now the only row offered, so place 0 picks it.
    auto choose = AnswerPickers(0);
    const db::TSinifKadroRecordResult chosen = form53.SelectKadro(a);
    EXPECT_EQ(chosen.found, 1);
    EXPECT_EQ(chosen.record.DERS_KISA_ADI, "KİM");
    EXPECT_EQ(chosen.record.OGRETMEN_ID, veli);
    EXPECT_EQ(chosen.record.SINIF_ID, a);
}

} // namespace

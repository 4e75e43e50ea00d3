/*
 * Tests the window that lists a class's lessons, the dialog that adds or edits one, the pickers
 * they open, and the plain rule functions underneath. The rules are checked first with tables of
 * cases and need no window or database. The window tests share a fixture with two classes, two
 * teachers and three lessons; they click buttons, answer the dialogs that open through a script,
 * and then compare the list shown with the rows stored. Refused or failed changes are checked by
 * comparing text dumps of the tables taken before and after.
 */
#include "entry/class_box.h"
#include "entry/class_rules.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form43_class_lessons.h"
#include "entry/form44_sod_group.h"
#include "entry/form53_staff_picker.h"
#include "entry/tag_edit.h"
#include "entry/up_down.h"
#include "entry_fixture.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

TEST(ClassRules, PeriodHoursTakeEachPeriodsLastRowAndSumThemAll) {
    struct Case {
        std::vector<entry::GroupRow> rows;
        int weeks;
        entry::PeriodFields fields;
        int sum;
    };
    // Each row is a period and its hours, with periods counted from 0. In the first case both rows
    // belong to period 0: the field shows the last one, 5, while the sum takes both, 3 + 5 = 8.
    // Rows outside the weeks count for nothing: period 5 is dropped at four weeks but kept at six,
    // where 6 and -1 are dropped.
    const Case cases[] = {
        {{{0, 3}, {0, 5}}, 4, {"5", "", "", "", "", ""}, 8},
        {{{0, 6}, {2, 4}}, 4, {"6", "", "4", "", "", ""}, 10},
        {{{0, 6}, {5, 4}}, 4, {"6", "", "", "", "", ""}, 6},
        {{{5, 4}, {6, 2}, {-1, 3}}, 6, {"", "", "", "", "", "4"}, 4},
        {{}, 4, {"", "", "", "", "", ""}, 0},
    };
    for (const Case& c : cases) {
        const entry::PeriodHours hours = entry::PeriodHoursOf(c.rows, c.weeks);
        EXPECT_EQ(hours.fields, c.fields) << c.sum;
        EXPECT_EQ(hours.sum, c.sum);
    }
}

TEST(ClassRules, TheSumReadsTheDigitFieldsOfThePeriod) {
    // Text that is not all digits adds nothing, so "x" and "-3" leave 5. The third case expects 5
    // + 2 = 7: at four weeks the fifth field still counts and the sixth does not.
    const std::pair<entry::PeriodFields, int> cases[] = {
        {{"5", "", "3", "", "", ""}, 8},
        {{"5", "x", "-3", "", "", ""}, 5},
        {{"5", "", "", "", "2", "7"}, 7},
        {{"", "", "", "", "", ""}, 0},
    };
    for (const auto& [fields, sum] : cases)
        EXPECT_EQ(entry::SumPeriodHours(fields, 4), sum) << fields[0] << fields[4];
    EXPECT_EQ(entry::SumPeriodHours({"1", "1", "1", "1", "1", "1"}, 6), 6);
}

TEST(ClassRules, TheLastFailingCheckGivesTheMessage) {
    struct Case {
        bool sinif;
        int sum, total;
        bool adding, duplicate;
        int code;
    };
    // The columns are class known, sum, total, adding, duplicate and the expected code. A later
    // failure replaces an earlier one: an unknown class with 5 against 6 hours gives 3 and not 2,
    // and a duplicate on top of wrong hours gives 4. A duplicate matters only when adding, so the
    // fifth case gives 0.
    const Case cases[] = {
        {true, 6, 6, true, false, 0}, {false, 6, 6, true, false, 2}, {false, 5, 6, true, false, 3},
        {true, 5, 6, true, true, 4},  {true, 6, 6, false, true, 0},  {true, 0, 8, false, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry::SodGroupErrorCode(c.sinif, c.sum, c.total, c.adding, c.duplicate), c.code)
            << c.code;
    EXPECT_EQ(entry::SodGroupMessage(2), "Seçilen Sınıf tanımsız.");
    EXPECT_EQ(entry::SodGroupMessage(3), "'Toplam Ders Saati' 'Haftalara Dagilim' ile uyuşmuyor.");
    EXPECT_EQ(entry::SodGroupMessage(4), "Bu ders zaten tanimli");
    EXPECT_EQ(entry::TotalsColour("40", "40"), (entry::Rgb{0, 128, 0}));
    EXPECT_EQ(entry::TotalsColour("40", "38"), (entry::Rgb{255, 0, 0}));
    // Equal totals are green even when both are zero, which is what a class without hours and
    // lessons shows.
    EXPECT_EQ(entry::TotalsColour("0", "0"), (entry::Rgb{0, 128, 0}));
}

// (short name, teacher, total) as the list shows them.
using LessonRows = std::vector<std::array<QString, 3>>;

class ClassLessonWindows : public EntryTest {
protected:
    // Class a gets five hours in each of four weeks, 20 in all, and class b none. Two lessons
    // share the short name MAT, with 6 and 8 hours, so that the lesson dialog has a variant to
    // choose.
    ClassLessonWindows()
        : form20(*db.factory), form21(*db.factory), form43(*db.factory, form20),
          form44(*store, *db.factory, form21), form53(*db.factory->sinifKadroOperator) {
        // form44 and form53 are declared after form43 and so do not exist yet when it is built;
        // they are handed over here, once all the members are constructed.
        form43.Connect(form44, form53);
        store->HaftaSayisi = 4;
        db.factory->haftaSayisi = 4;
        a = AddSinif("9-A", 1, 2);
        b = AddSinif("9-B", 2, 3);
        ayse = AddOgretmen("AYŞE", "MAT", "A1");
        veli = AddOgretmen("VELİ", "FİZ", "V1");
        mat = AddDers("Matematik", "MAT", 6);
        fiz = AddDers("Fizik", "FİZ", 4);
        mat8 = AddDers("Matematik 8", "MAT", 8);
        for (int week = 0; week < 4; ++week)
            AddHours(a, week, 5);
        AddKadro(a, ayse, "MAT");
        AddKadro(a, veli, "FİZ");
    }

    // Gives a class hours on day 1 of one week. Weeks are numbered from 0.
    void AddHours(int sinif, int week, int mondayHours) {
        db::TSinifGirisCikisRecord r;
        r.sinif.INDEX = sinif;
        r.HAFTA_NO = week;
        *r.Gun(1) = {1, mondayHours};
        db.factory->sinifGirisCikisOperator->Insert(r);
    }
    void AddKadro(int sinif, int ogretmen, const std::string& kisa) {
        db::TSinifKadroRecord r{0, sinif, ogretmen, kisa};
        db.factory->sinifKadroOperator->Insert(r);
    }
    // Stores one lesson row for a class and returns its key, which is read from the record after
    // the insert. A teacher of -1 stands for none.
    int AddSod(int ders, int sinif, int ogretmen, int hafta = 0) {
        db::TSodRecord r{0, sinif, ogretmen, ders, hafta};
        db.factory->sodOperator->Insert(r);
        return r.INDEX;
    }
    // The list as the user sees it, top to bottom. The fourth column is hidden and left out.
    LessonRows Rows() {
        LessonRows out;
        for (int r = 0; r < form43.ListView1->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = form43.ListView1->topLevelItem(r);
            out.push_back({item->text(0), item->text(1), item->text(2)});
        }
        return out;
    }
    void Open() {
        // Clearing the chosen class first makes the window start from none, whichever class was
        // shown before. It is then shown without blocking, so the test can go on clicking.
        form43.GroupBox1->SetTag(-1);
        form43.ShowFirstSinif();
        form43.show();
    }
    // Every row of TABLO_SOD and TABLO_ATAMA, to tell that nothing changed.
    std::string Rows(const std::string& table) {
        // Ordering by rowid keeps the dump stable, so two dumps are equal only if no value changed
        // and no row was added, removed or replaced under another key.
        std::string out;
        for (const auto& row :
             db.connection.Select("SELECT * FROM \"" + table + "\" ORDER BY rowid").rows) {
            for (const auto& v : row)
                out += db::ValueAsText(v) + "|";
            out += "\n";
        }
        return out;
    }
    std::string Panel2Colour() {
        const QString style = form43.Panel2->styleSheet();
        return style.contains("rgb(0, 128, 0)")   ? "green"
               : style.contains("rgb(255, 0, 0)") ? "red"
                                                  : "none";
    }

    entry::TForm20 form20;
    entry::TForm21 form21;
    entry::TForm43 form43;
    entry::TForm44 form44;
    entry::TForm53 form53;
    int a = 0, b = 0, ayse = 0, veli = 0, mat = 0, fiz = 0, mat8 = 0;
};

TEST_F(ClassLessonWindows, BeforeAnyClassBothTotalsReadZero) {
    EXPECT_EQ(form43.Label1->text(), "0");
    EXPECT_EQ(form43.Label2->text(), "0");
    EXPECT_EQ(form43.windowTitle(), "Sinif-Ögretmen-Ders");
    EXPECT_EQ(form43.GroupBox1->title(), "Sinif Seçiniz");
    EXPECT_TRUE(form43.ListView1->isColumnHidden(3));
}

TEST_F(ClassLessonWindows, AddingFromTheStaffStoresOneRowWithItsBlocks) {
    Open();
    EXPECT_EQ(form43.GroupBox1->Edit1->text(), "9-A");
    EXPECT_EQ(form43.Label1->text(), "20");
    EXPECT_EQ(form43.Label2->text(), "0");
    EXPECT_EQ(Panel2Colour(), "red");

    // The first argument is the row to choose in a picker, the function is what to do once the
    // lesson dialog opens. Row 0 of the staff list is VELİ with FİZ, although AYŞE was entered
    // first.
    auto script = AnswerPickers(0, [&](QDialog&) {
        EXPECT_EQ(form44.windowTitle(), "Kayit Için Bilgileri Giriniz");
        EXPECT_EQ(form44.Edit1->text(), "VELİ");
        EXPECT_EQ(form44.Edit2->text(), "FİZ");
        EXPECT_FALSE(form44.Edit2->isEnabled());
        EXPECT_EQ(form44.ComboBox1->currentText(), "4");
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form43.Button2, Qt::LeftButton);
    EXPECT_EQ(script.shown, (std::vector<QString>{"Form53", "Form44"}));
    EXPECT_EQ(Rows(), (LessonRows{{"FİZ", "VELİ", "4"}}));
    EXPECT_EQ(Count("TABLO_SOD", "SINIF_ID = " + std::to_string(a) +
                                     " AND OGRETMEN_ID = " + std::to_string(veli) +
                                     " AND DERS_ID = " + std::to_string(fiz) + " AND HAFTA_NO = 0"),
              1);
    EXPECT_GT(Count("TABLO_ATAMA"), 0);
    EXPECT_EQ(form43.Label2->text(), "4");

    // The variant chosen in the list is the lesson stored.
    auto variant = AnswerPickers(0, [&](QDialog&) {
        // Row 0 now leads to MAT, because the FİZ entry already has its lesson in this class. The
        // two variants are the lessons of 6 and 8 hours, and index 1 picks the 8.
        EXPECT_EQ(form44.ComboBox1->count(), 2);
        form44.ComboBox1->setCurrentIndex(1);
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form43.Button2, Qt::LeftButton);
    EXPECT_EQ(Rows(), (LessonRows{{"FİZ", "VELİ", "4"}, {"MAT", "AYŞE", "8"}}));
}

TEST_F(ClassLessonWindows, TheTotalsTurnGreenWhenTheRowsFillTheClassAndStayAfterClosing) {
    AddSod(mat, a, ayse);
    AddSod(fiz, a, veli);
    // The three lessons make 6 + 4 + 10 = 20, exactly the hours of the class. This one has no
    // teacher and must count all the same.
    AddSod(AddDers("Kimya", "KİM", 10), a, -1);
    Open();
    EXPECT_EQ(form43.Label1->text(), "20");
    EXPECT_EQ(form43.Label2->text(), "20");
    EXPECT_EQ(Panel2Colour(), "green");
    QTest::mouseClick(form43.Button5, Qt::LeftButton);
    EXPECT_FALSE(form43.isVisible());
    EXPECT_EQ(form43.Label2->text(), "20");

    // The next class has neither hours nor lessons, so both totals drop to 0 and, being equal,
    // stay green.
    QTest::mouseClick(form43.GroupBox1->UpDown1->upButton, Qt::LeftButton);
    EXPECT_EQ(form43.GroupBox1->Edit1->text(), "9-B");
    EXPECT_EQ(form43.Label1->text(), "0");
    EXPECT_EQ(form43.Label2->text(), "0");
    EXPECT_EQ(Panel2Colour(), "green");
}

TEST_F(ClassLessonWindows, WithoutAClassAddingAsksForOneAndPastingDoesNothing) {
    Open();
    // Remembers class a for pasting, and the lesson is added after that, so the later paste has
    // something it could copy if it did not check for a class.
    QTest::mouseClick(form43.BitBtn2, Qt::LeftButton);
    AddSod(mat, a, ayse);
    auto none = AnswerPickers(-1);
    QTest::mouseClick(form43.GroupBox1->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(form43.GroupBox1->Tag(), -1);
    QTest::mouseClick(form43.Button2, Qt::LeftButton);
    EXPECT_EQ(messages.Last(), "Lütfen Sinif Seçiniz.");
    const std::string before = Rows("TABLO_SOD");
    QTest::mouseClick(form43.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Rows("TABLO_SOD"), before);
    // Only the class picker was opened: adding without a class is turned down before the staff
    // list appears.
    EXPECT_EQ(none.shown, (std::vector<QString>{"Form20"}));
}

TEST_F(ClassLessonWindows, ALessonTheClassHasIsRefusedAndAMissingLessonIsNamed) {
    AddSod(mat, a, ayse);
    testing_support::ModalScript duplicate([&](QDialog&) {
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Bu ders zaten tanimli");
        EXPECT_TRUE(form44.isVisible());
    });
    // The teacher differs from the one stored, yet the lesson is refused: what counts is that the
    // class already has it.
    ASSERT_TRUE(form44.PrepareNew(a, veli, "MAT"));
    ui::showModal(form44);
    EXPECT_FALSE(form44.OkResult());
    EXPECT_EQ(Count("TABLO_SOD"), 1);

    testing_support::ModalScript noClass([&](QDialog&) {
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "Seçilen Sınıf tanımsız.");
        EXPECT_EQ(form44.errorCode, 2);
    });
    // A class of -1 matches none, which gives code 2 and stores nothing.
    ASSERT_TRUE(form44.PrepareNew(-1, veli, "FİZ"));
    ui::showModal(form44);
    EXPECT_EQ(Count("TABLO_SOD"), 1);

    // A staff entry whose short name belongs to no lesson. MAT is taken by the row above, so the
    // staff list holds FİZ at 0 and GEO at 1, and row 1 is the one to choose below.
    AddKadro(a, veli, "GEO");
    Open();
    auto missing = AnswerPickers(1);
    QTest::mouseClick(form43.Button2, Qt::LeftButton);
    EXPECT_EQ(missing.shown, (std::vector<QString>{"Form53"}));
    EXPECT_EQ(messages.Last(),
              "\"GEO\" kısa adlı bir ders tanımlı değil. Dersi önce Dersler menüsünden "
              "kaydediniz.");
    EXPECT_EQ(Count("TABLO_SOD"), 1);
}

TEST_F(ClassLessonWindows, AGroupWhosePeriodHoursDoNotAddUpIsRefusedAndKeptWhole) {
    const int geo3 = AddDers("Geometri", "GEO", 3);
    const int geo5 = AddDers("Geometri 5", "GEO", 5);
    // Both rows fall in week 0 and have the same teacher and short name, so they form one group.
    // The period field shows only the last row's 5 while the total is 3 + 5 = 8, and saving must
    // fail with code 3.
    AddSod(geo3, a, ayse);
    AddSod(geo5, a, ayse);
    Open();
    const std::string rows = Rows("TABLO_SOD");
    const std::string blocks = Rows("TABLO_ATAMA");
    form43.SelectRow(0);
    auto script = AnswerPickers(-1, [&](QDialog&) {
        EXPECT_EQ(form44.PeriodEdits[0]->text(), "5");
        EXPECT_EQ(form44.MaskEdit3->text(), "8");
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
        EXPECT_EQ(messages.Last(), "'Toplam Ders Saati' 'Haftalara Dagilim' ile uyuşmuyor.");
        EXPECT_EQ(form44.errorCode, 3);
    });
    QTest::mouseClick(form43.Button3, Qt::LeftButton);
    EXPECT_EQ(Rows("TABLO_SOD"), rows);
    EXPECT_EQ(Rows("TABLO_ATAMA"), blocks);
    // The fields are cleared when the dialog is done, so nothing carries over to the next use.
    EXPECT_EQ(form44.PeriodEdits[0]->text(), "");
}

TEST_F(ClassLessonWindows, EditingReplacesTheGroupByOneRowWithTheChosenTeacher) {
    AddSod(mat, a, ayse);
    // Marks the old blocks as placed, so that they can be told from new ones, which start
    // unplaced.
    db.connection.Exec("UPDATE TABLO_ATAMA SET YERLESTIMI = 1, GUN_ID = 2, SAAT_ID = 3");
    Open();
    form43.SelectRow(0);
    // Here row 1 is the answer to the teacher picker opened from inside the lesson dialog, and it
    // stands for VELİ.
    auto script = AnswerPickers(1, [&](QDialog&) {
        EXPECT_EQ(form44.Edit1->text(), "AYŞE");
        QTest::mouseClick(form44.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(form44.Edit1->text(), "VELİ");
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form43.Button3, Qt::LeftButton);
    EXPECT_EQ(Rows(), (LessonRows{{"MAT", "VELİ", "6"}}));
    EXPECT_EQ(Count("TABLO_SOD", "OGRETMEN_ID = " + std::to_string(veli)), 1);
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    // The old blocks and their placements are gone; the new row has fresh ones.
    EXPECT_EQ(Count("TABLO_ATAMA"), 6);
    // All six blocks, one for each hour of the lesson, are unplaced, so none of the marked ones
    // was carried over.
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 0"), 6);
    EXPECT_EQ(form43.CurrentRow(), 0);
}

TEST_F(ClassLessonWindows, NothingChosenKeepsTheTeacherAndAnUnchangedGroupItsLesson) {
    // Uses the second of the two MAT lessons on purpose: an edit that looked the lesson up by
    // short name alone could fall back to the one of 6 hours.
    AddSod(mat8, a, ayse);
    Open();
    form43.SelectRow(0);
    auto script = AnswerPickers(-1, [&](QDialog&) {
        EXPECT_EQ(form44.ComboBox1->currentText(), "8");
        QTest::mouseClick(form44.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(form44.Edit1->text(), "AYŞE");
        // The tag holds the teacher's key and is what must survive a picker left without a choice;
        // the name alone would not show that.
        EXPECT_EQ(form44.Edit1->tag, ayse);
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
    });
    form43.Button3Click();
    EXPECT_EQ(Rows(), (LessonRows{{"MAT", "AYŞE", "8"}}));
    EXPECT_EQ(Count("TABLO_SOD", "DERS_ID = " + std::to_string(mat8) +
                                     " AND OGRETMEN_ID = " + std::to_string(ayse)),
              1);
}

TEST_F(ClassLessonWindows, AnEditThatCannotBeStoredLeavesTheGroupAsItWas) {
    AddSod(mat, a, ayse);
    Open();
    const std::string rows = Rows("TABLO_SOD");
    const std::string blocks = Rows("TABLO_ATAMA");
    // Lets the lesson row be written but fails its blocks. The replacement must be undone as a
    // whole, or the group would be lost or left without blocks.
    db.connection.Exec("CREATE TRIGGER fail BEFORE INSERT ON TABLO_ATAMA BEGIN "
                       "SELECT RAISE(ABORT, 'disk full'); END");
    form43.SelectRow(0);
    auto script = AnswerPickers(-1, [&](QDialog&) {
        QTest::mouseClick(form44.Button1, Qt::LeftButton);
        // The error is told and the dialog stays open, to be tried again.
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.Last().find("disk full"), std::string::npos) << messages.Last();
        EXPECT_TRUE(form44.isVisible());
    });
    form43.Button3Click();
    EXPECT_EQ(Rows("TABLO_SOD"), rows);
    EXPECT_EQ(Rows("TABLO_ATAMA"), blocks);
}

TEST_F(ClassLessonWindows, DeleteTakesTheGroupsRowsAndBlocks) {
    AddSod(mat, a, ayse);
    // Another week and another variant, but the same short name and teacher, so the list shows it
    // together with the row above as a single line.
    AddSod(mat8, a, ayse, 1);
    const int keep = AddSod(fiz, a, veli);
    Open();
    form43.ListView1->clearSelection();
    // With nothing selected the button must delete nothing, and all three rows remain.
    QTest::mouseClick(form43.Button4, Qt::LeftButton);
    EXPECT_EQ(Count("TABLO_SOD"), 3);
    form43.SelectRow(1);
    QTest::mouseClick(form43.Button4, Qt::LeftButton);
    EXPECT_EQ(Rows(), (LessonRows{{"FİZ", "VELİ", "4"}}));
    EXPECT_EQ(Count("TABLO_SOD"), 1);
    // The two counts are equal only if each block still there belongs to the row that was kept.
    EXPECT_EQ(Count("TABLO_ATAMA"), Count("TABLO_ATAMA", "SOD_ID = " + std::to_string(keep)));
}

TEST_F(ClassLessonWindows, PastingCopiesTheRememberedClassWithTheShownClassesStaff) {
    AddSod(mat, a, ayse);
    AddSod(fiz, a, veli);
    // Only MAT has staff in class 9-B, with VELİ instead of AYŞE. This shows where a pasted lesson
    // gets its teacher from.
    AddKadro(b, veli, "MAT");
    Open();
    QTest::mouseClick(form43.BitBtn2, Qt::LeftButton);
    QTest::mouseClick(form43.BitBtn3, Qt::LeftButton); // onto itself: nothing
    EXPECT_EQ(Count("TABLO_SOD"), 2);
    QTest::mouseClick(form43.GroupBox1->UpDown1->upButton, Qt::LeftButton);
    QTest::mouseClick(form43.BitBtn3, Qt::LeftButton);
    // The teachers come from the staff of the class shown, not from the class copied: MAT goes to
    // VELİ, and FİZ, which has no staff entry there, is stored without one.
    EXPECT_EQ(Rows(), (LessonRows{{"FİZ", "", "4"}, {"MAT", "VELİ", "6"}}));
    // Pasting copies and does not move, so the first class keeps both of its rows.
    EXPECT_EQ(Count("TABLO_SOD", "SINIF_ID = " + std::to_string(a)), 2);
}

} // namespace

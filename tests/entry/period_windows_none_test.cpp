#include "entry/form4_classes.h"
#include "entry/form6_teachers.h"
#include "entry/period_grid_view.h"
#include "entry/up_down.h"
#include "period_grid_input.h"
#include "period_windows_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using testing_support::Headings;
using testing_support::ModalScript;
using testing_support::TypeIntoPeriodCell;

// The picker's first row chosen.
void ChooseFirst(entry::PickerWindow& picker, entry::PeriodBrowser& window) {
    ModalScript choose([&](QDialog&) {
        picker.ListView1->setCurrentItem(picker.ListView1->topLevelItem(0));
        picker.ChooseCurrent();
    });
    QTest::mouseClick(window.BitBtn2, Qt::LeftButton);
}

// "Düzenle", and in the hours grid a typed cell and "Kaydet"; the dialogs shown.
std::vector<QString> EditAndStore(QPushButton* edit, entry::TForm56& hours) {
    ModalScript script([&](QDialog&) {
        TypeIntoPeriodCell(hours.StringGrid1, 2, 1, "09");
        QTest::mouseClick(hours.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    return script.shown;
}

// How a period window comes to show no row: nothing chosen in the picker, then maybe an
// arrow; or an arrow from a row deleted while it was shown.
enum class Way { Picker, PickerThenUp, PickerThenDown, DeletedThenUp };

// The file holds rows whose class or teacher is the key of no row (-1): rows without a
// teacher, the hours every period's "Kaydet" stored for them, and, from an old or hostile
// file, rows and hours of class -1 and a block left on a row without a teacher.
class NoRowShown : public PeriodWindows, public testing::WithParamInterface<Way> {
protected:
    NoRowShown() {
        AddSod(mat, a, ayse);
        AddSod(fiz, b, ayse);
        AddSod(kim, b, can);
        const int loose = AddSod(mat, b, db::kNoIndex);
        db.connection.Exec("INSERT INTO TABLO_ATAMA (\"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, "
                           "SAAT_ID, YERLESTIMI, CAKILDIMI) SELECT MAX(\"INDEX\") + 1, ?, 0, 2, "
                           "3, 2, 1, 0 FROM TABLO_ATAMA",
                           {db::Int(loose)});
        AddTeacherSaved(db::kNoIndex, a, "MAT", 4, 1);
        AddTeacherSaved(db::kNoIndex, b, "FİZ", 2, 2);
        AddTeacherSaved(ayse, a, "MAT", 3, 1);
        AddSaved(a, "MAT", 3, 1);

        AddSod(kim, db::kNoIndex, can);
        GiveHours(db::kNoIndex, 1);
        AddSaved(db::kNoIndex, "MAT", 3, 1);
    }

    // Takes the window to no row; returns the texts it showed before the last step.
    QString ReachNoRow(entry::PeriodBrowser& window, const std::string& table) {
        ModalScript cancel([](QDialog& d) { d.reject(); });
        const QString shown = window.Edit1->text();
        switch (GetParam()) {
        case Way::Picker:
            QTest::mouseClick(window.BitBtn2, Qt::LeftButton);
            break;
        case Way::PickerThenUp:
        case Way::PickerThenDown:
            QTest::mouseClick(window.BitBtn2, Qt::LeftButton);
            QTest::mouseClick(GetParam() == Way::PickerThenUp ? window.UpDown1->upButton
                                                              : window.UpDown1->downButton,
                              Qt::LeftButton);
            break;
        case Way::DeletedThenUp:
            QTest::mouseClick(window.UpDown1->upButton, Qt::LeftButton);
            db.connection.Exec("DELETE FROM \"" + table + "\" WHERE \"INDEX\" = ?",
                               {db::Int(window.Edit1->tag)});
            const QString deleted = window.Edit1->text();
            QTest::mouseClick(window.UpDown1->upButton, Qt::LeftButton);
            return deleted;
        }
        return shown;
    }
};

std::string WayName(const testing::TestParamInfo<Way>& info) {
    static const char* const names[] = {"Picker", "PickerThenUp", "PickerThenDown",
                                        "DeletedThenUp"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, NoRowShown,
                         testing::Values(Way::Picker, Way::PickerThenUp, Way::PickerThenDown,
                                         Way::DeletedThenUp),
                         WayName);

TEST_P(NoRowShown, TeacherWindowShowsAndStoresNothingUntilATeacherIsChosen) {
    form9.PrepareShow();
    form9.show();
    const QString texts = ReachNoRow(form9, "TABLO_OGRETMEN");
    ASSERT_EQ(form9.Edit1->tag, db::kNoIndex);
    EXPECT_EQ(form9.Edit1->text(), texts);
    EXPECT_EQ(form9.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(Headings(form9.StringGrid1), (QStringList{"", "", "", "TOPLAM"}));

    const std::string before = db.Dump();
    // Where the first row would be: a double click, then Enter.
    const QPoint top(20, 6);
    QTest::mouseClick(form9.ListView1->viewport(), Qt::LeftButton, {}, top);
    QTest::mouseDClick(form9.ListView1->viewport(), Qt::LeftButton, {}, top);
    QTest::keyClick(form9.ListView1, Qt::Key_Return);
    EXPECT_TRUE(EditAndStore(form9.Button4, form56).empty());
    EXPECT_EQ(db.Dump(), before);

    ChooseFirst(teacherPicker, form9);
    EXPECT_EQ(form9.Edit1->tag, ayse);
    EXPECT_EQ(Captions(form9.ListView1), (QStringList{"L1 EA-A Matematik", "L2 SAY-B Fizik"}));
    EXPECT_EQ(EditAndStore(form9.Button4, form56), std::vector<QString>{"Form56"});
    EXPECT_EQ(Saved("TABLO_OGRETMEN_DERS", "OGRETMEN_ID = " + std::to_string(ayse)), 9);
}

TEST_P(NoRowShown, ClassWindowShowsAndStoresNothingUntilAClassIsChosen) {
    form8.PrepareShow();
    const QString texts = ReachNoRow(form8, "TABLO_SINIF");
    ASSERT_EQ(form8.Edit1->tag, db::kNoIndex);
    EXPECT_EQ(form8.Edit1->text(), texts);
    EXPECT_EQ(Headings(form8.StringGrid1), (QStringList{"", "", "", "TOPLAM"}));
    EXPECT_EQ(form8.Panel1->text(), "0 / 0");

    const std::string before = db.Dump();
    EXPECT_TRUE(EditAndStore(form8.Button3, form56).empty());
    EXPECT_EQ(db.Dump(), before);

    ChooseFirst(classPicker, form8);
    EXPECT_EQ(form8.Edit1->tag, a);
    EXPECT_EQ(Headings(form8.StringGrid1), (QStringList{"", "", "MAT", "FİZ", "TOPLAM"}));
    EXPECT_EQ(EditAndStore(form8.Button3, form56), std::vector<QString>{"Form56"});
    EXPECT_EQ(Saved("TABLO_SINIF_DERS", "SINIF_ID = " + std::to_string(a)), 9);
}

// When the shown row is deleted: while the period window is closed, then reopened; while it
// is open, then "Düzenle"; or while the hours grid is open, then "Kaydet" there.
enum class When { Reopened, BeforeEdit, WhileHoursOpen };
// How: in the list window ("Öğretmenler", "Sınıflar") or through the operator.
enum class How { ListWindow, Operator };

// The row a period window shows is deleted elsewhere; its key then names no row, and the
// next new row would receive it (it is the largest).
class GoneRowShown : public PeriodWindows,
                     public testing::WithParamInterface<std::tuple<When, How>> {
protected:
    GoneRowShown() {
        AddSod(mat, a, ayse);
        AddSod(kim, b, can);
        AddTeacherSaved(ayse, a, "MAT", 3, 1);
        AddTeacherSaved(can, b, "KİM", 2, 1);
        AddPlan(202, "KİM", {1, 1});
        AddSaved(a, "MAT", 3, 1);
        AddSaved(b, "KİM", 2, 1);
        GiveHours(a, 1);
        GiveHours(b, 1);
        // The class list shows the classes of the week chosen among the period's weeks.
        store->HaftaSayisi = 1;
    }

    When when() const { return std::get<0>(GetParam()); }

    // Deletes the row named so in the list window, or its key through the operator.
    void Delete(entry::ListWindow& list, const QString& name, const std::function<void()>& op) {
        if (std::get<1>(GetParam()) == How::Operator) {
            op();
            return;
        }
        list.show();
        list.SelectRow(static_cast<int>(FirstColumn(list.ListView1).indexOf(name)));
        messages.answers = {ui::Answer::Ok};
        QTest::mouseClick(list.findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
        list.hide();
    }

    // The shown row deleted at the case's moment; returns the file as the deletion left it.
    std::string DeleteShown(entry::PeriodBrowser& window, QPushButton* edit,
                            const std::function<void()>& remove) {
        std::string after;
        switch (when()) {
        case When::Reopened:
            window.hide();
            remove();
            after = db.Dump();
            window.PrepareShow();
            window.show();
            break;
        case When::BeforeEdit:
            remove();
            after = db.Dump();
            EXPECT_TRUE(EditAndStore(edit, form56).empty());
            break;
        case When::WhileHoursOpen: {
            ModalScript script([&](QDialog&) {
                remove();
                after = db.Dump();
                TypeIntoPeriodCell(form56.StringGrid1, 2, 1, "09");
                QTest::mouseClick(form56.Button1, Qt::LeftButton);
                EXPECT_TRUE(form56.isVisible());
                EXPECT_NE(messages.Last().find("silinmiş; saatleri kaydedilmedi."),
                          std::string::npos);
                QTest::mouseClick(form56.Button2, Qt::LeftButton);
            });
            QTest::mouseClick(edit, Qt::LeftButton);
            EXPECT_EQ(script.shown, std::vector<QString>{"Form56"});
            break;
        }
        }
        return after;
    }

    // The messages that were not questions.
    int Warnings() const {
        return static_cast<int>(std::count_if(messages.shown.begin(), messages.shown.end(),
                                              [](const auto& m) { return !m.question; }));
    }
};

std::string GoneName(const testing::TestParamInfo<std::tuple<When, How>>& info) {
    static const char* const whens[] = {"Reopened", "BeforeEdit", "WhileHoursOpen"};
    static const char* const hows[] = {"ListWindow", "Operator"};
    return std::string(whens[static_cast<int>(std::get<0>(info.param))]) +
           hows[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneRowShown,
                         testing::Combine(testing::Values(When::Reopened, When::BeforeEdit,
                                                          When::WhileHoursOpen),
                                          testing::Values(How::ListWindow, How::Operator)),
                         GoneName);

TEST_P(GoneRowShown, TeacherWindowShowsAndStoresNothingOfADeletedTeacher) {
    entry::TForm6 teachers(F());
    form9.PrepareShow();
    form9.show();
    QTest::mouseClick(form9.UpDown1->upButton, Qt::LeftButton);
    ASSERT_EQ(form9.Edit1->tag, can);
    const std::string after = DeleteShown(form9, form9.Button4, [&] {
        Delete(teachers, "Can Demir", [&] { F().ogretmenOperator->DeleteWithUnassign(can); });
    });
    ASSERT_EQ(CountWhere("TABLO_OGRETMEN", "\"INDEX\" = " + std::to_string(can)), 0);
    EXPECT_EQ(form9.Edit1->tag, db::kNoIndex);
    EXPECT_EQ(form9.Edit1->text(), "");
    EXPECT_EQ(form9.Edit2->text(), "");
    EXPECT_EQ(form9.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(Headings(form9.StringGrid1), (QStringList{"", "", "", "TOPLAM"}));
    EXPECT_TRUE(EditAndStore(form9.Button4, form56).empty());
    EXPECT_EQ(db.Dump(), after);
    EXPECT_EQ(Warnings(), when() == When::WhileHoursOpen ? 1 : 0);

    ChooseFirst(teacherPicker, form9);
    EXPECT_EQ(form9.Edit1->tag, ayse);
    EXPECT_EQ(Captions(form9.ListView1), QStringList{"L1 EA-A Matematik"});
    EXPECT_EQ(EditAndStore(form9.Button4, form56), std::vector<QString>{"Form56"});
    EXPECT_EQ(Saved("TABLO_OGRETMEN_DERS", "OGRETMEN_ID = " + std::to_string(ayse)), 9);
}

TEST_P(GoneRowShown, ClassWindowShowsAndStoresNothingOfADeletedClass) {
    entry::TForm4 classes(*store, F());
    form8.PrepareShow();
    form8.show();
    QTest::mouseClick(form8.UpDown1->upButton, Qt::LeftButton);
    ASSERT_EQ(form8.Edit1->tag, b);
    const std::string after = DeleteShown(form8, form8.Button3, [&] {
        Delete(classes, "L2 SAY-B", [&] { F().sinifOperator->DeleteWithDependents(b); });
    });
    ASSERT_EQ(CountWhere("TABLO_SINIF", "\"INDEX\" = " + std::to_string(b)), 0);
    EXPECT_EQ(form8.Edit1->tag, db::kNoIndex);
    for (const QLineEdit* text : {static_cast<QLineEdit*>(form8.Edit1), form8.Edit2, form8.Edit3})
        EXPECT_EQ(text->text(), "");
    EXPECT_EQ(Headings(form8.StringGrid1), (QStringList{"", "", "", "TOPLAM"}));
    EXPECT_EQ(form8.Panel1->text(), "0 / 0");
    EXPECT_TRUE(EditAndStore(form8.Button3, form56).empty());
    EXPECT_EQ(db.Dump(), after);
    EXPECT_EQ(Warnings(), when() == When::WhileHoursOpen ? 1 : 0);

    ChooseFirst(classPicker, form8);
    EXPECT_EQ(form8.Edit1->tag, a);
    EXPECT_EQ(EditAndStore(form8.Button3, form56), std::vector<QString>{"Form56"});
    EXPECT_EQ(Saved("TABLO_SINIF_DERS", "SINIF_ID = " + std::to_string(a)), 9);
}

} // namespace

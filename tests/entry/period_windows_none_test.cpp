#include "entry/period_grid_view.h"
#include "entry/up_down.h"
#include "period_grid_input.h"
#include "period_windows_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using testing_support::Headings;
using testing_support::ModalScript;
using testing_support::TypeIntoPeriodCell;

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

    // The picker's first row chosen.
    void ChooseFirst(entry::PickerWindow& picker, entry::PeriodBrowser& window) {
        ModalScript choose([&](QDialog&) {
            picker.ListView1->setCurrentItem(picker.ListView1->topLevelItem(0));
            picker.ChooseCurrent();
        });
        QTest::mouseClick(window.BitBtn2, Qt::LeftButton);
    }

    // "Düzenle", and in the hours grid a typed cell and "Kaydet".
    std::vector<QString> EditAndStore(QPushButton* edit) {
        ModalScript script([&](QDialog&) {
            TypeIntoPeriodCell(form56.StringGrid1, 2, 1, "09");
            QTest::mouseClick(form56.Button1, Qt::LeftButton);
        });
        QTest::mouseClick(edit, Qt::LeftButton);
        return script.shown;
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
    EXPECT_TRUE(EditAndStore(form9.Button4).empty());
    EXPECT_EQ(db.Dump(), before);

    ChooseFirst(teacherPicker, form9);
    EXPECT_EQ(form9.Edit1->tag, ayse);
    EXPECT_EQ(Captions(form9.ListView1), (QStringList{"L1 EA-A Matematik", "L2 SAY-B Fizik"}));
    EXPECT_EQ(EditAndStore(form9.Button4), std::vector<QString>{"Form56"});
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
    EXPECT_TRUE(EditAndStore(form8.Button3).empty());
    EXPECT_EQ(db.Dump(), before);

    ChooseFirst(classPicker, form8);
    EXPECT_EQ(form8.Edit1->tag, a);
    EXPECT_EQ(Headings(form8.StringGrid1), (QStringList{"", "", "MAT", "FİZ", "TOPLAM"}));
    EXPECT_EQ(EditAndStore(form8.Button3), std::vector<QString>{"Form56"});
    EXPECT_EQ(Saved("TABLO_SINIF_DERS", "SINIF_ID = " + std::to_string(a)), 9);
}

} // namespace

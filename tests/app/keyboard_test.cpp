#include "app_fixture.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form17_lesson_hour.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form33_lesson_hours.h"
#include "entry/form37_centre_info.h"
#include "entry/form3_lesson.h"
#include "entry/form44_sod_group.h"
#include "entry/form46_period.h"
#include "entry/form50_pair.h"
#include "entry/form52_staff_row.h"
#include "entry/form5_class.h"
#include "entry/form7_teacher.h"
#include "entry/hour_edit.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {

class Keyboard : public AppTest {
protected:
    // Shown as the user opens it, active, so that keys go where the focus is.
    void Open(QDialog& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (int i = 0; i < 100 && !QApplication::focusWidget(); ++i)
            QTest::qWait(10);
    }
    static QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Letter by letter, as the keyboard gives them (also letters beyond ASCII).
    static void Type(const QString& text) {
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(letter), Qt::NoModifier);
    }
};

// The focus left anywhere at the last closing (the last button, as Shift+Tab from the
// first field reaches it) does not carry over: every opening starts in the first field.
TEST_F(Keyboard, EveryDialogOpensWithTheFocusInItsFirstFieldAtEveryOpening) {
    app::TForm1& f = Make();
    const struct {
        QDialog* dialog;
        const char* first;
    } cases[] = {
        {f.Form3, "Edit1"},
        {f.Form5, "Edit1"},
        {f.Form7, "Edit1"},
        {f.Form33, "MaskEdit1"},
        {f.Form37, "Edit1"},
        {f.Form46, "ComboBox1"},
        {f.Form50, "ComboBox1"},
        {f.Form52, "Edit1"},
        // A picker starts in its filter, so that typing narrows the list.
        {f.Form13, "Edit1"},
        {f.Form20, "Edit1"},
        {f.Form21, "Edit1"},
    };
    for (const auto& c : cases) {
        QDialog& d = *c.dialog;
        const std::string name = d.objectName().toStdString();
        Open(d);
        EXPECT_EQ(FocusName(), c.first) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_NE(FocusName(), c.first) << name;
        d.hide();
        // The window's focus is what it opens with; offscreen a shown-again window is not
        // always made active.
        d.show();
        ASSERT_TRUE(d.focusWidget()) << name;
        EXPECT_EQ(d.focusWidget()->objectName(), c.first) << name;
        d.hide();
    }
}

// Tab goes round every dialog in reading order: row by row, a column or panel beside
// another after it, the buttons at the bottom last. Once round, the only step back up
// that is not into a column to the right is the one from the last stop to the first.
TEST_F(Keyboard, TabFollowsTheLayoutInEveryDialog) {
    app::TForm1& f = Make();
    QDialog* dialogs[] = {f.Form3,  f.Form5,  f.Form7,  f.Form13, f.Form17, f.Form20, f.Form21,
                          f.Form33, f.Form37, f.Form44, f.Form46, f.Form50, f.Form52};
    for (QDialog* d : dialogs) {
        const std::string name = d->objectName().toStdString();
        Open(*d);
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first) << name;
        const auto place = [d](QWidget* w) { return QRect(w->mapTo(d, QPoint(0, 0)), w->size()); };
        QRect previous = place(first);
        QString previousName = first->objectName();
        std::vector<std::string> backs;
        int stops = 1;
        for (; stops < 100; ++stops) {
            Press(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << name;
            const QRect at = place(focus);
            // Up, and not into a column wholly to the right of the last stop.
            if (at.top() < previous.top() - 4 && at.left() < previous.right())
                backs.push_back(previousName.toStdString() + " -> " +
                                focus->objectName().toStdString());
            if (focus == first)
                break;
            previous = at;
            previousName = focus->objectName();
        }
        EXPECT_GE(stops, 2) << name;
        EXPECT_EQ(backs.size(), 1u) << name << ": " << testing::PrintToString(backs);
        d->hide();
    }
}

// Tab goes through the teacher dialog as it reads: the three names, the two choices, the
// two buttons. A second "Ekle" types the new name into the name field.
TEST_F(Keyboard, TheTeacherDialogTabsInLayoutOrderAndASecondAddTypesIntoTheName) {
    app::TForm1& f = Make();
    entry::TForm7& d = *f.Form7;
    d.PrepareNew();
    Open(d);
    QStringList chain{FocusName()};
    for (int i = 0; i < 6; ++i) {
        Press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A choice is reached at its chosen item; the group names it.
        chain << (focus->objectName().isEmpty() ? focus->parentWidget()->objectName()
                                                : focus->objectName());
    }
    EXPECT_EQ(chain, (QStringList{"Edit1", "Edit2", "Edit3", "RadioGroupUnvan",
                                  "RadioGroupNobetGun", "BitBtn3", "BitBtn2"}));
    d.hide();

    d.PrepareNew();
    Open(d);
    Type("AYŞE");
    EXPECT_EQ(d.Edit1->text(), "AYŞE");
    EXPECT_EQ(d.Edit3->text(), "");
    d.hide();
}

// Reached by Tab the time is selected and typing starts at its first digit; clicked past
// its last digit, typing starts at the first too. No Home key is needed.
TEST_F(Keyboard, TheLessonHourTimesTakeTypingWhenReachedByTabOrByAClick) {
    app::TForm1& f = Make();
    entry::TForm33& d = *f.Form33;
    Open(d);
    Type("0830");
    EXPECT_EQ(d.MaskEdits[1]->text(), "08:30");
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.MaskEdits[17]); // the hour's "Çıkış"
    Type("0915");
    EXPECT_EQ(d.MaskEdits[17]->text(), "09:15");
    Press(Qt::Key_Tab);
    Type("1");
    EXPECT_EQ(d.MaskEdits[2]->text(), "10:00");

    entry::HourEdit* clicked = d.MaskEdits[5];
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(clicked->width() - 3, 5));
    ASSERT_EQ(QApplication::focusWidget(), clicked);
    Type("1245");
    EXPECT_EQ(clicked->text(), "12:45");
    d.hide();
}

} // namespace

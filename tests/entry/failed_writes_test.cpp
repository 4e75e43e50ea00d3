// Every command of the entry windows with its write refused: by a trigger on the table it
// writes, or by a settings file that cannot be written. One message; the database and the
// settings file as before; what the program holds and shows as before; and a later close
// or write stores nothing of the refused command.
#include "config/database_open.h"
#include "db/hour_texts.h"
#include "entry/class_box.h"
#include "entry/form11_daily_maximum.h"
#include "entry/form13_lesson_picker.h"
#include "entry/form16_lesson_hours.h"
#include "entry/form17_lesson_hour.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form2_lessons.h"
#include "entry/form33_lesson_hours.h"
#include "entry/form37_centre_info.h"
#include "entry/form38_backup.h"
#include "entry/form43_class_lessons.h"
#include "entry/form44_sod_group.h"
#include "entry/form45_period_plan.h"
#include "entry/form46_period.h"
#include "entry/form4_classes.h"
#include "entry/form50_pair.h"
#include "entry/form51_class_staff.h"
#include "entry/form52_staff_row.h"
#include "entry/form53_staff_picker.h"
#include "entry/form55_delete_records.h"
#include "entry/form6_teachers.h"
#include "entry/form9_teacher_periods.h"
#include "entry/hour_edit.h"
#include "entry/hour_grid.h"
#include "entry/pair_lists.h"
#include "entry/tag_edit.h"
#include "entry/up_down.h"
#include "period_fixture.h"
#include "period_grid_input.h"
#include "support/read_only_file.h"
#include "ui/qt/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

using testing_support::CellText;
using testing_support::ClickPeriodCell;
using testing_support::Headings;
using testing_support::SettleEvents;

// Runs one parameterised test over a table of cases, each a command of an entry window whose write
// is made to fail. The fixture builds a small planning database, fills it and wires the windows
// together; a case supplies callbacks that receive that fixture. For each case the test arranges,
// takes a snapshot of the files and of the program's state, blocks the write, gives the command
// and compares both snapshots. It then lifts the block, runs the later step and asks whether a
// trace of the refused command was stored. The order matters, because the snapshots have to follow
// the arranging and the later step has to run with writing possible again.
class FailedWrite;

// The test tests arrange and stored for null before use, so a case may leave them out. The
// callbacks command, state and later are called unconditionally, and an empty std::function would
// throw there.
struct FailedWriteCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    const char* name;
    // The trigger's timing and table ("BEFORE INSERT ON TABLO_DERS"); nullptr: the settings
    // file cannot be written.
    const char* refusal;
    // Rows and windows as the user has them before the command.
    std::function<void(FailedWrite&)> arrange;
    // The command, as the user gives it; it also checks what stays on the screen.
    std::function<void(FailedWrite&)> command;
    // What the program holds and its windows show, as text.
    std::function<std::string(FailedWrite&)> state;
    // Once the write can go through again: a close or a write of the same windows.
    std::function<void(FailedWrite&)> later;
    // True when something of the refused command reached a file.
    std::function<bool(FailedWrite&)> stored;
};

// GoogleTest prints the parameter with this operator; without it a failure would show the bytes of
// the struct instead of the case's name.
std::ostream& operator<<(std::ostream& out, const FailedWriteCase& c) {
    return out << c.name;
}

// The separator keeps different lists different: the rows "A" and "B" give "A|B", while a single
// row "AB" gives "AB".
std::string Join(const QStringList& texts) {
    return texts.join("|").toStdString();
}

// Every window of the entry part on one planning database: two lessons, a class of plan
// code 101 with its hours and staff, two teachers, a class-teacher-lesson row, a lesson
// pair, a lesson-hour constraint, a plan and a period row, in a period of four weeks.
class FailedWrite : public PeriodTest, public testing::WithParamInterface<FailedWriteCase> {
public:
    using EntryTest::db;
    using EntryTest::messages;
    using EntryTest::settings;
    using EntryTest::store;
    using PeriodTest::F;
    using PeriodTest::progress;

    // The period of four weeks is set in the store, in TABLO_DETAILS, in the operators and in the
    // settings file, so the period cases start with all of them in agreement. The row counts made
    // here are the numbers that the stored checks of the cases compare with; adding a row means
    // adjusting those checks.
    FailedWrite() {
        store->HaftaSayisi = 4;
        store->BaslangicTarihi = store::DateFromYmd(2024, 9, 2);
        F().SaveDetails(4, store->BaslangicTarihi, 0);
        F().SetWeekCount(*store, 4);
        settings.SaveRegistrySettings(*store);
        settings.WriteText("Dershane", "ESKI DERSHANE");
        settings.WriteText("Mudur", "ESKI MUDUR");

        mat = AddDers("MAT", 6, "Matematik");
        fiz = AddDers("FİZ", 4, "Fizik");
        sinif = AddSinif("9-A", 1, 1);
        db::TSinifGirisCikisRecord hours;
        hours.sinif.INDEX = sinif;
        F().sinifGirisCikisOperator->CreateHaftaRows(hours);
        ayse = AddOgretmen("AYŞE", "MAT");
        veli = AddOgretmen("VELİ", "FİZ");
        // One staff row per teacher: AYŞE with MAT and VELİ with FİZ. StaffTeacherChange relies on
        // AYŞE having exactly one.
        for (const auto& [kisa, ogretmen] : {std::pair{"MAT", ayse}, std::pair{"FİZ", veli}}) {
            db::TSinifKadroRecord kadro{0, sinif, ogretmen, kisa};
            F().sinifKadroOperator->Insert(kadro);
        }
        // The only class-teacher-lesson row, for Matematik and AYŞE. The Sod cases therefore take
        // a row for Fizik, a row for VELİ, or a total other than 1 as a trace of the refused
        // command.
        AddSod(mat, sinif, ayse);
        F().dersVsDersKisitlamaOperator->AddRelation({mat, fiz, 1});
        db::TDersSaatiKisitlamaData limits;
        limits.DERS_ID = mat;
        entry::HourCells cells{};
        // Marks day 1, hour 3. In the encoded week this is the third digit, index 2, which
        // LessonHourEdit reads back from HAFTA_1.
        cells[store::CellIndex(1, 3)] = 1;
        // Weeks count from 1 and HAFTA from 0, hence w - 1. The loop fills every week up to
        // kMaxWeeks and not just the four of the period, so no entry is left empty.
        for (int w = 1; w <= store::kMaxWeeks; ++w)
            limits.HAFTA[w - 1] = db::EncodeHaftaDigits(cells, w);
        F().dersSaatiKisitlamaOperator->AddRelation(limits);
        // The only plan row. PlanLessonDelete expects this one row to remain, and PlanFieldChange
        // expects no row under a code other than 101.
        AddPlan(101, "MAT", {6, 6, 6});
        db.connection.Exec("INSERT INTO TABLO_SANVEK_TARIH (Sanvek_No, TARIH) VALUES (1, ?)",
                           {db::Text("2024-09-02")});

        // The member initialisers have run by now, so form38 was constructed while this path was
        // still unset.
        login.path = db.path;
        // These links are made in the constructor body because each target is declared after the
        // window that uses it: form21 after form9, form17 after form16, form50 after form12,
        // form44 and form53 after form43, form52 after form51. They could not be passed as
        // finished objects to the earlier constructors.
        form9.teacherPicker = &form21;
        form16.Connect(form17);
        form12.Connect(form50);
        form43.Connect(form44, form53);
        form51.Connect(form52);
    }
    // A failed ASSERT leaves the test before the later step that closes form45. Hiding it here
    // takes it off the screen while the other windows and the operators still exist, since members
    // are destroyed only after this body.
    ~FailedWrite() override { form45.hide(); }

    // The database's tables and the settings file, as they are stored.
    std::string Files() {
        QFile file(settings.FileName());
        file.open(QIODevice::ReadOnly);
        // Joining the dump and the raw settings text gives one string that serves both for the
        // before and after comparison and for searching a refused text in either place.
        return db.Dump() + file.readAll().toStdString();
    }
    std::int64_t Number(const std::string& sql) {
        return db::ValueAsInt64(db.connection.Scalar(sql));
    }
    std::string Text(const std::string& sql) { return db::ValueAsText(db.connection.Scalar(sql)); }
    // Includes the week count and day count of the store and of the operators separately, so a
    // command that changed just one of the two holders shows up as a difference.
    std::string StorePeriod() {
        return std::to_string(store->HaftaSayisi) + " " + std::to_string(store->BaslangicTarihi) +
               " " + std::to_string(store->gunSayisi) + " " + std::to_string(F().haftaSayisi) +
               " " + std::to_string(F().gunSayisi) + " " + std::to_string(store->SubeParametresi);
    }
    // Reads the operators' lists in memory, not the tables, so it catches a relation that was
    // changed in the program although its row was refused. A pair with INDEX 1 between lessons 1
    // and 2 of kind 1 prints as "1:1-2/1 "; an hour constraint prints its index, its lesson and
    // then each week's digits.
    std::string Relations() {
        std::string out;
        for (const auto& r : F().dersVsDersKisitlamaOperator->relations)
            out += std::to_string(r->INDEX) + ":" + std::to_string(r->DERS_ID_1) + "-" +
                   std::to_string(r->DERS_ID_2) + "/" + std::to_string(r->GetTip()) + " ";
        for (const auto& r : F().dersSaatiKisitlamaOperator->relations) {
            out += std::to_string(r->INDEX) + ":" + std::to_string(r->DERS_ID);
            for (const std::string& week : r->HAFTA)
                out += "," + week;
            out += " ";
        }
        return out;
    }
    // The grid wants the hour first and the day second, the reverse of this method's parameters:
    // ClickHourCell(1, 3) clicks CellRect(3, 1) and so toggles the cell at CellIndex(1, 3).
    void ClickHourCell(int day, int hour) {
        QTest::mouseClick(form17.DrawGrid1, Qt::LeftButton, {},
                          form17.DrawGrid1->CellRect(hour, day).center());
    }
    // The class is chosen before the window is shown, so a case can select row 0, the one lesson
    // row of the class, straight afterwards.
    void OpenClassLessons() {
        form43.GroupBox1->SetTag(-1);
        form43.ShowFirstSinif();
        form43.show();
    }
    void OpenClassStaff() {
        form51.GroupBox1->SetTag(-1);
        form51.ShowFirstSinif();
        form51.show();
    }
    // The week drop-down at three weeks and the period start at 16.09.2024, then "TAMAM".
    void PeriodOk() {
        // Index 2 is the third entry, three weeks. It has to differ from the four weeks of the
        // fixture, because PeriodStored recognises the refused period by the number 3.
        form46.ComboBox1->setCurrentIndex(2);
        form46.CheckBox1->setChecked(true);
        form46.DateTimePicker1->setDate(QDate(2024, 9, 16));
        QTest::mouseClick(form46.BitBtn2, Qt::LeftButton);
        // A refused OK must leave the window open with the user's choice still in it, so that it
        // can be tried again or cancelled.
        EXPECT_TRUE(form46.isVisible());
        EXPECT_EQ(form46.ComboBox1->currentIndex(), 2);
        EXPECT_EQ(form46.DBGrid1->rowCount(), 2);
    }
    // Looks in the three places a period is kept: the settings, TABLO_DETAILS and
    // TABLO_SANVEK_TARIH. One of them holding the refused period is enough for true.
    bool PeriodStored() {
        // A fresh store is filled from the settings, because the fixture's own store would only
        // tell what the program holds.
        store::PlanStore read;
        settings.LoadRegistrySettings(read);
        return read.HaftaSayisi == 3 || Number("SELECT HaftaSayisi FROM TABLO_DETAILS") == 3 ||
               Number("SELECT count(*) FROM TABLO_SANVEK_TARIH") != 2;
    }

    // The ids stay 0 until the constructor inserts the rows; the cases use them to build their
    // queries.
    int mat = 0, fiz = 0, sinif = 0, ayse = 0, veli = 0;
    config::DatabaseLogin login;
    entry::TForm2 form2{*store, *F().dersOperator};
    // A reference to the dialog that form2 points to, so form2 must be declared first. The same
    // holds for form5 with form4 and form7 with form6.
    entry::TForm3& form3 = *form2.Form3;
    entry::TForm4 form4{*store, F()};
    entry::TForm5& form5 = *form4.Form5;
    entry::TForm6 form6{F()};
    entry::TForm7& form7 = *form6.Form7;
    entry::TForm9 form9{F()};
    entry::TForm11 form11{*F().ogretmenOperator};
    entry::TForm12 form12{F()};
    // The pickers form13, form20 and form21 are handed to the constructors of windows further
    // down. Members are constructed in the order of declaration, so the pickers have to stay above
    // their users.
    entry::TForm13 form13{F()};
    entry::TForm16 form16{F()};
    entry::TForm17 form17{*store, F(), form13};
    entry::TForm20 form20{F()};
    entry::TForm21 form21{F()};
    entry::TForm33 form33{*store, F()};
    entry::TForm37 form37{settings};
    entry::TForm38 form38{db.connection, login, *store, F(), settings};
    entry::TForm43 form43{F(), form20};
    entry::TForm44 form44{*store, F(), form21};
    entry::TForm45 form45{F(), form13};
    entry::TForm46 form46{*store, F(), settings};
    entry::TForm50 form50{F()};
    entry::TForm51 form51{F(), form20, form21};
    entry::TForm52 form52{F(), form13, form21};
    entry::TForm53 form53{*F().sinifKadroOperator};
    entry::TForm55 form55{F()};
};

TEST_P(FailedWrite, ChangesNothingAndIsToldOnce) {
    const FailedWriteCase& c = GetParam();
    if (c.arrange)
        c.arrange(*this);
    // Taken after arranging, because some cases write rows while they arrange; PeriodOk adds a
    // period row and BackupClose a lesson pair. Those rows belong to the state that must survive.
    const std::string files = Files();
    const std::string state = c.state(*this);
    // Drops what was shown while arranging, so that only the command's own messages are counted.
    messages.shown.clear();
    {
        // The guard lives in this inner block only, so the settings file is released before the
        // comparisons and before the later step.
        std::optional<testing_support::ReadOnlyFile> readOnly;
        // For LessonAdd the statement reads "CREATE TRIGGER refuse BEFORE INSERT ON TABLO_DERS
        // BEGIN SELECT RAISE(ABORT, 'disk dolu'); END". SQLite fires it per affected row, so an
        // UPDATE or DELETE case needs at least one matching row or nothing is refused. ABORT
        // undoes the failing statement alone; earlier statements of the same transaction stay
        // until the program rolls them back, which is what the comparison of the files checks.
        if (c.refusal)
            db.connection.Exec(std::string("CREATE TRIGGER refuse ") + c.refusal +
                               " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
        else
            readOnly.emplace(settings.FileName().toStdString());
        c.command(*this);
    }
    std::vector<std::string> told;
    // Questions are left out of the count, since a command may ask for confirmation before it
    // writes.
    for (const auto& shown : messages.shown)
        if (!shown.question)
            told.push_back(shown.text);
    // An ASSERT and not an EXPECT, because told[0] is read below and must exist.
    ASSERT_EQ(told.size(), 1u) << (told.empty() ? std::string() : told.back());
    // This looks at the last entry with questions included, so a question asked after the error
    // fails the test too.
    EXPECT_EQ(messages.shown.back().kind, ui::MessageKind::Error);
    // The user has to see the actual reason: the trigger's text, or the settings message with the
    // name of the file.
    const std::string cause =
        c.refusal ? "disk dolu" : "Ayar dosyası yazılamadı: " + settings.FileName().toStdString();
    EXPECT_NE(told[0].find(cause), std::string::npos) << told[0];
    // The trigger still exists at this point, so the comparison can hold only if the dump leaves
    // triggers out.
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(c.state(*this), state);

    // From here on the same write would succeed. A change that the program kept pending would now
    // reach the database in the later step and be found by stored.
    if (c.refusal)
        db.connection.Exec("DROP TRIGGER refuse");
    messages.shown.clear();
    c.later(*this);
    // The later step must run without a single message, questions included.
    EXPECT_TRUE(messages.shown.empty()) << messages.Last();
    // Cases without this callback rest on the comparisons above and on what their later step
    // checks itself.
    if (c.stored) {
        EXPECT_FALSE(c.stored(*this));
    }
}

// A lesson typed into the lesson dialog, then its OK; the dialog stays open as typed.
void TypeLessonAndConfirm(FailedWrite& t) {
    // The texts contain "RED", which RefusedNameStored searches for. The fields also have to pass
    // the dialog's own checks: a complaint from there would be a message without the trigger's
    // text, and the test would fail on the cause.
    t.form3.Edit1->setText("REDDEDILEN");
    t.form3.Edit2->setText("RED");
    t.form3.Edit3->setText("4");
    t.form3.Edit4->setText("2");
    t.form3.Edit5->setText("1");
    t.form3.Edit6->setText("1");
    QTest::mouseClick(t.form3.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(t.form3.isVisible());
    EXPECT_EQ(t.form3.Edit1->text(), "REDDEDILEN");
}

// "RED-1" carries the same search text as the lesson's name. The choices in the boxes complete the
// class so that the OK gets as far as the write.
void TypeClassAndConfirm(FailedWrite& t) {
    t.form5.Edit1->setText("RED-1");
    t.form5.ComboBox2->setCurrentIndex(1);
    t.form5.ComboBox3->setCurrentIndex(1);
    t.form5.ComboBox4->setCurrentIndex(0);
    QTest::mouseClick(t.form5.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(t.form5.isVisible());
    EXPECT_EQ(t.form5.Edit1->text(), "RED-1");
}

// Used for a new and for an edited teacher; as with the other dialogs, the typed name must still
// stand there after the refusal.
void TypeTeacherAndConfirm(FailedWrite& t) {
    t.form7.Edit1->setText("REDDEDILEN");
    t.form7.Edit3->setText("RED");
    QTest::mouseClick(t.form7.BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(t.form7.isVisible());
    EXPECT_EQ(t.form7.Edit1->text(), "REDDEDILEN");
}

// Searches all tables and the settings file, so it also finds the text in a table other than the
// refused one. It works only as long as the fixture's own rows do not contain "RED".
bool RefusedNameStored(FailedWrite& t) {
    return t.Files().find("RED") != std::string::npos;
}

// The selected row is part of the text, so a refused command that reloads the list and loses the
// selection counts as a change.
std::string Form2State(FailedWrite& t) {
    return Join(FirstColumn(t.form2.ListView1)) + " " + t.form2.Label1->text().toStdString() + " " +
           std::to_string(t.form2.CurrentRow());
}
std::string Form4State(FailedWrite& t) {
    return Join(FirstColumn(t.form4.ListView1)) + " " + std::to_string(t.form4.CurrentRow());
}
std::string Form6State(FailedWrite& t) {
    return Join(FirstColumn(t.form6.ListView1)) + " " + std::to_string(t.form6.CurrentRow());
}
// Takes three columns of each row and both labels, so a changed teacher shows as well as an added
// or missing row.
std::string Form43State(FailedWrite& t) {
    QStringList rows;
    for (int r = 0; r < t.form43.ListView1->topLevelItemCount(); ++r)
        rows << t.form43.ListView1->topLevelItem(r)->text(0) +
                    t.form43.ListView1->topLevelItem(r)->text(1) +
                    t.form43.ListView1->topLevelItem(r)->text(2);
    return Join(rows) + " " + t.form43.Label1->text().toStdString() + "/" +
           t.form43.Label2->text().toStdString();
}
std::string Form51State(FailedWrite& t) {
    QStringList rows;
    for (int r = 0; r < t.form51.ListView1->topLevelItemCount(); ++r)
        rows << t.form51.ListView1->topLevelItem(r)->text(0) +
                    t.form51.ListView1->topLevelItem(r)->text(1);
    return Join(rows);
}
// The progress counter is included for PlanApply: a progress window left open after the failure
// makes this text differ from the one taken before.
std::string Form45State(FailedWrite& t) {
    return std::to_string(t.form45.CurrentCode()) + " " + Join(Headings(t.form45.StringGrid1)) +
           " " + std::to_string(t.form45.ComboBox3->count()) + " " +
           std::to_string(t.progress.shown);
}

// The callbacks capture nothing from outside and receive the fixture as t, because the table
// exists before a fixture has been built.
const FailedWriteCase kCases[] = {
    {"LessonAdd", "BEFORE INSERT ON TABLO_DERS", [](FailedWrite& t) { t.form2.show(); },
     [](FailedWrite& t) {
         // The script has to be in place before the click: the click opens a modal dialog and does
         // not return until that dialog is closed.
         testing_support::ModalScript script([&](QDialog&) { TypeLessonAndConfirm(t); });
         QTest::mouseClick(t.form2.BitBtn1, Qt::LeftButton);
     },
     Form2State, [](FailedWrite& t) { t.form2.accept(); }, RefusedNameStored},
    {"LessonEdit", "BEFORE UPDATE ON TABLO_DERS",
     [](FailedWrite& t) {
         t.form2.show();
         t.form2.SelectRow(1);
     },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) { TypeLessonAndConfirm(t); });
         QTest::mouseClick(t.form2.BitBtn4, Qt::LeftButton);
     },
     Form2State, [](FailedWrite& t) { t.form2.accept(); }, RefusedNameStored},
    {"LessonDelete", "BEFORE DELETE ON TABLO_DERS",
     [](FailedWrite& t) {
         // Row 0 is one of the two lessons of the fixture, so a count other than 2 afterwards
         // means that the delete went through.
         t.form2.show();
         t.form2.SelectRow(0);
     },
     [](FailedWrite& t) { QTest::mouseClick(t.form2.BitBtn3, Qt::LeftButton); }, Form2State,
     [](FailedWrite& t) { t.form2.accept(); },
     [](FailedWrite& t) { return t.Number("SELECT count(*) FROM TABLO_DERS") != 2; }},
    {"ClassAdd", "BEFORE INSERT ON TABLO_SINIF",
     [](FailedWrite& t) {
         t.form4.show();
         // The list is refreshed after the group is chosen, so that it matches the choice when the
         // snapshot is taken.
         t.form4.RadioGroup2->SetItemIndex(0);
         t.form4.RefreshSinifList();
     },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) { TypeClassAndConfirm(t); });
         QTest::mouseClick(t.form4.BitBtn1, Qt::LeftButton);
     },
     Form4State, [](FailedWrite& t) { t.form4.accept(); }, RefusedNameStored},
    {"ClassEdit", "BEFORE UPDATE ON TABLO_SINIF",
     [](FailedWrite& t) {
         t.form4.show();
         t.form4.RadioGroup2->SetItemIndex(0);
         t.form4.RefreshSinifList();
         t.form4.SelectRow(0);
     },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) { TypeClassAndConfirm(t); });
         QTest::mouseClick(t.form4.BitBtn4, Qt::LeftButton);
     },
     Form4State, [](FailedWrite& t) { t.form4.accept(); }, RefusedNameStored},
    {"TeacherAdd", "BEFORE INSERT ON TABLO_OGRETMEN", [](FailedWrite& t) { t.form6.show(); },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) { TypeTeacherAndConfirm(t); });
         QTest::mouseClick(t.form6.BitBtn1, Qt::LeftButton);
     },
     Form6State, [](FailedWrite& t) { t.form6.accept(); }, RefusedNameStored},
    {"TeacherEdit", "BEFORE UPDATE ON TABLO_OGRETMEN",
     [](FailedWrite& t) {
         t.form6.show();
         t.form6.SelectRow(0);
     },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) { TypeTeacherAndConfirm(t); });
         QTest::mouseClick(t.form6.BitBtn4, Qt::LeftButton);
     },
     Form6State, [](FailedWrite& t) { t.form6.accept(); }, RefusedNameStored},
    {"PairAdd", "BEFORE INSERT ON TABLO_DERS_VS_DERS_KISITLAMA",
     [](FailedWrite& t) { t.form12.show(); },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) {
             t.form50.ComboBox1->setCurrentIndex(0);
             t.form50.ComboBox2->setCurrentIndex(1);
             QTest::mouseClick(t.form50.Button1, Qt::LeftButton);
             EXPECT_TRUE(t.form50.isVisible());
             EXPECT_EQ(t.form50.ComboBox2->currentIndex(), 1);
         });
         QTest::mouseClick(t.form12.BitBtn1, Qt::LeftButton);
     },
     [](FailedWrite& t) { return Join(FirstColumn(t.form12.ListView1)) + " " + t.Relations(); },
     [](FailedWrite& t) { t.form12.accept(); },
     [](FailedWrite& t) {
         // The one pair is the constructor's; a second row would be the refused one.
         return t.Number("SELECT count(*) FROM TABLO_DERS_VS_DERS_KISITLAMA") != 1;
     }},
    {"LessonHourAdd", "BEFORE INSERT ON TABLO_DERS_SAATI_KISITLAMA",
     [](FailedWrite& t) { t.form16.show(); },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) {
             // One step up brings the dialog to Fizik, the lesson that has no hour constraint yet;
             // the one of the fixture belongs to Matematik.
             QTest::mouseClick(t.form17.UpDown1->upButton, Qt::LeftButton);
             t.ClickHourCell(2, 5);
             QTest::mouseClick(t.form17.BitBtn1, Qt::LeftButton);
             EXPECT_TRUE(t.form17.isVisible());
             EXPECT_EQ(t.form17.Edit1->text(), "Fizik");
         });
         QTest::mouseClick(t.form16.BitBtn1, Qt::LeftButton);
     },
     [](FailedWrite& t) { return Join(FirstColumn(t.form16.ListView1)) + " " + t.Relations(); },
     [](FailedWrite& t) { t.form16.accept(); },
     [](FailedWrite& t) {
         return t.Number("SELECT count(*) FROM TABLO_DERS_SAATI_KISITLAMA") != 1;
     }},
    // The relation is edited only once its row is stored: the next "Düzelt" shows the
    // stored cells, and its OK stores them.
    {"LessonHourEdit", "BEFORE UPDATE ON TABLO_DERS_SAATI_KISITLAMA",
     [](FailedWrite& t) {
         t.form16.show();
         t.form16.SelectRow(0);
     },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) {
             // The stored cell is 1, so this click turns it to 0. The dialog must go on showing
             // the 0 after the refusal, while the relation in memory keeps its 1.
             t.ClickHourCell(1, 3);
             QTest::mouseClick(t.form17.BitBtn1, Qt::LeftButton);
             EXPECT_TRUE(t.form17.isVisible());
             EXPECT_EQ(t.form17.cells[store::CellIndex(1, 3)], 0);
         });
         QTest::mouseClick(t.form16.BitBtn4, Qt::LeftButton);
     },
     [](FailedWrite& t) { return Join(FirstColumn(t.form16.ListView1)) + " " + t.Relations(); },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) {
             // The dialog is filled anew from the relation. Had the refused 0 been copied into it,
             // the cell would show 0 here and the OK below would store it.
             EXPECT_EQ(t.form17.cells[store::CellIndex(1, 3)], 1);
             QTest::mouseClick(t.form17.BitBtn1, Qt::LeftButton);
         });
         QTest::mouseClick(t.form16.BitBtn4, Qt::LeftButton);
     },
     [](FailedWrite& t) {
         // Index 2 is day 1, hour 3 of the first week; a character other than '1' there means the
         // refused change was stored.
         return t.Text("SELECT HAFTA_1 FROM TABLO_DERS_SAATI_KISITLAMA")[2] != '1';
     }},
    {"StaffEdit", "BEFORE UPDATE ON TABLO_SINIF_KADRO",
     [](FailedWrite& t) {
         t.OpenClassStaff();
         t.form51.SelectRow(0);
     },
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) {
             t.form52.Edit2->setText("RED");
             QTest::mouseClick(t.form52.BitBtn1, Qt::LeftButton);
             EXPECT_TRUE(t.form52.isVisible());
             EXPECT_EQ(t.form52.Edit2->text(), "RED");
         });
         QTest::mouseClick(t.form51.BitBtn2, Qt::LeftButton);
     },
     Form51State, [](FailedWrite& t) { t.form51.accept(); }, RefusedNameStored},
    {"StaffTeacherChange", "BEFORE DELETE ON TABLO_SINIF_KADRO",
     [](FailedWrite& t) {
         t.OpenClassStaff();
         t.form51.SelectRow(0);
     },
     [](FailedWrite& t) {
         auto script = AnswerPickers(0);
         QTest::mouseClick(t.form51.Button1, Qt::LeftButton);
     },
     Form51State, [](FailedWrite& t) { t.form51.accept(); },
     [](FailedWrite& t) {
         // Both directions count as a trace: 0 when AYŞE's row is gone, 2 when she has also been
         // given the other staff row.
         return t.Number("SELECT count(*) FROM TABLO_SINIF_KADRO WHERE OGRETMEN_ID = " +
                         std::to_string(t.ayse)) != 1;
     }},
    {"SodAddFromStaff", "BEFORE INSERT ON TABLO_SOD", [](FailedWrite& t) { t.OpenClassLessons(); },
     [](FailedWrite& t) {
         auto script = AnswerPickers(0, [&](QDialog&) {
             // Makes sure the new row is for Fizik, since the stored check counts rows of that
             // lesson and would miss another one.
             EXPECT_EQ(t.form44.Edit2->text(), "FİZ");
             QTest::mouseClick(t.form44.Button1, Qt::LeftButton);
             EXPECT_TRUE(t.form44.isVisible());
         });
         QTest::mouseClick(t.form43.Button2, Qt::LeftButton);
     },
     Form43State, [](FailedWrite& t) { t.form43.accept(); },
     [](FailedWrite& t) {
         return t.Number("SELECT count(*) FROM TABLO_SOD WHERE DERS_ID = " +
                         std::to_string(t.fiz)) != 0;
     }},
    {"SodEdit", "BEFORE INSERT ON TABLO_ATAMA",
     [](FailedWrite& t) {
         // The trigger sits on TABLO_ATAMA although the stored check reads TABLO_SOD. A teacher
         // already changed in TABLO_SOD when the insert fails has to be taken back with it.
         t.OpenClassLessons();
         t.form43.SelectRow(0);
     },
     [](FailedWrite& t) {
         auto script = AnswerPickers(1, [&](QDialog&) {
             // This click opens the teacher picker, which the script answers with entry 1, VELİ;
             // the check on the next line confirms it before the OK.
             QTest::mouseClick(t.form44.BitBtn1, Qt::LeftButton);
             EXPECT_EQ(t.form44.Edit1->text(), "VELİ");
             QTest::mouseClick(t.form44.Button1, Qt::LeftButton);
             EXPECT_TRUE(t.form44.isVisible());
             EXPECT_EQ(t.form44.Edit1->text(), "VELİ");
         });
         QTest::mouseClick(t.form43.Button3, Qt::LeftButton);
     },
     Form43State, [](FailedWrite& t) { t.form43.accept(); },
     [](FailedWrite& t) {
         return t.Number("SELECT count(*) FROM TABLO_SOD WHERE OGRETMEN_ID = " +
                         std::to_string(t.veli)) != 0;
     }},
    {"SodDelete", "BEFORE DELETE ON TABLO_SOD",
     [](FailedWrite& t) {
         t.OpenClassLessons();
         t.form43.SelectRow(0);
     },
     [](FailedWrite& t) { QTest::mouseClick(t.form43.Button4, Qt::LeftButton); }, Form43State,
     [](FailedWrite& t) { t.form43.accept(); },
     [](FailedWrite& t) { return t.Number("SELECT count(*) FROM TABLO_SOD") != 1; }},
    {"TeacherLessonUnassign", "BEFORE UPDATE ON TABLO_SOD",
     [](FailedWrite& t) {
         t.form9.PrepareShow();
         t.form9.show();
     },
     [](FailedWrite& t) { DoubleClickRow(t.form9.ListView1, 0); },
     [](FailedWrite& t) { return Join(FirstColumn(t.form9.ListView1)); },
     [](FailedWrite& t) { t.form9.accept(); },
     [](FailedWrite& t) {
         // A row without a teacher carries -1 in OGRETMEN_ID; the fixture has no such row at the
         // start.
         return t.Number("SELECT count(*) FROM TABLO_SOD WHERE OGRETMEN_ID = -1") != 0;
     }},
    {"TeacherLessonUnassignByEnter", "BEFORE UPDATE ON TABLO_SOD",
     [](FailedWrite& t) {
         t.form9.PrepareShow();
         t.form9.show();
         // The key acts on the current item, so row 0 has to be made current before Return is
         // pressed.
         t.form9.ListView1->setCurrentItem(t.form9.ListView1->topLevelItem(0));
     },
     [](FailedWrite& t) { QTest::keyClick(t.form9.ListView1, Qt::Key_Return); },
     [](FailedWrite& t) { return Join(FirstColumn(t.form9.ListView1)); },
     [](FailedWrite& t) { t.form9.accept(); },
     [](FailedWrite& t) {
         return t.Number("SELECT count(*) FROM TABLO_SOD WHERE OGRETMEN_ID = -1") != 0;
     }},
    {"DailyMaximumSave", "BEFORE UPDATE ON TABLO_OGRETMEN", [](FailedWrite& t) { t.form11.show(); },
     [](FailedWrite& t) {
         // The 9 stays in the field after the refusal, and cancelling the window later must not
         // write it. The state text is empty, as the typed value is checked right here.
         t.form11.Edit1->setText("9");
         QTest::mouseClick(t.form11.BitBtn1, Qt::LeftButton);
         EXPECT_TRUE(t.form11.isVisible());
         EXPECT_EQ(t.form11.Edit1->text(), "9");
     },
     [](FailedWrite&) { return std::string(); }, [](FailedWrite& t) { t.form11.reject(); },
     [](FailedWrite& t) {
         return t.Number("SELECT count(*) FROM TABLO_OGRETMEN WHERE MAX_SAAT_ADEDI = 9") != 0;
     }},
    // The store takes the times only once they are stored.
    {"LessonTimesOk", "BEFORE INSERT ON TABLO_SAAT", [](FailedWrite& t) { t.form33.show(); },
     [](FailedWrite& t) {
         t.form33.MaskEdits[1]->setText("08:15");
         QTest::mouseClick(t.form33.BitBtn1, Qt::LeftButton);
         EXPECT_TRUE(t.form33.isVisible());
         EXPECT_EQ(t.form33.MaskEdits[1]->text(), "08:15");
     },
     [](FailedWrite& t) {
         // Hours count from 1. Both the table of times and the records are read, so a change that
         // reached only one of them is noticed.
         std::string out;
         for (int h = 1; h <= store::kHoursPerDay; ++h)
             out += t.store->saatTable[h][1] + t.store->saatRecords[h].SAAT_ADI;
         return out;
     },
     [](FailedWrite& t) { t.form33.reject(); },
     [](FailedWrite& t) { return t.Files().find("08:15") != std::string::npos; }},
    // Both names stay as they were, in the file and for every later write.
    {"CentreInfoOk", nullptr, [](FailedWrite& t) { t.form37.show(); },
     [](FailedWrite& t) {
         t.form37.Edit1->setText("YENI DERSHANE");
         t.form37.Edit2->setText("YENI MUDUR");
         QTest::mouseClick(t.form37.BitBtn1, Qt::LeftButton);
         EXPECT_TRUE(t.form37.isVisible());
         EXPECT_EQ(t.form37.Edit1->text(), "YENI DERSHANE");
     },
     [](FailedWrite& t) {
         // Asks the settings object and not the file, which shows whether the program itself went
         // on with the refused names.
         return t.settings.ReadText("Dershane") + "|" + t.settings.ReadText("Mudur");
     },
     [](FailedWrite& t) {
         t.form37.reject();
         // Writes the settings file again through the same object. Names still held there from the
         // refused OK would go into the file with this write.
         t.settings.SaveRegistrySettings(*t.store);
     },
     [](FailedWrite& t) { return t.Files().find("YENI") != std::string::npos; }},
    // The week count and the start reach the program only with the settings row; the close
    // after it writes the period the program held.
    {"PeriodOk", "BEFORE UPDATE ON TABLO_DETAILS",
     [](FailedWrite& t) {
         t.form46.show();
         // Adds a second period row to the constructor's one before the snapshot. These are the
         // two rows that PeriodOk expects in the grid and PeriodStored in the table.
         QTest::mouseClick(t.form46.BitBtn1, Qt::LeftButton);
     },
     [](FailedWrite& t) { t.PeriodOk(); }, [](FailedWrite& t) { return t.StorePeriod(); },
     [](FailedWrite& t) { t.form46.reject(); }, [](FailedWrite& t) { return t.PeriodStored(); }},
    // A settings file that cannot take the period keeps the database's settings row and
    // period rows as they were too.
    {"PeriodOkSettingsReadOnly", nullptr,
     [](FailedWrite& t) {
         t.form46.show();
         QTest::mouseClick(t.form46.BitBtn1, Qt::LeftButton);
     },
     [](FailedWrite& t) { t.PeriodOk(); }, [](FailedWrite& t) { return t.StorePeriod(); },
     [](FailedWrite& t) { t.form46.reject(); }, [](FailedWrite& t) { return t.PeriodStored(); }},
    // The drop-down goes back to the plan the grid shows, so that a later command acts on
    // that plan.
    {"PlanFieldChange", "BEFORE UPDATE ON TABLO_ALAN_DERS",
     [](FailedWrite& t) {
         t.form45.ShowModeless();
         QLineEdit* editor = ClickPeriodCell(t.form45.StringGrid1, 2, 1);
         // This ASSERT leaves only the lambda, not the test; it keeps the lines below from using a
         // null editor.
         ASSERT_NE(editor, nullptr);
         // Typing must replace the old number: without the selection a 5 typed after a 6 would
         // make 65.
         editor->selectAll();
         QTest::keyClicks(editor, "5");
     },
     [](FailedWrite& t) {
         // Moving to another plan is what writes the edited one, so this key press is the refused
         // command.
         QTest::keyClick(t.form45.ComboBox1, Qt::Key_Down);
         // Lets queued events run first, so the checks see the drop-down and the grid in their
         // final state.
         SettleEvents();
         EXPECT_EQ(t.form45.ComboBox1->currentText(), "L1");
         EXPECT_EQ(CellText(t.form45.StringGrid1, 2, 1), "5");
     },
     Form45State,
     [](FailedWrite& t) {
         testing_support::ModalScript script([&](QDialog&) {
             // Picks a second lesson for the plan on display. If the drop-down and the plan in use
             // had drifted apart, the row would be stored under another code than 101, which the
             // stored check looks for.
             t.form13.ListView1->setCurrentItem(t.form13.ListView1->topLevelItem(1));
             t.form13.ChooseCurrent();
         });
         QTest::mouseClick(t.form45.BitBtn1, Qt::LeftButton);
         t.form45.close();
     },
     [](FailedWrite& t) {
         return t.Number("SELECT count(*) FROM TABLO_ALAN_DERS WHERE ALAN_ID <> 101") != 0;
     }},
    {"PlanLessonDelete", "BEFORE DELETE ON TABLO_ALAN_DERS",
     [](FailedWrite& t) {
         t.form45.ShowModeless();
         t.form45.ComboBox3->setCurrentIndex(1);
     },
     [](FailedWrite& t) { QTest::mouseClick(t.form45.BitBtn2, Qt::LeftButton); }, Form45State,
     [](FailedWrite& t) { t.form45.close(); },
     [](FailedWrite& t) { return t.Number("SELECT count(*) FROM TABLO_ALAN_DERS") != 1; }},
    // The progress window of a failed pass leaves the screen.
    {"PlanApply", "BEFORE INSERT ON TABLO_SOD", [](FailedWrite& t) { t.form45.ShowModeless(); },
     [](FailedWrite& t) { QTest::mouseClick(t.form45.BitBtn5, Qt::LeftButton); }, Form45State,
     [](FailedWrite& t) { t.form45.close(); }, nullptr},
    {"PlanSave", "BEFORE INSERT ON TABLO_SINIF_DERS",
     [](FailedWrite& t) { t.form45.ShowModeless(); },
     [](FailedWrite& t) { QTest::mouseClick(t.form45.BitBtn6, Qt::LeftButton); }, Form45State,
     [](FailedWrite& t) { t.form45.close(); }, nullptr},
    // The program keeps what it held until the settings row it read is written back; then
    // "Kapat" may be pressed again.
    {"BackupClose", "BEFORE UPDATE ON TABLO_DETAILS",
     [](FailedWrite& t) {
         // Makes the program differ from the database on purpose: two weeks in memory against four
         // in TABLO_DETAILS, and with the row below one pair in memory against two in the table. A
         // reload that took effect in spite of the refusal would then be visible in the state.
         t.F().SetWeekCount(*t.store, 2);
         // INDEX is a keyword in SQL and needs the quotes. The row goes in past the operator, so
         // its list does not know pair 9 yet.
         t.db.connection.Exec("INSERT INTO TABLO_DERS_VS_DERS_KISITLAMA (\"INDEX\", DERS_ID_1, "
                              "DERS_ID_2, KISITLAMA_TIPI) VALUES (9, ?, ?, 3)",
                              {db::Int(t.fiz), db::Int(t.mat)});
         t.form38.show();
     },
     [](FailedWrite& t) {
         QTest::mouseClick(t.form38.BitBtn2, Qt::LeftButton);
         EXPECT_TRUE(t.form38.isVisible());
     },
     [](FailedWrite& t) { return t.StorePeriod() + " " + t.Relations(); },
     [](FailedWrite& t) {
         // The second try succeeds and now takes over what the database holds: four weeks, and two
         // pairs, the constructor's and number 9.
         QTest::mouseClick(t.form38.BitBtn2, Qt::LeftButton);
         EXPECT_FALSE(t.form38.isVisible());
         EXPECT_EQ(t.store->HaftaSayisi, 4);
         EXPECT_EQ(t.F().dersVsDersKisitlamaOperator->relations.size(), 2u);
     },
     nullptr},
    {"DeleteAll", "BEFORE DELETE ON TABLO_DERS_VS_DERS_KISITLAMA",
     [](FailedWrite& t) {
         t.form55.show();
         // Index 6 is the box whose deletion reaches the lesson pairs, the table that the trigger
         // guards. The pair must stay in memory as well as in the table.
         t.form55.CheckBoxes[6]->setChecked(true);
     },
     [](FailedWrite& t) { QTest::mouseClick(t.form55.BitBtn1, Qt::LeftButton); },
     [](FailedWrite& t) { return t.Relations(); }, [](FailedWrite& t) { t.form55.reject(); },
     [](FailedWrite& t) {
         return t.Number("SELECT count(*) FROM TABLO_DERS_VS_DERS_KISITLAMA") != 1;
     }},
};

// The lambda puts the case's name in place of a number, as in
// EveryCommand/FailedWrite.ChangesNothingAndIsToldOnce/LessonAdd, so a single case can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(EveryCommand, FailedWrite, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailedWriteCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

/*
 * Drives the main window through its menu labels to check that a run is refused while the lesson
 * hours shown for a class differ from its open hours. The fixture stores one class, one teacher
 * and a four-hour row; the test then alternates between showing the class in Form43 and going
 * through Form15 to a run in Form19. Form19 judges by what Form43 displayed last, so the order of
 * these visits decides the outcome.
 */
#include "app_fixture.h"
#include "editor/form15_editor.h"
#include "engine/qt/form19_run.h"
#include "entry/form43_class_lessons.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

constexpr const char* kTotalsMessage =
    "Lütfen Sınıf Öğretmen Ders Menüsünde Sınıfların Uyarılarını Kontrol Ediniz!";

// A one-week period with one class open six hours on Monday and a teacher for its rows.
class RunCheck : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::TForm1& f = Make();
        f.show();
        // Comes after show(), because the first show loads the week count of the settings row into
        // planStore and would overwrite the 1.
        f.factory->SetWeekCount(*f.planStore, 1);
        db::cTabloOperatorFactory& factory = *f.factory;
        sinif = factory.sinifOperator->InsertRow({{"SINIF_ADI", db::Text("9-A")},
                                                  {"SUBE_ID", db::Int(1)},
                                                  {"ALAN_ID", db::Int(1)},
                                                  {"SINIF_TIP_ID", db::Int(0)},
                                                  {"DEVRE", db::Int(0)}});
        db::TSinifGirisCikisRecord hours;
        // Ties the hours to the class just inserted. The pair set for day 1 is the first and last
        // hour, both counted, so {1, 6} gives the "6" in Label1.
        hours.sinif.INDEX = sinif;
        *hours.Gun(1) = {1, 6};
        factory.sinifGirisCikisOperator->Insert(hours);
        db::TOgretmenRecord teacher;
        teacher.ADI = "AYŞE";
        teacher.KODU = "A1";
        factory.ogretmenOperator->Insert(teacher);
        // The query has no WHERE and relies on this being the only teacher in the new database.
        ogretmen = static_cast<int>(
            db::ValueAsInt64(f.ADOConnection1.Scalar("SELECT \"INDEX\" FROM TABLO_OGRETMEN")));
        AddRow("MAT", 4);
    }

    // Needs sinif and ogretmen to be set already. The short name has to be new for each call,
    // since it is also the key that finds the lesson's INDEX again.
    void AddRow(const std::string& kisa, int tds) {
        db::TDersRecord lesson;
        lesson.DERS_ADI = kisa;
        lesson.DERS_KISA_ADI = kisa;
        lesson.TDS = tds;
        lesson.DERS_BLOGU = 1;
        form->factory->dersOperator->Insert(lesson);
        const int ders = form->factory->dersOperator->FindByKisaAdi(kisa).INDEX;
        db::TSodRecord row{0, sinif, ogretmen, ders, 0};
        form->factory->sodOperator->Insert(row);
    }
    // The class-teacher-lesson entry shows the class and is closed again.
    void LookAtTheClass() {
        // Must exist before the press, because the modal dialog opens and closes inside that call.
        testing_support::ModalScript script;
        QTest::mousePress(form->findChild<app::HotSpot*>("Label12"), Qt::LeftButton);
        EXPECT_EQ(script.shown, std::vector<QString>{"Form43"});
    }
    // The timetable entry, "Atama Başlat" in the editor, and the run window until its
    // activation has ended.
    std::vector<QString> StartRun() {
        testing_support::ModalScript script([this](QDialog& d) {
            if (d.objectName() == "Form15") {
                QTest::mouseClick(form->Form15->BitBtn1, Qt::LeftButton);
                return;
            }
            while (!form->Form19->Activated())
                QApplication::processEvents();
            QTest::mouseClick(form->Form19->BitBtn1, Qt::LeftButton);
        });
        QTest::mousePress(form->findChild<app::HotSpot*>("Label8"), Qt::LeftButton);
        return script.shown;
    }
    int Placed() {
        return static_cast<int>(db::ValueAsInt64(
            form->ADOConnection1.Scalar("SELECT count(*) FROM TABLO_ATAMA WHERE YERLESTIMI = 1")));
    }

    int sinif = 0;
    int ogretmen = 0;
};

// The editor's own checks read the database; the run window reads what the
// class-teacher-lesson window showed last.
TEST_F(RunCheck, TotalsThatDidNotAddUpStopTheRunAndTotalsThatDoLetItStart) {
    LookAtTheClass();
    EXPECT_EQ(form->Form43->Label1->text(), "6");
    EXPECT_EQ(form->Form43->Label2->text(), "4");
    // The database now holds 4 + 2 = 6 hours, but Form43 still shows 4, so the run is refused.
    AddRow("FİZ", 2);
    EXPECT_EQ(StartRun(), (std::vector<QString>{"Form15", "Form19"}));
    EXPECT_EQ(messages.Last(), kTotalsMessage);
    EXPECT_EQ(Placed(), 0);

    LookAtTheClass();
    EXPECT_EQ(form->Form43->Label2->text(), "6");
    // Without this, the message of the refused run could pass for one of the second run.
    messages.shown.clear();
    EXPECT_EQ(StartRun(), (std::vector<QString>{"Form15", "Form19"}));
    EXPECT_EQ(messages.Last(), "ATAMA SONUCLANDI");
    EXPECT_GT(Placed(), 0);
}

} // namespace

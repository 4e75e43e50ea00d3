/*
 * Prepares a small planning database and the connected windows that the period window tests work
 * on. The constructor inserts periods, lessons, classes, plan rows and teachers, keeps their keys,
 * and then hands the pickers and the one shared hours grid to both period windows. Tests add saved
 * hours or arrival times with the helpers, show a window, and read the stored result back with
 * Saved.
 */
#pragma once

#include "db/sinif_giris_cikis_operator.h"
#include "entry/form20_class_picker.h"
#include "entry/form21_teacher_picker.h"
#include "entry/form56_period_hours.h"
#include "entry/form8_class_periods.h"
#include "entry/form9_teacher_periods.h"
#include "period_fixture.h"

#include <QStringList>
#include <QTreeWidget>

// The class and lesson of every row of a list.
inline QStringList Captions(const QTreeWidget* list) {
    // Joins the first two columns with a space, in display order, as in "L1 EA-A Matematik". A
    // list without rows gives an empty result.
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        out << list->topLevelItem(r)->text(0) + " " + list->topLevelItem(r)->text(1);
    return out;
}

// The classes, teachers and period rows the two period windows show.
class PeriodWindows : public PeriodTest {
protected:
    PeriodWindows() {
        db.connection.Exec("INSERT INTO TABLO_SANVEK_TARIH VALUES (1, '2026-09-14'), "
                           "(2, '2026-10-05')");
        mat = AddDers("MAT", 20, "Matematik");
        fiz = AddDers("FİZ", 18, "Fizik");
        kim = AddDers("KİM", 3, "Kimya");
        a = AddSinif("L1 EA-A", 1, 1);
        b = AddSinif("L2 SAY-B", 2, 2);
        // The two hours belong to periods 1 and 2. Class a shows these plan rows as its MAT and
        // FİZ columns.
        AddPlan(101, "MAT", {3, 3});
        AddPlan(101, "FİZ", {2, 2});
        ayse = AddOgretmen("Ayşe Kaya", "Matematik");
        can = AddOgretmen("Can Demir", "Fizik");
        // The windows hold plain pointers to fixture members, which stay owned here.
        form8.classPicker = &classPicker;
        form8.hoursGrid = &form56;
        form9.teacherPicker = &teacherPicker;
        form9.hoursGrid = &form56;
    }
    ~PeriodWindows() override {
        // Hidden while the pickers and the grid they point to still exist.
        form8.hide();
        form9.hide();
    }

    // Hours of the class's period rows as the plan dialog's "Kaydet" would save them.
    void AddSaved(int sinif, const std::string& kisa, int saat, int sanvek) {
        // Plain SQL instead of an operator, so tests can also store hours for a class key that
        // names no row.
        db.connection.Exec("INSERT INTO TABLO_SINIF_DERS (SINIF_ID, DERS_KISA_ADI, DERS_SAATI, "
                           "SANVEK) VALUES (?, ?, ?, ?)",
                           {db::Int(sinif), db::Text(kisa), db::Int(saat), db::Int(sanvek)});
    }
    void AddTeacherSaved(int ogretmen, int sinif, const std::string& kisa, int saat, int sanvek) {
        db.connection.Exec(
            "INSERT INTO TABLO_OGRETMEN_DERS (OGRETMEN_ID, SINIF_ID, "
            "DERS_KISA_ADI, DERS_SAATI, SANVEK) VALUES (?, ?, ?, ?, ?)",
            {db::Int(ogretmen), db::Int(sinif), db::Text(kisa), db::Int(saat), db::Int(sanvek)});
    }
    // Arrival 9 and departure 12 on weekdays, in every week of the period.
    void GiveHours(int sinif, int weeks) {
        // One record is reused for all weeks, with HAFTA_NO counted from 0: two weeks give 0 and
        // 1. Days after the fifth keep what EmptyRecord set.
        db::TSinifGirisCikisRecord r = db::cTabloSinifGirisCikisOperator::EmptyRecord();
        r.sinif = F().sinifOperator->GetByIndex(sinif);
        for (int w = 0; w < weeks; ++w) {
            r.HAFTA_NO = w;
            for (int d = 1; d <= 5; ++d)
                *r.Gun(d) = {9, 12};
            F().sinifGirisCikisOperator->Insert(r);
        }
        // Changes the factory's count only; a test that needs store->HaftaSayisi sets it itself.
        F().haftaSayisi = weeks;
    }
    // Reads a single value and adds nothing up, so the condition should match one row.
    int Saved(const std::string& table, const std::string& where) {
        return static_cast<int>(db::ValueAsInt64(
            db.connection.Scalar("SELECT DERS_SAATI FROM \"" + table + "\" WHERE " + where)));
    }

    int mat = 0, fiz = 0, kim = 0, a = 0, b = 0, ayse = 0, can = 0;
    // Declared before form8 and form9, so these three are destroyed after the windows that point
    // to them.
    entry::TForm20 classPicker{F()};
    entry::TForm21 teacherPicker{F()};
    entry::TForm56 form56{F()};
    entry::TForm8 form8{F()};
    entry::TForm9 form9{F()};
};

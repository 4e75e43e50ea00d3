#pragma once

#include "db/progress.h"
#include "entry_fixture.h"
#include "ui/memory_controls.h"
#include "ui/problem_window.h"

#include <string>
#include <vector>

// A planning database for the period windows, with helpers that add rows through the
// operators, a recorded progress window and in-memory problem windows.
class PeriodTest : public EntryTest {
protected:
    // Every caption the progress window was given, with the maximum it was shown with.
    struct RecordingProgress : ui::MemoryProgressSink {
        std::vector<std::pair<std::string, int>> passes;
        void SetCaption(const std::string& c) override {
            MemoryProgressSink::SetCaption(c);
            passes.push_back({c, maximum});
        }
    };

    PeriodTest() { db::SetProgressSink(&progress); }
    ~PeriodTest() override { db::SetProgressSink(nullptr); }

    db::cTabloOperatorFactory& F() { return *db.factory; }

    int AddDers(const std::string& kisa, int tds, const std::string& adi = "Ders") {
        db::TDersRecord r;
        r.DERS_ADI = adi;
        r.DERS_KISA_ADI = kisa;
        r.TDS = tds;
        r.DERS_BLOGU = 2;
        F().dersOperator->Insert(r);
        return static_cast<int>(
            db::ValueAsInt64(db.connection.Scalar("SELECT MAX(\"INDEX\") FROM TABLO_DERS")));
    }
    int AddSinif(const std::string& adi, int sube, int alan) {
        return F().sinifOperator->InsertRow({{"SINIF_ADI", db::Text(adi)},
                                             {"SUBE_ID", db::Int(sube)},
                                             {"ALAN_ID", db::Int(alan)},
                                             {"SINIF_TIP_ID", db::Int(0)},
                                             {"DEVRE", db::Int(1)}});
    }
    int AddOgretmen(const std::string& adi, const std::string& brans = "Fen") {
        db::TOgretmenRecord r;
        r.ADI = adi;
        r.BRANSI = brans;
        r.KODU = adi.substr(0, 3);
        F().ogretmenOperator->Insert(r);
        return static_cast<int>(
            db::ValueAsInt64(db.connection.Scalar("SELECT MAX(\"INDEX\") FROM TABLO_OGRETMEN")));
    }
    // A plan row with its hours in periods 1.. .
    int AddPlan(int code, const std::string& kisa, const std::vector<int>& hours) {
        db::TAlanDersRecord r;
        r.ALAN_ID = code;
        r.DERS_KISA_ADI = kisa;
        for (std::size_t p = 0; p < hours.size(); ++p)
            r.SANVEK[p + 1] = hours[p];
        F().alanDersOperator->Insert(r);
        return static_cast<int>(
            db::ValueAsInt64(db.connection.Scalar("SELECT MAX(\"INDEX\") FROM TABLO_ALAN_DERS")));
    }
    // Gives every staff row of the class and short name the teacher.
    void SetKadro(int sinif, const std::string& kisa, int ogretmen) {
        db.connection.Exec(
            "UPDATE TABLO_SINIF_KADRO SET OGRETMEN_ID = ? WHERE SINIF_ID = ? AND DERS_KISA_ADI = ?",
            {db::Int(ogretmen), db::Int(sinif), db::Text(kisa)});
    }
    int AddSod(int ders, int sinif, int ogretmen) {
        db::TSodRecord r{0, sinif, ogretmen, ders, 0};
        F().sodOperator->Insert(r);
        return r.INDEX;
    }
    // One period's hours of a plan row, as stored.
    int PlanHours(int plan, int p) {
        return static_cast<int>(db::ValueAsInt64(db.connection.Scalar(
            "SELECT SANVEK_" + std::to_string(p) + " FROM TABLO_ALAN_DERS WHERE \"INDEX\" = ?",
            {db::Int(plan)})));
    }
    std::int64_t CountWhere(const std::string& table, const std::string& where) {
        return db::ValueAsInt64(
            db.connection.Scalar("SELECT count(*) FROM \"" + table + "\" WHERE " + where));
    }

    RecordingProgress progress;
    ui::MemoryProblemWindows problems;
    ui::ScopedProblemWindowMaker problemScope{&problems};
};

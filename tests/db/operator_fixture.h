#pragma once

#include "db/error.h"
#include "db/factory.h"
#include "db/schema.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_support {

// A planning database with small helpers to add rows and to look at what was stored.
class OperatorTest : public ::testing::Test {
protected:
    TempDb t;
    db::cTabloOperatorFactory& f = *t.factory;

    int AddDers(const std::string& kisa, int tds, int blogu = 2, bool bolunebilir = false,
                bool birlesebilir = false, const std::string& adi = "Ders") {
        return f.dersOperator->InsertRow({{"DERS_ADI", db::Text(adi)},
                                          {"DERS_KISA_ADI", db::Text(kisa)},
                                          {"TDS", db::Int(tds)},
                                          {"DERS_BLOGU", db::Int(blogu)},
                                          {"HAFTALIK_MAX", db::Int(0)},
                                          {"HAFTALIK_MIN", db::Int(0)},
                                          {"BOLUNEBILIR", db::Bool(bolunebilir)},
                                          {"BIRLESEBILIR", db::Bool(birlesebilir)}});
    }
    int AddSinif(const std::string& adi, int devre = 0, int sube = 1, int alan = 2) {
        return f.sinifOperator->InsertRow({{"SINIF_ADI", db::Text(adi)},
                                           {"SUBE_ID", db::Int(sube)},
                                           {"ALAN_ID", db::Int(alan)},
                                           {"SINIF_TIP_ID", db::Int(0)},
                                           {"DEVRE", db::Int(devre)}});
    }
    int AddOgretmen(const std::string& adi) {
        return f.ogretmenOperator->InsertRow({{"ADI", db::Text(adi)},
                                              {"BRANSI", db::Text("Fen")},
                                              {"KODU", db::Text(adi)},
                                              {"MAX_SAAT_ADEDI", db::Int(8)}});
    }
    int AddKadro(int sinif, int ogretmen, const std::string& kisa) {
        return f.sinifKadroOperator->InsertRow({{"SINIF_ID", db::Int(sinif)},
                                                {"OGRETMEN_ID", db::Int(ogretmen)},
                                                {"DERS_KISA_ADI", db::Text(kisa)}});
    }
    // A row through the rows operator, with its blocks.
    int AddSod(int ders, int sinif, int ogretmen, int hafta = 0) {
        db::TSodRecord r{0, sinif, ogretmen, ders, hafta};
        f.sodOperator->Insert(r);
        return r.INDEX;
    }

    // Block lengths of a row in key order.
    std::vector<int> Sures(int sod) {
        std::vector<int> out;
        for (const auto& row :
             t.connection
                 .Select("SELECT SURE FROM TABLO_ATAMA WHERE SOD_ID = ? ORDER BY \"INDEX\"",
                         {db::Int(sod)})
                 .rows)
            out.push_back(static_cast<int>(db::ValueAsInt64(row[0])));
        return out;
    }
    int Count(const std::string& table, const std::string& where = "1 = 1") {
        return static_cast<int>(db::ValueAsInt64(
            t.connection.Scalar("SELECT COUNT(*) FROM \"" + table + "\" WHERE " + where)));
    }
    // Marks every block of the row as placed and pinned, as the editor would.
    void PlaceBlocks(int sod) {
        t.connection.Exec("UPDATE TABLO_ATAMA SET GUN_ID = 3, SAAT_ID = 2, YERLESTIMI = 1, "
                          "CAKILDIMI = 1 WHERE SOD_ID = ?",
                          {db::Int(sod)});
    }

    // Every planning table's rows as text, to tell that a failed pass left nothing behind.
    std::string Dump() { return t.Dump(); }
    // Makes the next matching write to the table fail, as a full disk or a lost file would.
    void FailOn(const std::string& event, const std::string& table,
                const std::string& when = "1 = 1") {
        t.connection.Exec("CREATE TRIGGER fail_" + table + " BEFORE " + event + " ON \"" + table +
                          "\" WHEN " + when +
                          " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
};

} // namespace testing_support

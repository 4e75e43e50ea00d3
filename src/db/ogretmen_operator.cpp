#include "db/ogretmen_operator.h"

#include "db/factory.h"

namespace db {

TOgretmenRecordResult cTabloOgretmenOperator::GetByIndex(int n) {
    TOgretmenRecordResult r;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.INDEX = readQuery.FieldByName("INDEX").AsInteger();
    r.ADI = readQuery.FieldByName("ADI").AsString();
    r.BRANSI = readQuery.FieldByName("BRANSI").AsString();
    r.KODU = readQuery.FieldByName("KODU").AsString();
    r.UNVAN_ID = readQuery.FieldByName("UNVAN_ID").AsInteger();
    r.NOBET_GUN_ID = readQuery.FieldByName("NOBET_GUN_ID").AsInteger();
    return r;
}

std::string cTabloOgretmenOperator::GetAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("ADI", n, useOpenTable);
}

int cTabloOgretmenOperator::GetMaxSaat() {
    OpenQuery(readQuery, SelectAll());
    return readQuery.Eof() ? 0 : readQuery.FieldByName("MAX_SAAT_ADEDI").AsInteger();
}

void cTabloOgretmenOperator::GetSaatPerDevre(int ogretmen, std::array<int, 6>& hours) {
    hours.fill(0);
    const ResultSet rows =
        GetConnection().Select("SELECT \"SINIF_ID\", \"DERS_ID\" FROM \"TABLO_SOD\" WHERE "
                               "\"OGRETMEN_ID\" = ? ORDER BY rowid",
                               {Int(ogretmen)});
    for (const auto& row : rows.rows) {
        const int devre = factory.sinifOperator->GetDevre(static_cast<int>(ValueAsInt64(row[0])));
        const int tds = factory.dersOperator->GetTds(static_cast<int>(ValueAsInt64(row[1])), true);
        if (devre >= 0 && devre < 6)
            hours[devre] += tds;
    }
}

} // namespace db

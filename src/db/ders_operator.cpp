#include "db/ders_operator.h"

namespace db {

TDersRecordResult cTabloDersOperator::GetByIndex(int n) {
    TDersRecordResult r;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.INDEX = n;
    r.DERS_ADI = readQuery.FieldByName("DERS_ADI").AsString();
    r.DERS_KISA_ADI = readQuery.FieldByName("DERS_KISA_ADI").AsString();
    r.TDS = readQuery.FieldByName("TDS").AsInteger();
    r.DERS_BLOGU = readQuery.FieldByName("DERS_BLOGU").AsInteger();
    r.HAFTALIK_MAX = readQuery.FieldByName("HAFTALIK_MAX").AsInteger();
    r.HAFTALIK_MIN = readQuery.FieldByName("HAFTALIK_MIN").AsInteger();
    r.BOLUNEBILIR = readQuery.FieldByName("BOLUNEBILIR").AsBoolean();
    r.BIRLESEBILIR = readQuery.FieldByName("BIRLESEBILIR").AsBoolean();
    return r;
}

TDersRecordResult cTabloDersOperator::FindByKisaAdi(const std::string& kisaAdi) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName + "\" WHERE \"DERS_KISA_ADI\" = ? ORDER BY rowid",
              {Text(kisaAdi)});
    if (readQuery.RecordCount() == 0)
        return {};
    return GetByIndex(readQuery.FieldByName("INDEX").AsInteger());
}

TDersRecordResult cTabloDersOperator::FindByKisaAdiAndTds(const std::string& kisaAdi, int tds) {
    OpenQuery(readQuery, SelectAll());
    ApplyFilter(
        readQuery,
        Filter::Equals("DERS_KISA_ADI", Text(kisaAdi)).And(Filter::Equals("TDS", Int(tds))));
    if (readQuery.RecordCount() == 0)
        return {};
    return GetByIndex(readQuery.FieldByName("INDEX").AsInteger());
}

int cTabloDersOperator::GetTds(int n, bool useOpenTable) {
    return ReadIntByIndex("TDS", n, useOpenTable);
}

std::string cTabloDersOperator::GetDersAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("DERS_ADI", n, useOpenTable);
}

std::string cTabloDersOperator::GetDersKisaAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("DERS_KISA_ADI", n, useOpenTable);
}

} // namespace db

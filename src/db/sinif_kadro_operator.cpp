#include "db/sinif_kadro_operator.h"

namespace db {
namespace {

TSinifKadroRecord ReadRow(const Query& q) {
    TSinifKadroRecord r;
    r.INDEX = q.FieldByName("INDEX").AsInteger();
    r.SINIF_ID = q.FieldByName("SINIF_ID").AsInteger();
    r.OGRETMEN_ID = q.FieldByName("OGRETMEN_ID").AsInteger();
    r.DERS_KISA_ADI = q.FieldByName("DERS_KISA_ADI").AsString();
    return r;
}

} // namespace

TSinifKadroRecordResult cTablo_SinifKadroOperator::GetByIndex(int n) {
    TSinifKadroRecordResult r;
    r.record.INDEX = n;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() == 1) {
        r.found = 1;
        r.record = ReadRow(readQuery);
    }
    return r;
}

TSinifKadroRecordResult cTablo_SinifKadroOperator::FindOgretmen(int sinif,
                                                                const std::string& kisaAdi) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName +
                  "\" WHERE \"SINIF_ID\" = ? AND \"DERS_KISA_ADI\" = ? ORDER BY rowid",
              {Int(sinif), Text(kisaAdi)});
    TSinifKadroRecordResult r;
    r.record = {-1, sinif, -1, kisaAdi};
    if (readQuery.RecordCount() > 0) {
        r.record = ReadRow(readQuery);
        r.found = r.record.OGRETMEN_ID == -1 ? 0 : 1;
    }
    return r;
}

} // namespace db

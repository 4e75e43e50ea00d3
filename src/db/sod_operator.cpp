#include "db/sod_operator.h"

namespace db {

TSodRecordResult cTablo_SODOperator::GetByIndex(int n) {
    TSodRecordResult r;
    r.record.INDEX = n;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.record.INDEX = readQuery.FieldByName("INDEX").AsInteger();
    r.record.SINIF_ID = readQuery.FieldByName("SINIF_ID").AsInteger();
    r.record.OGRETMEN_ID = readQuery.FieldByName("OGRETMEN_ID").AsInteger();
    r.record.DERS_ID = readQuery.FieldByName("DERS_ID").AsInteger();
    r.record.HAFTA_NO = readQuery.FieldByName("HAFTA_NO").AsInteger();
    return r;
}

} // namespace db

#include "db/sinif_giris_cikis_operator.h"

#include "db/factory.h"

namespace db {
namespace {

void ReadHours(const Query& q, TSinifGirisCikisRecord& r) {
    r.INDEX = q.FieldByName("INDEX").AsInteger();
    r.sinif.INDEX = q.FieldByName("SINIF_ID").AsInteger();
    r.HAFTA_NO = q.FieldByName("HAFTA_NO").AsInteger();
    for (int d = 1; d <= 7; ++d) {
        r.Gun(d)->giris = q.FieldByName(cTabloSinifGirisCikisOperator::GirisColumn(d)).AsInteger();
        r.Gun(d)->cikis = q.FieldByName(cTabloSinifGirisCikisOperator::CikisColumn(d)).AsInteger();
    }
}

} // namespace

std::string cTabloSinifGirisCikisOperator::GirisColumn(int weekday) {
    return std::string(kGunSutunlari[weekday - 1]) + "_GIRIS";
}

std::string cTabloSinifGirisCikisOperator::CikisColumn(int weekday) {
    return std::string(kGunSutunlari[weekday - 1]) + "_CIKIS";
}

TSinifGirisCikisRecordResult cTabloSinifGirisCikisOperator::GetByIndex(int n) {
    TSinifGirisCikisRecordResult r;
    r.sinif.SUBE_ID = r.sinif.ALAN_ID = r.sinif.SINIF_TIP_ID = 0;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    ReadHours(readQuery, r);
    const int sinifId = r.sinif.INDEX;
    const TSinifRecordResult sinif = factory.sinifOperator->GetByIndex(sinifId);
    r.sinif = sinif;
    r.sinif.INDEX = sinifId;
    return r;
}

int cTabloSinifGirisCikisOperator::FindIndexBySinifAndHafta(int hafta, int sinif) {
    OpenQuery(readQuery,
              "SELECT * FROM \"" + tableName +
                  "\" WHERE (\"SINIF_ID\" = ?) AND (\"HAFTA_NO\" = ?) ORDER BY rowid",
              {Int(sinif), Int(hafta)});
    return readQuery.RecordCount() == 1 ? readQuery.FieldByName("INDEX").AsInteger() : -1;
}

TSinifGirisCikisRecordResult cTabloSinifGirisCikisOperator::ReadCurrentRow(const Query& dataSet) {
    TSinifGirisCikisRecordResult r;
    r.sinif.INDEX = 0;
    r.sinif.SUBE_ID = r.sinif.ALAN_ID = r.sinif.SINIF_TIP_ID = 0;
    if (dataSet.RecordCount() != 1)
        return r;
    r.found = 1;
    ReadHours(dataSet, r);
    return r;
}

TSinifGirisCikisRecord cTabloSinifGirisCikisOperator::EmptyRecord() {
    TSinifGirisCikisRecord r;
    r.sinif = cTabloSinifOperator::EmptyRecord();
    r.sinif.INDEX = -1;
    r.HAFTA_NO = -1;
    r.INDEX = 0;
    return r;
}

} // namespace db

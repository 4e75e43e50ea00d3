#include "db/sinif_operator.h"

namespace db {
namespace {

const char* const kAlanAdlari[] = {"Yok", "EA", "SAY", "SÖZ", "DİL", "ML"};
const char* const kSubeAdlari[] = {"Yok",  "L1",   "L2",   "L3",   "L4",  "MZ",
                                   "SBS4", "SBS5", "SBS6", "SBS7", "SBS8"};

} // namespace

TSinifRecordResult cTabloSinifOperator::GetByIndex(int n) {
    TSinifRecordResult r;
    r.INDEX = n;
    r.SUBE_ID = 0;
    r.ALAN_ID = 0;
    r.SINIF_TIP_ID = 0;
    OpenQuery(readQuery, SelectByIndex(), {Int(n)});
    if (readQuery.RecordCount() != 1)
        return r;
    r.found = 1;
    r.INDEX = readQuery.FieldByName("INDEX").AsInteger();
    r.SINIF_ADI = readQuery.FieldByName("SINIF_ADI").AsString();
    r.SUBE_ID = readQuery.FieldByName("SUBE_ID").AsInteger();
    r.ALAN_ID = readQuery.FieldByName("ALAN_ID").AsInteger();
    r.SINIF_TIP_ID = readQuery.FieldByName("SINIF_TIP_ID").AsInteger();
    r.DEVRE = readQuery.FieldByName("DEVRE").AsInteger();
    return r;
}

TSinifRecord cTabloSinifOperator::EmptyRecord() {
    return TSinifRecord{};
}

std::string cTabloSinifOperator::GetSinifAdi(int n, bool useOpenTable) {
    return ReadTextByIndex("SINIF_ADI", n, useOpenTable);
}

int cTabloSinifOperator::GetDevre(int n) {
    OpenQuery(writeQuery,
              "SELECT \"DEVRE\" FROM \"" + tableName + "\" WHERE " + kIndex + " = ? ORDER BY rowid",
              {Int(n)});
    return writeQuery.Eof() ? 0 : writeQuery.FieldByName("DEVRE").AsInteger();
}

std::string cTabloSinifOperator::GetAlanAdi(int code) {
    return code >= 0 && code <= 5 ? kAlanAdlari[code] : "";
}

std::string cTabloSinifOperator::GetSubeAdi(int code) {
    return code >= 0 && code <= 10 ? kSubeAdlari[code] : "";
}

} // namespace db

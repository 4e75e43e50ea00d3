#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

namespace db {

// TABLO_SINIF_KADRO: which teacher gives which lesson short name in a class.
class cTablo_SinifKadroOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTablo_SinifKadroOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SINIF_KADRO") {}

    TSinifKadroRecordResult GetByIndex(int n);
    // Found only when the class's first staff row for the short name has a teacher.
    TSinifKadroRecordResult FindOgretmen(int sinif, const std::string& kisaAdi);

    // Every staff row of the class by short name: caption the short name, data the
    // row's key, one sub-item the teacher's name (empty without a teacher).
    void FillListView(ui::ListView& view, int sinif);
    // The staff rows with an existing teacher whose short name none of the class's
    // class-teacher-lesson rows has yet.
    void FillOgretmenListView(ui::ListView& view, int sinif);
    // Writes the new key into the record.
    bool Insert(TSinifKadroRecord& record);
    // Changes nothing unless exactly one row has the record's key; true either way.
    bool Update(TSinifKadroRecord& record);
    // Every staff row of the class.
    void DeleteBySinif(int sinif);
    // The row deleted and stored again under a new key with the teacher, in one
    // transaction. Returns the new key, or -1 (nothing changed) when the row is gone.
    int ReplaceOgretmen(int n, int ogretmen);
    // The destination's staff replaced by copies of the source's (by short name), under
    // new keys, in one transaction. A class copied onto itself stays as it is.
    void CopySinifKadro(int source, int destination);
};

} // namespace db

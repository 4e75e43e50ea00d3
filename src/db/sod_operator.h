#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

#include <string>
#include <vector>

namespace db {

// One line of a teacher's lesson table: a lesson short name in one class.
struct OgretmenSodDers {
    std::string dersKisaAdi;
    std::string sinifAdi;
    int haftaSaat[8]{}; // by week number from 0
    int toplamSaat = 0;
};

// A teacher's lesson table, lines 1..count (element 0 stays empty). It grows with the
// teacher's rows, so a teacher with many classes loses no line.
struct OgretmenSodDersList {
    std::vector<OgretmenSodDers> rows{1};
    int count = 0;
};

// TABLO_SOD: class-teacher-lesson rows. A row with a teacher owns the blocks cut from
// its lesson; a row without one owns none. Every cascade runs in one transaction.
class cTablo_SODOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTablo_SODOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SOD") {}

    // Found 0 leaves the asked key in INDEX.
    TSodRecordResult GetByIndex(int n);

    // Writes the new key into the record; a row with a teacher gets its blocks.
    bool Insert(TSodRecord& record);
    // Writes the record over row INDEX and brings its blocks in line with its teacher.
    // False, and no block touched, when no single row has that key.
    bool Update(TSodRecord& record);
    void DeleteWithAtama(int n);
    void DeleteByDers(int ders);
    void DeleteBySinif(int sinif);
    void DeleteAllWithAtama();
    // The rows with a teacher get fresh unplaced blocks; the others are left alone.
    void ResplitByDers(int ders);
    void ResplitBySinif(int sinif);
    // The teacher's rows keep their class and lesson, get no teacher and lose their blocks.
    void UnassignOgretmen(int ogretmen);
    // The rows deleted with their blocks and, when given, the new row inserted (with its
    // blocks), all in one transaction. The new row's key is written into it.
    void ReplaceRows(const std::vector<int>& rows, TSodRecord* newRow);
    // The destination's rows replaced by copies of the source's, each with the teacher
    // the destination's staff gives for its lesson (or none).
    void CopySinifSod(int source, int destination);

    // The first row of the class whose lesson has the short name. With reuse the walk
    // goes on from the current row of readQuery as the caller left it.
    TSodRecordResult FindBySinifAndDersKisaAdi(int sinif, const std::string& kisaAdi, bool reuse);
    // One item per lesson short name of the class: the first row's teacher, the total
    // hours and the hours per week joined by "-"; the item's dataList holds its rows.
    void FillSinifListView(ui::ListView& view, int sinif);
    // The teacher's rows of the week: class name, lesson name, hours, cohort + 1. None for
    // kNoIndex.
    void FillOgretmenHaftaListView(ui::ListView& view, int ogretmen, int hafta);
    void FillOgretmenHaftaTable(OgretmenSodDersList& list, int ogretmen);

private:
    // Deletes the rows matching the condition (a code constant with ? marks) and their
    // blocks.
    void DeleteWhere(const std::string& condition, const Params& params);
    void ResplitWhere(const std::string& condition, const Params& params);
};

} // namespace db

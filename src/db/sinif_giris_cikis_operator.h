#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace db {

// TABLO_SINIF_GIRIS_CIKIS: arrival and departure hours of a class per week and weekday.
class cTabloSinifGirisCikisOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSinifGirisCikisOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SINIF_GIRIS_CIKIS") {}

    // Order texts name class columns of OrderColumns(); any other text lists in stored order.
    static const std::vector<std::string>& OrderColumns();
    // The week's rows with their classes: class name; field name, level name and the
    // hours of Monday..Sunday. Item data is the hours row's key. Returns the number of
    // all classes, also of those without a row in the week.
    int FillListView(ui::ListView& view, const std::string& order, int hafta);

    // Combined codes: the low byte is the class operator's name check, the next byte
    // this table's: 1 another row of the class and week, 2 invalid hours, 3 several rows.
    std::int32_t CheckForInsert(const TSinifGirisCikisRecord& record);
    std::int32_t CheckForUpdate(const TSinifGirisCikisRecord& record);
    // The class message first, then this table's.
    void ShowError(std::int32_t code);
    void ShowGirisCikisError(std::uint8_t code);

    // Returns 1.
    int Insert(const TSinifGirisCikisRecord& record);
    // Six rows of the record's class, weeks 0..5, every hour 0. Returns 1.
    int CreateHaftaRows(const TSinifGirisCikisRecord& record);
    // A new class with six weeks of rows, the entered hours in the record's week; the
    // new class key is written into the record. 1 when the class was added, else 0
    // and nothing is written.
    int InsertSinifWithHours(TSinifGirisCikisRecord& record);
    // The class and its hours row written together, then the blocks of the class cut
    // anew. 1 when written, else 0 and no block is touched.
    int Update(TSinifGirisCikisRecord& record);
    // The source week's rows copied onto the target week; a class without a source row
    // keeps its target row. No blocks are touched.
    void CopyHafta(int source, int target);
    void DeleteBySinif(int n);

    // The class part comes from the class operator; its key stays SINIF_ID when the
    // class row is missing.
    TSinifGirisCikisRecordResult GetByIndex(int n);
    // The row's INDEX when exactly one row has that class and week, else -1.
    int FindIndexBySinifAndHafta(int hafta, int sinif);
    // The current row of a data set of this table that holds exactly one row.
    static TSinifGirisCikisRecordResult ReadCurrentRow(const Query& dataSet);
    static TSinifGirisCikisRecord EmptyRecord();

    // Column names of weekday 1..7.
    static std::string GirisColumn(int weekday);
    static std::string CikisColumn(int weekday);
};

} // namespace db

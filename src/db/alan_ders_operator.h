#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace db {

// One plan row: the hours of a lesson short name in periods 1..12 for one plan code.
struct TAlanDersRecord {
    std::int32_t INDEX = 0;
    std::int32_t ALAN_ID = 0; // the plan code
    std::string DERS_KISA_ADI;
    std::int32_t SANVEK[13]{}; // element n is period n; 0 stays empty
};

// TABLO_ALAN_DERS: period plans, hours of a lesson per period for one plan code.
// The lists it fills grow with the plan, so a long plan loses no row.
class cTablo_AlanDersOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTablo_AlanDersOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_ALAN_DERS") {}

    // The code's short names in entries 1..n, stored order; returns n.
    int GetDersKisaAdlari(std::vector<std::string>& texts, int code);
    // The code's plan rows for period p (1..12) as lessons in entries 1..n: the first
    // lesson with the short name and the period's hours, or INDEX -1 with the short name
    // and the hours in TDS. Returns n.
    int GetSanvekPlan(std::vector<TDersRecord>& lessons, int p, int code);
    // Appends the plan row and a staff row without a teacher for every class of the code.
    int Insert(TAlanDersRecord& record);
    // The destination's plan replaced by a copy of the source's.
    void CopyPlan(int source, int destination);
    // A staff row without a teacher for every plan lesson of the class's code.
    bool CreateKadroForSinif(int sinif, int alanId, int subeId);
    // Stores the twelve period hours; false when no single row has the key.
    bool Update(TAlanDersRecord& record);
    // The plan grid of a code; map[column] is the plan row of a grid column, -1 for the
    // others. The map holds at least 100 entries and more when the plan needs them.
    void FillPlanGrid(ui::StringGrid& grid, std::vector<int>& map, int code);

private:
    // The plan row alone, without staff rows.
    void InsertPlanRow(const TAlanDersRecord& record);
    void InsertKadroRow(int sinif, const std::string& kisaAdi);
};

// "SANVEK_" + p for a period 1..12; a db::Error for any other number.
std::string SanvekColumn(int p);

} // namespace db

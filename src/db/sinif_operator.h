#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace db {

// TABLO_SINIF: classes (and the period grids of a class).
class cTabloSinifOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloSinifOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_SINIF") {}

    // Order texts name columns of OrderColumns(); any other text lists in stored order.
    static const std::vector<std::string>& OrderColumns();
    // The classes whose name begins with the prefix (any case, Turkish letters folded):
    // name; field code, class type code. Returns their number.
    int FillListViewFiltered(ui::ListView& view, const std::string& order,
                             const std::string& prefix);

    // 0 accepted, 1 the name is used, 2 the name is empty.
    std::uint8_t CheckForInsert(const TSinifRecord& record);
    // 0 accepted, 1 another class has the name, 3 several classes have it.
    std::uint8_t CheckForUpdate(const TSinifRecord& record);
    void ShowError(std::uint8_t code);

    // Returns the new key. No hours rows and no staff rows are made here.
    int Insert(const TSinifRecord& record);
    // 1 when one row was written, else 0.
    std::uint8_t Update(const TSinifRecord& record);
    // The class, its weekly hours, its class-teacher-lesson rows and their blocks; its
    // staff rows and period rows stay.
    void DeleteWithDependents(int n);

    // Capacity and demand by week 0..weeks-1. Every week's capacity is added into
    // element 0 (the whole period's capacity); the demand is per week.
    void GetHaftaLoad(int sinif, std::array<std::int32_t, 6>& capacity,
                      std::array<std::int32_t, 6>& demand);

    TSinifRecordResult GetByIndex(int n);
    static TSinifRecord EmptyRecord();
    std::string GetSinifAdi(int n, bool useOpenTable);
    // Runs on writeQuery.
    int GetDevre(int n);

    // Field 0..5 and level 0..10 names; the empty text outside the range.
    static std::string GetAlanAdi(int code);
    static std::string GetSubeAdi(int code);
};

// Plan code of a class: level × 100 + field.
constexpr int PlanCode(int subeId, int alanId) {
    return subeId * 100 + alanId;
}

} // namespace db

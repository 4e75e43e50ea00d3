#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace db {

// TABLO_SINIF: classes (sinif_operator.cpp), and the period grids of a class and the plan
// application (sinif_period_tables.cpp).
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
    // element 0 (the whole period's capacity); the demand is per week. All 0 for kNoIndex.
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

    // ---- Period tables of a class and plan application (sinif_period_tables.cpp) ----

    // The period grid of a class: per plan lesson its planned hours, prefixed by the saved
    // hours where a period was saved; totals per lesson (row 13) and per period (last
    // column), the grand totals where they meet. kNoIndex gets the grid of a class without a
    // plan.
    void FillSanvekDersGrid(ui::StringGrid& grid, int sinif);
    // The same grid with the saved hours alone.
    void FillSanvekDersGridActual(ui::StringGrid& grid, int sinif);
    // Writes the edited saved hours over the class's saved rows: a row takes the cell of the
    // plan lesson column headed by its short name; a class without a plan has no such
    // column. False, with a message and nothing stored, when a cell to be stored is not a
    // number or the class is gone. kNoIndex stores nothing.
    bool SaveSanvekDersGrid(ui::StringGrid& grid, int sinif);
    // The class-teacher-lesson rows' hours as period p's saved hours; steps the progress
    // window once per row. Returns 1.
    int RebuildSinifDers(int p);
    // 1 when period p's plan can be applied to every class; else 0, with the problems
    // listed in a problem window. Steps the progress window once per class.
    int CheckSanvekPlan(int p);
    // Every class-teacher-lesson row and block replaced by rows made from period p's plan
    // and the class staff, in one transaction. Steps the progress window once per class;
    // returns the number of classes.
    int GenerateSodForSanvek(int p);

private:
    void FillSanvekGrid(ui::StringGrid& grid, int sinif, bool withPlan);
    // Opens the plan rows of the class, in the order of its grid's lesson columns, on plan;
    // false when no class has that key.
    bool OpenPlan(Query& plan, int sinif);
};

// Plan code of a class: level × 100 + field.
constexpr int PlanCode(int subeId, int alanId) {
    return subeId * 100 + alanId;
}

} // namespace db

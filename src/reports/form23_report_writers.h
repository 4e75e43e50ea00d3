#pragma once

#include "db/factory.h"
#include "store/date.h"
#include "store/plan_store.h"

#include <functional>

namespace reports {

class RowWriter;

// The report tables' writers. No window and no state from one run to the next: each
// writer empties its table and writes it whole, in the row order the report program
// reads, from the store (teachers and classes in position order) and the database.
// The writers that read the grids first rebuild the working copy from the snapshot.
// Database errors pass to the caller.
class TForm23 {
public:
    TForm23(store::PlanStore& store, const store::HaftaSnapshot& snapshot,
            db::cTabloOperatorFactory& factory);

    // The first day's date of CARSAF_GUN.
    store::Date reportStartDate = 0;

    void BuildCarsafGun();
    void BuildGunOgretmen();
    void BuildOgretmeninVerdigiDers();
    void BuildOgretmenHaftalikProgram();
    void BuildGunSinif();
    void BuildSinifHaftalikProgram();
    void BuildCarsafSaat();
    void BuildOgretmenCarsaf();
    void BuildSinifCarsaf();

private:
    enum class Side { Teacher, Class };

    int Days() const;
    void RebuildWorkingCopy();
    const store::AtamaBlock& Block(int number) const;
    void WriteWeekProgram(RowWriter& row, const store::CellGrid<std::int32_t>& cellBlock, Side side,
                          const std::function<void(int)>& lead);

    store::PlanStore& store_;
    const store::HaftaSnapshot& snapshot_;
    db::cTabloOperatorFactory& factory_;
};

// The Turkish name of the date's weekday ("Pazartesi" .. "Pazar").
const char* WeekdayName(store::Date date);

} // namespace reports

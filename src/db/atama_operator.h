#pragma once

#include "db/records.h"
#include "db/table_operator.h"

#include <cstdint>
#include <vector>

namespace db {

// One block to insert; its INDEX is assigned by the insert.
struct TAtamaRecord {
    std::int32_t INDEX = 0;
    std::int32_t SOD_ID = 0;
    std::int32_t HAFTA_NO = 0;
    std::int32_t SURE = 0;
    std::int32_t GUN_ID = -1;
    std::int32_t SAAT_ID = -1;
    bool YERLESTIMI = false;
};

// The block lengths of a lesson, in the order the blocks are made: one-hour blocks when
// it may be split or merged, else full blocks of DERS_BLOGU and the remainder last. A
// block length below 1 gives no blocks (the cut would never reach the total).
std::vector<int> SplitBlockLengths(const TDersRecord& ders);

// TABLO_ATAMA: lesson blocks.
class cTabloAtamaOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloAtamaOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_ATAMA") {}

    // Appends the block unpinned under the next key; returns true.
    bool Insert(const TAtamaRecord& record);
    // Deletes every block of the class-teacher-lesson row n.
    void DeleteBySod(int n);
    // Replaces the row's blocks by a fresh unplaced set cut from its lesson; a lesson
    // that is missing (or stored twice) leaves the row without blocks.
    void SplitSodIntoBlocks(const TSodRecord& sod);
};

} // namespace db

#pragma once

#include "db/records.h"
#include "db/table_operator.h"

#include <cstdint>
#include <string>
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

// How many blocks the lesson is cut into, counted in 64 bits so that no total or block
// length can wrap: TDS one-hour blocks when it may be split or merged, else TDS divided by
// DERS_BLOGU rounded up. A block length below 1 gives none (the cut would never reach the
// total), and so does a total below 1.
std::int64_t SplitBlockCount(const TDersRecord& ders);

// What keeps a lesson from being cut into the blocks of one class-teacher-lesson row, and
// the field to change: a block length below 1 for a lesson that can be neither split nor
// merged, or more blocks than a row holds.
struct LessonBlockCheck {
    enum class Field { None, TDS, DERS_BLOGU };
    Field field = Field::None;
    std::string text; // Turkish, naming the field; empty when the lesson is accepted
};
// The fields are named as the window that tells the text labels them.
LessonBlockCheck CheckLessonBlocks(const TDersRecord& ders, const std::string& tdsField,
                                   const std::string& bloguField);

// The block lengths of a lesson, in the order the blocks are made: one-hour blocks when
// it may be split or merged, else full blocks of DERS_BLOGU and the remainder last. A
// block length below 1 gives no blocks. A lesson that needs more blocks than a row holds
// is refused with a db::Error that names it, before anything is made.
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
    // that is missing (or stored twice) leaves the row without blocks. A lesson that needs
    // more blocks than a row holds throws a db::Error, and the row keeps its old blocks.
    void SplitSodIntoBlocks(const TSodRecord& sod);
};

} // namespace db

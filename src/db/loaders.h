#pragma once

#include "db/table_operator.h"
#include "store/plan_store.h"

#include <set>
#include <string>
#include <vector>

namespace db {

using DersArray = decltype(store::PlanStore::dersArray);
using SinifArray = decltype(store::PlanStore::sinifArray);
using OgretmenArray = decltype(store::PlanStore::ogretmenArray);

// NONAME: the whole-database loaders; their statements name their tables themselves.
// Each loader steps the shared progress window once per row it reads. A table with more
// rows than the store holds is refused with a db::Error before anything is written; other
// damaged rows are mended or skipped and noted, and ShowLoadProblems tells the user once.
// The loaders are in loaders.cpp, the closed-hour savers in closed_hours.cpp.
class cTabloObsoleteOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloObsoleteOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "NONAME") {}

    // Rows of the lesson, class, teacher, class-teacher-lesson and block tables.
    int CountAllRows();
    int CountAtamaUpToHafta(int hafta);

    int LoadDersArray(DersArray& dersArray);
    int LoadSinifArray(SinifArray& sinifArray);
    int LoadOgretmenArrayForEngine(OgretmenArray& ogretmenArray);
    int LoadOgretmenArray(OgretmenArray& ogretmenArray);
    void LoadSodList(store::HaftaSnapshot& snapshot);
    // The data set stays open on the block table for the editor's write-back.
    void LoadAtamaList(Query& dataSet, store::HaftaSnapshot& snapshot);
    // A block of the last LoadAtamaList whose stored day or hour lay outside the period,
    // loaded unplaced at day and hour -1: its number in the snapshot, and whether its row
    // was stored placed.
    struct OutsidePeriodBlock {
        int block;
        bool placed;
    };
    // Hands these blocks to a caller that tells the user about them itself: their note
    // leaves the load problems.
    std::vector<OutsidePeriodBlock> TakeOutsidePeriodBlocks();
    // Also lays the lesson-hour constraints over the lessons. dailyMaxSaat comes back as 15.
    store::kisitlama LoadKisitlama(DersArray& dersArray, int dersCount);

    // closed_hours.cpp
    void SaveKapaliSaatlerAll(const OgretmenArray& ogretmenArray, int count);
    void SaveKapaliSaatler(const OgretmenArray& ogretmenArray, int position);

    // One message with every problem noted since the last call; nothing when there is none.
    void ShowLoadProblems();
    // The text ShowLoadProblems would show ("" when none), the notes left in place.
    std::string LoadProblemsText() const;

private:
    // Once per lesson, naming the weeks whose text was damaged; nothing when none was.
    void NoteDamagedHaftaTexts(const store::ders& lesson, const std::vector<int>& weeks);
    // The factory's counts as the loaders use them; a week count outside 1..6 is noted
    // once among the problems.
    int WeekCountForLoad();
    int DayCountForLoad();

    std::vector<std::string> problems_;
    std::vector<OutsidePeriodBlock> outsidePeriod_;
    std::vector<std::string> damagedLessons_;
    std::set<int> damagedLessonKeys_;
    bool weekCountNoted_ = false;
};

} // namespace db

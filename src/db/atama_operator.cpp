/*
 * Cuts a lesson's total hours into blocks and stores them as rows of a class-teacher-lesson row.
 * SplitSodIntoBlocks deletes the old blocks, looks up the lesson, takes the lengths from
 * SplitBlockLengths and inserts one row per length, within one Transaction.
 */
#include "db/atama_operator.h"

#include "db/factory.h"

namespace db {

std::vector<int> SplitBlockLengths(const TDersRecord& ders) {
    std::vector<int> lengths;
    if (ders.BOLUNEBILIR || ders.BIRLESEBILIR) {
        for (int i = 0; i < ders.TDS; ++i)
            lengths.push_back(1);
        return lengths;
    }
    if (ders.DERS_BLOGU < 1)
        return lengths;
    int c = 0;
    // With TDS 7 and DERS_BLOGU 3 this adds 3 and 3 and stops at c = 6; the remainder below adds
    // 1. When TDS is 6, no remainder is added.
    while (c + ders.DERS_BLOGU <= ders.TDS) {
        lengths.push_back(ders.DERS_BLOGU);
        c += ders.DERS_BLOGU;
    }
    if (c < ders.TDS)
        lengths.push_back(ders.TDS - c);
    return lengths;
}

bool cTabloAtamaOperator::Insert(const TAtamaRecord& record) {
    InsertRow({{"SOD_ID", Int(record.SOD_ID)},
               {"HAFTA_NO", Int(record.HAFTA_NO)},
               {"SURE", Int(record.SURE)},
               {"GUN_ID", Int(record.GUN_ID)},
               {"SAAT_ID", Int(record.SAAT_ID)},
               {"YERLESTIMI", Bool(record.YERLESTIMI)},
               {"CAKILDIMI", Bool(false)}});
    return true;
}

void cTabloAtamaOperator::DeleteBySod(int n) {
    GetConnection().Exec("DELETE FROM \"" + tableName + "\" WHERE \"SOD_ID\" = ?", {Int(n)});
}

void cTabloAtamaOperator::SplitSodIntoBlocks(const TSodRecord& sod) {
    Transaction tx(GetConnection());
    DeleteBySod(sod.INDEX);
    const TDersRecordResult ders = factory.dersOperator->GetByIndex(sod.DERS_ID);
    if (ders.found == 1) {
        // Day and hour keep their defaults of -1 and YERLESTIMI stays false, so the blocks start
        // unplaced.
        TAtamaRecord block;
        block.SOD_ID = sod.INDEX;
        block.HAFTA_NO = sod.HAFTA_NO;
        for (const int length : SplitBlockLengths(ders)) {
            block.SURE = length;
            Insert(block);
        }
    }
    tx.Commit();
}

} // namespace db

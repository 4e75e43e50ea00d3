/*
 * Cuts a lesson's hours into blocks and stores them as rows under one SOD_ID. SplitBlockCount
 * works out the number without building a list, CheckLessonBlocks uses it to explain to the user
 * why a lesson is refused, and SplitBlockLengths gives the lengths or throws with that
 * explanation. SplitSodIntoBlocks replaces the stored blocks with the new ones in one transaction.
 */
#include "db/atama_operator.h"

#include "db/error.h"
#include "db/factory.h"
#include "store/plan_store.h"

namespace db {

namespace {

// Either flag makes each block one hour long, and DERS_BLOGU then plays no part.
bool OneHourBlocks(const TDersRecord& ders) {
    return ders.BOLUNEBILIR || ders.BIRLESEBILIR;
}

} // namespace

std::int64_t SplitBlockCount(const TDersRecord& ders) {
    const std::int64_t tds = ders.TDS;
    if (tds < 1)
        return 0;
    if (OneHourBlocks(ders))
        return tds;
    const std::int64_t blogu = ders.DERS_BLOGU;
    if (blogu < 1)
        return 0;
    // Rounds up, so a remainder counts as a block: 7 hours in blocks of 3 give (7 + 3 - 1) / 3 =
    // 3.
    return (tds + blogu - 1) / blogu;
}

LessonBlockCheck CheckLessonBlocks(const TDersRecord& ders, const std::string& tdsField,
                                   const std::string& bloguField) {
    using Field = LessonBlockCheck::Field;
    // Tested before the limit, because SplitBlockCount returns 0 for such a lesson and it would
    // pass as valid.
    if (!OneHourBlocks(ders) && ders.DERS_BLOGU < 1)
        return {Field::DERS_BLOGU,
                "Bölünemeyen ve birleşemeyen bir dersin \"" + bloguField + "\" en az 1 olmalıdır."};
    constexpr std::int64_t limit = store::kMaxBlocksPerSod;
    if (SplitBlockCount(ders) <= limit)
        return {};
    std::string text =
        "Bir sınıf-öğretmen-ders satırı en çok " + std::to_string(limit) + " blok alır. ";
    if (OneHourBlocks(ders))
        text += "Bölünebilir ya da birleşebilir bir ders 1 saatlik bloklara bölündüğünden \"" +
                tdsField + "\" en çok " + std::to_string(limit) + " olabilir.";
    else
        text += "\"" + bloguField + "\" " + std::to_string(ders.DERS_BLOGU) + " iken \"" +
                tdsField + "\" en çok " + std::to_string(limit * ders.DERS_BLOGU) + " olabilir.";
    return {Field::TDS, text};
}

std::vector<int> SplitBlockLengths(const TDersRecord& ders) {
    const std::int64_t count = SplitBlockCount(ders);
    // The count is checked before a vector is sized by it, so an oversized lesson is refused
    // without allocating its blocks.
    if (count > store::kMaxBlocksPerSod)
        throw Error("\"" + ders.DERS_ADI + "\" dersi bloklara bölünemiyor. " +
                    CheckLessonBlocks(ders, "Toplam Ders Saati", "Ders Bloğu").text +
                    " Dersi \"Dersler\" penceresinde düzeltin.");
    // Also keeps a DERS_BLOGU of zero away from the divisions below.
    if (count == 0)
        return {};
    if (OneHourBlocks(ders))
        return std::vector<int>(static_cast<std::size_t>(count), 1);
    // Full blocks first, the remainder last.
    std::vector<int> lengths(static_cast<std::size_t>(ders.TDS / ders.DERS_BLOGU), ders.DERS_BLOGU);
    // With 7 hours in blocks of 3, the two full blocks are followed by one of 1.
    if (const int remainder = ders.TDS % ders.DERS_BLOGU; remainder > 0)
        lengths.push_back(remainder);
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
    // The lesson is cut before the old blocks go, so that a refused one changes nothing.
    const TDersRecordResult ders = factory.dersOperator->GetByIndex(sod.DERS_ID);
    // When the lesson is not found the list is empty: the old blocks are still deleted and none
    // replace them.
    const std::vector<int> lengths = ders.found == 1 ? SplitBlockLengths(ders) : std::vector<int>{};
    DeleteBySod(sod.INDEX);
    TAtamaRecord block;
    block.SOD_ID = sod.INDEX;
    block.HAFTA_NO = sod.HAFTA_NO;
    for (const int length : lengths) {
        block.SURE = length;
        Insert(block);
    }
    tx.Commit();
}

} // namespace db

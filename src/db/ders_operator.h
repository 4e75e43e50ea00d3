#pragma once

#include "db/records.h"
#include "db/table_operator.h"
#include "ui/controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace db {

// TABLO_DERS: lessons. A change or deletion of a lesson carries over to its
// class-teacher-lesson rows and their blocks in the same transaction.
class cTabloDersOperator : public cBaseDatabaseTableOperator {
public:
    explicit cTabloDersOperator(cTabloOperatorFactory& owner)
        : cBaseDatabaseTableOperator(owner, "TABLO_DERS") {}

    // Order texts name columns of OrderColumns(); any other text lists in stored order.
    static const std::vector<std::string>& OrderColumns();
    // Every lesson: name; short name, hours, block length, weekly maximum, "EVET"/"HAYIR"
    // for splittable and mergeable. Returns the number of rows.
    int FillListView(ui::ListView& view, const std::string& order);
    // The lessons whose name begins with the prefix (any case, Turkish letters folded).
    // With reuse no statement runs: the filter goes over what readQuery holds.
    int FillListViewFiltered(ui::ListView& view, const std::string& order,
                             const std::string& prefix, bool reuse);
    // Every lesson's name in stored order, the first one chosen; returns their keys in item
    // order.
    std::vector<int> AddDersAdiItems(ui::ComboBox& combo);
    // One item per lesson of the short name, its hours; returns their keys in item order.
    std::vector<int> FillTdsCombo(ui::ComboBox& combo, const std::string& kisaAdi);

    // The key is not written back; a new lesson has no rows, so no blocks.
    bool Insert(const TDersRecord& record);
    // 1 when one row was written; the blocks of its rows with a teacher are cut again.
    std::uint8_t Update(const TDersRecord& record);
    // The lesson, its class-teacher-lesson rows and their blocks.
    void DeleteWithSod(int n);
    // Weekly maximum = hours div weeks + 1 (at most the largest 32-bit number), minimum =
    // maximum - 1, for every lesson. With fewer than one week the rows stay as they are.
    void RecalcHaftalikMaxMin(int haftaSayisi);

    // No lesson is refused: both give 0.
    std::uint8_t CheckForInsert(const TDersRecord& record);
    std::uint8_t CheckForUpdate(const TDersRecord& record);
    void ShowError(std::uint8_t code);

    // The seven distribution columns are not read: DAGILIM stays 0.
    TDersRecordResult GetByIndex(int n);
    TDersRecordResult FindByKisaAdi(const std::string& kisaAdi);
    // The first lesson in stored order with that short name and total hours.
    TDersRecordResult FindByKisaAdiAndTds(const std::string& kisaAdi, int tds);

    int GetTds(int n, bool useOpenTable);
    std::string GetDersAdi(int n, bool useOpenTable);
    std::string GetDersKisaAdi(int n, bool useOpenTable);
};

} // namespace db

#pragma once

#include "db/alan_ders_operator.h"
#include "db/atama_operator.h"
#include "db/connection.h"
#include "db/ders_operator.h"
#include "db/ders_saati_kisitlama_operator.h"
#include "db/ders_vs_ders_kisitlama_operator.h"
#include "db/loaders.h"
#include "db/ogretmen_operator.h"
#include "db/saat_operator.h"
#include "db/sinif_giris_cikis_operator.h"
#include "db/sinif_kadro_operator.h"
#include "db/sinif_operator.h"
#include "db/sod_operator.h"
#include "store/date.h"
#include "store/plan_store.h"

#include <algorithm>
#include <memory>

namespace db {

// Owns the twelve table operators on the one connection, and the period's counts.
class cTabloOperatorFactory {
public:
    // Creates the operators in a fixed order, each connected right after it is made
    // (the two constraint operators load their relation lists then).
    explicit cTabloOperatorFactory(Connection& c);
    cTabloOperatorFactory(const cTabloOperatorFactory&) = delete;
    cTabloOperatorFactory& operator=(const cTabloOperatorFactory&) = delete;

    std::int32_t gunSayisi = 0;
    std::int32_t haftaSayisi = 0;
    // The period's week count in the factory and the store, with both day counts.
    void SetWeekCount(store::PlanStore& store, int weeks);
    // Both day counts from the store's week count; the factory's week count stays.
    void SetDayCount(store::PlanStore& store);
    // The counts kept inside the store's week and day capacities, for the operators' loops.
    int WeekCount() const { return std::clamp(static_cast<int>(haftaSayisi), 0, store::kMaxWeeks); }
    int DayCount() const { return std::clamp(static_cast<int>(gunSayisi), 0, store::kMaxDays); }
    Connection& connection;
    std::unique_ptr<cTabloDersOperator> dersOperator;
    std::unique_ptr<cTabloSinifGirisCikisOperator> sinifGirisCikisOperator;
    std::unique_ptr<cTabloSinifOperator> sinifOperator;
    std::unique_ptr<cTablo_SODOperator> sodOperator;
    std::unique_ptr<cTablo_AlanDersOperator> alanDersOperator;
    std::unique_ptr<cTablo_SinifKadroOperator> sinifKadroOperator;
    std::unique_ptr<cTabloOgretmenOperator> ogretmenOperator;
    std::unique_ptr<cTabloAtamaOperator> atamaOperator;
    std::unique_ptr<cTabloObsoleteOperator> obsoleteOperator;
    std::unique_ptr<cTabloDersVsDersKisitlamaOperator> dersVsDersKisitlamaOperator;
    std::unique_ptr<cTabloDersSaatiKisitlamaOperator> dersSaatiKisitlamaOperator;
    std::unique_ptr<cTabloSaatOperator> saatOperator;

    // The one-row settings table TABLO_DETAILS (details.cpp). An unreadable table or
    // not exactly one row is told to the user and gives fallbacks.
    void LoadDetails(std::int32_t& weeks, store::Date& start, std::int32_t& branchHours);
    void SaveDetails(std::int32_t weeks, store::Date start, std::int32_t branchHours);
    // Creates the table when missing and adds the columns of newer versions; detailsQuery
    // then holds the table with all seven columns.
    void PrepareDetailsTable();
    // Prepares the table, then writes the columns into its last row, or into a new row
    // when it has none; the other columns keep their values. One transaction.
    void WriteDetailsRow(const Row& columns);
    // The sort keys of the class and the teacher lists (column positions 0..2). An
    // unreadable table, not exactly one row, a missing column or a key outside 0..2 gives
    // the default keys 1 and 2.
    void ReadSinifSort(std::int32_t& key1, std::int32_t& key2);
    void SaveSinifSort(std::int32_t key1, std::int32_t key2);
    void ReadOgretmenSort(std::int32_t& key1, std::int32_t& key2);
    void SaveOgretmenSort(std::int32_t key1, std::int32_t key2);
    Query detailsQuery;

private:
    void ReadSortKeys(const char* column1, const char* column2, std::int32_t& key1,
                      std::int32_t& key2);

    template <class T> std::unique_ptr<T> Make() {
        auto op = std::make_unique<T>(*this);
        op->SetConnection(&connection);
        return op;
    }
};

} // namespace db

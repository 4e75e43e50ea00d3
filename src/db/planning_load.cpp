/*
 * Fills the plan store and the week snapshot from the database in one progress pass, with the
 * factory's loader carrying its findings from step to step until they are reported at the end.
 */
#include "db/planning_load.h"

#include "db/progress.h"

namespace db {

void LoadPlanningData(cTabloOperatorFactory& factory, store::PlanStore& store,
                      store::HaftaSnapshot& snapshot, Query& atamaDataSet,
                      std::vector<cTabloObsoleteOperator::OutsidePeriodBlock>* outsidePeriod) {
    cTabloObsoleteOperator& loader = *factory.obsoleteOperator;
    RunDbProgressPass([&] {
        ShowDbProgress(loader.CountAllRows(), "Tablolar Oluşturuluyor...");
        store.dersCount = loader.LoadDersArray(store.dersArray);
        store.sinifCount = loader.LoadSinifArray(store.sinifArray);
        store.ogretmenCount = loader.LoadOgretmenArrayForEngine(store.ogretmenArray);
        loader.LoadSodList(snapshot);
        loader.LoadAtamaList(atamaDataSet, snapshot);
        // Taken before ShowLoadProblems, so that these blocks are not told there too.
        if (outsidePeriod)
            *outsidePeriod = loader.TakeOutsidePeriodBlocks();
        store.kisitlamaData = loader.LoadKisitlama(store.dersArray, store.dersCount);
        // Set after LoadKisitlama, whose result replaces the whole structure.
        store.kisitlamaData.dailyMaxSaat = factory.ogretmenOperator->GetMaxSaat();
        loader.ShowLoadProblems();
    });
}

} // namespace db

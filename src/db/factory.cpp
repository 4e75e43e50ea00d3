/*
 * Builds the table operators on the shared connection and carries the period's week and day counts
 * into the factory and the store.
 */
#include "db/factory.h"

namespace db {

cTabloOperatorFactory::cTabloOperatorFactory(Connection& c) : connection(c) {
    dersVsDersKisitlamaOperator = Make<cTabloDersVsDersKisitlamaOperator>();
    dersSaatiKisitlamaOperator = Make<cTabloDersSaatiKisitlamaOperator>();
    dersOperator = Make<cTabloDersOperator>();
    sinifGirisCikisOperator = Make<cTabloSinifGirisCikisOperator>();
    sinifOperator = Make<cTabloSinifOperator>();
    sodOperator = Make<cTablo_SODOperator>();
    alanDersOperator = Make<cTablo_AlanDersOperator>();
    sinifKadroOperator = Make<cTablo_SinifKadroOperator>();
    ogretmenOperator = Make<cTabloOgretmenOperator>();
    atamaOperator = Make<cTabloAtamaOperator>();
    obsoleteOperator = Make<cTabloObsoleteOperator>();
    saatOperator = Make<cTabloSaatOperator>();
}

// The store's week count must be written before SetDayCount runs, because the days are computed
// from it. Both counts are kept as given; WeekCount() and DayCount() limit them when they are
// read.
void cTabloOperatorFactory::SetWeekCount(store::PlanStore& store, int weeks) {
    haftaSayisi = weeks;
    store.HaftaSayisi = weeks;
    SetDayCount(store);
}

void cTabloOperatorFactory::SetDayCount(store::PlanStore& store) {
    gunSayisi = store::DaysOfWeeks(store.HaftaSayisi);
    store.gunSayisi = gunSayisi;
}

} // namespace db

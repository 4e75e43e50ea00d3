/*
 * Writes teachers' closed hours back to their rows, encoding the open cells as one text per week.
 * Both entry points use SaveOne, which also advances the progress display; the full save wraps its
 * updates in one Transaction.
 */
#include "db/connection.h"
#include "db/factory.h"
#include "db/hour_texts.h"
#include "db/loaders.h"
#include "db/progress.h"

#include <algorithm>

namespace db {
namespace {

// A teacher whose row is gone is skipped: the update finds no row.
void SaveOne(cTabloOperatorFactory& factory, const store::ogretmen& teacher) {
    Row row;
    // Columns are written up to kMaxWeeks, whatever number of weeks is in use.
    for (int n = 1; n <= store::kMaxWeeks; ++n)
        row.emplace_back("KAPALI_SAAT_TABLOSU_" + std::to_string(n),
                         Text(EncodeKapaliSaat(teacher.cellOpen, n)));
    factory.ogretmenOperator->UpdateByIndex(teacher.INDEX, row);
    StepDbProgress();
}

} // namespace

void cTabloObsoleteOperator::SaveKapaliSaatlerAll(const OgretmenArray& ogretmenArray, int count) {
    Transaction tx(GetConnection());
    // Teachers sit at positions from 1, and the count is capped so that the loop stays inside the
    // array.
    for (int i = 1; i <= std::min(count, store::kMaxOgretmen); ++i)
        SaveOne(factory, ogretmenArray[i]);
    tx.Commit();
}

void cTabloObsoleteOperator::SaveKapaliSaatler(const OgretmenArray& ogretmenArray, int position) {
    if (position >= 1 && position <= store::kMaxOgretmen)
        SaveOne(factory, ogretmenArray[position]);
}

} // namespace db

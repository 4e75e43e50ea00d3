// Times the heavy passes of the table operators on a large planning database: re-splitting
// every row of a much-used lesson and deleting a class with its rows.
//
//   bench_operators [database]
//
// Without an argument it builds an L-sized database (5 weeks, over 10,000 blocks) in a
// temporary folder through the operators themselves. With one, it works on a copy of that
// database. One line per pass: what it did and how long it took.
#include "bench_support.h"
#include "db/factory.h"

#include <cstdio>
#include <string>

namespace {

using bench::Stopwatch;

using bench::CountOf;

constexpr int kWeeks = 5;
constexpr int kClasses = 200;
constexpr int kLessons = 40;
constexpr int kLessonsPerClass = 10;
constexpr int kTeachers = 60;

// Classes with evening and weekend hours, lessons of block lengths 1 to 3, and ten lessons
// per class, each with a teacher; lesson 1 is given in every class.
void BuildLargeDatabase(db::cTabloOperatorFactory& f) {
    db::Transaction tx(f.connection);
    for (int d = 1; d <= kLessons; ++d) {
        db::TDersRecord ders;
        ders.DERS_ADI = "Ders " + std::to_string(d);
        ders.DERS_KISA_ADI = "D" + std::to_string(d);
        ders.TDS = d == 1 ? 20 : 8 + d % 9;
        ders.DERS_BLOGU = 1 + d % 3;
        ders.BOLUNEBILIR = d % 7 == 0;
        f.dersOperator->Insert(ders);
    }
    for (int o = 1; o <= kTeachers; ++o)
        f.ogretmenOperator->InsertRow({{"ADI", db::Text("Öğretmen " + std::to_string(o))},
                                       {"KODU", db::Text("K" + std::to_string(o))},
                                       {"MAX_SAAT_ADEDI", db::Int(8)}});
    for (int s = 1; s <= kClasses; ++s) {
        db::TSinifGirisCikisRecord r = db::cTabloSinifGirisCikisOperator::EmptyRecord();
        r.sinif.SINIF_ADI = "Sınıf " + std::to_string(s);
        r.sinif.SUBE_ID = s % 11;
        r.sinif.ALAN_ID = s % 6;
        r.sinif.DEVRE = s % 6;
        r.HAFTA_NO = 0;
        for (int day = 1; day <= 5; ++day)
            *r.Gun(day) = {9, 12};
        *r.Gun(6) = *r.Gun(7) = {1, 8};
        f.sinifGirisCikisOperator->InsertSinifWithHours(r);
        for (int l = 0; l < kLessonsPerClass; ++l) {
            db::TSodRecord sod;
            sod.SINIF_ID = r.sinif.INDEX;
            sod.DERS_ID = l == 0 ? 1 : 2 + (s * 7 + l * 3) % (kLessons - 1);
            sod.OGRETMEN_ID = 1 + (s + l * 13) % kTeachers;
            sod.HAFTA_NO = 0;
            f.sodOperator->Insert(sod);
        }
    }
    for (int w = 1; w < kWeeks; ++w)
        f.sinifGirisCikisOperator->CopyHafta(0, w);
    tx.Commit();
}

// The key of the value with the most class-teacher-lesson rows in the column.
int MostUsed(db::Connection& c, const std::string& column) {
    return CountOf(c, "SELECT " + column + " FROM TABLO_SOD GROUP BY " + column +
                          " ORDER BY COUNT(*) DESC, " + column + " LIMIT 1");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "Kullanım: %s [veritabanı]\n", argv[0]);
        return 2;
    }
    try {
        bench::ScratchDatabase scratch(argc == 2 ? argv[1] : nullptr);
        db::Connection& connection = scratch.connection;
        {
            Stopwatch watch;
            db::cTabloOperatorFactory factory(connection);
            factory.haftaSayisi = kWeeks;
            if (argc == 1) {
                BuildLargeDatabase(factory);
                std::printf("build: %d classes, %d rows, %d blocks in %.3f s\n",
                            CountOf(connection, "SELECT COUNT(*) FROM TABLO_SINIF"),
                            CountOf(connection, "SELECT COUNT(*) FROM TABLO_SOD"),
                            CountOf(connection, "SELECT COUNT(*) FROM TABLO_ATAMA"),
                            watch.Seconds());
            }
        }
        db::cTabloOperatorFactory f(connection);
        f.haftaSayisi = kWeeks;

        const int ders = MostUsed(connection, "DERS_ID");
        const int rows = CountOf(connection, "SELECT COUNT(*) FROM TABLO_SOD WHERE DERS_ID = " +
                                                 std::to_string(ders));
        Stopwatch resplit;
        f.sodOperator->ResplitByDers(ders);
        const double seconds = resplit.Seconds();
        std::printf("ResplitByDers: lesson %d, %d rows, %d new blocks (of %d) in %.3f s\n", ders,
                    rows,
                    CountOf(connection, "SELECT COUNT(*) FROM TABLO_ATAMA WHERE SOD_ID IN (SELECT "
                                        "\"INDEX\" FROM TABLO_SOD WHERE DERS_ID = " +
                                            std::to_string(ders) + ")"),
                    CountOf(connection, "SELECT COUNT(*) FROM TABLO_ATAMA"), seconds);

        const int sinif = MostUsed(connection, "SINIF_ID");
        const int classRows = CountOf(
            connection, "SELECT COUNT(*) FROM TABLO_SOD WHERE SINIF_ID = " + std::to_string(sinif));
        const int blocksBefore = CountOf(connection, "SELECT COUNT(*) FROM TABLO_ATAMA");
        Stopwatch remove;
        f.sinifOperator->DeleteWithDependents(sinif);
        std::printf("DeleteWithDependents: class %d, %d rows, %d blocks in %.3f s\n", sinif,
                    classRows,
                    blocksBefore - CountOf(connection, "SELECT COUNT(*) FROM TABLO_ATAMA"),
                    remove.Seconds());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

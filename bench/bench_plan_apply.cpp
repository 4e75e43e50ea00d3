// Times applying a period plan to every class of a large planning database, with the plan
// check before it and the period save after it.
//
//   bench_plan_apply [database]
//
// Without an argument it builds an L-sized database (5 weeks, 250 classes, 25 plan codes
// of 12 lessons each, over 10,000 blocks once applied) in a temporary folder through the
// operators themselves. With one, it works on a copy of that database. One line per pass:
// what it did and how long it took.
#include "bench_support.h"
#include "db/factory.h"

#include <cstdio>
#include <string>

namespace {

using bench::Stopwatch;

int Count(db::Connection& c, const std::string& table) {
    return bench::CountOf(c, "SELECT COUNT(*) FROM \"" + table + "\"");
}

constexpr int kWeeks = 5;
constexpr int kSubeler = 5;
constexpr int kAlanlar = 5;
constexpr int kClassesPerCode = 10;
constexpr int kShortNames = 40;
constexpr int kPlanLessons = 12;
constexpr int kTeachers = 80;
constexpr int kHours[] = {6, 8, 10};

std::string ShortName(int k) {
    return "D" + std::to_string(k);
}

// Lessons of every short name with 6, 8 and 10 hours; the classes of 25 plan codes with
// evening and weekend hours; per code a plan of 12 short names whose hours change from
// period to period; every staff row the plans make given a teacher.
void BuildLargeDatabase(db::cTabloOperatorFactory& f) {
    db::Transaction tx(f.connection);
    for (int k = 1; k <= kShortNames; ++k)
        for (const int hours : kHours) {
            db::TDersRecord ders;
            ders.DERS_ADI = "Ders " + std::to_string(k) + " (" + std::to_string(hours) + ")";
            ders.DERS_KISA_ADI = ShortName(k);
            ders.TDS = hours;
            ders.DERS_BLOGU = 2;
            f.dersOperator->Insert(ders);
        }
    for (int o = 1; o <= kTeachers; ++o) {
        db::TOgretmenRecord r;
        r.ADI = "Öğretmen " + std::to_string(o);
        r.KODU = "K" + std::to_string(o);
        f.ogretmenOperator->Insert(r);
    }
    for (int sube = 1; sube <= kSubeler; ++sube)
        for (int alan = 1; alan <= kAlanlar; ++alan)
            for (int s = 1; s <= kClassesPerCode; ++s) {
                db::TSinifGirisCikisRecord r = db::cTabloSinifGirisCikisOperator::EmptyRecord();
                r.sinif.SINIF_ADI =
                    std::to_string(sube) + "-" + std::to_string(alan) + "/" + std::to_string(s);
                r.sinif.SUBE_ID = sube;
                r.sinif.ALAN_ID = alan;
                r.HAFTA_NO = 0;
                for (int day = 1; day <= 5; ++day)
                    *r.Gun(day) = {9, 12};
                *r.Gun(6) = *r.Gun(7) = {1, 8};
                f.sinifGirisCikisOperator->InsertSinifWithHours(r);
            }
    for (int w = 1; w < kWeeks; ++w)
        f.sinifGirisCikisOperator->CopyHafta(0, w);
    for (int sube = 1; sube <= kSubeler; ++sube)
        for (int alan = 1; alan <= kAlanlar; ++alan) {
            const int code = db::PlanCode(sube, alan);
            for (int j = 0; j < kPlanLessons; ++j) {
                db::TAlanDersRecord plan;
                plan.ALAN_ID = code;
                plan.DERS_KISA_ADI = ShortName((code * 7 + j * 3) % kShortNames + 1);
                for (int p = 1; p <= 12; ++p)
                    plan.SANVEK[p] = kHours[(code + j + p) % 3];
                f.alanDersOperator->Insert(plan);
            }
        }
    const db::ResultSet staff =
        f.connection.Select("SELECT \"INDEX\", SINIF_ID, DERS_KISA_ADI FROM TABLO_SINIF_KADRO");
    for (const auto& row : staff.rows) {
        db::TSinifKadroRecord r{static_cast<int>(db::ValueAsInt64(row[0])),
                                static_cast<int>(db::ValueAsInt64(row[1])),
                                1 + static_cast<int>(db::ValueAsInt64(row[0]) * 7 % kTeachers),
                                db::ValueAsText(row[2])};
        f.sinifKadroOperator->Update(r);
    }
    tx.Commit();
}

void Apply(db::cTabloOperatorFactory& f, int period) {
    Stopwatch check;
    const int ok = f.sinifOperator->CheckSanvekPlan(period);
    std::printf("CheckSanvekPlan(%d): %s in %.3f s\n", period, ok ? "passed" : "problems",
                check.Seconds());
    const int rowsBefore = Count(f.connection, "TABLO_SOD");
    const int blocksBefore = Count(f.connection, "TABLO_ATAMA");
    Stopwatch generate;
    const int classes = f.sinifOperator->GenerateSodForSanvek(period);
    std::printf("GenerateSodForSanvek(%d): %d classes, %d rows / %d blocks replaced by %d rows / "
                "%d blocks in %.3f s\n",
                period, classes, rowsBefore, blocksBefore, Count(f.connection, "TABLO_SOD"),
                Count(f.connection, "TABLO_ATAMA"), generate.Seconds());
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
        db::cTabloOperatorFactory f(connection);
        f.haftaSayisi = kWeeks;
        if (argc == 1) {
            Stopwatch watch;
            BuildLargeDatabase(f);
            std::printf("build: %d classes, %d plan rows, %d staff rows in %.3f s\n",
                        Count(connection, "TABLO_SINIF"), Count(connection, "TABLO_ALAN_DERS"),
                        Count(connection, "TABLO_SINIF_KADRO"), watch.Seconds());
        }
        Apply(f, 1);

        const int rows = Count(connection, "TABLO_SOD");
        Stopwatch save;
        f.sinifOperator->RebuildSinifDers(1);
        f.ogretmenOperator->RebuildOgretmenDers(1);
        std::printf("RebuildSinifDers + RebuildOgretmenDers(1): %d rows twice in %.3f s\n", rows,
                    save.Seconds());

        Apply(f, 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

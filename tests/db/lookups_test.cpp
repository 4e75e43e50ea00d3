#include "db/factory.h"
#include "support/temp_db.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using db::Int;
using db::Text;

// GoogleTest builds a new fixture object for each test, so each one starts with its own TempDb and
// sees no rows of another test.
class Lookups : public ::testing::Test {
protected:
    testing_support::TempDb t;
    // Bound to the factory inside t, so t has to stay declared above it: members are initialized
    // in declaration order.
    db::cTabloOperatorFactory& f = *t.factory;

    // DAGILIM_3 is stored as 9, so a 0 in DAGILIM[3] of a result means that the column was not
    // read, not that the row holds 0.
    int AddDers(const std::string& kisa, int tds, const std::string& adi = "Ders") {
        return f.dersOperator->InsertRow({{"DERS_ADI", Text(adi)},
                                          {"DERS_KISA_ADI", Text(kisa)},
                                          {"TDS", Int(tds)},
                                          {"DERS_BLOGU", Int(2)},
                                          {"HAFTALIK_MAX", Int(5)},
                                          {"HAFTALIK_MIN", Int(4)},
                                          {"DAGILIM_3", Int(9)},
                                          {"BOLUNEBILIR", db::Bool(true)},
                                          {"BIRLESEBILIR", db::Bool(false)}});
    }
    // devre is stored as given, with no range check; the cohort test relies on this when it passes
    // 7 and -1.
    int AddSinif(const std::string& adi, int devre, int sube = 1, int alan = 2) {
        return f.sinifOperator->InsertRow({{"SINIF_ADI", Text(adi)},
                                           {"SUBE_ID", Int(sube)},
                                           {"ALAN_ID", Int(alan)},
                                           {"SINIF_TIP_ID", Int(3)},
                                           {"DEVRE", Int(devre)}});
    }
    // substr counts bytes, not letters: "Ayşe" gives "Ay", but in UTF-8 a non-ASCII letter among
    // the first two would already fill both bytes.
    int AddOgretmen(const std::string& adi, int maxSaat = 16) {
        return f.ogretmenOperator->InsertRow({{"ADI", Text(adi)},
                                              {"BRANSI", Text("Fen")},
                                              {"KODU", Text(adi.substr(0, 2))},
                                              {"UNVAN_ID", Int(1)},
                                              {"NOBET_GUN_ID", Int(3)},
                                              {"MAX_SAAT_ADEDI", Int(maxSaat)}});
    }
    // The keys need not belong to stored rows: one test passes lesson 3 and class 4 with both
    // tables empty. An ogretmen of -1 means no teacher.
    int AddSod(int ders, int sinif, int ogretmen) {
        return f.sodOperator->InsertRow({{"DERS_ID", Int(ders)},
                                         {"SINIF_ID", Int(sinif)},
                                         {"OGRETMEN_ID", Int(ogretmen)},
                                         {"HAFTA_NO", Int(0)}});
    }
    // An ogretmen of -1 makes an open row, which FindOgretmen reports with found 0.
    int AddKadro(int sinif, int ogretmen, const std::string& kisa) {
        return f.sinifKadroOperator->InsertRow({{"SINIF_ID", Int(sinif)},
                                                {"OGRETMEN_ID", Int(ogretmen)},
                                                {"DERS_KISA_ADI", Text(kisa)}});
    }
};

TEST_F(Lookups, DersByIndexReadsEveryColumnButTheDistribution) {
    const int k = AddDers("MAT", 40, "Matematik");
    const db::TDersRecordResult r = f.dersOperator->GetByIndex(k);
    ASSERT_EQ(r.found, 1);
    EXPECT_EQ(r.INDEX, k);
    EXPECT_EQ(r.DERS_ADI, "Matematik");
    EXPECT_EQ(r.DERS_KISA_ADI, "MAT");
    EXPECT_EQ(r.TDS, 40);
    EXPECT_EQ(r.DERS_BLOGU, 2);
    EXPECT_EQ(r.HAFTALIK_MAX, 5);
    EXPECT_EQ(r.HAFTALIK_MIN, 4);
    EXPECT_EQ(r.BOLUNEBILIR, 1);
    EXPECT_EQ(r.BIRLESEBILIR, 0);
    // The row holds 9 here, yet GetByIndex leaves the array at 0. Code that needs the distribution
    // cannot take it from this result.
    EXPECT_EQ(r.DAGILIM[3], 0);
    EXPECT_EQ(f.dersOperator->GetByIndex(k + 1).found, 0);
}

TEST_F(Lookups, DersByShortNameAndHoursTakesTheFirstStored) {
    AddDers("FİZ", 30);
    const int first = AddDers("MAT", 40);
    AddDers("MAT", 40);
    // Two rows share MAT and 40. Both finders return the one stored first, so the later duplicate
    // stays hidden from their callers.
    EXPECT_EQ(f.dersOperator->FindByKisaAdiAndTds("MAT", 40).INDEX, first);
    EXPECT_EQ(f.dersOperator->FindByKisaAdiAndTds("MAT", 41).found, 0);
    EXPECT_EQ(f.dersOperator->FindByKisaAdi("MAT").INDEX, first);
    EXPECT_EQ(f.dersOperator->FindByKisaAdi("FİZ").found, 1);
    // The apostrophe is part of the value looked for. Pasted into the SQL text it would end the
    // string literal and break the statement instead of giving no match.
    EXPECT_EQ(f.dersOperator->FindByKisaAdi("M'AT").found, 0);
}

// The last argument picks the source: false finds the row by key with no table opened before, true
// searches the rows the operator has loaded. An unknown key gives 0 or an empty string, not an
// error.
TEST_F(Lookups, DersColumnReadersInBothModes) {
    const int a = AddDers("MAT", 40, "Matematik");
    const int b = AddDers("TÜR", 24, "Türkçe");
    EXPECT_EQ(f.dersOperator->GetTds(b, false), 24);
    EXPECT_EQ(f.dersOperator->GetTds(99, false), 0);
    EXPECT_EQ(f.dersOperator->GetDersAdi(99, false), "");
    f.dersOperator->OpenTable();
    EXPECT_EQ(f.dersOperator->GetTds(a, true), 40);
    EXPECT_EQ(f.dersOperator->GetDersKisaAdi(b, true), "TÜR");
    EXPECT_EQ(f.dersOperator->GetDersAdi(a, true), "Matematik");
    // Without the open table the filter sees only the last SELECT's rows.
    f.dersOperator->GetByIndex(a);
    // b is still stored, so in this mode a 0 can also mean "not loaded" and not just "no such
    // row".
    EXPECT_EQ(f.dersOperator->GetTds(b, true), 0);
}

TEST_F(Lookups, SinifLookupsAndNames) {
    const int k = AddSinif("12-A", 2, 5, 2);
    const db::TSinifRecordResult r = f.sinifOperator->GetByIndex(k);
    ASSERT_EQ(r.found, 1);
    EXPECT_EQ(r.SINIF_ADI, "12-A");
    // SUBE_ID 5 and ALAN_ID 2 combine to 5 * 100 + 2 = 502.
    EXPECT_EQ(db::PlanCode(r.SUBE_ID, r.ALAN_ID), 502);
    EXPECT_EQ(f.sinifOperator->GetDevre(k), 2);
    EXPECT_EQ(f.sinifOperator->GetDevre(k + 1), 0);
    EXPECT_EQ(f.sinifOperator->GetSinifAdi(k + 1, false), "");
    // A missing row leaves SUBE_ID at 0, whereas EmptyRecord below sets it to -1, so a check for
    // one kind of blank does not catch the other.
    const db::TSinifRecordResult missing = f.sinifOperator->GetByIndex(k + 1);
    EXPECT_EQ(missing.found, 0);
    EXPECT_EQ(missing.SINIF_ADI, "");
    EXPECT_EQ(missing.SUBE_ID, 0);

    const db::TSinifRecord empty = db::cTabloSinifOperator::EmptyRecord();
    EXPECT_EQ(empty.INDEX, -1);
    EXPECT_EQ(empty.SUBE_ID, -1);
    EXPECT_EQ(empty.DEVRE, 0);

    // One code has a separate meaning in each list: 3 is SÖZ as alan but L3 as sube. 6 and 10 have
    // a name just as sube, and -1 and 11 lie outside both lists and give empty names.
    const struct {
        int code;
        const char *alan, *sube;
    } names[] = {{-1, "", ""},    {0, "Yok", "Yok"}, {3, "SÖZ", "L3"}, {4, "DİL", "L4"},
                 {6, "", "SBS4"}, {10, "", "SBS8"},  {11, "", ""}};
    for (const auto& n : names) {
        EXPECT_EQ(db::cTabloSinifOperator::GetAlanAdi(n.code), n.alan) << n.code;
        EXPECT_EQ(db::cTabloSinifOperator::GetSubeAdi(n.code), n.sube) << n.code;
    }
}

TEST_F(Lookups, SinifGirisCikisRowsAndRecords) {
    const int sinif = AddSinif("9-B", 0);
    auto& op = *f.sinifGirisCikisOperator;
    const int row = op.InsertRow({{"SINIF_ID", Int(sinif)},
                                  {"HAFTA_NO", Int(1)},
                                  {"PAZARTESI_GIRIS", Int(1)},
                                  {"PAZARTESI_CIKIS", Int(8)},
                                  {"PAZAR_GIRIS", Int(3)},
                                  {"PAZAR_CIKIS", Int(4)}});
    const db::TSinifGirisCikisRecordResult r = op.GetByIndex(row);
    ASSERT_EQ(r.found, 1);
    EXPECT_EQ(r.sinif.INDEX, sinif);
    EXPECT_EQ(r.sinif.SINIF_ADI, "9-B");
    EXPECT_EQ(r.HAFTA_NO, 1);
    // Gun counts from 1 for PAZARTESI to 7 for PAZAR and returns a null pointer for 0 and 8, so an
    // unchecked day number needs a test before the arrow.
    EXPECT_EQ(r.Gun(1)->giris, 1);
    EXPECT_EQ(r.Gun(1)->cikis, 8);
    EXPECT_EQ(r.Gun(7)->cikis, 4);
    EXPECT_EQ(r.Gun(0), nullptr);
    EXPECT_EQ(r.Gun(8), nullptr);
    // The week goes in first and the class second, against the order in the name. Both are ints,
    // so swapped arguments would still compile.
    EXPECT_EQ(op.FindIndexBySinifAndHafta(1, sinif), row);
    EXPECT_EQ(op.FindIndexBySinifAndHafta(0, sinif), -1);

    op.OpenTable();
    // ReadCurrentRow wants exactly one row in the query: one row gives found 1, while the two rows
    // and the empty filter result below both give 0.
    EXPECT_EQ(db::cTabloSinifGirisCikisOperator::ReadCurrentRow(op.readQuery).found, 1);
    op.InsertRow({{"SINIF_ID", Int(sinif)}, {"HAFTA_NO", Int(2)}, {"SALI_CIKIS", Int(5)}});
    // Opened again so that readQuery takes in the new row. The first row has a PAZARTESI_GIRIS of
    // 1, so the 0 expected below shows that nothing is copied from it.
    op.OpenTable();
    const auto two = db::cTabloSinifGirisCikisOperator::ReadCurrentRow(op.readQuery);
    EXPECT_EQ(two.found, 0);
    EXPECT_EQ(two.Gun(1)->giris, 0);
    op.ApplyFilter(op.readQuery, db::Filter::Equals("HAFTA_NO", Int(5)));
    EXPECT_EQ(db::cTabloSinifGirisCikisOperator::ReadCurrentRow(op.readQuery).found, 0);

    const auto empty = db::cTabloSinifGirisCikisOperator::EmptyRecord();
    EXPECT_EQ(empty.sinif.INDEX, -1);
    EXPECT_EQ(empty.HAFTA_NO, -1);
}

// Both hours must lie in 0 to 16 and giris may not exceed cikis. 0-0 and 16-16 pass at the edges,
// 9-8 fails on order alone.
TEST(HourRange, Validity) {
    const struct {
        int giris, cikis;
        bool valid;
    } cases[] = {{1, 8, true},  {0, 0, true},   {16, 16, true},
                 {9, 8, false}, {1, 17, false}, {-1, 3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(db::IsValidHourRange(c.giris, c.cikis), c.valid) << c.giris << "-" << c.cikis;
    db::TSinifGirisCikisRecord r;
    r.Gun(1)->giris = 1;
    r.Gun(1)->cikis = 8;
    EXPECT_TRUE(r.IsValid());
    // One bad day is enough: day 1 keeps its valid 1-8, but 9-8 on day 3 makes the whole record
    // invalid.
    r.Gun(3)->giris = 9;
    r.Gun(3)->cikis = 8;
    EXPECT_FALSE(r.IsValid());
}

TEST_F(Lookups, OgretmenLookupsAndDailyMaximum) {
    EXPECT_EQ(f.ogretmenOperator->GetMaxSaat(), 0);
    const int a = AddOgretmen("Ayşe", 12);
    AddOgretmen("Mehmet", 9);
    // 12 is also the value of the first stored teacher. In the SetMaxSaatAll test a later row with
    // 16 leaves the result at 8, so do not count on the largest value of the table.
    EXPECT_EQ(f.ogretmenOperator->GetMaxSaat(), 12);
    const db::TOgretmenRecordResult r = f.ogretmenOperator->GetByIndex(a);
    ASSERT_EQ(r.found, 1);
    EXPECT_EQ(r.ADI, "Ayşe");
    EXPECT_EQ(r.KODU, "Ay");
    EXPECT_EQ(r.NOBET_GUN_ID, 3);
    EXPECT_EQ(f.ogretmenOperator->GetByIndex(99).found, 0);
    EXPECT_EQ(f.ogretmenOperator->GetAdi(a, false), "Ayşe");
    f.ogretmenOperator->OpenTable();
    EXPECT_EQ(f.ogretmenOperator->GetAdi(a + 1, true), "Mehmet");
    EXPECT_EQ(f.ogretmenOperator->GetAdi(99, true), "");
}

TEST_F(Lookups, HoursPerCohortSkipsCohortsOutsideTheSix) {
    const int teacher = AddOgretmen("Ali");
    const int mat = AddDers("MAT", 6);
    const int fiz = AddDers("FİZ", 4);
    AddSod(mat, AddSinif("A", 0), teacher);
    AddSod(fiz, AddSinif("B", 2), teacher);
    AddSod(fiz, AddSinif("C", 7), teacher);
    AddSod(mat, AddSinif("D", -1), teacher);
    AddSod(mat, AddSinif("E", 2), teacher + 1);
    std::array<std::int64_t, 6> hours{9, 9, 9, 9, 9, 9};
    f.dersOperator->OpenTable();
    f.ogretmenOperator->GetSaatPerDevre(teacher, hours);
    EXPECT_EQ(hours, (std::array<std::int64_t, 6>{6, 0, 4, 0, 0, 0}));
}

TEST_F(Lookups, SodByIndexKeepsTheAskedKey) {
    const int k = AddSod(3, 4, -1);
    const db::TSodRecordResult r = f.sodOperator->GetByIndex(k);
    ASSERT_EQ(r.found, 1);
    EXPECT_EQ(r.record.DERS_ID, 3);
    EXPECT_EQ(r.record.SINIF_ID, 4);
    EXPECT_EQ(r.record.OGRETMEN_ID, -1);
    const db::TSodRecordResult missing = f.sodOperator->GetByIndex(77);
    EXPECT_EQ(missing.found, 0);
    // The asked key comes back although no such row exists, so INDEX cannot tell a hit from a
    // miss; test found instead.
    EXPECT_EQ(missing.record.INDEX, 77);
}

TEST_F(Lookups, KadroFindOgretmenLooksAtTheFirstRowOnly) {
    const int open = AddKadro(1, -1, "MAT");
    AddKadro(1, 5, "MAT");
    AddKadro(1, 6, "FİZ");
    AddKadro(2, -1, "KİM");

    // Class 1 has two MAT rows and the first is open, so the result is found 0 even though the
    // second names teacher 5. The record is still that first row, with its real key.
    const auto first = f.sinifKadroOperator->FindOgretmen(1, "MAT");
    EXPECT_EQ(first.found, 0);
    EXPECT_EQ(first.record.INDEX, open);

    const auto fiz = f.sinifKadroOperator->FindOgretmen(1, "FİZ");
    EXPECT_EQ(fiz.found, 1);
    EXPECT_EQ(fiz.record.OGRETMEN_ID, 6);

    // With no matching row INDEX is -1, which sets this case apart from an open row. Class and
    // short name are filled from the arguments.
    const auto none = f.sinifKadroOperator->FindOgretmen(3, "MAT");
    EXPECT_EQ(none.found, 0);
    EXPECT_EQ(none.record.INDEX, -1);
    EXPECT_EQ(none.record.OGRETMEN_ID, -1);
    EXPECT_EQ(none.record.SINIF_ID, 3);
    EXPECT_EQ(none.record.DERS_KISA_ADI, "MAT");

    // In GetByIndex found means that the row exists, so the open row counts as found here, unlike
    // in FindOgretmen.
    EXPECT_EQ(f.sinifKadroOperator->GetByIndex(open).found, 1);
    EXPECT_EQ(f.sinifKadroOperator->GetByIndex(99).record.INDEX, 99);
}

} // namespace

/*
 * Generates planning databases from a seed, loads them as the program does, and checks that the
 * timetable planted by the generator is a valid solution. Loaded takes a database from file to
 * filled PlanStore; the timetable is then judged twice, once by rules written out here and once by
 * the engine's PlaceBlock. Both rely on entry b - 1 of the planted list belonging to block b of
 * the store. A last test covers repeatability and the refusal to overwrite a file.
 */
#include "db/error.h"
#include "db/planning_load.h"
#include "db/schema.h"
#include "engine/engine.h"
#include "instance_generator.h"
#include "store/snapshot_copy.h"
#include "support/temp_db.h"
#include "ui/memory_controls.h"
#include "ui/messages.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

using store::CellIndex;

// Member order counts: members are destroyed in reverse, so the factory goes before the connection
// it uses, and the connection before the folder that holds its file.
struct Loaded {
    testing_support::TempDir dir;
    bench::InstanceSummary summary;
    db::Connection connection;
    std::unique_ptr<db::cTabloOperatorFactory> factory;
    std::unique_ptr<store::PlanStore> store = std::make_unique<store::PlanStore>();
    std::unique_ptr<store::HaftaSnapshot> snapshot = std::make_unique<store::HaftaSnapshot>();
    db::Query dataSet;
    ui::RecordingMessages messages;

    Loaded(std::uint32_t seed, bench::InstanceSize size) {
        const std::string path = dir.File("instance.db");
        summary = bench::GenerateInstance(path, seed, size);
        db::OpenPlanningDatabase(connection, path, "");
        factory = std::make_unique<db::cTabloOperatorFactory>(connection);
        // The week count has to be in the store before the planning data is loaded.
        factory->SetWeekCount(*store, static_cast<int>(db::ValueAsInt64(connection.Scalar(
                                          "SELECT HaftaSayisi FROM TABLO_DETAILS"))));
        // Collects the messages of the loading step, so that the check can insist on there being
        // none.
        ui::ScopedMessageHandler scoped(&messages);
        db::LoadPlanningData(*factory, *store, *snapshot, dataSet);
        store::CopySnapshotToStore(*store, *snapshot);
    }
};

// The planted timetable checked against every rule of the placement test, independently of
// how the generator built it.
void ExpectPlantedTimetableObeysTheRules(const Loaded& in) {
    const store::PlanStore& s = *in.store;
    ASSERT_EQ(s.blockCount, in.summary.blocks);
    ASSERT_EQ(static_cast<int>(in.summary.planted.size()), s.blockCount);
    EXPECT_TRUE(in.messages.shown.empty());

    std::map<std::pair<int, int>, int> teacherCell, classCell; // (pos, cell) -> block
    std::map<std::pair<int, int>, int> teacherDay;             // (pos, day) -> hours
    // Positions in the store start at 1, so element 0 stays unused.
    std::vector<int> classHours(static_cast<std::size_t>(s.sinifCount) + 1, 0);
    for (int b = 1; b <= s.blockCount; ++b) {
        const store::AtamaBlock& block = s.blocks[b];
        // The planted list starts at 0 and the blocks at 1. The INDEX comparison below confirms
        // the pairing before anything else is concluded from it.
        const bench::PlantedBlock& p = in.summary.planted[static_cast<std::size_t>(b - 1)];
        ASSERT_EQ(block.INDEX, p.atamaIndex);
        ASSERT_GT(block.sinifPos, 0);
        ASSERT_GT(block.ogretmenPos, 0);
        ASSERT_GT(block.dersPos, 0);
        ASSERT_GE(p.gun, 1);
        ASSERT_LE(p.gun, s.gunSayisi);
        const store::sinif& c = s.sinifArray[block.sinifPos];
        const store::ogretmen& t = s.ogretmenArray[block.ogretmenPos];
        // First and last open hour of the class on that day, both included. Week and weekday are
        // derived from the running day number.
        const auto& window = c.girisCikis[store::WeekOfDay(p.gun)][store::WeekdayOfDay(p.gun)];
        EXPECT_EQ(s.dersArray[block.dersPos].allowedHours[CellIndex(p.gun, p.saat)], 1) << b;
        // A block of SURE 2 at hour 3 covers hours 3 and 4.
        for (int h = p.saat; h < p.saat + block.SURE; ++h) {
            EXPECT_GE(h, window[0]) << b;
            EXPECT_LE(h, window[1]) << b;
            EXPECT_EQ(t.cellOpen[CellIndex(p.gun, h)], 1) << b;
            // emplace reports false when the key exists already, which here means that the teacher
            // has two blocks in one cell.
            EXPECT_TRUE(
                teacherCell.emplace(std::pair{block.ogretmenPos, CellIndex(p.gun, h)}, b).second)
                << b;
            EXPECT_TRUE(classCell.emplace(std::pair{block.sinifPos, CellIndex(p.gun, h)}, b).second)
                << b;
        }
        // Adds up over classes, because the daily limit applies to the teacher's whole day.
        teacherDay[{block.ogretmenPos, p.gun}] += block.SURE;
        classHours[static_cast<std::size_t>(block.sinifPos)] += block.SURE;
    }
    for (const auto& [key, hours] : teacherDay)
        EXPECT_LE(hours, s.kisitlamaData.dailyMaxSaat);
    // An exact match, not an upper bound: missing hours are as wrong as surplus ones.
    for (int c = 1; c <= s.sinifCount; ++c)
        EXPECT_EQ(classHours[static_cast<std::size_t>(c)], s.sinifArray[c].toplamSaat) << c;

    auto planted = [&](int b) { return in.summary.planted[static_cast<std::size_t>(b - 1)]; };
    // Row siblings on different days; every week within its weight rule.
    for (int r = 1; r <= s.sodCount; ++r) {
        const store::SodRow& row = s.sodRows[r];
        std::set<int> days;
        std::vector<int> weekSum(static_cast<std::size_t>(s.HaftaSayisi) + 1, 0);
        int tds = 0;
        for (int k = 1; k <= row.blockCount; ++k) {
            EXPECT_TRUE(days.insert(planted(row.blocks[k]).gun).second) << r;
            // WeekOfDay counts from 0, while weekSum and haftaSaat count weeks from 1.
            weekSum[static_cast<std::size_t>(store::WeekOfDay(planted(row.blocks[k]).gun) + 1)] +=
                s.blocks[row.blocks[k]].SURE;
            tds += s.blocks[row.blocks[k]].SURE;
        }
        // A row without blocks has no blocks[1] from which the class could be found below.
        if (row.blockCount == 0)
            continue;
        const store::sinif& c = s.sinifArray[s.blocks[row.blocks[1]].sinifPos];
        for (int j = 1; j <= s.HaftaSayisi; ++j) {
            // The row's share of the week, rounded down. With 6 hours in the row and 30 of the
            // class's 120 hours in this week, 6 * 30 / 120 gives 1, so the week must hold 1 to 3
            // of them. From a quota of 2 on, only the upper bound is checked.
            const int quota = tds * c.haftaSaat[static_cast<std::size_t>(j)] / c.toplamSaat;
            EXPECT_LE(weekSum[static_cast<std::size_t>(j)], quota + 2) << r;
            if (quota <= 1) {
                EXPECT_GE(weekSum[static_cast<std::size_t>(j)], quota) << r;
            }
        }
    }

    // Pair rules between blocks of one class on one day.
    const store::kisitlama& k = s.kisitlamaData;
    // Matches a pair of short names in either order; entries run from 1 to count.
    auto named = [](const store::PairGroup& g, const std::string& a, const std::string& b) {
        for (int e = 1; e <= g.count; ++e)
            if ((g.names[e][0] == a && g.names[e][1] == b) ||
                (g.names[e][0] == b && g.names[e][1] == a))
                return true;
        return false;
    };
    // Visits each pair in both orders, which the directed gelmeliPairs rule needs.
    for (int a = 1; a <= s.blockCount; ++a)
        for (int i = 1; i <= s.blockCount; ++i) {
            const store::AtamaBlock& ba = s.blocks[a];
            const store::AtamaBlock& bi = s.blocks[i];
            if (a == i || ba.sinifPos != bi.sinifPos || planted(a).gun != planted(i).gun)
                continue;
            const std::string& na = s.dersArray[ba.dersPos].DERS_KISA_ADI;
            const std::string& ni = s.dersArray[bi.dersPos].DERS_KISA_ADI;
            EXPECT_FALSE(named(k.farkliGunPairs, na, ni)) << a << " " << i;
            if (named(k.gelemezPairs, na, ni)) {
                // Forbids direct contact only: a block at hour 2 with SURE 2 ends before hour 4,
                // so the other may not start at 4 but may start at 5.
                EXPECT_NE(planted(i).saat + bi.SURE, planted(a).saat) << a << " " << i;
                EXPECT_NE(planted(a).saat + ba.SURE, planted(i).saat) << a << " " << i;
            }
            for (int e = 1; e <= k.gelmeliPairs.count; ++e)
                if (k.gelmeliPairs.pairs[e][0] == bi.DERS_ID &&
                    k.gelmeliPairs.pairs[e][1] == ba.DERS_ID) {
                    // The first lesson of the pair has to be over before the second starts; a gap
                    // is allowed. If it takes hours 1 and 2, the second may start at 3 or later.
                    EXPECT_LT(planted(i).saat + bi.SURE - 1, planted(a).saat) << a << " " << i;
                }
        }
}

TEST(InstanceGenerator, SmallInstanceHasAFeasiblePlantedTimetable) {
    const Loaded in(7, bench::InstanceSize::S);
    EXPECT_EQ(in.summary.weeks, 1);
    EXPECT_EQ(in.summary.classes, 10);
    // Without such pairs the rule checks would pass with nothing to test.
    EXPECT_GT(in.store->kisitlamaData.gelmeliPairs.count, 0);
    EXPECT_GT(in.store->kisitlamaData.farkliGunPairs.count, 0);
    ExpectPlantedTimetableObeysTheRules(in);
}

TEST(InstanceGenerator, MediumInstanceHasAFeasiblePlantedTimetable) {
    const Loaded in(3, bench::InstanceSize::M);
    EXPECT_EQ(in.summary.weeks, 4);
    EXPECT_EQ(in.summary.classes, 40);
    int constrained = 0;
    for (int d = 1; d <= in.store->dersCount; ++d)
        constrained += in.store->dersArray[d].hasSaatKisitlamasi;
    EXPECT_EQ(constrained, in.summary.hourConstraints);
    EXPECT_GT(in.store->kisitlamaData.gelemezPairs.count, 0);
    ExpectPlantedTimetableObeysTheRules(in);
}

// The engine's own placement test takes the planted timetable block by block, under the
// distribution rule the editor ticks by default.
void ExpectEngineAcceptsThePlantedTimetable(Loaded& in) {
    // Declared before the engine that is built on them, so they outlive it.
    ui::EditorEngineState editor;
    ui::RunWindowState window;
    ui::NullEventPump pump;
    engine::Engine engine(*in.store, editor, window, pump);
    // Indexes and grids are built from the loaded store before the first placement.
    engine.Reindex();
    engine.RebuildGrids();
    for (int b = 1; b <= in.store->blockCount; ++b) {
        const bench::PlantedBlock& p = in.summary.planted[static_cast<std::size_t>(b - 1)];
        // Stops at the first refusal, because later blocks are tested against a timetable that
        // includes the earlier ones.
        ASSERT_EQ(engine.PlaceBlock(b, p.gun, p.saat), 1) << "block " << b;
    }
}

TEST(InstanceGenerator, EngineAcceptsThePlantedTimetable) {
    for (auto size : {bench::InstanceSize::S, bench::InstanceSize::M}) {
        Loaded in(5, size);
        ExpectEngineAcceptsThePlantedTimetable(in);
    }
}

TEST(InstanceGenerator, SameSeedSameDatabase) {
    testing_support::TempDir dir;
    const auto a = bench::GenerateInstance(dir.File("a.db"), 11, bench::InstanceSize::S);
    const auto b = bench::GenerateInstance(dir.File("b.db"), 11, bench::InstanceSize::S);
    // Equal sizes come first, since the loop uses one index for both lists.
    ASSERT_EQ(a.planted.size(), b.planted.size());
    for (std::size_t i = 0; i < a.planted.size(); ++i) {
        EXPECT_EQ(a.planted[i].gun, b.planted[i].gun);
        EXPECT_EQ(a.planted[i].saat, b.planted[i].saat);
    }
    // The file a.db exists from the first call, and the generator must throw instead of writing
    // into it.
    EXPECT_THROW(bench::GenerateInstance(dir.File("a.db"), 11, bench::InstanceSize::S), db::Error);
}

} // namespace

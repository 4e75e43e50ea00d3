// A run can always be stopped: whatever the data, Esc is seen in every phase of a run, also
// when nothing can be placed for a long time, and the run then ends at once with the best
// timetable it saw.
#include "generated_instance.h"
#include "ui/messages.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using Clock = std::chrono::steady_clock;

// What keeps blocks from ever being placed.
enum class Hostile {
    ClosedTeacher, // a teacher with every hour closed, the other classes as usual
    MissingRows,   // blocks whose class-teacher-lesson row is not there
    NoDailyHours,  // a daily maximum of 0: nothing at all can be placed
    NoWeeks,       // a week count of 0: no day at all
};

// Blocks of rows of two classes of their own that can never be placed.
void AddUnplaceable(Fixture& f, Hostile hostile) {
    store::PlanStore& s = f.S();
    switch (hostile) {
    case Hostile::NoDailyHours:
        s.kisitlamaData.dailyMaxSaat = 0;
        return;
    case Hostile::NoWeeks:
        s.SetWeekCount(0);
        return;
    case Hostile::ClosedTeacher:
    case Hostile::MissingRows:
        break;
    }
    const int teacher = f.AddOgretmen("Kapali");
    if (hostile == Hostile::ClosedTeacher)
        for (int d = 1; d <= s.gunSayisi; ++d)
            for (int h = 1; h <= store::kHoursPerDay; ++h)
                f.Close(teacher, d, h);
    for (int c = 0; c < 2; ++c) {
        const int cls = f.AddSinif("Z" + std::to_string(c), 1, 8);
        for (int r = 0; r < 5; ++r) {
            const int row = f.AddSod(f.AddDers("Z" + std::to_string(c * 5 + r)), cls, teacher);
            for (int k = 0; k < 2; ++k) {
                const int b = f.AddBlock(row, 1);
                if (hostile == Hostile::MissingRows)
                    s.blocks[b].SOD_ID = 99999;
            }
        }
    }
}

struct StopCase {
    const char* name;
    Hostile hostile;
    // Whether the run is in the phase in which Esc is to be pressed.
    std::function<bool(const ui::RunWindowState&)> inPhase;
};

bool Construction(const ui::RunWindowState& w) {
    return !w.Label11Visible;
}
bool Repair(const ui::RunWindowState& w) {
    return !w.Label6.empty();
}
std::function<bool(const ui::RunWindowState&)> Strategy(const char* tag) {
    return [tag](const ui::RunWindowState& w) { return !w.Label6.empty() && w.Label14 == tag; };
}

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class StopTest : public testing::TestWithParam<StopCase> {};

// The run may take as long as it likes before Esc; afterwards it must end about at once.
constexpr double kPromptSeconds = 2.0;

TEST_P(StopTest, EscEndsTheRunPromptlyWithItsBestTimetable) {
    const StopCase& c = GetParam();
    InstanceOptions options;
    options.seed = 3;
    options.classes = 20; // over 200 blocks: the run starts with the construction
    Fixture f(options.weeks);
    GenerateInstance(f, options);
    AddUnplaceable(f, c.hostile);
    f.Load();
    ASSERT_GT(f.S().blockCount, 200) << f.S().blockCount;

    bool seenInPhase = false;
    Clock::time_point pressed{};
    auto press = [&] {
        if (f.S().stopRequested == 0) {
            pressed = Clock::now();
            f.E().FormKeyPress(27);
        }
    };
    // Esc comes through the messages the engine lets run between placements, once the run
    // is in the phase; a run that never lets them through in that phase is stopped by the
    // test at its third level, and fails.
    f.pump.onBetween = [&] {
        if (f.S().stopRequested == 0 && c.inPhase(f.window)) {
            seenInPhase = true;
            press();
        }
    };
    std::vector<store::AtamaBlock> best;
    f.window.onRepaint = [&] {
        if (f.window.Label6 == "Düzey: 3")
            press();
        if (f.window.Label12 == "Lütfen Bekleyiniz..." && best.empty())
            best.assign(&f.S().blocks[1], &f.S().blocks[1] + f.S().blockCount);
    };
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    const double afterEsc = std::chrono::duration<double>(Clock::now() - pressed).count();

    EXPECT_TRUE(seenInPhase) << c.name;
    EXPECT_LT(afterEsc, kPromptSeconds) << c.name;
    EXPECT_EQ(messages.Last(), "ATAMA DURDURULDU") << c.name;
    EXPECT_EQ(f.CheckConsistency(), "") << c.name;
    // The timetable is the best one the run saw.
    ASSERT_EQ(static_cast<int>(best.size()), f.S().blockCount);
    for (int b = 1; b <= f.S().blockCount; ++b) {
        const store::AtamaBlock& now = f.S().blocks[b];
        const store::AtamaBlock& kept = best[static_cast<std::size_t>(b - 1)];
        EXPECT_EQ(now.YERLESTIMI, kept.bestPlaced) << c.name << " block " << b;
        if (kept.bestPlaced == 1) {
            EXPECT_EQ(now.GUN_ID, kept.bestGun) << c.name << " block " << b;
            EXPECT_EQ(now.SAAT_ID, kept.bestSaat) << c.name << " block " << b;
        }
    }
}

const StopCase kStopCases[] = {
    {"ClosedTeacherConstruction", Hostile::ClosedTeacher, Construction},
    {"ClosedTeacherTeacherMove", Hostile::ClosedTeacher, Strategy("e3")},
    {"ClosedTeacherClassMove", Hostile::ClosedTeacher, Strategy("e2")},
    {"ClosedTeacherRandomSwap", Hostile::ClosedTeacher, Strategy("e7")},
    {"ClosedTeacherKick", Hostile::ClosedTeacher, Strategy("e8")},
    {"MissingRowsConstruction", Hostile::MissingRows, Construction},
    {"MissingRowsRandomSwap", Hostile::MissingRows, Strategy("e7")},
    {"MissingRowsKick", Hostile::MissingRows, Strategy("e8")},
    {"NoDailyHoursConstruction", Hostile::NoDailyHours, Construction},
    {"NoDailyHoursRepair", Hostile::NoDailyHours, Repair},
    {"NoWeeksConstruction", Hostile::NoWeeks, Construction},
    {"NoWeeksRepair", Hostile::NoWeeks, Repair},
};

// Thousands of blocks that can never be placed: each random swap shuffles them all, so a
// strategy that went on over its list after Esc would take seconds.
TEST(StopTest, EscInTheRandomSwapsOfManyUnplaceableBlocksEndsTheRunPromptly) {
    Fixture f;
    for (int c = 0; c < 80; ++c) {
        const int cls = f.AddSinif("S" + std::to_string(c));
        const int teacher = f.AddOgretmen("T" + std::to_string(c));
        for (int r = 0; r < 10; ++r) {
            const int row = f.AddSod(f.AddDers("D" + std::to_string(c * 10 + r)), cls, teacher);
            for (int k = 0; k < 5; ++k)
                f.AddBlock(row, 1);
        }
    }
    f.Load();
    f.S().SetWeekCount(0);
    Clock::time_point pressed{};
    f.pump.onBetween = [&] {
        if (f.S().stopRequested == 0 && f.window.Label14 == "e7") {
            pressed = Clock::now();
            f.E().FormKeyPress(27);
        }
    };
    ui::RecordingMessages messages;
    ui::ScopedMessageHandler scope(&messages);
    f.E().ActivateRun();
    ASSERT_NE(pressed, Clock::time_point{});
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - pressed).count(), kPromptSeconds);
    EXPECT_EQ(messages.Last(), "ATAMA DURDURULDU");
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, StopTest, testing::ValuesIn(kStopCases),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace enginetest

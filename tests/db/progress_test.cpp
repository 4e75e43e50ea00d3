/*
 * Checks the progress calls against an in-memory window, then a few text helpers that need no
 * window. The progress functions reach their window through one global sink, so the fixture sets
 * it before each test and clears it afterwards. The tests then drive show and step calls and read
 * the window's recorded state.
 */
#include "db/progress.h"
#include "db/text_routines.h"
#include "ui/memory_controls.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class Progress : public ::testing::Test {
protected:
    ui::MemoryProgressSink window;
    void SetUp() override { db::SetProgressSink(&window); }
    // The window dies with the fixture, so the global sink must let go of it first.
    void TearDown() override { db::SetProgressSink(nullptr); }
};

// With a maximum of 3 the third step closes the window. A fourth step still counts, taking the
// position to 4, but must not open it again.
TEST_F(Progress, ClosesItselfAtTheMaximum) {
    db::ShowDbProgress(3, "Tablolar Oluşturuluyor...");
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.caption, "Tablolar Oluşturuluyor...");
    db::StepDbProgress();
    db::StepDbProgress();
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.position, 2);
    db::StepDbProgress();
    EXPECT_FALSE(window.shown);
    db::StepDbProgress();
    EXPECT_FALSE(window.shown);
    EXPECT_EQ(window.position, 4);
}

TEST_F(Progress, ZeroMaximumNeitherShowsNorCloses) {
    db::ShowDbProgress(0, "x");
    EXPECT_FALSE(window.shown);
    db::StepDbProgress();
    EXPECT_FALSE(window.shown);

    // A zero maximum over an open window leaves it open and puts the position at 0.
    db::ShowDbProgress(5, "a");
    db::ShowDbProgress(0, "b");
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.position, 0);
}

// A second show reuses the window, taking over the new maximum and caption.
TEST_F(Progress, ANewPassBringsTheOpenWindowToTheFront) {
    db::ShowDbProgress(5, "a");
    db::ShowDbProgress(2, "b");
    EXPECT_EQ(window.showCount, 2);
    EXPECT_EQ(window.maximum, 2);
    EXPECT_EQ(window.caption, "b");
}

// The text is empty only when both ends are "0"; a single "0" is printed as it is.
TEST(TextRoutines, HourRange) {
    EXPECT_EQ(db::FormatHourRange("0", "0"), "");
    EXPECT_EQ(db::FormatHourRange("0", "5"), "0 - 5");
    EXPECT_EQ(db::FormatHourRange("3", "0"), "3 - 0");
}

// Empty text is not a number here, and digits outside 0 to 9, such as Arabic or superscript ones,
// are refused.
TEST(TextRoutines, DigitsOnly) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"", 0},    {"0123", 1}, {"7", 1}, {"12a", 0},
                 {"1 2", 0}, {"-1", 0},   {"١", 0}, {"²", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(db::IsDigitsOnly(c.text), c.expected) << c.text;
}

// Filling drops the old items and selects the first. With zero weeks nothing is left to select, so
// the index becomes -1.
TEST(TextRoutines, WeekRadioGroup) {
    ui::MemoryRadioGroup group;
    group.AddItem("eski");
    db::FillHaftaRadioGroup(group, 6);
    EXPECT_EQ(group.items, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(group.ItemIndex(), 0);
    db::FillHaftaRadioGroup(group, 0);
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.ItemIndex(), -1);
}

TEST(TextRoutines, ApplicationDirIsTheFolderOfThisProgram) {
    const std::string dir = db::GetApplicationDir();
    EXPECT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

} // namespace

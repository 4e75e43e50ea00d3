#include "editor/clear_placements.h"
#include "editor_fixture.h"

#include <functional>
#include <optional>

namespace {

using editor::ClearOption;
using editortest::EditorTest;
using editortest::StoredBlock;

// Stored placements the editor cannot show: the rows stay as they are in the file until the
// user places the block again or a clearing lifts it.
class UnshownPlacements : public EditorTest {
protected:
    // A class present at hours 1..8 of every day of a four-week period, two teachers and a
    // lesson of one-hour blocks for each.
    void SetUp() override {
        SetWeeks(4);
        Exec("UPDATE TABLO_DETAILS SET HaftaSayisi = 4");
        AddDers(11, "MAT", 40, 1, 10);
        AddSinif(21, "10-A");
        AddHours(21, 1, 8);
        AddOgretmen(31, "AYŞE");
        AddOgretmen(32, "MEHMET");
        AddSod(41, 11, 21, 31);
        AddSod(42, 11, 21, 32);
        Exec("CREATE TABLE edits (n INTEGER)");
        Exec("CREATE TRIGGER atama_edit AFTER UPDATE ON TABLO_ATAMA BEGIN "
             "INSERT INTO edits VALUES (1); END");
    }
    std::vector<std::vector<db::Value>> Rows() {
        return db.connection.Select("SELECT * FROM TABLO_ATAMA ORDER BY \"INDEX\"").rows;
    }
    int Edits() {
        return static_cast<int>(
            db::ValueAsInt64(db.connection.Scalar("SELECT count(*) FROM edits")));
    }
    void Close() {
        model->StoreWeekSnapshot();
        model->WriteBack();
    }
    std::string Told() const { return messages.shown.empty() ? "" : messages.Last(); }
};

// Open and close without touching anything: no row of the block table changes, whatever
// kept the placement from the grids.
TEST_F(UnshownPlacements, OpeningAndClosingChangesNoRow) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int unshown;
        std::vector<const char*> told;
    };
    const Case cases[] = {
        {"the settings count three weeks of a four-week period",
         [this] {
             AddAtama(51, 41, 1, 22, 1, true, true); // Monday of week 4
             AddAtama(52, 41, 1, 26, 3, true);
             AddAtama(53, 42, 1, 28, 8, true);
             AddAtama(54, 41, 1, 1, 1, true);
             AddAtama(55, 41, 1);
             SetWeeks(3);
         },
         3,
         {"3 tanesi", "hafta sayısı 3", "dönem ise 4 hafta", "\"Sanvek Tarihi\"", "kayıtlı kalır"}},
        {"a daily maximum lowered since",
         [this] {
             Exec("UPDATE TABLO_OGRETMEN SET MAX_SAAT_ADEDI = 1");
             AddAtama(51, 41, 1, 1, 1, true);
             AddAtama(52, 41, 1, 1, 2, true, true);
             AddAtama(53, 41, 1, 1, 3, true);
         },
         2,
         {"2 tanesi", "kurallarına", "kayıtlı kalır"}},
        {"two blocks of one teacher at the same hour",
         [this] {
             AddAtama(51, 41, 1, 2, 4, true);
             AddAtama(52, 41, 1, 2, 4, true);
         },
         1,
         {"1 tanesi", "kurallarına", "kayıtlı kalır"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM TABLO_ATAMA");
        Exec("DELETE FROM edits");
        Exec("UPDATE TABLO_OGRETMEN SET MAX_SAAT_ADEDI = 8");
        SetWeeks(4);
        messages.shown.clear();
        c.arrange();
        const auto before = Rows();
        Open();
        EXPECT_EQ(model->UnshownOutsidePeriod() + model->UnshownRefused(), c.unshown);
        ASSERT_EQ(messages.shown.size(), 1u);
        for (const char* part : c.told)
            EXPECT_NE(Told().find(part), std::string::npos) << part << " in " << Told();
        Close();
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(Edits(), 0);
    }
}

// The same period counted alike in the settings and the database: the cause is told
// without the counts.
TEST_F(UnshownPlacements, ADayOutsideAPeriodOfTheRightLengthNamesNoWeekCounts) {
    AddAtama(51, 41, 1, 40, 1, true);
    Open();
    EXPECT_EQ(model->UnshownOutsidePeriod(), 1);
    EXPECT_NE(Told().find("dönemin dışında"), std::string::npos) << Told();
    EXPECT_EQ(Told().find("Sanvek Tarihi"), std::string::npos) << Told();
}

// A refused block placed by hand elsewhere is stored at its new place; placed again and
// removed, it is stored as removed.
TEST_F(UnshownPlacements, ARefusedBlockPlacedByHandIsStoredWhereItWasPlaced) {
    Exec("UPDATE TABLO_OGRETMEN SET MAX_SAAT_ADEDI = 1");
    AddAtama(51, 41, 1, 1, 1, true);
    AddAtama(52, 41, 1, 1, 2, true);
    AddAtama(53, 41, 1, 1, 3, true);
    Open();
    ASSERT_EQ(Block(52).YERLESTIMI, 0);
    ChooseListBlock(52);
    ChooseCell(3, 5);
    model->ak1Click();
    ASSERT_EQ(Block(52).YERLESTIMI, 1);
    ChooseListBlock(53);
    ChooseCell(4, 6);
    model->ak1Click();
    ChooseCell(4, 6);
    model->Del1Click();
    Close();
    EXPECT_EQ(Stored(51), (StoredBlock{1, 1, true, false}));
    EXPECT_EQ(Stored(52), (StoredBlock{3, 5, true, true}));
    EXPECT_EQ(Stored(53), (StoredBlock{0, 0, false, false}));
    EXPECT_EQ(Edits(), 2);
}

// A clearing lifts the unshown placements it names, by their stored pin, as it lifts the
// shown ones; the close box lifts nothing.
TEST_F(UnshownPlacements, AClearingLiftsTheUnshownPlacementsItNames) {
    const StoredBlock pinned{22, 1, true, true};
    const StoredBlock unpinned{23, 2, true, false};
    const StoredBlock cleared{-1, -1, false, false};
    const struct {
        std::optional<ClearOption> option;
        StoredBlock pinned, unpinned;
    } cases[] = {
        {std::nullopt, pinned, unpinned},
        {ClearOption::Everything, cleared, cleared},
        {ClearOption::AllButClosedHours, cleared, cleared},
        {ClearOption::ClosedHours, pinned, unpinned},
        {ClearOption::PinnedBlocks, cleared, unpinned},
        {ClearOption::UnpinnedBlocks, pinned, cleared},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? static_cast<int>(*c.option) : -1);
        Exec("DELETE FROM TABLO_ATAMA");
        SetWeeks(4);
        AddAtama(51, 41, 1, pinned.gun, pinned.saat, true, true);
        AddAtama(52, 42, 1, unpinned.gun, unpinned.saat, true);
        SetWeeks(3);
        Open();
        if (c.option)
            editor::ApplyClearOption(*store, *c.option);
        model->AfterClearing(c.option);
        Close();
        EXPECT_EQ(Stored(51), c.pinned);
        EXPECT_EQ(Stored(52), c.unpinned);
    }
}

} // namespace

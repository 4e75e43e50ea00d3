/*
 * These tests check how a class-teacher-lesson row is cut into blocks. Most add a lesson, a class
 * and a teacher through the fixture, let the insert or a direct call make the cut, then read the
 * lengths back with Sures. Lessons with extreme totals are cut in a forked child with little
 * memory to grow in, and the parent reads from the database what the child stored. The last
 * fixture sends one lesson that needs too many blocks through the passes that cut, and compares a
 * dump taken before with one taken after.
 */
#include "db/alan_ders_operator.h"
#include "db/sinif_giris_cikis_operator.h"
#include "operator_fixture.h"
#include "store/plan_store.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::OperatorTest;
using Lengths = std::vector<int>;

class AtamaOperator : public OperatorTest {};

// With neither flag set the total is cut into full blocks and the remainder comes last: 7 by 2
// gives 2, 2, 2, 1, and 5 by 6 gives the single short block 5. Either flag makes every block 1
// long and leaves the block length unread, which is why 4 by 0 still gives four blocks when the
// first flag is set.
TEST_F(AtamaOperator, SplitRuleCases) {
    const struct {
        int tds, blogu;
        bool bolunebilir, birlesebilir;
        Lengths sures;
    } cases[] = {
        {7, 2, false, false, {2, 2, 2, 1}},
        {6, 3, false, false, {3, 3}},
        {5, 6, false, false, {5}},
        {4, 9, true, false, {1, 1, 1, 1}},
        {3, 2, false, true, {1, 1, 1}},
        {5, 3, true, false, {1, 1, 1, 1, 1}},
        {9, 3, false, false, {3, 3, 3}},
        {10, 3, false, false, {3, 3, 3, 1}},
        {0, 2, false, false, {}},
        {0, 2, true, false, {}},
        // A block length below 1 would never reach the total.
        {6, 0, false, false, Lengths{}},
        {6, -2, false, false, Lengths{}},
        {4, 0, true, false, {1, 1, 1, 1}},
    };
    const int ogretmen = AddOgretmen("Ayşe");
    const int sinif = AddSinif("9-A");
    for (const auto& c : cases) {
        const int ders = AddDers("D", c.tds, c.blogu, c.bolunebilir, c.birlesebilir);
        // AddSod goes through the cut, so the blocks can be read without a separate call.
        const int sod = AddSod(ders, sinif, ogretmen);
        EXPECT_EQ(Sures(sod), c.sures) << "TDS " << c.tds << ", DERS_BLOGU " << c.blogu;
    }
}

TEST_F(AtamaOperator, NewBlocksAreUnplacedWithAscendingKeysAndTheRowsWeek) {
    const int ders = AddDers("MAT", 5, 2);
    // InsertRow writes the row without cutting it, so the blocks found below come only from the
    // explicit call that follows.
    const int sod = f.sodOperator->InsertRow({{"DERS_ID", db::Int(ders)},
                                              {"SINIF_ID", db::Int(AddSinif("9-A"))},
                                              {"OGRETMEN_ID", db::Int(AddOgretmen("Ali"))},
                                              {"HAFTA_NO", db::Int(3)}});
    // The fields are row key, class, teacher, lesson and week. Week 3 differs from the 0 used for
    // rows elsewhere, so a block that did not take over the week would show.
    f.atamaOperator->SplitSodIntoBlocks({sod, 1, 1, ders, 3});
    const auto rows = t.connection.Select("SELECT \"INDEX\", SOD_ID, HAFTA_NO, SURE, GUN_ID, "
                                          "SAAT_ID, YERLESTIMI, CAKILDIMI FROM TABLO_ATAMA "
                                          "ORDER BY rowid");
    // 5 by 2 gives 2, 2 and 1. The check must stop the test on a wrong count, because back() below
    // needs at least one row.
    ASSERT_EQ(rows.rows.size(), 3u);
    std::int64_t previous = 0;
    for (const auto& r : rows.rows) {
        EXPECT_GT(db::ValueAsInt64(r[0]), previous);
        previous = db::ValueAsInt64(r[0]);
        EXPECT_EQ(db::ValueAsInt64(r[1]), sod);
        EXPECT_EQ(db::ValueAsInt64(r[2]), 3);
        EXPECT_EQ(db::ValueAsInt64(r[4]), -1);
        EXPECT_EQ(db::ValueAsInt64(r[5]), -1);
        EXPECT_EQ(db::ValueAsInt64(r[6]), 0);
        EXPECT_EQ(db::ValueAsInt64(r[7]), 0);
    }
    EXPECT_EQ(db::ValueAsInt64(rows.rows.back()[3]), 1); // the remainder comes last
}

TEST_F(AtamaOperator, SplittingTwiceLeavesOneFreshSet) {
    const int ders = AddDers("MAT", 4, 2);
    const int sod = AddSod(ders, AddSinif("9-A"), AddOgretmen("Ali"));
    // The old blocks are given a placement first; otherwise a block kept from the first cut would
    // look the same as a fresh one in the count below.
    PlaceBlocks(sod);
    f.atamaOperator->SplitSodIntoBlocks(f.sodOperator->GetByIndex(sod).record);
    EXPECT_EQ(Sures(sod), (Lengths{2, 2}));
    EXPECT_EQ(Count("TABLO_ATAMA", "YERLESTIMI = 1 OR CAKILDIMI = 1 OR GUN_ID <> -1"), 0);
}

TEST_F(AtamaOperator, MissingOrDoubledLessonLeavesTheRowWithoutBlocks) {
    const int ders = AddDers("MAT", 4, 2);
    const int sod = AddSod(ders, AddSinif("9-A"), AddOgretmen("Ali"));
    ASSERT_EQ(Sures(sod).size(), 2u);
    // Plain SQL removes the lesson behind the operators' backs, so the row still names a lesson
    // that is gone. The new cut must drop the two old blocks and add none.
    t.connection.Exec("DELETE FROM TABLO_DERS");
    f.atamaOperator->SplitSodIntoBlocks(f.sodOperator->GetByIndex(sod).record);
    EXPECT_TRUE(Sures(sod).empty());
}

// Both rows have the same lesson, class and teacher, so only the row key tells their blocks apart.
TEST_F(AtamaOperator, DeleteBySodTakesOnlyThatRowsBlocks) {
    const int ders = AddDers("MAT", 4, 1);
    const int sinif = AddSinif("9-A");
    const int ogretmen = AddOgretmen("Ali");
    const int a = AddSod(ders, sinif, ogretmen);
    const int b = AddSod(ders, sinif, ogretmen);
    f.atamaOperator->DeleteBySod(a);
    EXPECT_TRUE(Sures(a).empty());
    EXPECT_EQ(Sures(b).size(), 4u);
}

TEST_F(AtamaOperator, FailedSplitKeepsTheOldBlocks) {
    const int ders = AddDers("MAT", 6, 2);
    const int sod = AddSod(ders, AddSinif("9-A"), AddOgretmen("Ali"));
    PlaceBlocks(sod);
    // Taken after the placing, so the comparison covers the old blocks' placements as well as
    // their number.
    const std::string before = Dump();
    // The second new block cannot be written.
    FailOn("INSERT", "TABLO_ATAMA", "(SELECT COUNT(*) FROM TABLO_ATAMA) >= 1");
    // An insert into the empty table passes and the next one fails. By then the three old blocks
    // are deleted and one new block is written, and both steps must be undone for the dumps to
    // match.
    EXPECT_THROW(f.atamaOperator->SplitSodIntoBlocks(f.sodOperator->GetByIndex(sod).record),
                 db::Error);
    EXPECT_EQ(Dump(), before);
}

// --- Lessons at the limits --------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC defines a macro for the sanitizer, while Clang answers through __has_feature. The question
// stands in an #if of its own because a preprocessor without __has_feature cannot parse the call,
// even behind a defined() test.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Runs the work in a child process whose address space may grow by a little only, so that
// work that would grow without end fails there at once instead of taking the machine's
// memory. Returns what the work returned ("exception: ..." for what it threw), nothing when
// the child did not end by itself. The address sanitizer reserves far more address space
// than it uses, so under it the child runs without the limit. The parent only waits, so
// the child may use the parent's connection.
std::optional<std::string> InBoundedChild(const std::function<std::string()>& work) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    // The child gets a copy of the parent's memory, so changes to captured variables are lost when
    // it ends. Only the text sent through the pipe and what was written to the database file reach
    // the parent.
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(out[0]);
        if (!kAddressSanitizer) {
            std::size_t pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            // The limit counts the whole address space, including what the fork inherited, so it
            // has to start from the present size. The first number in statm is that size in pages;
            // 256u << 20 adds 268,435,456 bytes.
            const rlim_t room = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (256u << 20);
            const rlimit limit{room, room};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::string result;
        // An allocation refused under the limit arrives here as std::bad_alloc and goes back as
        // text, so the caller can show it instead of only learning that the child failed.
        try {
            result = work();
        } catch (const std::exception& e) {
            result = std::string("exception: ") + e.what();
        }
        // write may take only part of the text, so the loop goes on from the first byte not yet
        // sent.
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = write(out[1], result.data() + done, result.size() - done);
            if (n <= 0)
                _exit(2);
            done += static_cast<std::size_t>(n);
        }
        // _exit skips destructors and exit handlers. A normal return would run the rest of the
        // test program a second time in the child and tear down objects the parent still uses.
        _exit(0);
    }
    // The parent must close its own copy of the write end; while one is open, read never reports
    // the end and the loop below would hang.
    close(out[1]);
    std::string result;
    char buffer[4096];
    // The pipe is emptied before the wait. With the order reversed, a text larger than the pipe
    // holds would leave the child blocked in write and the parent blocked in waitpid.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // A child ended by a signal or by a code other than 0 gives nothing, even if part of its text
    // has arrived.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

// n blocks of the length, then the remainder when there is one.
Lengths Blocks(int n, int length, int remainder = 0) {
    // The parentheses ask for n copies of the length; braces would be read as a list of two
    // lengths.
    Lengths out(static_cast<std::size_t>(n), length);
    if (remainder > 0)
        out.push_back(remainder);
    return out;
}

constexpr int kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr int kMin32 = std::numeric_limits<std::int32_t>::min();

// Every total and block length is cut in bounded time and memory: into at most the blocks
// one class-teacher-lesson row holds, or refused with nothing stored.
TEST_F(AtamaOperator, LessonsAtTheLimitsAreCutOrRefusedWithinBoundedMemory) {
    // The expected lengths and the message text below are written out for 199, so another limit
    // stops the test here.
    ASSERT_EQ(store::kMaxBlocksPerSod, 199);
    // The limit counts the remainder too: 995 by 5 is exactly 199 blocks, 996 by 5 would need a
    // 200th. For the largest total, 198 blocks of 10,791,376 make 2,136,692,448 and leave
    // 10,791,199 as block 199. One less in length gives 199 full blocks, 2,147,483,625 in all, and
    // the 22 left over would be block 200.
    const struct {
        int tds, blogu;
        bool bolunebilir, birlesebilir;
        // An empty list is a different result from nothing: the row is stored, but has no blocks.
        std::optional<Lengths> sures; // nothing: refused
    } cases[] = {
        {2'000'000'000, 2'000'000'000, false, false, Blocks(1, 2'000'000'000)},
        {kMax32, kMax32, false, false, Blocks(1, kMax32)},
        {2'000'000'000, 1, false, false, std::nullopt},
        {2'000'000'000, 1, true, false, std::nullopt},
        {2'000'000'000, 2'000'000'000, false, true, std::nullopt},
        {kMax32, 1, false, false, std::nullopt},
        // The last full block would pass the largest 32-bit number.
        {kMax32, 10'791'376, false, false, Blocks(198, 10'791'376, 10'791'199)},
        {kMax32, 10'791'375, false, false, std::nullopt},
        {199, 1, false, false, Blocks(199, 1)},
        {200, 1, false, false, std::nullopt},
        {995, 5, false, false, Blocks(199, 5)},
        {991, 5, false, false, Blocks(198, 5, 1)},
        {996, 5, false, false, std::nullopt},
        {199, 0, true, false, Blocks(199, 1)},
        {199, 9, false, true, Blocks(199, 1)},
        {200, 7, false, true, std::nullopt},
        {200, 200, true, true, std::nullopt},
        // A block length below 1 (refused where lessons are entered) gives no blocks.
        {6, 0, false, false, Lengths{}},
        {6, -2, false, false, Lengths{}},
        {kMax32, kMin32, false, false, Lengths{}},
        {kMin32, 1, false, false, Lengths{}},
        {-5, 2, true, false, Lengths{}},
    };
    const int ogretmen = AddOgretmen("Ayşe");
    const int sinif = AddSinif("9-A");
    for (const auto& c : cases) {
        const std::string label = "TDS " + std::to_string(c.tds) + ", DERS_BLOGU " +
                                  std::to_string(c.blogu) + (c.bolunebilir ? ", bölünebilir" : "") +
                                  (c.birlesebilir ? ", birleşebilir" : "");
        // Added by the parent, outside the limit, so only the insert that cuts is measured.
        const int ders = AddDers("D", c.tds, c.blogu, c.bolunebilir, c.birlesebilir, "KİMYA");
        const int sods = Count("TABLO_SOD");
        const int blocks = Count("TABLO_ATAMA");
        const auto result = InBoundedChild([&] {
            db::TSodRecord r{0, sinif, ogretmen, ders, 0};
            f.sodOperator->Insert(r);
            return "stored " + std::to_string(r.INDEX);
        });
        if (!result) {
            ADD_FAILURE() << label << ": the cut did not end by itself";
            continue;
        }
        if (!c.sures) {
            // rfind from position 0 compares only the start of the text, so this is a prefix test.
            EXPECT_EQ(result->rfind("exception: \"KİMYA\" dersi bloklara bölünemiyor.", 0), 0u)
                << label << ": " << *result;
            EXPECT_NE(result->find("en çok 199 blok"), std::string::npos) << *result;
            EXPECT_EQ(Count("TABLO_SOD"), sods) << label;
            EXPECT_EQ(Count("TABLO_ATAMA"), blocks) << label;
            continue;
        }
        if (result->rfind("stored ", 0) != 0) {
            ADD_FAILURE() << label << ": " << *result;
            continue;
        }
        // The text is "stored " and the new row's key; 7 is the length of that prefix, so "stored
        // 12" gives 12.
        EXPECT_EQ(Sures(std::stoi(result->substr(7))), *c.sures) << label;
    }
}

// A lesson stored earlier, or by another program, that needs more blocks than a row holds
// is told by every pass that cuts it, and each leaves the database as it was.
class RefusedSplit : public AtamaOperator {
protected:
    // These members are initialised in the order they stand, before SetUp and the test body. The
    // order matters: hours is used by AddClassWithHours, and matRow needs the lesson, class and
    // teacher above it.
    db::cTabloSinifGirisCikisOperator& hours = *f.sinifGirisCikisOperator;
    int ogretmen = AddOgretmen("Ali");
    int a = AddClassWithHours("9-A");
    int b = AddClassWithHours("9-B");
    int mat = AddDers("MAT", 4, 2, false, false, "MATEMATİK");
    // 400 by 1 would need 400 blocks, past the limit of 199, while MATEMATİK above needs only two.
    int buyuk = AddDers("BÜY", 400, 1, false, false, "BÜYÜK");
    int matRow = AddSod(mat, a, ogretmen);

    int AddClassWithHours(const std::string& adi) {
        db::TSinifGirisCikisRecord r = db::cTabloSinifGirisCikisOperator::EmptyRecord();
        r.sinif.SINIF_ADI = adi;
        r.sinif.SUBE_ID = 1;
        r.sinif.ALAN_ID = 2;
        r.HAFTA_NO = 0;
        *r.Gun(1) = {1, 8};
        // An EXPECT, since an ASSERT returns without a value and cannot stand in a function that
        // returns int.
        EXPECT_EQ(hours.InsertSinifWithHours(r), 1);
        return r.sinif.INDEX;
    }
    // A row of the lesson with a teacher, written as another program would: no blocks.
    int AddRawSod(int ders, int sinif) {
        // AddSod would be refused for this lesson, so the row is written without the cut.
        return f.sodOperator->InsertRow({{"SINIF_ID", db::Int(sinif)},
                                         {"OGRETMEN_ID", db::Int(ogretmen)},
                                         {"DERS_ID", db::Int(ders)},
                                         {"HAFTA_NO", db::Int(0)}});
    }
};

TEST_F(RefusedSplit, EveryPassThatCutsTheLessonTellsItAndChangesNothing) {
    PlaceBlocks(matRow);
    AddRawSod(buyuk, a);
    AddKadro(a, ogretmen, "BÜY");
    AddKadro(b, ogretmen, "BÜY");
    db::TAlanDersRecord plan;
    // The code is made from the same 1 and 2 that AddClassWithHours gives both classes, so the
    // plan applies to them.
    plan.ALAN_ID = db::PlanCode(1, 2);
    plan.DERS_KISA_ADI = "BÜY";
    plan.SANVEK[1] = 400;
    f.alanDersOperator->Insert(plan);

    const struct {
        const char* pass;
        const char* lesson;
        std::function<void()> run;
    } cases[] = {
        {"a lesson changed", "MATEMATİK",
         [&] {
             // This is the one case where a lesson that could be cut is changed into one that
             // cannot, so the message must name MATEMATİK.
             db::TDersRecord r = f.dersOperator->GetByIndex(mat);
             r.TDS = 400;
             r.DERS_BLOGU = 1;
             f.dersOperator->Update(r);
         }},
        {"class hours changed", "BÜYÜK",
         [&] {
             // The class already holds the raw row of BÜYÜK, so changing its hours cuts that row
             // again and meets the refusal.
             db::TSinifGirisCikisRecord r = hours.GetByIndex(hours.FindIndexBySinifAndHafta(0, a));
             *r.Gun(2) = {1, 6};
             hours.Update(r);
         }},
        {"row added", "BÜYÜK",
         [&] {
             db::TSodRecord r{0, b, ogretmen, buyuk, 0};
             f.sodOperator->Insert(r);
         }},
        {"row changed", "BÜYÜK",
         [&] {
             db::TSodRecord r = f.sodOperator->GetByIndex(matRow).record;
             r.DERS_ID = buyuk;
             f.sodOperator->Update(r);
         }},
        {"rows replaced", "BÜYÜK",
         [&] {
             // The old row goes and the new one is refused, so the old row and its placed blocks
             // must come back.
             db::TSodRecord r{0, a, ogretmen, buyuk, 0};
             f.sodOperator->ReplaceRows({matRow}, &r);
         }},
        {"class copied", "BÜYÜK", [&] { f.sodOperator->CopySinifSod(a, b); }},
        {"period plan applied", "BÜYÜK", [&] { f.sinifOperator->GenerateSodForSanvek(1); }},
    };
    // The passes share one database, so the dump is taken anew for each; a pass that did change
    // something fails its own comparison and not the next one's.
    for (const auto& c : cases) {
        const std::string before = Dump();
        try {
            c.run();
            ADD_FAILURE() << c.pass << ": nothing was refused";
        } catch (const db::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(
                          std::string("\"") + c.lesson + "\" dersi bloklara bölünemiyor.", 0),
                      0u)
                << c.pass << ": " << e.what();
        }
        EXPECT_EQ(Dump(), before) << c.pass;
    }
}

} // namespace

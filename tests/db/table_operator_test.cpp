/*
 * Drives the lesson table's operator against a temporary database that starts empty for each test.
 * Rows go in either through raw SQL, with a key the test picks, or through InsertRow, which picks
 * the key itself; the results are then read back through the same operator. Together the tests pin
 * down how keys are assigned up to the 32-bit limit, how browsing, updating and deleting treat
 * missing rows, how filters on the shared read query behave, and what two connections to one file
 * see.
 */
#include "db/error.h"
#include "db/factory.h"
#include "support/temp_db.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

using testing_support::TempDb;

class Frame : public ::testing::Test {
protected:
    TempDb t;
    // Refers into the factory held by t, so t has to stay declared above it: members are
    // initialised in the order of declaration.
    db::cTabloDersOperator& ders = *t.factory->dersOperator;

    // Goes around the operator so that a test can store a key of its own choice, even one wider
    // than 32 bits.
    void InsertWithKey(std::int64_t key, const std::string& name = "") {
        t.connection.Exec("INSERT INTO TABLO_DERS (\"INDEX\", DERS_ADI) VALUES (?, ?)",
                          {db::Int(key), db::Text(name)});
    }
};

TEST_F(Frame, NextIndexIsLargestPlusOne) {
    EXPECT_EQ(ders.GetNextIndex(), 1);
    for (int k : {1, 2, 7})
        InsertWithKey(k);
    EXPECT_EQ(ders.GetNextIndex(), 8);
    ders.DeleteByIndex(7);
    // With 7 gone the largest key is 2, so 3 comes next: the key follows the rows present now, not
    // the highest ever given.
    EXPECT_EQ(ders.GetNextIndex(), 3);
}

TEST_F(Frame, KeysUpToTheLargest32BitNumberAreUsedAndPastItRefused) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // Leaves one usable key: 2147483646 is stored, the next insert gets 2147483647, and the one
    // after would need 2147483648.
    InsertWithKey(kLargest - 1);
    EXPECT_EQ(ders.InsertRow({{"DERS_ADI", db::Text("SON")}}), kLargest);
    EXPECT_EQ(ders.GetDersAdi(static_cast<int>(kLargest), false), "SON");
    try {
        ders.InsertRow({{"DERS_ADI", db::Text("FAZLA")}});
        ADD_FAILURE() << "a key past 32 bits was given";
    } catch (const db::Error& e) {
        const std::string text = e.what();
        // A result of 0 from rfind with start 0 means the message begins with this text, not
        // merely contains it.
        EXPECT_EQ(text.rfind("TABLO_DERS tablosuna yeni kayıt eklenemiyor", 0), 0u) << text;
        EXPECT_NE(text.find(t.path), std::string::npos) << text;
    }
    // The refused insert must leave no row behind.
    EXPECT_EQ(ders.GetRecordCount(), 2);
}

// A key written by another program past 32 bits is never read as the key it would wrap to.
TEST_F(Frame, AStoredKeyPast32BitsIsRefusedNotWrapped) {
    const std::int64_t wide = (std::int64_t{1} << 32) + 5; // wraps to 5
    InsertWithKey(1, "BİR");
    InsertWithKey(wide, "GENİŞ");
    EXPECT_THROW(ders.GetNextIndex(), db::Error);
    try {
        // The row after key 1 is the wide one, so browsing has to read 4294967301 and cannot step
        // around it.
        ders.GetIndexAfter(1);
        ADD_FAILURE() << "the wide key was read";
    } catch (const db::Error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("INDEX = " + std::to_string(wide)), std::string::npos) << text;
        EXPECT_NE(text.find(t.path), std::string::npos) << text;
    }
    // No row has key 5; a name here would mean the wide key had been cut down to 5.
    EXPECT_EQ(ders.GetDersAdi(5, false), "");
}

TEST_F(Frame, InsertRowAssignsKeysAndStoresTextAsTyped) {
    // Quotes, LIKE wildcards, Turkish letters and a piece of SQL: texts that would come back
    // changed, or alter the statement, if they were spliced into it.
    const std::string names[] = {"O'Brien", "%100_", "\"tırnak\"", "İĞÜŞÖÇ ığüşöç",
                                 "'; DROP TABLE TABLO_DERS; --"};
    int expected = 1;
    for (const auto& name : names)
        EXPECT_EQ(ders.InsertRow({{"DERS_ADI", db::Text(name)}}), expected++);
    EXPECT_EQ(ders.GetRecordCount(), 5);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(ders.GetDersAdi(k, false), names[k - 1]);
}

TEST_F(Frame, MinIndexOfEmptyTableIsZero) {
    EXPECT_EQ(ders.GetMinIndex(), 0);
    InsertWithKey(4);
    InsertWithKey(3);
    EXPECT_EQ(ders.GetMinIndex(), 3);
}

TEST_F(Frame, BrowseFollowsNaturalOrder) {
    for (int k : {5, 2, 9})
        InsertWithKey(k);
    // Natural order here is insertion order 5, 2, 9, not key order. At either end the row's own
    // key comes back as its neighbour, the position is one less than the zero-based place (5 gives
    // -1, 9 gives 1), and the absent key 4 gives -1 for both neighbours but position 0.
    const struct {
        int n, after, before, position;
    } cases[] = {{5, 2, 5, -1}, {2, 9, 5, 0}, {9, 9, 2, 1}, {4, -1, -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ders.GetIndexAfter(c.n), c.after) << c.n;
        EXPECT_EQ(ders.GetIndexBefore(c.n), c.before) << c.n;
        EXPECT_EQ(ders.GetPositionOfIndex(c.n), c.position) << c.n;
    }
}

TEST_F(Frame, UpdateWritesExactlyOneRowOrNothing) {
    InsertWithKey(1, "Fizik");
    EXPECT_FALSE(ders.UpdateByIndex(2, {{"DERS_ADI", db::Text("Kimya")}}));
    EXPECT_TRUE(ders.UpdateByIndex(1, {{"DERS_ADI", db::Text("Kimya")}}));
    EXPECT_EQ(ders.GetDersAdi(1, false), "Kimya");
    EXPECT_EQ(ders.GetRecordCount(), 1);
}

TEST_F(Frame, DeleteAllEmptiesOnlyItsTable) {
    InsertWithKey(1);
    // This row names lesson 1 and must survive the deletion of that lesson.
    t.factory->sodOperator->InsertRow({{"DERS_ID", db::Int(1)}});
    ders.DeleteAll();
    EXPECT_EQ(ders.GetRecordCount(), 0);
    EXPECT_EQ(t.factory->sodOperator->GetRecordCount(), 1);
}

TEST_F(Frame, PrefixFilterMatchesTypedPrefixIgnoringTurkishCase) {
    for (const char* name : {"ıspanak", "Işık", "İnce", "inek", "a%b", "a_b", "O'Ne", "Oya"})
        ders.InsertRow({{"DERS_ADI", db::Text(name)}});
    const auto matches = [&](const std::string& prefix) {
        ders.OpenTable();
        ders.ApplyFilter(ders.readQuery, db::Filter::BeginsWith("DERS_ADI", prefix));
        std::vector<std::string> names;
        for (ders.readQuery.First(); !ders.readQuery.Eof(); ders.readQuery.Next())
            names.push_back(ders.readQuery.FieldByName("DERS_ADI").AsString());
        return names;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(matches("I"), (V{"ıspanak", "Işık"}));
    EXPECT_EQ(matches("ı"), (V{"ıspanak", "Işık"}));
    EXPECT_EQ(matches("i"), (V{"İnce", "inek"}));
    EXPECT_EQ(matches("İN"), (V{"İnce", "inek"}));
    // Taken as a wildcard, the percent sign would also let "a_b" through.
    EXPECT_EQ(matches("a%"), (V{"a%b"}));
    EXPECT_EQ(matches("a_"), (V{"a_b"}));
    EXPECT_EQ(matches("o'"), (V{"O'Ne"}));
    EXPECT_EQ(matches(""), (V{"ıspanak", "Işık", "İnce", "inek", "a%b", "a_b", "O'Ne", "Oya"}));
}

TEST_F(Frame, FilterIsReplacedNotNarrowed) {
    for (const char* name : {"Ali", "Veli"})
        ders.InsertRow({{"DERS_ADI", db::Text(name)}});
    ders.OpenTable();
    ders.ApplyFilter(ders.readQuery, db::Filter::Equals("INDEX", db::Int(1)));
    // Were the two filters combined, no row could have both keys and the count would be 0.
    ders.ApplyFilter(ders.readQuery, db::Filter::Equals("INDEX", db::Int(2)));
    ASSERT_EQ(ders.readQuery.RecordCount(), 1);
    EXPECT_EQ(ders.readQuery.FieldByName("DERS_ADI").AsString(), "Veli");
    ders.OpenQuery(ders.readQuery, ders.SelectAll());
    EXPECT_FALSE(ders.readQuery.Filtered());
    EXPECT_EQ(ders.readQuery.RecordCount(), 2);
}

TEST_F(Frame, SecondWriterCannotTakeTheSameKey) {
    db::Connection other;
    other.Open(t.path, "");
    db::cTabloOperatorFactory otherFactory(other);
    // Interleaved writers through two connections each see the other's rows.
    EXPECT_EQ(ders.InsertRow({}), 1);
    // An operator that only counted its own inserts would give 1 here, and then 2 on the next
    // line.
    EXPECT_EQ(otherFactory.dersOperator->InsertRow({}), 2);
    EXPECT_EQ(ders.InsertRow({}), 3);
    EXPECT_EQ(ders.GetRecordCount(), 3);
}

} // namespace

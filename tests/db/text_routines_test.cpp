/*
 * Runs ParseInteger over a table of texts, each with the number or the empty optional it must
 * give.
 */
#include "db/text_routines.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseInteger, TakesWholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Outer blanks and one sign are accepted; 99999999999 does not fit an int and ٣ is a non-ASCII
    // digit.
    const Case cases[] = {
        {"0", 0},
        {"12", 12},
        {" 7 ", 7},
        {"+5", 5},
        {"-1", -1},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"x", std::nullopt},
        {"4a", std::nullopt},
        {"1.5", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

} // namespace

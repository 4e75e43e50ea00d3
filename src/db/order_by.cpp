/*
 * Builds the sort list by looking up each comma-separated name among the allowed columns and
 * giving up on the whole text at the first unknown one.
 */
#include "db/order_by.h"

#include "db/text.h"

#include <algorithm>
#include <strings.h>

namespace db {
namespace {

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Returns the allowed list's own spelling, never the caller's text; the pointer is valid only as
// long as that list.
const std::string* FindAllowed(const std::string& name, const std::vector<std::string>& allowed) {
    for (const std::string& column : allowed)
        if (strcasecmp(column.c_str(), name.c_str()) == 0)
            return &column;
    return nullptr;
}

} // namespace

std::string OrderByClause(const std::string& order, const std::vector<std::string>& allowed,
                          const std::string& tieBreak) {
    std::string clause;
    std::size_t start = 0;
    // The <= lets an empty text, or the end of "ADI,", count as one empty name, which matches no
    // column and gives tieBreak alone.
    while (start <= order.size()) {
        const std::size_t comma = std::min(order.find(',', start), order.size());
        const std::string* column = FindAllowed(Trim(order.substr(start, comma - start)), allowed);
        if (!column)
            return tieBreak;
        clause += "\"" + *column + "\" COLLATE " + kTurkishCollation + ", ";
        start = comma + 1;
    }
    return clause + tieBreak;
}

} // namespace db

/*
 * Shifts a list's two sort keys on header clicks and joins their column names into an order text.
 */
#include "entry/list_sort.h"

namespace entry {
namespace {

bool IsColumn(const std::vector<std::string>& names, std::int32_t key) {
    return key >= 0 && static_cast<std::size_t>(key) < names.size();
}

} // namespace

bool ListSort::Click(int column, const std::vector<std::string>& names) {
    if (!IsColumn(names, column))
        return false;
    // From keys 1 and 2, a click on column 0 gives 2 and 0; clicking 0 again gives 0 and 0.
    key1 = key2;
    key2 = column;
    return true;
}

std::string ListSort::Order(const std::vector<std::string>& names) const {
    if (!IsColumn(names, key1) || !IsColumn(names, key2))
        return {};
    return names[key1] + ", " + names[key2];
}

} // namespace entry

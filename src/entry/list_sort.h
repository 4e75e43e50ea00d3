#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace entry {

// The two sort keys of a list whose first columns sort: the list is ordered by the column
// of key 1, then by that of key 2. Keys are positions in the sortable column names.
struct ListSort {
    std::int32_t key1 = 1;
    std::int32_t key2 = 2;

    // A click on a sortable column makes it key 2 and the old key 2 key 1; any other
    // column changes nothing and gives false.
    bool Click(int column, const std::vector<std::string>& names);
    // The names of the two key columns joined by ", "; the empty text (stored order) when
    // a key names no column.
    std::string Order(const std::vector<std::string>& names) const;
};

} // namespace entry

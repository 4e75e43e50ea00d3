#pragma once

#include <string>
#include <vector>

namespace db {

// The ORDER BY list for an order text of column names joined by commas, each of them one
// of the allowed columns (any case). Any other text gives the natural order alone. The
// natural order (tieBreak, e.g. "rowid") always decides between equal rows, so the
// order text never reaches the statement itself. Texts sort in Turkish alphabet order.
std::string OrderByClause(const std::string& order, const std::vector<std::string>& allowed,
                          const std::string& tieBreak = "rowid");

} // namespace db

/*
 * Gives a test its own database file in a uniquely named folder, and renders the planning tables
 * as text so that a dump taken before an action can be compared with one taken after.
 */
#include "support/temp_db.h"

#include "db/schema.h"

#include <cstdlib>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sanvek-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards pattern holds the folder's real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempDb::TempDb(const std::string& password) {
    path = dir.File("sanvek.db");
    db::OpenPlanningDatabase(connection, path, password);
    Reconnect();
}

void TempDb::Reconnect() {
    // Destroys the old factory before the new one is built on the same connection; assignment
    // alone would let them overlap.
    factory.reset();
    factory = std::make_unique<db::cTabloOperatorFactory>(connection);
}

std::string DumpPlanningTables(db::Connection& connection) {
    std::string out;
    for (const auto& table : db::PlanningTables()) {
        out += table.name + "\n";
        for (const auto& row :
             connection.Select("SELECT * FROM \"" + table.name + "\" ORDER BY rowid").rows) {
            for (const auto& v : row)
                out += db::ValueAsText(v) + "|";
            out += "\n";
        }
    }
    return out;
}

} // namespace testing_support

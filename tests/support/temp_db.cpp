/*
 * Builds and removes the temporary folder and planning database of a test; a TempDb's members are
 * destroyed in reverse order, so factory and connection go before the folder.
 */
#include "support/temp_db.h"

#include "db/schema.h"

#include <cstdlib>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sanvek-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern then holds the real folder
    // name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempDb::TempDb(const std::string& password) {
    path = dir.File("sanvek.db");
    db::OpenPlanningDatabase(connection, path, password);
    Reconnect();
}

void TempDb::Reconnect() {
    factory.reset();
    factory = std::make_unique<db::cTabloOperatorFactory>(connection);
}

} // namespace testing_support

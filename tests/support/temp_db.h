#pragma once

#include "db/connection.h"
#include "db/factory.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Every planning table's rows on the connection as text, to tell that something stored
// nothing.
std::string DumpPlanningTables(db::Connection& connection);

// A new planning database in a temporary folder, its connection and its factory.
class TempDb {
public:
    explicit TempDb(const std::string& password = {});
    std::string path;
    TempDir dir;
    db::Connection connection;
    std::unique_ptr<db::cTabloOperatorFactory> factory;

    // Builds the factory again (the relation lists are loaded anew).
    void Reconnect();
    // Every planning table's rows as text, to tell that something stored nothing.
    std::string Dump() { return DumpPlanningTables(connection); }
};

} // namespace testing_support

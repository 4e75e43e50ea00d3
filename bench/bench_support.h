#pragma once

#include "db/connection.h"
#include "db/schema.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace bench {

class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A planning database in a temporary folder that is removed with it: a copy of the given
// file, or a new one when there is none.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const char* source) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "sanvek-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("Geçici klasör oluşturulamadı.");
        folder_ = folder;
        path_ = (folder_ / "sanvek.db").string();
        if (source)
            std::filesystem::copy_file(source, path_);
        db::OpenPlanningDatabase(connection, path_, "");
    }
    ~ScratchDatabase() {
        connection.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    db::Connection connection;

private:
    std::filesystem::path folder_;
    std::string path_;
};

inline int CountOf(db::Connection& c, const std::string& sql) {
    return static_cast<int>(db::ValueAsInt64(c.Scalar(sql)));
}

} // namespace bench

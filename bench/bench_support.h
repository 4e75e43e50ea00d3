#pragma once

#include "db/connection.h"
#include "db/schema.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void Restart() { start_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A folder of our own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "sanvek-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("Geçici klasör oluşturulamadı.");
        path_ = folder;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A planning database in a scratch folder: a copy of the given file, or a new one when
// there is none.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const char* source) : path_(folder_.File("sanvek.db")) {
        if (source)
            std::filesystem::copy_file(source, path_);
        db::OpenPlanningDatabase(connection, path_, "");
    }
    ~ScratchDatabase() { connection.Close(); }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    db::Connection connection;

private:
    ScratchFolder folder_;
    std::string path_;
};

inline int CountOf(db::Connection& c, const std::string& sql) {
    return static_cast<int>(db::ValueAsInt64(c.Scalar(sql)));
}

inline long PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The main of a benchmark run as "<program> [S|M|L|database] [seed]": L and seed 1 unless
// given; an error is printed and gives exit code 1.
inline int RunOnTarget(int argc, char** argv, int (*run)(const std::string&, std::uint32_t)) {
    const std::string target = argc > 1 ? argv[1] : "L";
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    try {
        return run(target, seed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace bench

#pragma once

#include "db/connection.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

// Another writer on a planning database file: from its construction until holdFor has
// passed it holds the file's exclusive lock (inside a write of one TABLO_DERS row).
class LockHolder {
public:
    LockHolder(const std::string& path, std::chrono::milliseconds holdFor,
               const std::string& password = {})
        : thread_([this, path, holdFor, password] {
              db::Connection other;
              other.Open(path, password);
              other.Exec("BEGIN EXCLUSIVE");
              other.Exec("INSERT INTO TABLO_DERS (DERS_ADI) VALUES ('yazan')");
              locked_ = true;
              std::this_thread::sleep_for(holdFor);
              other.Exec("COMMIT");
          }) {
        while (!locked_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LockHolder() { thread_.join(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    std::atomic<bool> locked_{false};
    std::thread thread_;
};

} // namespace testing_support

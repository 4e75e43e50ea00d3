#pragma once

#include "db/connection.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

// Another writer on a planning database file: from its construction until Release (or its
// end) it holds the file's exclusive lock, inside a write of one TABLO_DERS row that it
// then commits. Released from a wait indicator's BeginWait, it lets a test see a statement
// wait for the file and then go on, however slow the machine.
class LockHolder {
public:
    explicit LockHolder(const std::string& path, const std::string& password = {})
        : thread_([this, path, password] {
              db::Connection other;
              other.Open(path, password);
              other.Exec("BEGIN EXCLUSIVE");
              other.Exec("INSERT INTO TABLO_DERS (DERS_ADI) VALUES ('yazan')");
              locked_ = true;
              while (!released_)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              other.Exec("COMMIT");
          }) {
        while (!locked_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LockHolder() {
        Release();
        thread_.join();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void Release() { released_ = true; }

private:
    std::atomic<bool> locked_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

} // namespace testing_support

#pragma once

#include "db/value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace db {

// A materialised result: column names and every row's values.
struct ResultSet {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

// One SQLCipher handle. An empty password opens a plain SQLite file.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file. A missing file, a wrong password, a file that is
    // not a database, one another program keeps locked past the busy timeout and one that
    // cannot be written (the file or its folder read-only) are each a db::Error of their
    // own kind; nothing on disk is changed. An empty file opens as an empty database that
    // takes the password at its first write.
    void Open(const std::string& path, const std::string& password);
    void Close();
    // Closes the file so that another program may copy or replace it; the next statement
    // opens it again through `reopen` (until Close, or an open by hand, forgets it).
    void Release(std::function<void()> reopen);
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // How long a statement waits for a file another program holds before it fails; the
    // wait shows the wait indicator (ui/wait_indicator.h). Applies from the next statement.
    void SetBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

    // Runs one statement with bound parameters; returns the rows it changed.
    int Exec(const std::string& sql, const Params& params = {});
    ResultSet Select(const std::string& sql, const Params& params = {});
    // First column of the first row, or an empty value.
    Value Scalar(const std::string& sql, const Params& params = {});

    // Used by Transaction.
    int transactionDepth = 0;

private:
    friend class Statement;
    void OpenHandle(const std::string& path, const std::string& password, int flags);
    [[noreturn]] void Fail(const std::string& sql) const;
    sqlite3* Handle();
    static int BusyHandler(void* self, int attempt);
    void EndBusyWait();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::function<void()> reopen_;
    int busyTimeoutMs_ = 5000;
    bool busyWaiting_ = false;
    std::int64_t busySinceMs_ = 0;
};

// One transaction on a connection; nested ones become savepoints. Without Commit the
// destructor rolls back all that happened inside it.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& connection_;
    int depth_;
    bool done_ = false;
};

} // namespace db

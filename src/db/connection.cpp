/*
 * Opens one SQLite file, runs bound statements on its handle and scopes transactions over it.
 * Opening goes through OpenHandle, which keys the file, proves it readable with a first query and
 * only then stores the handle. Handle() gives out that handle and, after Release, first runs the
 * stored reopening. Waits on a locked file go through BusyHandler, and EndBusyWait takes the
 * indicator down again. Transaction objects share the connection's transactionDepth, so they must
 * end in the reverse order of their making.
 */
#include "db/connection.h"

#include "db/error.h"
#include "db/sqlite_error.h"
#include "db/statement.h"
#include "db/text.h"
#include "ui/wait_indicator.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace db {
namespace {

std::string OpenFailure(const std::string& path, const std::string& reason) {
    return "Veritabanı açılamadı: " + path + "\n" + reason;
}

// The steady clock keeps a wait's length right when the system time is changed meanwhile.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What the user reads when the first read of a file fails.
std::string OpenFailureReason(ErrorKind kind, const std::string& detail) {
    switch (kind) {
    case ErrorKind::Busy:
        return "Dosya başka bir program tarafından kullanılıyor; o program işini bitirince "
               "yeniden deneyiniz.";
    case ErrorKind::NotDatabase:
        return "Şifre yanlış ya da dosya bir veritabanı değil.";
    case ErrorKind::Damaged:
        return "Veritabanı dosyası bozuk.";
    default:
        return "Veritabanı okunamadı.\n\nAyrıntı: " + detail;
    }
}

// SQLite opens a file it may not write read-only without a word, and a folder it may not
// write fails only at the first change, when the journal beside the file is made.
bool Writable(sqlite3* handle, const std::string& path) {
    if (sqlite3_db_readonly(handle, "main") == 1)
        return false;
    const std::filesystem::path file(path);
    // A bare name such as "okul.db" has no parent path, so the current folder is tested.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // AT_EACCESS tests the effective user, the one by whose rights files are created.
    return faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

// SQLite passes byte lengths because the texts need not end in a null.
int CompareTurkish(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return TurkishCompare(std::string(static_cast<const char*>(a), lengthA),
                          std::string(static_cast<const char*>(b), lengthB));
}

} // namespace

Connection::~Connection() {
    Close();
}

// May be called repeatedly. path_ stays, so Path() still names the last opened file.
void Connection::Close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    transactionDepth = 0;
    reopen_ = nullptr;
}

// The order matters: Close clears reopen_, so the new callback is stored after it.
void Connection::Release(std::function<void()> reopen) {
    Close();
    reopen_ = std::move(reopen);
}

// SQLite calls this while a lock is held elsewhere; 1 means try again, 0 lets the statement fail
// as busy. Attempt 0 restarts the clock for each new lock, while busyWaiting_ keeps BeginWait to
// one call per wait. With a timeout of 5000 and a start at 1000, the first call at 6000 or later
// gives up.
int Connection::BusyHandler(void* self, int attempt) {
    auto& connection = *static_cast<Connection*>(self);
    const std::int64_t now = NowMs();
    if (attempt == 0)
        connection.busySinceMs_ = now;
    if (!connection.busyWaiting_) {
        connection.busyWaiting_ = true;
        ui::BeginWait();
    }
    if (now - connection.busySinceMs_ >= connection.busyTimeoutMs_)
        return 0;
    sqlite3_sleep(10);
    return 1;
}

void Connection::EndBusyWait() {
    if (!busyWaiting_)
        return;
    busyWaiting_ = false;
    ui::EndWait();
}

void Connection::OpenHandle(const std::string& path, const std::string& password, int flags) {
    Close();
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed too.
        sqlite3_close_v2(handle);
        throw Error(OpenFailure(path, "Dosya açılamadı ya da oluşturulamadı."),
                    ErrorKind::CannotOpen);
    }
    // Before the first statement: another program writing the file must make us wait,
    // not fail as if the file were damaged.
    sqlite3_busy_handler(handle, &Connection::BusyHandler, this);
    // The key has to be set before the first read, since it decides how the pages are decrypted.
    if (!password.empty() &&
        sqlite3_key(handle, password.data(), static_cast<int>(password.size())) != SQLITE_OK) {
        sqlite3_close_v2(handle);
        throw Error(OpenFailure(path, "Veritabanı şifresi uygulanamadı."));
    }
    // The first read tells a wrong password or a file that is no database.
    const int rc =
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Done before the result is looked at, so that the indicator also ends when the read failed.
    EndBusyWait();
    if (rc != SQLITE_OK) {
        // The message belongs to the handle, so it is copied, and the code read, before the close.
        const std::string detail = sqlite3_errmsg(handle);
        const ErrorKind kind = KindOfSqliteError(sqlite3_extended_errcode(handle), detail);
        sqlite3_close_v2(handle);
        throw Error(OpenFailure(path, OpenFailureReason(kind, detail)), kind);
    }
    if ((flags & SQLITE_OPEN_READWRITE) && !Writable(handle, path)) {
        sqlite3_close_v2(handle);
        throw Error(OpenFailure(path, "Dosyaya yazılamıyor: dosya ya da bulunduğu klasör salt "
                                      "okunur. Değişiklikler kaydedilemeyeceği için açılmadı."),
                    ErrorKind::ReadOnly);
    }
    sqlite3_create_collation_v2(handle, kTurkishCollation, SQLITE_UTF8, nullptr, CompareTurkish,
                                nullptr);
    // Set last: a throw above leaves the connection closed, with its earlier path_.
    db_ = handle;
    path_ = path;
}

void Connection::Open(const std::string& path, const std::string& password) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw Error(OpenFailure(path, std::filesystem::exists(path, ec) ? "Bu yol bir dosya değil."
                                                                        : "Dosya bulunamadı."));
    // Without SQLITE_OPEN_CREATE, a file that vanishes after the check is not made anew.
    OpenHandle(path, password, SQLITE_OPEN_READWRITE);
}

sqlite3* Connection::Handle() {
    if (!db_ && reopen_) {
        // Opening closes first, which forgets the reopening: it is kept for another try
        // when the file cannot be opened yet.
        std::function<void()> reopen = std::move(reopen_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        reopen_ = nullptr;
        try {
            reopen();
        } catch (...) {
            reopen_ = std::move(reopen);
            throw;
        }
    }
    if (!db_)
        throw Error("Veritabanı bağlantısı açık değil.");
    return db_;
}

// Reads the handle's latest error, so it must run before another SQLite call replaces it.
void Connection::Fail(const std::string& sql) const {
    throw StatementError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), path_, sql);
}

int Connection::Exec(const std::string& sql, const Params& params) {
    Statement stmt(*this, sql);
    stmt.Bind(params);
    return stmt.Run();
}

ResultSet Connection::Select(const std::string& sql, const Params& params) {
    Statement stmt(*this, sql);
    stmt.Bind(params);
    ResultSet result;
    const int cols = stmt.ColumnCount();
    result.columns.reserve(cols);
    for (int c = 0; c < cols; ++c)
        result.columns.push_back(stmt.ColumnName(c));
    while (stmt.Step()) {
        std::vector<Value> row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row.push_back(stmt.Column(c));
        result.rows.push_back(std::move(row));
    }
    return result;
}

Value Connection::Scalar(const std::string& sql, const Params& params) {
    ResultSet r = Select(sql, params);
    if (r.rows.empty() || r.rows.front().empty())
        return Value();
    return r.rows.front().front();
}

// The outermost transaction has depth_ 0 and runs BEGIN IMMEDIATE, which takes the write lock at
// once; the next has 1 and becomes sp1. The depth rises only after the statement succeeded, as a
// throwing constructor gets no destructor call to lower it.
Transaction::Transaction(Connection& connection)
    : connection_(connection), depth_(connection.transactionDepth) {
    if (depth_ == 0)
        connection_.Exec("BEGIN IMMEDIATE");
    else
        connection_.Exec("SAVEPOINT sp" + std::to_string(depth_));
    ++connection_.transactionDepth;
}

// A released savepoint is still undone if the outer transaction rolls back. done_ is set after the
// statement, so a failed COMMIT leaves the rollback to the destructor.
void Transaction::Commit() {
    if (done_)
        return;
    if (depth_ == 0)
        connection_.Exec("COMMIT");
    else
        connection_.Exec("RELEASE sp" + std::to_string(depth_));
    done_ = true;
    --connection_.transactionDepth;
}

Transaction::~Transaction() {
    // Close has already reset the depth to 0, and a rollback here could reopen a released file.
    if (done_ || !connection_.IsOpen())
        return;
    try {
        if (depth_ == 0) {
            connection_.Exec("ROLLBACK");
        } else {
            const std::string name = "sp" + std::to_string(depth_);
            // ROLLBACK TO undoes the changes but keeps the savepoint; RELEASE then removes it.
            connection_.Exec("ROLLBACK TO " + name);
            connection_.Exec("RELEASE " + name);
        }
    } catch (...) {
        // Leaving a scope by an exception: the rollback's own failure must not replace it.
    }
    --connection_.transactionDepth;
}

} // namespace db

#include "db/connection.h"

#include "db/error.h"
#include "db/statement.h"
#include "db/text.h"

#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace db {
namespace {

std::string OpenFailure(const std::string& path, const std::string& reason) {
    return "Veritabanı açılamadı: " + path + "\n" + reason;
}

int CompareTurkish(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return TurkishCompare(std::string(static_cast<const char*>(a), lengthA),
                          std::string(static_cast<const char*>(b), lengthB));
}

} // namespace

Connection::~Connection() {
    Close();
}

void Connection::Close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    transactionDepth = 0;
}

void Connection::OpenHandle(const std::string& path, const std::string& password, int flags) {
    Close();
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(handle);
        throw Error(OpenFailure(path, "Dosya açılamadı ya da oluşturulamadı."));
    }
    if (!password.empty() &&
        sqlite3_key(handle, password.data(), static_cast<int>(password.size())) != SQLITE_OK) {
        sqlite3_close_v2(handle);
        throw Error(OpenFailure(path, "Veritabanı şifresi uygulanamadı."));
    }
    // The first read tells a wrong password or a file that is no database.
    const int rc =
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(handle);
        if (rc == SQLITE_NOTADB)
            throw Error(OpenFailure(path, "Şifre yanlış ya da dosya bir veritabanı değil."));
        if (rc == SQLITE_CORRUPT)
            throw Error(OpenFailure(path, "Veritabanı dosyası bozuk."));
        throw Error(OpenFailure(path, "Veritabanı okunamadı."));
    }
    sqlite3_busy_timeout(handle, 5000);
    sqlite3_create_collation_v2(handle, kTurkishCollation, SQLITE_UTF8, nullptr, CompareTurkish,
                                nullptr);
    db_ = handle;
    path_ = path;
}

void Connection::Open(const std::string& path, const std::string& password) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw Error(OpenFailure(path, std::filesystem::exists(path, ec) ? "Bu yol bir dosya değil."
                                                                        : "Dosya bulunamadı."));
    OpenHandle(path, password, SQLITE_OPEN_READWRITE);
}

void Connection::Create(const std::string& path, const std::string& password) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (fs::exists(file, ec))
        throw Error(OpenFailure(path, "Dosya zaten var."));
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        throw Error(OpenFailure(path, "Klasör bulunamadı: " + folder.string()));
    try {
        OpenHandle(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } catch (...) {
        fs::remove(file, ec);
        throw;
    }
}

sqlite3* Connection::Handle() const {
    if (!db_)
        throw Error("Veritabanı bağlantısı açık değil.");
    return db_;
}

void Connection::Fail(const std::string& sql) const {
    std::string text = "Veritabanı hatası: ";
    text += db_ ? sqlite3_errmsg(db_) : "bağlantı yok";
    text += "\n" + sql;
    throw Error(text);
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

Transaction::Transaction(Connection& connection)
    : connection_(connection), depth_(connection.transactionDepth) {
    if (depth_ == 0)
        connection_.Exec("BEGIN IMMEDIATE");
    else
        connection_.Exec("SAVEPOINT sp" + std::to_string(depth_));
    ++connection_.transactionDepth;
}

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
    if (done_ || !connection_.IsOpen())
        return;
    try {
        if (depth_ == 0) {
            connection_.Exec("ROLLBACK");
        } else {
            const std::string name = "sp" + std::to_string(depth_);
            connection_.Exec("ROLLBACK TO " + name);
            connection_.Exec("RELEASE " + name);
        }
    } catch (...) {
        // Leaving a scope by an exception: the rollback's own failure must not replace it.
    }
    --connection_.transactionDepth;
}

} // namespace db

/*
 * Turns a failed SQLite call into an Error with a kind the program can test and a Turkish sentence
 * the user can read. StatementError drives the rest: it classifies the failure, changes a file
 * that could not be opened into a full disk when the folder has no room, then builds the sentence
 * and appends the details. Classification goes by result code first and by SQLite's wording only
 * when the code says too little.
 */
#include "db/sqlite_error.h"

#include <filesystem>
#include <sqlite3.h>
#include <sys/statvfs.h>

namespace db {
namespace {

// A text shorter than the prefix compares as different, so it is simply no match.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The table or column SQLite names after its fixed words, or "".
std::string NamedObject(const std::string& sqliteText) {
    // The name runs to the end of the text: "table T has no column named X" gives X.
    for (const char* words : {"no such table: ", "no such column: ", " has no column named "}) {
        const auto at = sqliteText.find(words);
        if (at != std::string::npos)
            return sqliteText.substr(at + std::string(words).size());
    }
    return {};
}

// SQLite tells a journal it could not make only as a file it could not open, and the errno it
// keeps is that of its second try, read-only; a disk with no room or no inode left is what
// the user must hear of then.
bool NoRoomBeside(const std::string& path) {
    const std::filesystem::path file(path);
    // A bare name such as "a.db" has no parent path; its folder is the working directory.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    struct statvfs st {};
    // Some file systems report 0 inodes in total, so f_favail counts only when f_files is above 0.
    // If statvfs fails, the answer is false and the kind stays CannotOpen.
    return statvfs(folder.c_str(), &st) == 0 &&
           (st.f_bavail == 0 || (st.f_files > 0 && st.f_favail == 0));
}

} // namespace

ErrorKind KindOfSqliteError(int code, const std::string& sqliteText) {
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, gives
    // 19, SQLITE_CONSTRAINT.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrorKind::Busy;
    case SQLITE_READONLY:
        return ErrorKind::ReadOnly;
    case SQLITE_FULL:
        return ErrorKind::DiskFull;
    case SQLITE_IOERR:
        return ErrorKind::Io;
    case SQLITE_CORRUPT:
        return ErrorKind::Damaged;
    case SQLITE_NOTADB:
        return ErrorKind::NotDatabase;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return ErrorKind::CannotOpen;
    case SQLITE_CONSTRAINT:
        // The full code is compared, since the primary one cannot tell a repeated key from, say, a
        // NOT NULL failure.
        return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY
                   ? ErrorKind::Duplicate
                   : ErrorKind::Other;
    default:
        break;
    }
    // A missing table or column comes with the general SQLITE_ERROR, so only the text tells them
    // apart. The "has no column named" form starts with the table, so it is searched for anywhere.
    if (StartsWith(sqliteText, "no such table"))
        return ErrorKind::MissingTable;
    if (StartsWith(sqliteText, "no such column") ||
        sqliteText.find(" has no column named ") != std::string::npos)
        return ErrorKind::MissingColumn;
    return ErrorKind::Other;
}

std::string ErrorSentence(ErrorKind kind, const std::string& path, const std::string& name) {
    switch (kind) {
    case ErrorKind::Busy:
        return "Veritabanı dosyası başka bir program tarafından kullanılıyor: " + path +
               "\nO program işini bitirince yeniden deneyiniz.";
    case ErrorKind::ReadOnly:
        return "Veritabanı dosyasına yazılamıyor: " + path +
               "\nDosya ya da bulunduğu klasör salt okunur; değişiklikler kaydedilemez.";
    case ErrorKind::DiskFull:
        return "Diskte yer kalmadığı için veritabanı dosyasına yazılamadı: " + path +
               "\nDiskte yer açıp yeniden deneyiniz.";
    case ErrorKind::Io:
        return "Veritabanı dosyası okunurken ya da yazılırken disk hatası oluştu: " + path;
    case ErrorKind::Duplicate:
        return "Kayıt yazılamadı; aynı anahtarla başka bir kayıt var: " + path;
    case ErrorKind::MissingTable:
        return "Veritabanında " + (name.empty() ? std::string("gerekli bir") : name) +
               " tablosu bulunamadı: " + path +
               "\nDosya bu programın veritabanı değil ya da eksik.";
    case ErrorKind::MissingColumn:
        return "Veritabanında " + (name.empty() ? std::string("gerekli bir") : name) +
               " sütunu bulunamadı: " + path +
               "\nDosya bu programın başka bir sürümüne ait olabilir.";
    case ErrorKind::Damaged:
        return "Veritabanı dosyası bozuk: " + path;
    case ErrorKind::NotDatabase:
        return "Şifre yanlış ya da dosya bir veritabanı değil: " + path;
    case ErrorKind::CannotOpen:
        return "Veritabanı dosyasına ya da yanındaki geçici dosyalara erişilemedi: " + path +
               "\nDosyanın ve klasörünün izinlerini denetleyiniz.";
    case ErrorKind::Other:
        break;
    }
    return "Veritabanı işlemi yapılamadı: " + path;
}

Error StatementError(int code, const std::string& sqliteText, const std::string& path,
                     const std::string& sql) {
    ErrorKind kind = KindOfSqliteError(code, sqliteText);
    // The kind changes before the sentence is built, so the text and the kind agree on the full
    // disk.
    if (kind == ErrorKind::CannotOpen && NoRoomBeside(path))
        kind = ErrorKind::DiskFull;
    return Error(ErrorSentence(kind, path, NamedObject(sqliteText)) + "\n\nAyrıntı: " + sqliteText +
                     "\n" + sql,
                 kind);
}

} // namespace db

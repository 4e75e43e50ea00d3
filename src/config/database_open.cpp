#include "config/database_open.h"

#include "config/settings.h"
#include "db/error.h"
#include "db/schema.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace config {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw db::Error("Veritabanı açılamadı: " + path + "\n" + reason);
}

// A plain SQLite file starts with this header; an encrypted one starts with random bytes.
bool IsPlainSqliteFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        Fail(path, "Dosya okunamadı; erişim izni yok.");
    char header[16] = {};
    file.read(header, sizeof header);
    return file.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

void CreateDatabase(db::Connection& connection, DatabaseLogin& login, SecretStore& secrets) {
    const fs::path folder = fs::path(login.path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        // Only the default place is made on first start; a folder that is missing
        // elsewhere is more likely a mistyped path or a drive not attached than a wish for
        // a new, empty database.
        if (login.path != DefaultDatabasePath().toStdString())
            Fail(login.path, "Klasör bulunamadı: " + folder.string() +
                                 "\nVeritabanı yolunu (VeritabaniYolu) denetleyiniz; yeni bir "
                                 "veritabanı oluşturulmadı.");
        fs::create_directories(folder, ec);
        if (ec)
            Fail(login.path, "Klasör oluşturulamadı: " + folder.string());
    }
    login.password = secrets.Read(kPasswordKey).value_or(std::string());
    db::OpenPlanningDatabase(connection, login.path, login.password);
}

} // namespace

void OpenDatabase(db::Connection& connection, DatabaseLogin& login, SecretStore& secrets,
                  const PasswordPrompt& prompt) {
    std::error_code ec;
    const fs::file_status status = fs::status(login.path, ec);
    if (ec == std::errc::permission_denied)
        Fail(login.path, "Dosyaya erişilemedi; erişim izni yok.");
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        Fail(login.path, "Dosyaya erişilemedi.");
    if (!fs::exists(status)) {
        CreateDatabase(connection, login, secrets);
        return;
    }
    if (!fs::is_regular_file(status))
        Fail(login.path, "Bu yol bir dosya değil.");
    // No database is empty, encrypted or not: an empty file is one whose making was cut
    // short, and it is made anew.
    std::error_code sizeError;
    if (fs::file_size(login.path, sizeError) == 0 && !sizeError) {
        CreateDatabase(connection, login, secrets);
        return;
    }
    if (IsPlainSqliteFile(login.path)) {
        login.password.clear();
        db::OpenPlanningDatabase(connection, login.path, login.password);
        return;
    }
    if (const auto stored = secrets.Read(kPasswordKey); stored && !stored->empty()) {
        try {
            db::OpenPlanningDatabase(connection, login.path, *stored);
            login.password = *stored;
            return;
        } catch (const db::Error& e) {
            // The stored password does not fit this file: the user is asked once below.
            // Any other fault (a locked or read-only file) a password cannot mend.
            if (e.Kind() != db::ErrorKind::NotDatabase)
                throw;
        }
    }
    const std::optional<std::string> entered = prompt ? prompt(login.path) : std::nullopt;
    if (!entered)
        Fail(login.path, "Dosya şifreli ya da bozuk; şifre girilmedi.");
    db::OpenPlanningDatabase(connection, login.path, *entered);
    login.password = *entered;
}

} // namespace config

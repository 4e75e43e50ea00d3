#include "db/database_file.h"

#include "db/error.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace db {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw Error("Veritabanı açılamadı: " + path + "\n" + reason);
}

fs::path FolderOf(const std::string& file) {
    const fs::path path(file);
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// What SQLite keeps beside a database, under the database's name and these endings; it
// plays an unfinished transaction found there into whatever file has that name.
constexpr const char* kCompanionEndings[] = {"-journal", "-wal", "-shm"};

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the companions that another file left beside file out of SQLite's sight; they are
// kept, since they may be all that can mend the database they belong to.
void MoveAsideLeftCompanions(const std::string& file) {
    std::string stamp;
    for (const char* ending : kCompanionEndings) {
        const std::string companion = file + ending;
        struct stat st {};
        if (lstat(companion.c_str(), &st) != 0)
            continue;
        if (stamp.empty())
            stamp = TimeStamp();
        std::string aside = companion + ".onceki-dosyanin-" + stamp;
        std::error_code ec;
        for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
            aside = companion + ".onceki-dosyanin-" + stamp + "-" + std::to_string(n);
        if (std::rename(companion.c_str(), aside.c_str()) != 0)
            Fail(file, "Önceki bir veritabanından kalan " + companion +
                           " dosyası kenara alınamadı; yeni veritabanı oluşturulmadı.");
    }
}

// Serialises the placing of new files among the starts of the program in one folder, so
// that one start never moves aside what another start's new database has just written. A
// file system without such locks, or a lock nobody lets go of, places without it, as the
// naming alone allows.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        constexpr int kWaitMs = 5000;
        for (int waited = 0; fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0 && waited < kWaitMs;
             waited += 10) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            usleep(10 * 1000);
        }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The new name on the disk before anything is written to the file under it.
    void Sync() {
        if (fd_ >= 0)
            fsync(fd_);
    }

private:
    int fd_;
};

bool HoldsDatabase(const std::string& file) {
    struct stat st {};
    return lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

} // namespace

std::string FileBehindPath(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)))
        return path;
    const fs::path target = fs::canonical(path, ec);
    if (ec) {
        fs::path pointsTo = fs::read_symlink(path, ec);
        if (pointsTo.is_relative())
            pointsTo = FolderOf(path) / pointsTo;
        Fail(path, "Bu yol bir bağlantı ve gösterdiği dosya bulunamadı: " + pointsTo.string() +
                       "\nSürücü ya da ağ klasörü bağlı değilse bağlayıp yeniden başlatınız; "
                       "yeni bir veritabanı oluşturulmadı.");
    }
    return target.string();
}

void RemoveLeftoverTemporaries(const std::string& file) {
    const std::string stem = fs::path(file).filename().string() + ".yeni-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FolderOf(file), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(stem, 0) != 0)
            continue;
        const long pid = std::strtol(name.c_str() + stem.size(), nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), ec);
    }
}

std::string NewTemporaryFile(const std::string& file) {
    const fs::path folder = FolderOf(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp =
            file + ".yeni-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            return temp;
        }
        if (errno == EEXIST)
            continue;
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            Fail(file, "Klasör bulunamadı: " + folder.string());
        case EACCES:
        case EPERM:
        case EROFS:
            Fail(file, "Klasöre yazılamıyor: " + folder.string() +
                           "\nKlasör salt okunur; yeni veritabanı oluşturulamadı.");
        case ENOSPC:
        case EDQUOT:
            Fail(file,
                 "Diskte yer kalmadığı için yeni veritabanı oluşturulamadı: " + folder.string());
        default:
            Fail(file, "Dosya oluşturulamadı.");
        }
    }
    Fail(file, "Dosya oluşturulamadı.");
}

void PlaceNewFile(const std::string& temp, const std::string& file) {
    struct RemoveTemp {
        const std::string& name;
        ~RemoveTemp() { unlink(name.c_str()); }
    } removeTemp{temp};
    FolderLock lock(FolderOf(file));
    if (HoldsDatabase(file))
        return;
    MoveAsideLeftCompanions(file);
    // link gives the name only while no file has it; an empty file there, or a file system
    // without hard links, takes the rename.
    bool placed = link(temp.c_str(), file.c_str()) == 0;
    if (!placed)
        placed = HoldsDatabase(file) || std::rename(temp.c_str(), file.c_str()) == 0;
    if (!placed)
        Fail(file, "Dosya oluşturulamadı.");
    lock.Sync();
}

} // namespace db

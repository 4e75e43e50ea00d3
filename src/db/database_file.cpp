#include "db/database_file.h"

#include "db/error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

namespace db {
namespace {

namespace fs = std::filesystem;

std::string OpenFailure(const std::string& path, const std::string& reason) {
    return "Veritabanı açılamadı: " + path + "\n" + reason;
}

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw Error(OpenFailure(path, reason));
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
void MoveAsideLeftCompanions(const std::string& path, const std::string& file) {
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
            Fail(path, "Önceki bir veritabanından kalan " + companion +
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

// A making holds its temporary file by a lock of its own open file description on one byte
// past those SQLite locks in a database file (0x40000000 to 0x400001FF, with the POSIX locks
// of its process). The two never meet, on a local disk or over a network file system, and
// SQLite closing a descriptor of the file, which drops every POSIX lock the process has on
// it, leaves this lock alone. flock would do on a local disk, but the NFS client turns it
// into a POSIX lock on the whole file, which stands in SQLite's way.
constexpr off_t kMakingLockByte = 0x40000200;

// False, with errno, when the lock is not had: EAGAIN or EACCES when another holds it.
bool LockAsMaking(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kMakingLockByte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool HeldByAnother(int error) {
    return error == EAGAIN || error == EACCES;
}

// name still gives the regular file that fd has open: nobody removed it before the lock.
bool StillNamed(int fd, const std::string& name) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_nlink > 0 &&
           lstat(name.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

// What SQLite kept beside it first, so that a kill in between leaves no journal alone.
void RemoveWithCompanions(const std::string& name) {
    for (const char* ending : kCompanionEndings)
        unlink((name + ending).c_str());
    unlink(name.c_str());
}

constexpr int kAttempts = 100;

// The one name form of a making's temporary file: the database's name, ".yeni-", the
// number of the process and that of the attempt.
std::string TemporaryName(const std::string& file, long process, int attempt) {
    return file + ".yeni-" + std::to_string(process) + "-" + std::to_string(attempt);
}

// A whole number as std::to_string writes it, no greater than limit.
bool IsNumber(const std::string& text, long limit) {
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0') ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::stol(text) <= limit;
}

// The temporary name that the file name in the folder is, or whose companion it is; ""
// when it is no name a making gives.
std::string MakingNameOf(const std::string& name, const std::string& stem) {
    std::string base = name;
    for (const char* ending : kCompanionEndings) {
        const std::string end = ending;
        if (base.size() > end.size() &&
            base.compare(base.size() - end.size(), end.size(), end) == 0) {
            base.resize(base.size() - end.size());
            break;
        }
    }
    if (base.rfind(stem, 0) != 0)
        return {};
    const std::string numbers = base.substr(stem.size());
    const auto dash = numbers.find('-');
    if (dash == std::string::npos || !IsNumber(numbers.substr(0, dash), 0x7fffffff) ||
        !IsNumber(numbers.substr(dash + 1), kAttempts - 1))
        return {};
    return base;
}

// Removes the temporary file name and its companions if no making holds it. A companion
// whose file is gone is taken by making the name again, held, so that no making can take
// it meanwhile. Done before this process opens the database: closing a descriptor of a
// second name of it would drop the locks SQLite holds on it.
void RemoveIfNotHeld(const std::string& name) {
    int fd = open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (LockAsMaking(fd) && StillNamed(fd, name))
        RemoveWithCompanions(name);
    close(fd);
}

// ENOSPC is also what a disk with no free inode says; which of the two it is tells the
// user what to free.
std::string NoRoom(const fs::path& folder) {
    struct statvfs st {};
    const bool noInodes = statvfs(folder.c_str(), &st) == 0 && st.f_files > 0 && st.f_favail == 0;
    return std::string(noInodes
                           ? "Diskte yeni dosyalara yer kalmadığı için (dosya sayısı sınırı doldu)"
                           : "Diskte yer kalmadığı için") +
           " yeni veritabanı oluşturulamadı: " + folder.string() +
           "\nDiskte yer açıp yeniden başlatınız.";
}

// Why a file could not be made or named in folder, from the errno of the refused call.
std::string MakingFailure(const fs::path& folder, int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "Klasör bulunamadı: " + folder.string();
    case EACCES:
    case EPERM:
        return "Klasöre yazılamıyor: " + folder.string() +
               "\nBu klasöre yazma izni yok; yeni veritabanı oluşturulamadı.";
    case EROFS:
        return "Klasöre yazılamıyor: " + folder.string() +
               "\nKlasör salt okunur; yeni veritabanı oluşturulamadı.";
    case ENOSPC:
    case EDQUOT:
        return NoRoom(folder);
    default:
        return "Yeni veritabanı oluşturulamadı: " + folder.string() +
               "\n\nAyrıntı: " + std::strerror(error);
    }
}

// In a shared folder (the sticky bit, as /tmp has) only its owner may put another file in
// the place of a file.
std::string PlacingFailure(const std::string& file, int error) {
    const fs::path folder = FolderOf(file);
    struct stat dir {};
    struct stat there {};
    if ((error == EPERM || error == EACCES) && stat(folder.c_str(), &dir) == 0 &&
        (dir.st_mode & S_ISVTX) != 0 && lstat(file.c_str(), &there) == 0 &&
        there.st_uid != geteuid())
        return "Klasörde bu adla başka bir kullanıcının boş bir dosyası var: " + file +
               "\nBu ortak klasörde (" + folder.string() +
               ") bir dosyanın yerine başka bir dosya koymaya yalnızca sahibinin izni var; yeni "
               "veritabanı oluşturulmadı.\nDosyayı sahibine ya da yöneticiye sildiriniz.";
    return MakingFailure(folder, error);
}

} // namespace

std::string FileBehindPath(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)))
        return path;
    const fs::path target = fs::canonical(path, ec);
    if (!ec)
        return target.string();
    // The last link of the chain points to what is missing; the kernel gives up after 40.
    fs::path last = fs::absolute(path, ec).lexically_normal();
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(last, ec)); ++hop) {
        const fs::path pointsTo = fs::read_symlink(last, ec);
        if (ec)
            break;
        last = (last.parent_path() / pointsTo).lexically_normal();
    }
    Fail(path, "Bu yol bir bağlantı ve gösterdiği dosya bulunamadı: " + last.string() +
                   "\nSürücü ya da ağ klasörü bağlı değilse bağlayıp yeniden başlatınız; "
                   "yeni bir veritabanı oluşturulmadı.");
}

void RemoveLeftoverTemporaries(const std::string& file) {
    const std::string stem = fs::path(file).filename().string() + ".yeni-";
    const fs::path folder = FolderOf(file);
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = MakingNameOf(entry.path().filename().string(), stem);
        if (!name.empty())
            names.insert((folder / name).string());
    }
    for (const std::string& name : names)
        RemoveIfNotHeld(name);
}

TemporaryFile::TemporaryFile(const std::string& path, const std::string& file)
    : path_(path), file_(file) {
    const fs::path folder = FolderOf(file);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryName(file, getpid(), attempt);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            Fail(path, MakingFailure(folder, errno));
        // A start that came upon the name before the lock may be removing it: the next
        // name is taken then. A file system without such locks is written unheld; no start
        // removes what it cannot lock either.
        if ((!LockAsMaking(fd) && HeldByAnother(errno)) || !StillNamed(fd, name)) {
            close(fd);
            continue;
        }
        fd_ = fd;
        name_ = name;
        // What a making of the same name that was cut short left beside it.
        for (const char* ending : kCompanionEndings)
            unlink((name_ + ending).c_str());
        return;
    }
    Fail(path, "Yeni veritabanı için geçici bir dosya adı bulunamadı: " + folder.string());
}

TemporaryFile::~TemporaryFile() {
    Remove();
}

void TemporaryFile::Remove() {
    if (!name_.empty())
        RemoveWithCompanions(name_);
    name_.clear();
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

void TemporaryFile::Place() {
    FolderLock lock(FolderOf(file_));
    if (!HoldsDatabase(file_)) {
        MoveAsideLeftCompanions(path_, file_);
        // link gives the name only while no file has it; an empty file there, or a file
        // system without hard links, takes the rename.
        if (link(name_.c_str(), file_.c_str()) != 0 && !HoldsDatabase(file_) &&
            std::rename(name_.c_str(), file_.c_str()) != 0)
            Fail(path_, PlacingFailure(file_, errno));
        lock.Sync();
    }
    Remove();
}

Error TemporaryFile::WriteFailure(const Error& cause) const {
    const fs::path folder = FolderOf(file_);
    // SQLite's own words, which name no file, stay as detail.
    const std::string text = cause.what();
    const auto detailAt = text.find("\n\nAyrıntı: ");
    const std::string detail = detailAt == std::string::npos ? "" : text.substr(detailAt);
    std::string reason;
    switch (cause.Kind()) {
    case ErrorKind::DiskFull:
        reason = NoRoom(folder);
        break;
    case ErrorKind::ReadOnly:
        reason = MakingFailure(folder, EROFS);
        break;
    case ErrorKind::CannotOpen:
        reason = MakingFailure(folder, EACCES);
        break;
    case ErrorKind::Io:
        reason = "Yeni veritabanı yazılırken disk hatası oluştu: " + folder.string() + detail;
        break;
    default:
        reason = "Yeni veritabanı oluşturulamadı: " + folder.string() + detail;
        break;
    }
    return Error(OpenFailure(path_, reason), cause.Kind());
}

} // namespace db

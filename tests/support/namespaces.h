#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// A tmpfs mounted at a folder with the given options ("size=8k,nr_inodes=2"), to fill a disk
// or its inodes. The calling thread sees it in a mount namespace of its own, a copy of the
// machine's that it keeps for the rest of the test process (a process with threads may not
// go back), so that nothing stays mounted on the machine whatever becomes of the test.
// Mounting needs root (as on the CI machine); elsewhere Unavailable() says why.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& at, const std::string& options) : at_(at) {
        std::filesystem::create_directories(at);
        if (unshare(CLONE_NEWNS) != 0) {
            unavailable_ =
                std::string("no mount namespace of its own (unshare): ") + std::strerror(errno);
            return;
        }
        // Otherwise the mount would show in the namespace the test came from as well.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            unavailable_ = "tmpfs " + options + " not mounted: " + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallFileSystem() {
        if (mounted_)
            umount2(at_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty once mounted.
    const std::string& Unavailable() const { return unavailable_; }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string unavailable_;
};

// What became of a body run in a PID namespace of its own.
struct NamespaceRun {
    int exitCode = -1;       // the body's result, when it ran
    std::string unavailable; // why no such namespace could be made, or empty
};

// Runs body in a new process that is the first one of a PID namespace of its own and has
// its own /proc, as `unshare --pid --fork --mount-proc` would: no process of the test is
// there to see. As root that is all; anyone else gets a user namespace too, mapped to the
// same user, where the machine allows one.
inline NamespaceRun RunInOtherPidNamespace(const std::function<int()>& body) {
    constexpr int kUnavailable = 125;
    int why[2];
    if (pipe(why) != 0)
        return {-1, std::string("pipe: ") + std::strerror(errno)};
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const pid_t child = fork();
    if (child < 0)
        return {-1, std::string("fork: ") + std::strerror(errno)};
    if (child == 0) {
        close(why[0]);
        const auto unavailable = [&](const std::string& step) {
            const std::string text = step + ": " + std::strerror(errno);
            if (write(why[1], text.data(), text.size()) < 0)
                _exit(kUnavailable);
            _exit(kUnavailable);
        };
        const auto writeFile = [&](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY | O_CLOEXEC);
            if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                unavailable(file);
            close(fd);
        };
        if (unshare(CLONE_NEWPID | CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0)
            unavailable("unshare --pid --mount-proc");
        if (uid != 0) {
            writeFile("/proc/self/setgroups", "deny");
            writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
            writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
        }
        const pid_t first = fork();
        if (first < 0)
            unavailable("fork");
        if (first == 0) {
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
                unavailable("mount /proc");
            close(why[1]);
            _exit(body());
        }
        close(why[1]);
        int status = 0;
        if (waitpid(first, &status, 0) != first)
            _exit(kUnavailable + 1);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : kUnavailable + 1);
    }
    close(why[1]);
    int status = 0;
    const bool waited = waitpid(child, &status, 0) == child;
    std::string reason;
    char buffer[256];
    for (ssize_t n; (n = read(why[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, static_cast<std::size_t>(n));
    close(why[0]);
    if (!waited || !WIFEXITED(status))
        return {-1, ""};
    if (WEXITSTATUS(status) == kUnavailable && !reason.empty())
        return {-1, reason};
    return {WEXITSTATUS(status), ""};
}

} // namespace testing_support

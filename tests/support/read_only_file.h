#pragma once

#include "support/other_user.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

// While the scope runs the file can be read but not written, also when the tests run as
// root: the file is made read-only and the scope runs as another user, for whom the
// folders above the file may be passed and the file's own folder, and the folders named,
// written (a database there keeps its journal beside it). Everything is put back at the
// end.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& file,
                          const std::vector<std::filesystem::path>& writableFolders = {})
        : file_(file) {
        namespace fs = std::filesystem;
        Open(file.parent_path());
        for (const fs::path& folder : writableFolders)
            Open(folder);
        filePerms_ = fs::status(file).permissions();
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        user_.emplace();
    }
    ~ReadOnlyFile() {
        user_.reset();
        std::error_code ec;
        std::filesystem::permissions(file_, filePerms_, ec);
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
            std::filesystem::permissions(it->first, it->second, ec);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    // The folder may be written by anyone, the folders above it passed.
    void Open(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        const fs::path root = fs::temp_directory_path();
        Widen(folder, fs::perms::others_all);
        for (fs::path p = folder.parent_path(); p.has_relative_path() && p != root;
             p = p.parent_path())
            Widen(p, fs::perms::others_exec);
    }
    void Widen(const std::filesystem::path& folder, std::filesystem::perms add) {
        folders_.emplace_back(folder, std::filesystem::status(folder).permissions());
        std::filesystem::permissions(folder, add, std::filesystem::perm_options::add);
    }

    std::filesystem::path file_;
    std::filesystem::perms filePerms_{};
    std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> folders_;
    std::optional<AsOtherUser> user_;
};

} // namespace testing_support

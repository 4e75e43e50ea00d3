#pragma once

#include "db/error.h"

#include <string>

namespace db {

// The file a database path names. A symbolic link is followed, so that a new file is made
// where the link points and the link stays; a link that leads to no file is a db::Error
// naming the last target of its chain (a drive or network folder not attached), and
// nothing is made.
std::string FileBehindPath(const std::string& path);

// Removes what a making of file that was cut short left beside it: the temporary files
// of exactly the form TemporaryFile gives, and what SQLite kept beside them, when no making holds
// them any more, wherever it runs (another PID namespace, another computer on a shared folder). One
// that already had the name file when the kill came is a second name of the database; removing it
// loses nothing. Every other name is left alone, whatever it begins with.
void RemoveLeftoverTemporaries(const std::string& file);

// The new empty file beside file that a making writes, under a name no other file has. It
// is held for as long as the object lives, so that no start removes it as a leftover;
// unless placed, it is removed at the end, with what SQLite kept beside it. path is the
// database path as configured, which every failure names.
class TemporaryFile {
public:
    TemporaryFile(const std::string& path, const std::string& file);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Name() const { return name_; }

    // Gives the complete database the name file, unless another start has put a whole
    // database there meanwhile, which is kept; the temporary name is removed either way.
    // Before the name is given, what SQLite keeps beside a file (journal, WAL, shared
    // memory) and finds there belongs to no database that exists: it is moved aside under a
    // name that says so, so that it is not played into the new file.
    void Place();

    // The failure of writing the new database under the temporary name, told as a failure
    // to open path, with the folder and the cause.
    Error WriteFailure(const Error& cause) const;

private:
    void Remove();

    std::string path_;
    std::string file_;
    std::string name_;
    int fd_ = -1;
};

} // namespace db

#pragma once

#include <stdexcept>
#include <string>

namespace db {

// What went wrong, for callers that act on it (a locked file is not a wrong password).
enum class ErrorKind {
    Other,
    Busy,     // another program holds the file
    ReadOnly, // the file or its folder cannot be written
    DiskFull,
    Io,        // the disk failed a read or a write
    Duplicate, // a unique key would be broken
    MissingTable,
    MissingColumn,
    Damaged,     // the file is damaged
    NotDatabase, // a wrong password, or the file is no database
    CannotOpen,  // the file or the journal beside it cannot be opened
};

// A database or file error. Its text is Turkish and fit to show the user; it never
// holds a password.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text, ErrorKind kind = ErrorKind::Other)
        : std::runtime_error(text), kind_(kind) {}
    ErrorKind Kind() const { return kind_; }

private:
    ErrorKind kind_;
};

} // namespace db

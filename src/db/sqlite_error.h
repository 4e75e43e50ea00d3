#pragma once

#include "db/error.h"

#include <string>

namespace db {

// The kind of an SQLite result code (extended or primary) and the text SQLite gave
// with it ("no such table: X" is a missing table, not just any error).
ErrorKind KindOfSqliteError(int code, const std::string& sqliteText);

// A Turkish sentence for an error of the given kind on the file at path; name is the
// missing table or column, when known.
std::string ErrorSentence(ErrorKind kind, const std::string& path, const std::string& name = {});

// The error of a failed statement: the Turkish sentence naming the file first, SQLite's
// own text and the statement after it only as detail.
Error StatementError(int code, const std::string& sqliteText, const std::string& path,
                     const std::string& sql);

} // namespace db

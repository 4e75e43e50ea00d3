#pragma once

#include <string>

namespace db {

// The file a database path names. A symbolic link is followed, so that a new file is made
// where the link points and the link stays; a link that leads to no file is a db::Error
// (a drive or network folder not attached), and nothing is made.
std::string FileBehindPath(const std::string& path);

// Removes what a making of the file at path that was killed left beside it: the temporary
// files, and their journals, of processes that are gone. One that already had the name
// path when the kill came is a second name of the database; removing it loses nothing.
void RemoveLeftoverTemporaries(const std::string& file);

// A new empty file beside file, under a name no other file has.
std::string NewTemporaryFile(const std::string& file);

// Gives the complete database temp the name file, unless another start has put a whole
// database there meanwhile, which is kept; the name temp is removed either way. Before the
// name is given, what SQLite keeps beside a file (journal, WAL, shared memory) and finds
// there belongs to no database that exists: it is moved aside under a name that says so, so
// that it is not played into the new file.
void PlaceNewFile(const std::string& temp, const std::string& file);

} // namespace db

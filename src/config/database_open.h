#pragma once

#include "config/secret_store.h"
#include "db/connection.h"

#include <functional>
#include <optional>
#include <string>

namespace config {

// Where the planning database is and the password it was opened with (kept in memory
// only, for reconnecting).
struct DatabaseLogin {
    std::string path;
    std::string password;
};

// Asks the user for the password of the database at path; nullopt when cancelled.
using PasswordPrompt = std::function<std::optional<std::string>(const std::string& path)>;

// Opens the planning database at login.path, creating it with every table (and its
// folder) when no file, or an empty one, is there. A plain SQLite file opens without a
// password; an encrypted one with the secret store's password, else with the one the prompt
// gives. The indexes the file lacks are added.
// A failure is a db::Error naming the file and the reason; nothing on disk is changed.
void OpenDatabase(db::Connection& connection, DatabaseLogin& login, SecretStore& secrets,
                  const PasswordPrompt& prompt);

} // namespace config

#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace config {

// Where the database password lives: never in the settings file.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // nullopt when the store has no such secret or cannot be reached.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
};

// Starts an asynchronous read of a secret; the read calls done once with what it found
// (nullopt: no such secret, or the store failed).
using SecretRead = std::function<void(std::function<void(std::optional<std::string>)> done)>;

// Runs the read and waits for it in a local event loop (no user input) for at most
// timeout; a store that does not answer by then gives nullopt.
std::optional<std::string> WaitForSecret(const SecretRead& start,
                                         std::chrono::milliseconds timeout);

// The desktop's secret store (Secret Service through QtKeychain). A secret service that
// does not answer must not hold the start for long: the user is asked instead.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    std::optional<std::string> Read(const std::string& key) override;

private:
    std::chrono::milliseconds timeout_;
};

// For tests.
class MemorySecretStore : public SecretStore {
public:
    std::map<std::string, std::string> secrets;
    int reads = 0;
    std::optional<std::string> Read(const std::string& key) override {
        ++reads;
        const auto it = secrets.find(key);
        return it == secrets.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

inline constexpr const char* kPasswordKey = "VeritabaniSifresi";

} // namespace config

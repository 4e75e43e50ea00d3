#pragma once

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

// The desktop's secret store (Secret Service through QtKeychain).
class KeychainSecretStore : public SecretStore {
public:
    std::optional<std::string> Read(const std::string& key) override;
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

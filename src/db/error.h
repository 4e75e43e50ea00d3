#pragma once

#include <stdexcept>
#include <string>

namespace db {

// A database or file error. Its text is Turkish and fit to show the user; it never
// holds a password.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
};

} // namespace db

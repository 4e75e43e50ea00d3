#pragma once

#include <exception>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

// Runs a scope as a user who owns none of the test's files, so that permission bits hold
// when the tests run as root (root may write any file). Run as anyone else it changes
// nothing: the bits already hold. Only for tests that start no threads of their own.
class AsOtherUser {
public:
    AsOtherUser() {
        if (geteuid() != 0)
            return;
        if (setegid(kNobody) != 0 || seteuid(kNobody) != 0)
            throw std::runtime_error("seteuid failed");
        switched_ = true;
    }
    ~AsOtherUser() {
        if (switched_ && (seteuid(0) != 0 || setegid(0) != 0))
            std::terminate();
    }
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};

} // namespace testing_support

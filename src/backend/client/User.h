#pragma once

#include <string>

namespace vmag {

// A signed-in player.
struct User {
    std::string id;
    std::string email;
    bool isEmailVerified = false;

    bool operator==(const User&) const = default;
};

}  // namespace vmag

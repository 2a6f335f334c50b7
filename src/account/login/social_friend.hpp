// A friend of the player's on a sign-in platform.
#pragma once

#include <string>

#include <fmt/format.h>

namespace mg::account {

struct SocialFriend {
    std::string Id;
    std::string FirstName;
    std::string LastName;
    std::string PhotoUrl;

    std::string ToString() const {
        return fmt::format("Id: {} FirstName: {} LastName: {} PhotoUrl: {}", Id, FirstName, LastName, PhotoUrl);
    }
};

}  // namespace mg::account

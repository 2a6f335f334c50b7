/*
 * Builds the refusals that all services share, and finds the number that a refusal has in one
 * service's enum.
 */
#include "server/frame/results.hpp"

namespace mg::server {

Refusal Refusal::NotLoggedIn() {
    return {{"USER_NOT_AUTHENTICATED", "PLAYER_NOT_AUTHENTICATED"}, "Log in first."};
}

Refusal Refusal::ServerFailed() {
    return {{"INTERNAL_ERROR", "OPERATION_ERROR", "SERVICE_UNAVAILABLE", "SERVICE_TEMPORARY_UNAVAILABLE",
             "IMAGE_NOT_FOUND"},
            "The server could not do that."};
}

int Refusal::CodeIn(const protocol::EnumType& codes) const {
    // The order of the names decides: if the enum has several of them, the earliest wins.
    for (const std::string& name : _names) {
        if (const protocol::EnumMember* member = codes.Find(name)) return member->number;
    }
    return codes.members.back().number;
}

}  // namespace mg::server

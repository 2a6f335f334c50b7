// Asks the player, through the system, for a permission that the game does not have yet.
#pragma once

#include <functional>
#include <string>

#include "engine/sdk/system_sdk.hpp"

namespace mg::app::UserPermissionRequester {

// Answers inside the call if the permission is granted already, and otherwise on any thread.
void Request(const std::string& permissionName, std::function<void(PermissionRequestResult)> onComplete = {});

}  // namespace mg::app::UserPermissionRequester

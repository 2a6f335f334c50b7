/*
 * Asks for a permission only when it is missing, and passes the answer to the caller's callback
 * after logging it. A permission already held is answered at once without a request to the system.
 */
#include "app/startup/user_permission_requester.hpp"

#include "engine/device/log.hpp"
#include "engine/sdk/sdks.hpp"

namespace mg::app::UserPermissionRequester {
namespace {

std::string_view AnswerText(PermissionRequestResult result) {
    switch (result) {
    case PermissionRequestResult::Granted: return "PermissionCallbacks_PermissionGranted";
    case PermissionRequestResult::Denied: return "PermissionCallbacks_PermissionDenied";
    // Covers every result other than the two above.
    default: return "PermissionDeniedAndDontAskAgain";
    }
}

}  // namespace

void Request(const std::string& permissionName, std::function<void(PermissionRequestResult)> onComplete) {
    IPermissions& permissions = *Sdks::Current().permissions;
    if (permissions.IsGranted(permissionName)) {
        LogInfo("{}: permission granted!!", permissionName);
        if (onComplete) onComplete(PermissionRequestResult::Granted);
        return;
    }
    // The name and the callback are captured by copy, because the answer may come after Request
    // has returned and its arguments are gone.
    permissions.Request(permissionName, [permissionName, onComplete](PermissionRequestResult result) {
        LogInfo("{} {}", permissionName, AnswerText(result));
        if (onComplete) onComplete(result);
    });
}

}  // namespace mg::app::UserPermissionRequester

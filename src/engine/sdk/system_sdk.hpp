// What the game needs of the system that it runs on before it can start.
#pragma once

#include <functional>
#include <string_view>

#include "engine/async/routine.hpp"

namespace mg::inline engine {

class IOnlineServices {
public:
    virtual ~IOnlineServices() = default;
    // May throw.
    virtual Routine Initialize(std::string_view environment) = 0;
};

enum class PermissionRequestResult { Granted, Denied, DeniedAndDontAskAgain };

class IPermissions {
public:
    virtual ~IPermissions() = default;
    virtual bool IsGranted(std::string_view permission) const = 0;
    // May answer on any thread.
    virtual void Request(std::string_view permission, std::function<void(PermissionRequestResult)> onAnswer) = 0;
};

class IAssetPacks {
public:
    virtual ~IAssetPacks() = default;
    virtual bool IsReady() const = 0;
};

struct Gyroscope {
    bool enabled = false;
    // About the screen's vertical axis, in radians a second. A desktop stands still.
    float rotationRate = 0;
};

}  // namespace mg::inline engine

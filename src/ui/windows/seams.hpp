// What the window manager asks of the features that are built on top of it.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "app/ads/ads_rewards_service.hpp"
#include "engine/scene/event.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::ui {

class WindowsManager;

// A component beside the manager, which calls it as it wakes.
class IUiServicesInstaller {
public:
    virtual ~IUiServicesInstaller() = default;
    virtual void InstallServices(WindowsManager& windowsManager) = 0;
};

// The UI micro-service that orders the windows of the launch sequence.
class ILaunchScheduler {
public:
    virtual ~ILaunchScheduler() = default;
    virtual void ScheduleWindowShow(WindowType type, std::any parameters) = 0;
};

// The UI micro-service that tells the player, before anything else, what went wrong with the saved files.
class IStartNotice {
public:
    virtual ~IStartNotice() = default;
    // Calls `next` at once if there is nothing to tell, or else once the player has read it.
    virtual void TellThen(std::function<void()> next) = 0;
};

// The parameter of WindowType::MiniStore.
enum class PurchasableContentType { GOLD, GEM };

// The parameters of WindowType::Adventure.
struct AdventureWindowParameters {
    std::string ZoneNameOrIndex;     // a zone's name, or its place in the list
    bool OpenCurrentBattle = false;  // wins over the zone
};

struct StoreWindowParameters {
    std::string scrollToContentWithId;  // empty for the start of the store
};

// The window of WindowType::Store.
class IStoreWindow {
public:
    virtual ~IStoreWindow() = default;
    virtual void ScrollToContentWithId(const std::string& contentId) = 0;
};

// A template's offer of a reward for a watched video: a component that knows its reward and plays the video.
class IRewardedVideoController {
public:
    virtual ~IRewardedVideoController() = default;

    // Raised when a video has been watched to its end.
    Event<> OnRewardedVideoFinished;

    virtual app::IAdsReward& Reward() = 0;
    // Plays a video when one is available.
    virtual void WatchVideo() = 0;
    // Claims the reward for the video that was watched. The callback comes once.
    virtual void TakeRewardOnServer(app::IAdsReward::ConsumeCallback callback) {
        Reward().Consume(std::move(callback));
    }
};

// The energy for one battle that a watched video earns. It has to know the battle before it is offered.
class IRefillEnergyReward {
public:
    virtual ~IRefillEnergyReward() = default;
    // onComplete comes once the server has said whether the battle can be refilled, or has failed to.
    virtual void ChangeCurrentBattle(std::string zoneName, int battleNumber, std::function<void()> onComplete) = 0;
};

}  // namespace mg::ui

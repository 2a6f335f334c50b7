// The frame on a battle's account reward that doubles its silver for a watched video. It asks the server whether the
// doubling is allowed, shows through its themes what the player can do, and takes the doubling once a video has been
// watched. Its button plays the video through the player; the frame itself never starts one.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/rewards/silver_doubling.hpp"

namespace mg::app {
class SdkRewardedVideoPlayer;
class ThemeSwitcher;
}  // namespace mg::app

namespace mg::store {

class ActionDoubleBattleAwardsNetworkMicroService;

class DoubleBattleAwardsByRewardedVideo : public Component, public game::ISilverDoubling {
public:
    static constexpr bool DEBUG = true;

    bool IsActive() const { return _isActive; }
    // The server is asked again at every set, also for false.
    void SetIsActive(bool isActive) override;
    bool IsAvailable() const { return _isAvailable; }
    bool IsTryingToDouble() const { return _isTryingToDouble; }
    bool IsDoubled() const { return _isDoubled; }
    const std::vector<std::string>& CurrentThemes() const { return _currentThemesList; }

private:
    void OnAwake() override { UpdateVisuals(); }

    void HandleAvailability(bool isAvailable);
    void HandleVideoFinished();
    void HandleTakeDoubleBattleAwardsResult(int awardValue);
    void UpdateVisuals();
    // Null outside a main scene whose server serves the actions.
    ActionDoubleBattleAwardsNetworkMicroService* DoubleBattleAwards();
    template <class... Args>
    void Log(fmt::format_string<Args...> format, Args&&... args) const;

    Handle<app::SdkRewardedVideoPlayer> _player;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    bool _isActive = false;
    bool _isAvailable = false;
    bool _isTryingToDouble = false;
    bool _isDoubled = false;
    std::vector<std::string> _currentThemesList;
    Handle<ActionDoubleBattleAwardsNetworkMicroService> _doubleBattleAwards;
};

}  // namespace mg::store

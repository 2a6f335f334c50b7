/*
 * Lets the player double a battle's awards by watching a video, and shows the stage reached as a
 * list of themes. SetIsActive asks whether doubling is available; a yes while active subscribes to
 * the video player, a finished video sends the take request, and a positive award raises
 * OnBattleAwardsDoubled. The steps set flags and then call UpdateVisuals, which works the themes
 * out afresh from the flags and the player.
 */
#include "store/action/double_battle_awards_by_rewarded_video.hpp"

#include <fmt/ranges.h>

#include "app/ads/rewarded_video_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "net/hub/app_service.hpp"
#include "store/action/action_service.hpp"
#include "store/action/double_battle_awards_micro_service.hpp"

namespace mg::store {

using Self = DoubleBattleAwardsByRewardedVideo;

MG_COMPONENT(DoubleBattleAwardsByRewardedVideo, Component, _player, _themeSwitcher, OnBattleAwardsDoubled);

namespace {

std::string Quoted(const std::vector<std::string>& themes) {
    return fmt::format("\"{}\"", fmt::join(themes, ","));
}

}  // namespace

template <class... Args>
void Self::Log(fmt::format_string<Args...> format, Args&&... args) const {
    if (DEBUG) LogInfo("[DOUBLEAWARDS] {}", FormatLog(format, std::forward<Args>(args)...));
}

ActionDoubleBattleAwardsNetworkMicroService* Self::DoubleBattleAwards() {
    // Looked up on first need and then kept. While the hub or an available service is missing the
    // result is null: callers skip their request, and the next call looks again.
    if (!_doubleBattleAwards) {
        auto* hub = net::AppService::FindCurrent();
        auto* service = hub ? hub->Find<ActionService>() : nullptr;
        if (service && service->IsAvailable())
            _doubleBattleAwards = service->GetMicroService<ActionDoubleBattleAwardsNetworkMicroService>();
    }
    return _doubleBattleAwards.Get();
}

void Self::SetIsActive(bool isActive) {
    _isActive = isActive;
    Log("DoubleBattleAwardsByRewardedVideo: IsActive={}", core::ToText(isActive));
    UpdateVisuals();
    // Asked on deactivation too; the answer then only updates _isAvailable and the themes, since
    // HandleAvailability subscribes only while active.
    if (auto* doubleBattleAwards = DoubleBattleAwards()) {
        doubleBattleAwards->CheckDoubleBattleAwardsAvailabilityRequest(Bound(this, &Self::HandleAvailability));
    }
}

// Once subscribed, the frame hears every finished video until it goes, also after it was made inactive.
void Self::HandleAvailability(bool isAvailable) {
    _isAvailable = isAvailable;
    if (_isActive && isAvailable && _player) {
        // A second yes would otherwise add a second subscription, and one finished video would
        // send two take requests.
        _player->OnRewardedVideoAvailableChanged.Unsubscribe(this);
        _player->OnRewardedVideoFinished.Unsubscribe(this);
        _player->OnRewardedVideoAvailableChanged.Subscribe(this, &Self::UpdateVisuals);
        _player->OnRewardedVideoFinished.Subscribe(this, &Self::HandleVideoFinished);
        UpdateVisuals();
    }
    UpdateVisuals();
}

void Self::HandleVideoFinished() {
    _isTryingToDouble = true;
    UpdateVisuals();
    if (auto* doubleBattleAwards = DoubleBattleAwards()) {
        doubleBattleAwards->DoubleBattleAwardsTakeRequest(Bound(this, &Self::HandleTakeDoubleBattleAwardsResult));
    }
}

// A refusal leaves the frame trying: the video was watched, and the take button is there to go on.
void Self::HandleTakeDoubleBattleAwardsResult(int awardValue) {
    Log("HandleTakeDoubleBattleAwardsResult: {}", awardValue);
    if (awardValue < 1) return;
    // Set and shown before the event, so that listeners find the frame already doubled.
    _isDoubled = true;
    UpdateVisuals();
    OnBattleAwardsDoubled.Raise(awardValue);
}

void Self::UpdateVisuals() {
    std::vector<std::string> themes{_isActive && _isAvailable ? "active" : "not_active"};
    // The first match wins. Doubled comes before trying because a success leaves _isTryingToDouble
    // set, and trying hides the offer to watch. An active, available frame after a success gives
    // "active" and "doubled"; an inactive one with a video ready gives "not_active" and
    // "can_watch_video".
    if (_isDoubled) {
        themes.emplace_back("doubled");
    } else if (_isTryingToDouble) {
        themes.emplace_back("trying_to_double");
    } else if (_player && _player->IsVideoAvailable()) {
        themes.emplace_back("can_watch_video");
    }
    // Themes are added in a fixed order, so comparing the lists as they stand is enough to skip a
    // needless ApplyTheme.
    if (themes == _currentThemesList) {
        return Log("Ignoring same themes list: cur={} new={}", Quoted(_currentThemesList), Quoted(themes));
    }
    Log("Themes list changed: {} -> {}", Quoted(_currentThemesList), Quoted(themes));
    // The move comes after the log line, which still needs the contents of both lists.
    _currentThemesList = std::move(themes);
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(_currentThemesList);
}

}  // namespace mg::store

/*
 * Turns the ads controller's state into a count of 1 or 0, which becomes the badge's text and
 * decides whether its content shows.
 */
#include "modes/ads/actions_counter.hpp"

#include <fmt/format.h>

#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "modes/ads/ads_reward_controller.hpp"

namespace mg::modes {

MG_COMPONENT(ActionsCounter, Component, _countText, _trainUnitForAdsRewardController, _content);

void ActionsCounter::OnAwake() {
    _trainUnitForAdsRewardController->OnStateChanged.Subscribe(
        this, [this](AdsRewardController::State) { SetCount(Count()); });
    // Covers the state held now; the subscription brings only later changes.
    SetCount(Count());
}

int ActionsCounter::Count() const {
    return _trainUnitForAdsRewardController->CurrentState() == AdsRewardController::State::CanWatchVideo ? 1 : 0;
}

void ActionsCounter::SetCount(int count) {
    _countText->SetText(fmt::format("{}", count));
    _content->SetActive(count != 0);
}

}  // namespace mg::modes

/*
 * Asks the server whether a video may refill energy for the chosen battle, and claims the refill.
 * The micro service keeps the battle and the latest answer; when the answer changes it raises
 * OnRefillInfoChanged, and the reward turns the answer into its availability and countdown. Both
 * requests read the stored zone name and battle number, so ChangeCurrentBattle has to come before
 * them.
 */
#include "modes/adventure/service/game_adventure_ads_micro_service.hpp"

#include <limits>

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::modes {

namespace wire = protocol::adventure;

RefillEnergyAdsReward::RefillEnergyAdsReward(GameAdventureAdsMicroService& microService)
    : _gameAdventureAdsMicroService(microService) {
    microService.OnRefillInfoChanged.Subscribe(this, &RefillEnergyAdsReward::HandleRefillInfoChanged);
}

void RefillEnergyAdsReward::Consume(ConsumeCallback callback) {
    _gameAdventureAdsMicroService.RequestRefillEnergyByAdv(
        [this, callback = std::move(callback)](const wire::RefillEnergyByAdvResponse* answer) {
            LogInfo("[ADS_REWARDS]: RequestRefillEnergyByAdv={}", core::ProtoToString(answer));
            // No answer and a refusal both reach the callback as a failure. The availability is
            // refreshed in either case, after the callback has run.
            callback(answer && protocol::IsOk(*answer), {});
            RefreshAvailableFromServer();
        });
}

void RefillEnergyAdsReward::ChangeCurrentBattle(std::string zoneName, int battleNumber,
                                                std::function<void()> onComplete) {
    _gameAdventureAdsMicroService.ChangeCurrentBattle(std::move(zoneName), battleNumber, std::move(onComplete));
}

void RefillEnergyAdsReward::CheckAvailable(std::function<void()> onComplete) {
    _gameAdventureAdsMicroService.RefreshRefillInfo(std::move(onComplete));
}

void RefillEnergyAdsReward::HandleRefillInfoChanged() {
    const auto* info = _gameAdventureAdsMicroService.RefillInfo();
    LogInfo("[ADS_REWARDS]: CheckAvailable={}", core::ProtoToString(info));
    // A video that is only not due yet counts as available, so that its button shows the countdown.
    const bool isDueLater = info && info->availableTimeout > 0 &&
                            info->result->resultCode == wire::ResultCode::REFILL_ENERGY_BY_ADVERTISEMENT_UNAVAILABLE;
    // An UNAVAILABLE answer with a time-out of 30000 gives available and a countdown of 30000; the
    // same code with 0 gives not available. Without an answer it is not available and the time-out
    // is 0.
    ChangeAvailable(isDueLater || (info && protocol::IsOk(*info)));
    ChangeNextVideoTimeout(info ? info->availableTimeout : 0);
}

GameAdventureAdsMicroService::GameAdventureAdsMicroService(const ISendRequestProvider& provider,
                                                           app::IAdsRewardsService& adsRewardsService)
    : NetworkMicroService(provider),
      _adsRewardsService(adsRewardsService),
      _refillEnergyInfoRxProperty(
          Hub(), [this](const net::Callback<Availability>& done) { CheckAvailabilityRefillEnergyByAdvRequest(done); },
          [](const Availability& info) -> std::int64_t {
              // The time-out of an answer without a result says nothing, so the largest 32-bit
              // value stands in for it.
              return info.result ? info.availableTimeout : std::numeric_limits<std::int32_t>::max();
          }) {
    _refillEnergyInfoRxProperty.AddOnValueChangedListener(this, &GameAdventureAdsMicroService::HandleRefillInfoChanged);
}

void GameAdventureAdsMicroService::InitServiceData() {
    // Built and registered on the first call only, so that calling InitServiceData again does not
    // register a second reward.
    if (!_reward) _adsRewardsService.RegisterAdsReward(_reward.emplace(*this));
}

const GameAdventureAdsMicroService::Availability* GameAdventureAdsMicroService::RefillInfo() const {
    // The property may hold nothing yet, or the empty answer of a failed request. Both come out as
    // null, so callers need one test.
    const Availability* info = _refillEnergyInfoRxProperty.Value();
    return info && info->result ? info : nullptr;
}

void GameAdventureAdsMicroService::ChangeCurrentBattle(std::string zoneName, int battleNumber,
                                                       std::function<void()> onComplete) {
    // Stored before the refresh, because the request takes the battle from these fields.
    _zoneName = std::move(zoneName);
    _battleNumber = battleNumber;
    RefreshRefillInfo(std::move(onComplete));
}

void GameAdventureAdsMicroService::RefreshRefillInfo(std::function<void()> onComplete) {
    // Queued before the update, so that even an answer that came at once would find it. Calls that
    // overlap share the queue, and the next change completes them all.
    if (onComplete) _completions.push_back(std::move(onComplete));
    _refillEnergyInfoRxProperty.Update();
}

void GameAdventureAdsMicroService::RequestRefillEnergyByAdv(
    net::Callback<const wire::RefillEnergyByAdvResponse*> callback) {
    RequestWithDefaultErrorHandling(
        wire::RefillEnergyByAdvRequest{.zoneName = _zoneName, .battleNumber = _battleNumber}, std::move(callback));
}

// A failed request is stored as an answer without a result.
void GameAdventureAdsMicroService::CheckAvailabilityRefillEnergyByAdvRequest(
    const net::Callback<Availability>& callback) {
    Request(wire::CheckAvailabilityRefillEnergyByAdvRequest{.zoneName = _zoneName, .battleNumber = _battleNumber},
            callback, [callback] { callback({}); });
}

void GameAdventureAdsMicroService::HandleRefillInfoChanged() {
    OnRefillInfoChanged.Raise();
    // The event comes first, so a completion finds the reward up to date. The queue is emptied
    // before the calls, so a completion that asks for another refresh joins a new list and not the
    // one being walked.
    for (const auto& complete : std::exchange(_completions, {})) complete();
}

}  // namespace mg::modes

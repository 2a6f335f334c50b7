/*
 * Keeps the safes, amplifications and training offers in step with the server and passes purchases
 * on to it. InitServiceData builds two timed properties, one for the offers and one for the safes;
 * their answers land in RefillTrainingCards and RefillSafes, which replace the held list and raise
 * its event. The amplifications have no such property: they are asked for at load and when the
 * daily quests are completed. A new level, a new zone or an answered video request asks for the
 * matching list early, through the same properties.
 */
#include "store/service/store_service.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "app/ads/ads_rewards_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "game/events/adventure_zone_events.hpp"
#include "game/events/daily_quests_events.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/modes/adventure.hpp"
#include "store/service/collectible_items_micro_service.hpp"
#include "store/service/store_ads_micro_service.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::store {
namespace {

constexpr const char* kIsTrainCardsAvailable = "IsTrainCardsAvailable";

// Fills the list that is already there, so a reference handed out by Safes() or TrainingCards()
// stays good across answers. Pointers to single items do not: the old items are cleared. The two
// arguments must be different lists, since clearing the held one first would empty the source as
// well.
template <class T>
void Refill(protocol::List<T>& held, const protocol::List<T>& fresh) {
    held.clear();
    for (const auto& item : fresh) held.push_back(item);
}

}  // namespace

StoreService::StoreService(net::AppService& hub, app::IAdsRewardsService& adsRewardsService)
    : BaseService(hub, Name), _userProfile(account::UserProfile::Shared()), _adsRewardsService(adsRewardsService) {
    // This subscription stands from construction on, so a level change may come before the data is
    // loaded. RefreshTrainingCards does nothing then, because its property does not exist yet.
    _userProfile->UserInfo.OnUserInfoChanged.Subscribe(this, &StoreService::OnUserInfoChanged);
}

void StoreService::OnAllServicesRegistered() {
    // A hub without the zone events or the quest events is accepted: the store then merely lacks
    // that trigger for a refresh.
    if (auto* zones = Hub().Find<game::IAdventureZoneEvents>()) {
        zones->OnAdventureZoneChanged.Subscribe(this, &StoreService::OnAdventureZoneChanged);
    }
    if (auto* quests = Hub().Find<game::IDailyQuestsEvents>()) {
        quests->DailyQuestsCompletedNotification.Subscribe(this, [this](const protocol::quest::DailyQuestsCompletedNotification&) {
            LogInfo("Daily quests completed - updating Amplifications (new prizes)");
            UpdateAmplificationsInfo();
        });
    }
    RegisterMicroService<CollectibleItemsMicroService>(*this);
    RegisterMicroService<StoreAdsMicroService>(*this, _adsRewardsService);
}

// The training offers go out before the safes; the data counts as loaded once the amplifications are answered.
void StoreService::InitServiceData() {
    // Each property is built and given its listener once. A second call finds both in place and
    // only asks again, so one answer never refills a list twice.
    if (!_trainingCardsRxProperty) {
        _trainingCardsRxProperty.emplace(
            Hub(),
            [this](const net::Callback<shop::UserTrainingCardsResponse>& done) { UserTrainingCardsRequest(done); },
            &StoreService::TrainingCardsTimeout);
        _trainingCardsRxProperty->AddOnValueChangedListener(
            this,
            [this](const shop::UserTrainingCardsResponse& response) { RefillTrainingCards(response.trainingCards); });
    }
    if (!_safesRxProperty) {
        _safesRxProperty.emplace(
            Hub(), [this](const net::Callback<shop::SafeResponse>& done) { SafeRequest(done); },
            &StoreService::SafesTimeout);
        _safesRxProperty->AddOnValueChangedListener(
            this, [this](const shop::SafeResponse& response) { RefillSafes(response.safes); });
    }
    _trainingCardsRxProperty->Update();
    _safesRxProperty->Update();
    // The base class's part waits inside the completion, which also runs when the amplifications
    // fail. A failed request therefore delays the load but does not block it.
    UpdateAmplificationsInfo([this] { BaseService::InitServiceData(); });
}

void StoreService::OnDestroy() {
    // The properties hold lambdas that use this object, so they go before the base class is torn
    // down. From here on the Refresh methods find them empty and do nothing.
    _trainingCardsRxProperty.reset();
    _safesRxProperty.reset();
    BaseService::OnDestroy();
}

// Leaves out all safes of the advertisement type, not just the first, and keeps the order of the
// others. Later refills do not reach a list already returned.
std::vector<shop::SafeInfo> StoreService::NonAdsSafes() const {
    std::vector<shop::SafeInfo> safes;
    for (const auto& safe : _safes) {
        if (safe.type != shop::SafeType::ADVERTISEMENT) safes.push_back(safe);
    }
    return safes;
}

void StoreService::RefreshTrainingCards() {
    if (_trainingCardsRxProperty) _trainingCardsRxProperty->Update();
}

void StoreService::RefreshSafes() {
    if (_safesRxProperty) _safesRxProperty->Update();
}

// The shorter wait wins, so that neither the offers nor the video's state is shown stale: a
// refresh time-out of 60000 and a video wait of 20000 give 20000. A refresh time-out of 0 or less
// counts as none given, and only the first video offer in the list is looked at.
std::int64_t StoreService::TrainingCardsTimeout(const shop::UserTrainingCardsResponse& response) {
    const std::int64_t refresh = response.refreshTimout > 0 ? response.refreshTimout : kNoRefreshTimeout;
    const auto video = std::ranges::find_if(response.trainingCards, &shop::UserTrainingCardInfo::isTrainingByAdv);
    const std::int64_t videoWait =
        video != response.trainingCards.end() ? video->trainingAvailableTimeout : kNoRefreshTimeout;
    return std::min(refresh, videoWait);
}

// A wait of 90000 gives 90000. A wait of 0 means that the safe can be opened already, so there is
// no moment to wait for and the result is kNoRefreshTimeout, as it is when no video safe is
// listed.
std::int64_t StoreService::SafesTimeout(const shop::SafeResponse& response) {
    const auto video = std::ranges::find(response.safes, shop::SafeType::ADVERTISEMENT, &shop::SafeInfo::type);
    if (video == response.safes.end() || video->availableTimeout <= 0) return kNoRefreshTimeout;
    return video->availableTimeout;
}

void StoreService::UserTrainingCardsRequest(net::Callback<shop::UserTrainingCardsResponse> callback) {
    // The note turns false before the request goes out, so it stays false while the answer is
    // awaited and after a failure. An empty answer also notes false, although RefillTrainingCards
    // then keeps the earlier offers.
    ui::Tutorials::Remember(kIsTrainCardsAvailable, core::ToText(false));
    Request(shop::UserTrainingCardsRequest{}, [callback](const shop::UserTrainingCardsResponse& response) {
        LogInfo("TrainCards list received: {}", core::ProtoToString(response));
        ui::Tutorials::Remember(kIsTrainCardsAvailable, core::ToText(!response.trainingCards.empty()));
        callback(response);
    });
}

void StoreService::SafeRequest(net::Callback<shop::SafeResponse> callback) {
    Request(shop::SafeRequest{}, std::move(callback));
}

void StoreService::TrainCardRequest(std::int64_t trainingCardId, int trainsNumber,
                                    net::Callback<const shop::TrainCardResponse*> callback) {
    Request(
        shop::TrainCardRequest{.trainingCardId = trainingCardId, .trainNumber = trainsNumber},
        [this, callback](const shop::TrainCardResponse& response) {
            LogInfo("TrainCardRequest: {}", core::ProtoToString(response));
            // The offers are refilled, and their event raised, before the callback runs, so the
            // caller already finds the new list in TrainingCards(). The pointer it gets is to the
            // handler's own argument: copy what is needed later.
            RefillTrainingCards(response.trainingCards);
            callback(&response);
        },
        [callback] { callback(nullptr); });
}

void StoreService::BuyGameAmplificationRequest(int priceId,
                                               net::Callback<const shop::BuyGameAmplificationResponse*> callback) {
    RequestWithDefaultErrorHandling(
        shop::BuyGameAmplificationRequest{.priceId = priceId},
        [this, callback](const shop::BuyGameAmplificationResponse* response) {
            // Null is tested first because IsOk needs an answer to look at. A refused purchase
            // leaves the profile alone but still reaches the callback, which has to check the
            // result itself.
            if (response && protocol::IsOk(*response)) {
                _userProfile->Amplification.Update(response->userAmplification.get());
            }
            callback(response);
        });
}

// This request and the three after it only pass the answer through. They change neither the lists
// nor the profile, so whoever needs that must do it in the callback, as UpdateAmplificationsInfo
// does.
void StoreService::BuySafeRequest(shop::SafeType safeType, net::Callback<const shop::BuySafeResponse*> callback) {
    RequestWithDefaultErrorHandling(shop::BuySafeRequest{.type = safeType}, std::move(callback));
}

void StoreService::SilverPriceListRequest(net::Callback<const shop::SilverPricesResponse*> callback) {
    RequestWithDefaultErrorHandling(shop::SilverPricesRequest{}, std::move(callback));
}

void StoreService::BuySilverRequest(int priceId, net::Callback<const shop::SilverPurchaseResponse*> callback) {
    RequestWithDefaultErrorHandling(shop::SilverPurchaseRequest{.priceId = priceId}, std::move(callback));
}

void StoreService::GameAmplificationRequest(net::Callback<const shop::GameAmplificationResponse*> callback) {
    RequestWithDefaultErrorHandling(shop::GameAmplificationRequest{}, std::move(callback));
}

// The result code is not looked at: whatever the answer holds is the offer.
void StoreService::UpdateAmplificationsInfo(std::function<void()> onComplete) {
    GameAmplificationRequest([this, onComplete](const shop::GameAmplificationResponse* response) {
        LogInfo("Amplifications list: {}", core::ProtoToString(response));
        // The profile and the list are both renewed before the event, so a listener sees them
        // match. On a failed request both keep their former content and no event is raised.
        if (response) {
            _userProfile->Amplification.Update(response->userAmplification.get());
            Refill(_amplifications, response->amplifications);
            AmplificationsUpdated.Raise();
        }
        // The argument is empty by default, and calling an empty std::function would throw.
        if (onComplete) onComplete();
    });
}

// An empty list says nothing: the offers stay as they were.
void StoreService::RefillTrainingCards(const protocol::List<shop::UserTrainingCardInfo>& cards) {
    if (cards.empty()) return;
    LogInfo("New training cards received {}", core::ProtoToString(cards, "NewTrainingCards"));
    Refill(_trainingCards, cards);
    TrainingCardsUpdated.Raise();
}

// Unlike the training offers, an empty answer is taken at its word: the held list is emptied, so a
// safe that the server no longer lists disappears here too.
void StoreService::RefillSafes(const protocol::List<shop::SafeInfo>& safes) {
    LogInfo("New safes list: {}", core::ProtoToString(safes, "NewSafes"));
    Refill(_safes, safes);
    SafesUpdated.Raise();
}

void StoreService::OnUserInfoChanged(const account::UserInfo& info) {
    // The event also comes for changes that leave the level alone. Going from 4 to 5 asks for new
    // offers, while 5 to 5 returns here and spares the request.
    if (info.LastLevel == info.Level()) return;
    LogInfo("Updating train cards list, cuz user level changed from {} to {}", info.LastLevel, info.Level());
    RefreshTrainingCards();
}

void StoreService::OnAdventureZoneChanged(const protocol::adventure::UserProgress& progress) {
    LogInfo("Adventure zone changed to {} - refreshing safes list", progress.zoneName);
    RefreshSafes();
}

// Whoever waited for a video's answer has it by now; then the list that it changed is asked for again.
bool StoreService::HandleServerMessage(const shop::GameShopServiceMessage& message) {
    const bool handled = BaseService::HandleServerMessage(message);
    // The three messages below count as handled whatever the base class returned; its result is
    // passed on only for the others. A finished amplification is simply cleared from the profile,
    // with no request.
    if (message.userGameAmplificationFinishedNotification) {
        _userProfile->Amplification.Reset();
    } else if (message.trainAdvertisimentCardResponse) {
        RefreshTrainingCards();
    } else if (message.openAdvertisimentSafeResponse) {
        RefreshSafes();
    } else {
        return handled;
    }
    return true;
}

}  // namespace mg::store

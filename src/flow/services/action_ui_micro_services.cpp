/*
 * Each service here finds its network counterpart through ActionMicroService, subscribes to it in
 * SubscribeToEvents and answers its events with windows. Offers learned from an info go through
 * OfferOnStart, which leaves out those already shown, while rewards become a Safe window filled by
 * SimpleSafe. The beginner set and the adventure offer are also bound to the lobby window, and the
 * returning player's bonus waits until all network services are ready. Where an info may bring its
 * offer only once, its subscription is kept in a member and reset, while those for purchases stay.
 */
#include "flow/services/action_ui_micro_services.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/enum_names.hpp"
#include "flow/services/all_services_initialized_executor.hpp"
#include "flow/services/launch_scheduler.hpp"
#include "flow/services/window_activity_binder.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "store/action/action_service.hpp"
#include "store/action/adventure_progress_offer_micro_service.hpp"
#include "store/action/beginner_set_offer_micro_service.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/action/return_beginner_user_micro_service.hpp"
#include "store/action/return_user_bonus_micro_service.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/choose_unit/choose_unit_window.hpp"
#include "store/windows/offers/offer_windows.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::flow {
namespace {

using action::ResultCode;
using game::SafeWindowParameters;
using enum ui::WindowType;

// The result is a reference that may be absent. Absence counts as failure, so handlers can pass
// the field on without testing it first.
bool IsOk(const protocol::Ref<action::OperationResult>& result) {
    return result && result->resultCode == ResultCode::OK;
}

// Gives null when the hub or the action service is missing, so a caller has a single pointer to
// test before it subscribes.
template <class T>
T* ActionMicroService(const Handle<net::AppService>& hub) {
    auto* service = hub ? hub->Find<store::ActionService>() : nullptr;
    return service ? service->GetMicroService<T>() : nullptr;
}

SafeWindowParameters SimpleSafe(game::RewardList rewards, std::string title = {}) {
    return {.Title = std::move(title), .Rewards = std::move(rewards), .Type = SafeWindowParameters::RewardType::Simple};
}

// An offer that its info brings is shown once a login or a reconnect. A change of language builds these services
// anew, and the offers that the player has seen since coming in stay away then.
void OfferOnStart(ui::WindowsManager& windowsManager, ui::WindowType type, std::any parameters = {}) {
    // With no scheduler there is no record of what has been shown, and the window is opened.
    const auto* scheduler = windowsManager.GetUiService<PendingWindowsOnApplicationLaunchSchedulerUiMicroService>();
    if (scheduler && scheduler->HasShown(type))
        return LogInfo("{} has been shown since the player came in", EnumName(type));
    windowsManager.OpenWindowOnStart(type, std::move(parameters));
}

}  // namespace

// The returning player's bonus.

void ActionReturnUserBonusUiMicroService::SubscribeToEvents() {
    if (auto* bonus = ActionMicroService<store::ActionReturnUserBonusNetworkMicroService>(_appService))
        bonus->OnReturnUserBonusAvailableAction.Subscribe(
            this, &ActionReturnUserBonusUiMicroService::HandleReturnUserBonusAvailableAction);
}

void ActionReturnUserBonusUiMicroService::HandleReturnUserBonusAvailableAction(
    const action::ReturnUserBonusInfoResponse& info) {
    LogInfo("[EXECUTE] HandleReturnUserBonusAvailableAction");
    auto* executor = _windowsManager.GetUiService<AllNetworkServicesInitializedEventExecutorMicroService>();
    if (!executor) return;
    // The executor may run this at once or much later, so the info is captured by value and not by
    // the event's reference. The tutorial test and the store lookup sit inside the action because
    // their answers can change during the wait.
    executor->ExecuteActionWhenAllAppServiceServicesInitialized(Bound(this, [this, info] {
        // A bonus that comes while the first battles are taught is never shown.
        if (ui::Tutorials::HasStartedTutorial())
            return LogInfo("[EXECUTE] HandleReturnUserBonusAvailableAction ignoring, cuz tutorial started");
        LogInfo("[EXECUTE] HandleReturnUserBonusAvailableAction->executing");
        auto* store = _appService ? _appService->Find<store::StoreService>() : nullptr;
        // The lambda is not mutable, so the captured info is const within it. This copy can be
        // passed on as a modifiable object.
        auto bonus = info;
        std::vector<protocol::shop::AmplificationInfo> amplifications;
        // Without a store the list stays empty, and the rewards are built with no amplifications.
        if (store) amplifications.assign(store->Amplifications().begin(), store->Amplifications().end());
        auto rewards = game::RewardsCreators::CreateRewardsList(bonus, amplifications);
        _windowsManager.OpenWindowOnStart(Safe, SimpleSafe(std::move(rewards)));
    }));
}

// The welcome of a returning beginner, and the unit that the next victory brings.

void ActionReturnBeginnerUserUiMicroService::SubscribeToEvents() {
    // Kept in a member because the info handler needs the same service later, to ask for the
    // award.
    _returnBeginnerUserNetworkMicroService =
        ActionMicroService<store::ActionReturnBeginnerUserNetworkMicroService>(_appService);
    if (_returnBeginnerUserNetworkMicroService)
        _returnBeginnerUserNetworkMicroService->ReturnBeginnerUserActionInfoChanged.Subscribe(
            this, &ActionReturnBeginnerUserUiMicroService::HandleReturnBeginnerUserActionInfoChanged);
}

void ActionReturnBeginnerUserUiMicroService::HandleReturnBeginnerUserActionInfoChanged(
    const action::ReturnNoviceUserActionInfoResponse& info) {
    if (!IsOk(info.result)) return;
    // A ready award is requested at once, and its window follows from HandleAwardTaken when the
    // answer comes. This branch returns before the flag below is set, so a later info without an
    // award can still open the welcome.
    if (info.isAwardReady) {
        if (_returnBeginnerUserNetworkMicroService)
            _returnBeginnerUserNetworkMicroService->ReturnBeginnerUserTakeRequest(
                Bound(this, &ActionReturnBeginnerUserUiMicroService::HandleAwardTaken));
        return;
    }
    // The exchange stores true and gives back the old value: the first info reads false and goes
    // on, the second reads true and stops here.
    if (std::exchange(_isReturnBeginnerUserWindowHasBeenAlreadyOpened, true)) return;
    OfferOnStart(_windowsManager, ReturnBeginnerUser);
}

void ActionReturnBeginnerUserUiMicroService::HandleAwardTaken(
    const action::ReturnNoviceUserAwardTakeResponse& response) {
    if (!IsOk(response.result))
        return LogInfo("Can't take return beginner user reward: {}", core::ProtoToString(response));
    _windowsManager.OpenWindowOnStart(Safe, SimpleSafe(game::RewardsCreators::CreateRewardsList(response)));
}

// The beginner set.

void ActionBeginnerSetOfferUiMicroService::SubscribeToEvents() {
    auto* offer = ActionMicroService<store::ActionBeginnerSetOfferNetworkMicroService>(_appService);
    if (!offer) return;
    // This subscription is held by itself so that the handler can end it without touching the one
    // for purchases below.
    _infoUpdated = offer->OnBeginnerSetOfferInfoUpdated.Subscribe(
        [this](const action::BeginnerSetOfferInfoResponse& info) { HandleBeginnerSetOfferInfoUpdated(info); });
    offer->OnBeginnerSetOfferPurchase.Subscribe(this,
                                                &ActionBeginnerSetOfferUiMicroService::HandleBeginnerSetOfferPurchase);
}

void ActionBeginnerSetOfferUiMicroService::HandleBeginnerSetOfferInfoUpdated(
    const action::BeginnerSetOfferInfoResponse& info) {
    if (!IsOk(info.result)) return;
    // Only a good info gets this far. A failed one keeps the subscription, so a later answer can
    // still bring the offer.
    _infoUpdated.Reset();
    auto* binder = _windowsManager.GetUiService<WindowActivityBinderUiMicroService>();
    if (!binder) return;
    // The window is not opened here but handed to the binder under Lobby. Whether it has been
    // shown is checked when the action runs, not when the info arrives.
    binder->BindAction(Lobby, Bound(this, [this] {
                           OfferOnStart(_windowsManager, BeginnerSetOffer,
                                        store::BeginnerSetOfferWindowParameters{.PlayCongratulationsSound = true});
                       }));
}

void ActionBeginnerSetOfferUiMicroService::HandleBeginnerSetOfferPurchase(
    const action::BeginnerSetOfferPurchaseNotification& notification) {
    if (!notification.offerResult)
        return LogWarning("The beginner set was bought, but the notice lists no reward: {}",
                          core::ProtoToString(notification));
    // Opened directly and not through the start sequence, since this answers a purchase. The
    // dereference relies on the test above.
    _windowsManager.OpenWindow(Safe, SimpleSafe(game::RewardsCreators::CreateRewardsList(*notification.offerResult),
                                                app::L10n("beginner_set_offer_rewards_title")));
}

// The daily bonus, offered from its first info alone.

void ActionDailyBonusUiMicroService::SubscribeToEvents() {
    auto* bonus = ActionMicroService<store::ActionDailyBonusNetworkMicroService>(_appService);
    if (!bonus) return;
    _infoUpdated = bonus->DailyBonusInfoUpdated.Subscribe(
        [this](const action::UserLoginAwardsResponse& info) { HandleDailyBonusInfoUpdated(info); });
}

void ActionDailyBonusUiMicroService::HandleDailyBonusInfoUpdated(const action::UserLoginAwardsResponse& info) {
    // The reset comes before any test, so even a failed info, or one with no available award, ends
    // the listening. An award that becomes available later in the life of this service is not
    // announced from here.
    _infoUpdated.Reset();
    // One available award among several is enough, and an empty list gives false.
    const bool available = std::ranges::any_of(
        info.awards, [](const auto& award) { return award.status == action::UserLoginAwardStatus::AVAILABLE; });
    if (!IsOk(info.result) || !available) return;
    LogInfo("HandleDailyBonusInfoUpdated(): a login award waits, the daily bonus is shown");
    OfferOnStart(_windowsManager, DailyBonus);
}

// The adventure's progress offer, and the unit that its experience goes to.

void ActionAdventureProgressOfferUiMicroService::SubscribeToEvents() {
    _adventureProgressOfferNetworkMicroService =
        ActionMicroService<store::ActionAdventureProgressOfferNetworkMicroService>(_appService);
    auto* offer = _adventureProgressOfferNetworkMicroService.Get();
    if (!offer) return;
    _infoChanged = offer->OfferInfoChanged.Subscribe(
        [this](const action::AdvProgressOfferInfo* info) { HandleAdventureProgressOfferInfoChanged(info); });
    offer->OfferPurchased.Subscribe(this,
                                    &ActionAdventureProgressOfferUiMicroService::HandleAdventureProgressOfferPurchased);
    offer->OfferRepurchased.Subscribe(
        this, &ActionAdventureProgressOfferUiMicroService::HandleAdventureProgressOfferRepurchased);
}

void ActionAdventureProgressOfferUiMicroService::HandleAdventureProgressOfferInfoChanged(
    const action::AdvProgressOfferInfo* offerInfo) {
    LogInfo("HandleAdventureProgressOfferInfoChanged() offerInfo={}",
            offerInfo ? core::ProtoToString(*offerInfo) : "null");
    // A null info means there is nothing to offer yet. It leaves the subscription in place, and
    // the first info that holds an offer ends it.
    if (!offerInfo) return;
    _infoChanged.Reset();
    auto* binder = _windowsManager.GetUiService<WindowActivityBinderUiMicroService>();
    if (!binder) return;
    // The offer is copied into the action, because the pointer belongs to the event and the action
    // may run after this call has returned.
    binder->BindAction(Lobby, Bound(this, [this, offer = *offerInfo] {
                           // An offer that is bought but still reported here has its unit left to
                           // choose, so the player goes straight to the choice. This path does not
                           // pass through OfferOnStart, and an earlier showing of the offer does
                           // not hold it back.
                           if (offer.isPurchased) return ChooseUnitAndTakeOffer(offer.units, offer.unitExp);
                           ShowOfferWindow();
                       }));
}

void ActionAdventureProgressOfferUiMicroService::ShowOfferWindow() {
    OfferOnStart(_windowsManager, AdventureProgressOffer,
                 store::AdventureProgressOfferWindowParameters{.PlayCongratulationsSound = true});
}

void ActionAdventureProgressOfferUiMicroService::HandleAdventureProgressOfferPurchased(
    const action::AdvProgressOfferPurchaseNotification& notification) {
    if (!notification.info)
        return LogWarning("The progress offer was bought, but the notice holds no offer: {}",
                          core::ProtoToString(notification));
    ChooseUnitAndTakeOffer(notification.info->units, notification.info->unitExp);
}

// Reached both from a fresh purchase and from an info whose offer is already bought. The request
// to the server is sent only from the window's callback, so until a unit is chosen nothing is
// taken.
void ActionAdventureProgressOfferUiMicroService::ChooseUnitAndTakeOffer(const std::vector<std::string>& unitsList,
                                                                        int experience) {
    _windowsManager.OpenWindow(ChooseUnit,
                               store::ChooseUnitWindowParameters{
                                   .title = app::L10n("adventure_progress_offer_choose_unit_title", experience),
                                   .UnitsList = unitsList,
                                   .UnitChoosedCallback = Bound(this, [this](const std::optional<std::string>& name) {
                                       // No name or an empty one counts as no choice, and no
                                       // request is sent.
                                       if (name && !name->empty()) TakeAdventureProgressOfferOnServer(*name);
                                   })});
}

void ActionAdventureProgressOfferUiMicroService::TakeAdventureProgressOfferOnServer(const std::string& unitCardName) {
    LogInfo("TakeAdventureProgressOfferOnServer: unitCardName={}", unitCardName);
    // The handle is filled in SubscribeToEvents and is empty if the network service was not found
    // then.
    if (!_adventureProgressOfferNetworkMicroService) return;
    _adventureProgressOfferNetworkMicroService->AdventureProgressOfferTakeRequest(
        unitCardName, ui::WithProgress(this, [this](const action::AdvProgressOfferTakeResponse* answer) {
            LogInfo("AdventureProgressOfferTakeRequest: response={}", answer ? core::ProtoToString(*answer) : "null");
            // A null answer or a failed result opens no window and leaves only the log line above.
            if (answer && IsOk(answer->result)) ShowAdventureProgressOfferReward(*answer);
        }));
}

void ActionAdventureProgressOfferUiMicroService::ShowAdventureProgressOfferReward(
    const action::AdvProgressOfferTakeResponse& answer) {
    // The take can succeed without listing a reward, so this is tested apart from the result code
    // and before the dereference below.
    if (!answer.offerResult) return LogWarning("The progress offer was taken, but the answer lists no reward");
    _windowsManager.OpenWindow(Safe, SimpleSafe(game::RewardsCreators::CreateRewardsList(*answer.offerResult)));
}

void ActionAdventureProgressOfferUiMicroService::HandleAdventureProgressOfferRepurchased(int refundGoldAmount) {
    // No server reward is read here: the list is built from the amount alone, so a refund of 500
    // becomes a single account reward of 500 gold. Unlike the purchase and the take, it goes
    // through the start sequence.
    _windowsManager.OpenWindowOnStart(
        Safe, SimpleSafe(game::RewardsBuilder().AddAccountReward({.gold = refundGoldAmount}).Build(),
                         app::L10n("repurchase_adventure_progress_offer_title")));
}

}  // namespace mg::flow

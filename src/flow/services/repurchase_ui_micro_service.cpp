/*
 * Turns the two repurchase events, each carrying an amount of gold, into a safe window with that
 * gold as its reward. Both handlers go through ShowRefund and differ only in the title.
 */
#include "flow/services/repurchase_ui_micro_service.hpp"

#include "account/widgets/arena_service.hpp"
#include "app/localization/l10n.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "store/offers/beginner_set_offer_events.hpp"

namespace mg::flow {

using Self = RepurchaseUiMicroService;

void Self::SubscribeToEvents() {
    if (!_appService) return;
    // The two sources are independent: if one is absent, the other is still listened to.
    if (auto* arena = _appService->Find<account::widgets::IGameArenaService>())
        arena->OnRepurchaseBattlePass.Subscribe(this, &Self::HandleRepurchaseBattlePass);
    if (auto* offer = _appService->Find<store::IBeginnerSetOfferEvents>())
        offer->OnRepurchaseBeginnerSetOffer.Subscribe(this, &Self::HandleRepurchaseBeginnerSetOffer);
}

void Self::HandleRepurchaseBattlePass(int goldAmount) {
    ShowRefund(goldAmount, "repurchase_battle_pass_title");
}

void Self::HandleRepurchaseBeginnerSetOffer(int goldAmount) {
    ShowRefund(goldAmount, "repurchase_beginner_set_offer_title");
}

// Expects a localization key, not a finished title. An amount of 500 becomes an account reward of
// 500 gold; the amount is passed on unchecked, and nothing is credited here.
void Self::ShowRefund(int goldAmount, const std::string& titleKey) {
    _windowsManager.OpenWindowOnStart(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Title = app::L10n(titleKey),
                                    .Rewards = game::RewardsBuilder().AddAccountReward({.gold = goldAmount}).Build(),
                                    .Type = game::SafeWindowParameters::RewardType::Simple});
}

}  // namespace mg::flow

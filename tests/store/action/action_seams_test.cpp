// What the rest of the game hears from the action service, in the whole game.
#include "account/account_test.hpp"
#include "client/client.hpp"
#include "game/events/adventure_zone_events.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "protocol/account/action.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "store/action/action_service.hpp"
#include "store/offers/home_ads.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using ActionSeams = account::AccountTest;

// The notice carries a gold amount, which marks a set bought again, and the same 300 must reach
// the gold row of the safe window.
TEST_F(ActionSeams, ABeginnerSetBoughtAgainShowsItsGoldInTheLaunchSequence) {
    Enter();
    Do("await-window Lobby\nwait 1");
    Receive<ActionService>(
        protocol::Wrap(protocol::action::BeginnerSetOfferPurchaseNotification{.repurchaseGoldReward = 300}));
    Do("await-window Safe\nawait SafeWindow/Account/Take\nwait 1\nexpect SafeWindow/Account/Rows/Gold/Amount \"+ "
       "300\"");
}

TEST_F(ActionSeams, TheHubAnswersForTheOffersTheAdvertsAndTheReturningPlayersBonus) {
    Enter();
    auto& hub = net::AppService::Current();
    // Both lookups must give the same object, so whoever subscribes through the interface hears
    // the service itself.
    EXPECT_EQ(hub.Find<IBeginnerSetOfferEvents>(), hub.Find<ActionService>());
    EXPECT_NE(hub.Find<IHomeAdsEvents>(), nullptr);
    EXPECT_NE(hub.Find<game::IAdventureZoneEvents>(), nullptr);
    // This interface is looked up among the app's services and not in the hub, yet it must lead to
    // the same action service.
    EXPECT_EQ(app::AllServices::Find<game::IReturnUserBonusTaker>(), hub.Find<ActionService>());
}

// The server has the silver of a battle to double.
TEST_F(ActionSeams, AWatchedVideoDoublesABattlesSilverOnItsAccountReward) {
    Enter();
    Do("await-window Lobby\nwait 1");
    // The server's 40 and the 40 in the window's reward below are set separately. They have to
    // agree, as the window ends at 80, the shown silver and as much again.
    driver.Game().Server().Arrange([](server::Call& call) { call.Me().action.doublableSilver = 40; });
    net::Service<ActionService>().OnServiceAvailable();
    The<ui::WindowsManager>().OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{
            .Rewards = game::RewardsBuilder().AddAccountReward({.silver = 40, .canDoubleSilver = true}).Build(),
            .Type = game::SafeWindowParameters::RewardType::Simple});
    Do("await SafeWindow/Account/Take");
    Do("await DoubleSilver/Panel/Watch\nwait 0.5\nexpect DoubleSilver/Panel/Offer \"Watch a video and your silver "
       "doubles\"");
    Do("tap DoubleSilver/Panel/Watch\nawait Collect\ntap Collect");
    Do("await DoubleSilver/Panel/Doubled\nexpect SafeWindow/Account/Rows/Silver/Amount \"+ 80\"");
    // Taking the reward closes the offer too, so no panel stays behind without its window.
    Do("tap SafeWindow/Account/Take\nawait-gone DoubleSilver/Panel");
}

}  // namespace
}  // namespace mg::store

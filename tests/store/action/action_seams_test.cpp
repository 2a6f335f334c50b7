// What the rest of the game hears from the action service, in the whole game.
#include "account/account_test.hpp"
#include "protocol/account/action.hpp"
#include "store/action/action_service.hpp"
#include "store/offers/adventure_zone_events.hpp"
#include "store/offers/home_ads.hpp"

namespace mg::store {
namespace {

using ActionSeams = account::AccountTest;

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
    EXPECT_EQ(hub.Find<IBeginnerSetOfferEvents>(), hub.Find<ActionService>());
    EXPECT_NE(hub.Find<IHomeAdsEvents>(), nullptr);
    EXPECT_NE(hub.Find<IAdventureZoneEvents>(), nullptr);
    EXPECT_EQ(app::AllServices::Find<IReturnUserBonusTaker>(), hub.Find<ActionService>());
}

}  // namespace
}  // namespace mg::store

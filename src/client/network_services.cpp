/*
 * Lists the hub's services, each as an id with a function that makes the service for a given hub.
 * Building the list makes no service; that happens when the hub calls the functions. The modes
 * whose battle results go on to the battle take their factories from modes_seams, and services
 * that need more than the hub have a lambda of their own.
 */
#include "client/network_services.hpp"

#include "account/image/image_service.hpp"
#include "account/login/application_update_service.hpp"
#include "account/login/authentication_service.hpp"
#include "account/payment/payment_service.hpp"
#include "account/profile/money_service.hpp"
#include "account/profile/user_profile_service.hpp"
#include "app/ads/ads_rewards_service.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "battle/engine/table/game_service.hpp"
#include "battle/view/window/results/mode_results.hpp"
#include "client/modes_seams.hpp"
#include "engine/scene/world.hpp"
#include "game/cards/game_card_service.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "modes/news/news_service.hpp"
#include "modes/quests/service/game_quest_service.hpp"
#include "modes/trials/service/trial_service.hpp"
#include "net/hub/network_service.hpp"
#include "store/action/action_service.hpp"
#include "store/ads/ads_service.hpp"
#include "store/service/store_service.hpp"

namespace mg::client {

// In the order in which the hub makes them: net::kServiceOrder.
net::ServiceFactories NetworkServices() {
    // The position of an entry matters: a service added here has to stand where net::kServiceOrder
    // has it.
    return {{
        net::FactoryOf<account::UserProfileService>(),
        net::FactoryOf<net::NetworkService>(),
        net::FactoryOf<account::AuthenticationService>(),
        net::FactoryOf<account::ImageService>(),
        net::FactoryOf<battle::GameService>(),
        net::FactoryOf<account::MoneyService>(),
        net::FactoryOf<game::GameCardService>(),
        AdventureServiceFactory(),
        ArenaServiceFactory(),
        net::FactoryOf<modes::GameQuestService>(),
        net::FactoryOf<account::PaymentService>(),
        {store::ActionService::Id,
         [](net::AppService& hub) {
             // The ads rewards service is fetched when the hub makes this service, not when the
             // list is built, so it needs to be registered only by then.
             return std::make_unique<store::ActionService>(hub, app::AllServices::Get<app::IAdsRewardsService>());
         }},
        {store::AdsService::Id,
         [](net::AppService& hub) { return std::make_unique<store::AdsService>(hub, app::Settings()); }},
        {store::StoreService::Id,
         [](net::AppService& hub) {
             // Fetched as late as for the action service above, and under the same condition.
             return std::make_unique<store::StoreService>(hub, app::AllServices::Get<app::IAdsRewardsService>());
         }},
        net::FactoryOf<account::ApplicationUpdateService>(),
        TrialServiceFactory(),
        net::FactoryOf<modes::NewsService>(),
        ChallengeServiceFactory(),
    }};
}

}  // namespace mg::client

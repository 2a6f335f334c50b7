/*
 * Passes the battle results of the game modes from the hub's services to the battle. Each factory
 * makes its service when the hub calls it and subscribes to the service's result events; a result
 * is then converted by its mode's own function and handed to Raise. BindModesSeams provides the
 * receiver that Raise looks for, so it has to run before a result can get through.
 */
#include "client/modes_seams.hpp"

#include <memory>

#include "battle/view/window/results/mode_results.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/result/challenge_battle_result_window.hpp"
#include "engine/scene/world.hpp"
#include "modes/adventure/results/adventure_result_window.hpp"
#include "modes/adventure/results/tutorial_result_window.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "modes/arena/windows/arena_result_window.hpp"
#include "modes/trials/service/trial_service.hpp"
#include "modes/trials/windows/trial_window.hpp"
#include "net/hub/app_service.hpp"

namespace mg::client {
namespace {

// To the battle being played, if there is one to hear it.
void Raise(const battle::ModeResult& result) {
    // The receiver is looked up for each result and not kept, so a result that finds none is
    // dropped.
    if (auto* battle = World::Current().FindLocal<battle::IModeBattleResults>()) battle->ResultReceived.Raise(result);
}

// The hub's service, with each battle result that it hears passed on to the battle as the mode shows it.
template <class Service, class Notify>
net::ServiceFactory PassingResults(Event<const Notify&> Service::*results, battle::ModeResult (*show)(const Notify&)) {
    // The hub calls this after PassingResults has returned, so the two pointers are captured by
    // value.
    return {Service::Container::kServiceId, [results, show](net::AppService& hub) {
                // Subscribed before the service is handed over, so the hub never holds one whose
                // results go unheard. Moving the unique_ptr out leaves the service at the same
                // address, and the raw pointer given to Subscribe stays right.
                auto service = std::make_unique<Service>(hub);
                (service.get()->*results).Subscribe(service.get(), [show](const Notify& result) { Raise(show(result)); });
                return service;
            }};
}

}  // namespace

void BindModesSeams() {
    World::Current().Provide<battle::IModeBattleResults>(std::make_shared<battle::IModeBattleResults>());
    World::Current().Provide<battle::IChallengeBonuses>(std::make_shared<challenge::ChallengeBonuses>());
}

// Written out because PassingResults takes one event with one argument, while this service has two
// result events and the first also carries isBattlePassed.
net::ServiceFactory AdventureServiceFactory() {
    return {modes::GameAdventureService::Container::kServiceId, [](net::AppService& hub) {
                auto adventure = std::make_unique<modes::GameAdventureService>(hub);
                adventure->ResultNotify.Subscribe(
                    adventure.get(), [](const protocol::adventure::BattleResultNotify& result, bool isBattlePassed) {
                        Raise(modes::AdventureResult(result, isBattlePassed));
                    });
                adventure->TutorialResultNotify.Subscribe(adventure.get(),
                                                          [](const protocol::adventure::TutorialResultNotify& result) {
                                                              Raise(modes::TutorialResult(result));
                                                          });
                return adventure;
            }};
}

net::ServiceFactory ArenaServiceFactory() {
    // Service and Notify are both deduced from the event's member pointer, and the show function
    // has to take that same Notify.
    return PassingResults(&modes::GameArenaService::ArenaResultNotify, &modes::ArenaResult);
}

net::ServiceFactory TrialServiceFactory() {
    return PassingResults(&modes::TrialService::BattleResult, &modes::TrialBattleResult);
}

// Subscribes in two steps: first to the hub's event, and from there to the results once the
// micro-service can be found.
net::ServiceFactory ChallengeServiceFactory() {
    return {challenge::ChallengeNetworkService::Id, [](net::AppService& hub) {
                auto service = std::make_unique<challenge::ChallengeNetworkService>(hub);
                // Its micro-services exist once every service is registered, and the state listens to them first.
                auto* challenge = service.get();
                hub.OnAllServicesRegisteredEvent.Subscribe(challenge, [challenge] {
                    // The local pointer shares its name with the namespace. Before :: only
                    // namespaces, types and templates are looked up, so challenge:: still means
                    // the namespace here.
                    auto* results = challenge->GetMicroService<challenge::ChallengeBattleResultMicroService>();
                    // Without the micro-service the challenge still runs, but its results do not
                    // reach the battle.
                    if (!results) return;
                    results->OnBattleResultReceived.Subscribe(
                        challenge, [](const protocol::challenge::ChallengeBattleResultNotify& result) {
                            Raise(challenge::ChallengeResult(result));
                        });
                });
                return service;
            }};
}

}  // namespace mg::client

#include "client/modes_seams.hpp"

#include <memory>

#include "battle/view/window/results/arena_result_window.hpp"
#include "battle/view/window/results/mode_results.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "engine/scene/world.hpp"
#include "modes/arena/league/league_plate.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "modes/arena/windows/arena_window.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::client {
namespace {

// The plate is built once below the window's place for it.
struct ArenaLeague : battle::IArenaLeague {
    void InitRank(SceneObject& place, const protocol::arena::UserRank& rank) override {
        modes::LeaguePlate::At(place).InitRank(rank);
    }
    void UpdateRank(SceneObject& place, const protocol::arena::UserRank& rank, bool animate) override {
        modes::LeaguePlate::At(place).UpdateRank(rank, animate);
    }
    void OnBattleEnded() override {
        auto* windows = app::AllServices::Find<ui::WindowsManager>();
        if (auto* arena = windows ? dynamic_cast<modes::ArenaWindow*>(windows->GetOpenedWindow(ui::WindowType::Arena)) : nullptr)
            arena->OnBattleEnded();
    }
};

}  // namespace

void BindModesSeams() {
    World::Current().Provide<battle::IArenaLeague>(std::make_shared<ArenaLeague>());
    World::Current().Provide<battle::IModeBattleResults>(std::make_shared<battle::IModeBattleResults>());
}

net::ServiceFactory ArenaServiceFactory() {
    return {modes::GameArenaService::Id, [](net::AppService& hub) {
                auto arena = std::make_unique<modes::GameArenaService>(hub);
                arena->ArenaResultNotify.Subscribe(arena.get(), [](const protocol::arena::GameArenaResultNotify& result) {
                    if (auto* battle = World::Current().FindLocal<battle::IModeBattleResults>())
                        battle->ArenaResultNotify.Raise(result);
                });
                return arena;
            }};
}

net::ServiceFactory ChallengeServiceFactory() {
    return {challenge::ChallengeNetworkService::Id, [](net::AppService& hub) {
                auto service = std::make_unique<challenge::ChallengeNetworkService>(hub);
                // Its micro-services exist once every service is registered, and the state listens to them first.
                auto* challenge = service.get();
                hub.OnAllServicesRegisteredEvent.Subscribe(challenge, [challenge] {
                    auto* results = challenge->GetMicroService<challenge::ChallengeBattleResultMicroService>();
                    if (!results) return;
                    results->OnBattleResultReceived.Subscribe(
                        challenge, [](const protocol::challenge::ChallengeBattleResultNotify& result) {
                            if (auto* battle = World::Current().FindLocal<battle::IModeBattleResults>())
                                battle->OnBattleResultReceived.Raise(result);
                        });
                });
                return service;
            }};
}

}  // namespace mg::client

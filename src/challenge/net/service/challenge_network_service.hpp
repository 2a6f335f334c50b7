// The challenge's network service: it owns the run's state and both decks, and the eight micro-services that talk to
// the server and keep the state. It has no requests of its own; the micro-services send through it.
//
//     auto* service = challenge::ChallengeService();            // null before the hub has registered it
//     service->ChallengeState()->OnStateChanged.Subscribe(this, &Map::Show);
//     service->GetMicroService<ChallengeTopMicroService>()->RequestTop(Bound(this, &Top::Fill));
#pragma once

#include <memory>

#include "core/logging/log_service.hpp"
#include "net/service/base_service.hpp"
#include "protocol/modes/challenge.hpp"

namespace mg::account {
class UserProfile;
}
namespace mg::game {
class CardsManager;
}

namespace mg::challenge {

class ChallengeDeck;
class ChallengeState;
class IChallengeState;

class ChallengeNetworkService : public net::BaseService<protocol::challenge::GameChallengeServiceMessage> {
public:
    static constexpr int Id = 36;
    static constexpr const char* Name = "Challenge Network Service";

    explicit ChallengeNetworkService(net::AppService& appService);
    ~ChallengeNetworkService() override;

    // Null until the micro-services are registered.
    IChallengeState* ChallengeState() const;

    void OnAllServicesRegistered() override;
    // Counts the data as loaded once the collection is known: the run's cards are made from it, and its description
    // follows by itself.
    void InitServiceData() override;

    // The challenge's one log, shared with its micro-services.
    static const core::LogService& LogService();
    template <class... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args) {
        LogService().LogDebug(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
        LogService().LogWarning(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        LogService().LogError(format, std::forward<Args>(args)...);
    }

private:
    void RegisterMicroServices();
    void OnCollectionInitialized();

    game::CardsManager* _cardsManager = nullptr;
    // The state keeps its coins in the profile, which a logout may replace: this one lives as long as the state.
    std::shared_ptr<account::UserProfile> _userProfile;
    std::shared_ptr<ChallengeDeck> _userDeck;
    std::shared_ptr<ChallengeDeck> _enemyDeck;
    std::unique_ptr<challenge::ChallengeState> _challengeState;
    Subscription _collectionInitialized;
};

// The current hub's challenge service: the hub's typed access to it. Null where there is none.
ChallengeNetworkService* ChallengeService();

}  // namespace mg::challenge

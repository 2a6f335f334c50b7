#include "challenge/net/service/challenge_network_service.hpp"

#include "account/profile/user_profile.hpp"
#include "challenge/net/data/challenge_deck.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_deck_micro_service.hpp"
#include "challenge/net/service/challenge_info_micro_service.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"

namespace mg::challenge {

ChallengeNetworkService::ChallengeNetworkService(net::AppService& appService)
    : BaseService(appService, Name),
      _cardsManager(appService.Get<game::GameCardService>().CardsManager()) {}

ChallengeNetworkService::~ChallengeNetworkService() = default;

IChallengeState* ChallengeNetworkService::ChallengeState() const {
    return _challengeState.get();
}

const core::LogService& ChallengeNetworkService::LogService() {
    static const core::LogService log("CHALLENGE", core::LogLevel::Debug, true);
    return log;
}

void ChallengeNetworkService::OnAllServicesRegistered() {
    RegisterMicroServices();
}

// The order is the order in which they hear the state and the server: the deck and the coins take an answer before
// its caller, and the info micro-service hears a battle result before any window.
void ChallengeNetworkService::RegisterMicroServices() {
    _userDeck = std::make_shared<ChallengeDeck>();
    _enemyDeck = std::make_shared<ChallengeDeck>();
    _userProfile = account::UserProfile::Shared();
    _challengeState = std::make_unique<challenge::ChallengeState>(_userProfile->ChallengeCoins, _userDeck, _enemyDeck);
    auto& state = *_challengeState;

    auto battleResult = std::make_shared<ChallengeBattleResultMicroService>(*this);
    auto info = std::make_shared<ChallengeInfoMicroService>(*this, state, *battleResult, _userProfile);
    auto store = std::make_shared<ChallengeStoreMicroService>(*this, state);
    auto deckBuilder = std::make_shared<ChallengeDeckBuilderMicroService>(*this);
    auto deck = std::make_shared<ChallengeDeckMicroService>(*this, state, *_userDeck, *_enemyDeck, *_cardsManager);
    auto money = std::make_shared<ChallengeMoneyMicroService>(*this, state);
    auto battleRunner = std::make_shared<ChallengeBattleRunnerMicroService>(*this);
    auto top = std::make_shared<ChallengeTopMicroService>(*this);

    RegisterMicroService(info);
    RegisterMicroService(store);
    RegisterMicroService(deck);
    RegisterMicroService(deckBuilder);
    RegisterMicroService(money);
    RegisterMicroService(battleRunner);
    RegisterMicroService(battleResult);
    RegisterMicroService(top);
}

void ChallengeNetworkService::InitServiceData() {
    Log("Waiting for collection initialization");
    _collectionInitialized = _cardsManager->CollectionInitialized.Subscribe([this] { OnCollectionInitialized(); });
    if (_cardsManager->IsCollectionInitialized()) OnCollectionInitialized();
}

void ChallengeNetworkService::OnCollectionInitialized() {
    if (!_collectionInitialized) return;
    Log("Collection is initialized");
    _collectionInitialized.Reset();
    BaseService::InitServiceData();
}

ChallengeNetworkService* ChallengeService() {
    auto* hub = net::AppService::FindCurrent();
    return hub ? hub->Find<ChallengeNetworkService>() : nullptr;
}

}  // namespace mg::challenge

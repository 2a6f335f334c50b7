// Builds the player's run cards and both decks into the state, and keeps them: from the run's description, from
// battle results, from booster and deck answers, and from changes of the collection during a run.
//
// The deck alone decides places: a description's or a result's per-card messages are applied first, then every place
// is reset and taken from the deck's messages. The hero is always at place 1.
#pragma once

#include <string>
#include <vector>

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/net/data/challenge_card_data_factory.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"

namespace mg::game {
class CardsManager;
}

namespace mg::challenge {

class ChallengeDeck;

class ChallengeDeckMicroService final : public ChallengeMicroService {
public:
    using CardList = protocol::List<protocol::challenge::ChallengeCard>;

    ChallengeDeckMicroService(const ISendRequestProvider& service, ChallengeState& challengeState,
                              ChallengeDeck& userDeck, ChallengeDeck& enemyDeck,
                              const game::CardsManager& cardsManager);

    void OnRegistered() override;
    void OnUnregistered() override;

    void ChangeUserHeroesList(ChallengeCards heroes);
    void ChangeUserUnitsList(ChallengeCards units);
    void ChangeUserSpellsList(ChallengeCards spells);
    void RemoveDroppedSpells(const CardList& dropoutsSpells);
    void ChangeChallengeCards(const CardList& changedCards);

    // Resets every record's place, then gives each card that a deck message names the message's place.
    static void AssignDeckIndexes(const ChallengeCards& challengeCardsData,
                                  const std::vector<const protocol::challenge::ChallengeCard*>& challengeCardsInDeck);
    // Only the deck's hero keeps a place, and it is 1.
    static void ChangeHeroInDeck(const ChallengeCards& allHeroes,
                                 const protocol::challenge::ChallengeCard* heroCardFromDeck);
    // Applies each message to the record of its name; a message without one is logged and skipped.
    static void ModifyChallengeCardData(const ChallengeCards& challengeCardsData,
                                        const CardList& modifiedChallengeCards);

private:
    bool HandleServerMessage(const protocol::challenge::GameChallengeServiceMessage& message) override;

    void HandleApplyNewState(const protocol::challenge::ChallengeInfo& challengeInfo);
    void HandleApplyNewStateFromBattleResult(const protocol::challenge::ChallengeBattleResultNotify& result);
    void HandleUseProductResponse(const protocol::challenge::BuyAndUseProductResponse& response);
    void HandleUpdateDeckResponse(const protocol::challenge::UpdateDeckResponse& response);

    void InitNotRunningChallengeData();
    void CreateAllChallengeCardsDataFromChallengeInfo(const protocol::challenge::ChallengeInfo& challengeInfo);
    void UpdateUserDeck(const CardList& newUserDeckCards);
    void UpdateOpponentDeck(CardList opponentDeck);
    // Whether a description has given the player's cards. Before one, answers that name them are logged and the
    // lists stay absent.
    bool HasUserCards(const char* what, const std::vector<const CardList*>& named) const;
    const ChallengeCards* GetChallengeCards(protocol::challenge::CardType type) const;

    bool CanModifyChallengeStateCards() const;
    template <class Info>
    void FollowCollectionCard(const char* handler, const std::string& name, const std::shared_ptr<Info>& info,
                              const ChallengeCards& records, void (ChallengeState::*change)(ChallengeCards),
                              void (*apply)(ChallengeCardData&, const Info&));
    void HandleCollectionHeroCardChanged(const std::string& name);
    void HandleCollectionUnitCardChanged(const std::string& name);
    void HandleCollectionSpellCardChanged(const std::string& name);

    ChallengeState& _challengeState;
    ChallengeDeck& _userDeck;
    ChallengeDeck& _enemyDeck;
    const game::CardsManager& _cardsManager;
    ChallengeCardDataFactory _challengeCardDataFactory;
    std::vector<Subscription> _subscriptions;
};

}  // namespace mg::challenge

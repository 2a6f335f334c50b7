// Makes the run's card records: the player's from the card collection, the opponent's from the server's messages.
#pragma once

#include "challenge/net/data/challenge_card_data.hpp"
#include "protocol/cards/cards.hpp"

namespace mg::game {
class CardsManager;
}

namespace mg::challenge {

class ChallengeCardDataFactory {
public:
    explicit ChallengeCardDataFactory(const game::CardsManager& cardsManager) : _cardsManager(cardsManager) {}

    // One new record for every card that the player owns, in the collection's order.
    ChallengeCards CreateHeroesChallengeCardDataFromCollection() const;
    ChallengeCards CreateUnitsChallengeCardDataFromCollection() const;
    ChallengeCards CreateSpellsChallengeCardDataFromCollection() const;

    static ChallengeCardDataPtr CreateHumanChallengeCardData(const protocol::cards::HeroCardInfo& card);
    static ChallengeCardDataPtr CreateHumanChallengeCardData(const protocol::cards::UnitCardInfo& card);
    static ChallengeCardDataPtr CreateHumanChallengeCardData(const protocol::cards::SpellCardInfo& card);

    static ChallengeCardDataPtr CreateOpponentChallengeCardData(const ChallengeCard& card);
    // The first hero of the deck, at place 1 whatever the message held (the message is changed); empty without one.
    static ChallengeCards CreateOpponentHeroesChallengeCardData(protocol::List<ChallengeCard>& opponentDeck);
    // Every unit, in message order. The opponent has no spells.
    static ChallengeCards CreateOpponentUnitsChallengeCardData(const protocol::List<ChallengeCard>& opponentDeck);

private:
    const game::CardsManager& _cardsManager;
};

}  // namespace mg::challenge

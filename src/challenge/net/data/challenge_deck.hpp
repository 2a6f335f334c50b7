// A deck of a challenge run: one hero, the units at their places and the spells at their slots. The run has two, the
// player's and the opponent's of the next battle; the deck micro-service alone rebuilds them.
#pragma once

#include "challenge/net/data/challenge_card_data.hpp"
#include "engine/scene/event.hpp"

namespace mg::challenge {

class IChallengeDeck {
public:
    virtual ~IChallengeDeck() = default;

    // After every rebuild.
    Event<IChallengeDeck&> OnDeckChanged;

    // Null without one.
    virtual const ChallengeCardDataPtr& Hero() const = 0;
    // A rebuild replaces the lists' contents: who must keep what they held copies them.
    virtual const ChallengeCards& Units() const = 0;
    virtual const ChallengeCards& Spells() const = 0;
    // Whether a deck given as messages holds the same cards at the same places, in any order.
    virtual bool IsEquals(const protocol::List<ChallengeCard>& otherDeck) const = 0;
};

class ChallengeDeck : public IChallengeDeck {
public:
    const ChallengeCardDataPtr& Hero() const override { return _hero; }
    void SetHero(ChallengeCardDataPtr hero) { _hero = std::move(hero); }
    const ChallengeCards& Units() const override { return _units; }
    const ChallengeCards& Spells() const override { return _spells; }

    // Takes from each list the records that are in the deck (placed above 0), in the lists' order, then raises
    // OnDeckChanged. The player's deck holds the very records of the state's lists.
    void UpdateCardsData(const ChallengeCards& newHeroesData, const ChallengeCards& newUnitsData,
                         const ChallengeCards& newSpellsData);

    bool IsEquals(const protocol::List<ChallengeCard>& otherDeck) const override;

    // Whether the deck has a record of that name and type at that place.
    bool InOurDeckUnitsWithSamePlaceIndex(const ChallengeCard& unitCard) const;
    bool InOurDeckSpellsWithSamePlaceIndex(const ChallengeCard& spellCard) const;
    static bool InOurDeckWithSamePlaceIndex(const ChallengeCard& otherDeckCard, const ChallengeCards& ourDeck);
    static bool IsTheGivenCardWithSamePlaceIndex(const ChallengeCardData& cardData, const ChallengeCard& card);

    // In the deck: of that type and placed above 0. An absent record or message is not.
    static bool IsDeckHero(const ChallengeCardData* card);
    static bool IsDeckUnit(const ChallengeCardData* card);
    static bool IsDeckSpell(const ChallengeCardData* card);
    static bool IsDeckHero(const ChallengeCard* card);
    static bool IsDeckUnit(const ChallengeCard* card);
    static bool IsDeckSpell(const ChallengeCard* card);

private:
    ChallengeCardDataPtr _hero;
    ChallengeCards _units;
    ChallengeCards _spells;
};

}  // namespace mg::challenge

/*
 * Rebuilds one deck from full card lists and compares it with a deck that came as messages. One
 * rule serves both sides: a card is in a deck when it has the asked type and a place above 0, and
 * that rule is written once for records and once for messages. A rebuild filters the lists by it,
 * keeps pointers to the same records and then tells the listeners. The comparison filters the
 * messages by it and looks each unit and spell up here by name, type and place.
 */
#include "challenge/net/data/challenge_deck.hpp"
#include "engine/device/log.hpp"

#include <algorithm>

#include <fmt/format.h>


namespace mg::challenge {
namespace {

// Keeps the candidates' order and shares their records, so a later change to a record shows in the
// deck too. Absent entries drop out, since the predicates give false for null.
ChallengeCards InDeck(const ChallengeCards& candidates, bool (*isInDeck)(const ChallengeCardData*)) {
    ChallengeCards taken;
    for (const auto& card : candidates) {
        if (isInDeck(card.get())) taken.push_back(card);
    }
    return taken;
}

std::string Lines(const ChallengeCards& cards) {
    std::string text = fmt::format("{}", cards.size());
    for (const auto& card : cards) text += "\n" + card->ToString();
    return text;
}

bool IsPlaced(const ChallengeCardData* card, CardType type) {
    return card && card->CardType == type && card->PlaceOrIndexInDeck > 0;
}

bool IsPlaced(const ChallengeCard* card, CardType type) {
    return card && card->type == type && card->placeOrIndex > 0;
}

}  // namespace

void ChallengeDeck::UpdateCardsData(const ChallengeCards& newHeroesData, const ChallengeCards& newUnitsData,
                                    const ChallengeCards& newSpellsData) {
    // The first placed hero in the list wins; further ones are ignored.
    const auto hero = std::ranges::find_if(newHeroesData, [](const auto& card) { return IsDeckHero(card.get()); });
    _hero = hero == newHeroesData.end() ? nullptr : *hero;
    _units = InDeck(newUnitsData, &ChallengeDeck::IsDeckUnit);
    _spells = InDeck(newSpellsData, &ChallengeDeck::IsDeckSpell);
    LogInfo("UpdateCardsData: hero={} units={} spells={}", _hero ? _hero->ToString() : "none", Lines(_units),
             Lines(_spells));
    // Raised last, so that listeners find the hero, the units and the spells all replaced.
    OnDeckChanged.Raise(*this);
}

bool ChallengeDeck::IsEquals(const protocol::List<ChallengeCard>& otherDeck) const {
    const auto hero = std::ranges::find_if(otherDeck, [](const ChallengeCard& card) { return IsDeckHero(&card); });
    const std::string* otherHeroName = hero == otherDeck.end() ? nullptr : &hero->name;
    // The hero counts by name alone, not by place. The names are compared only once both heroes
    // are known to be there.
    if (bool(_hero) != bool(otherHeroName) || (_hero && _hero->Name != *otherHeroName)) return false;

    const auto sameCards = [&](bool (*isInDeck)(const ChallengeCard*), const ChallengeCards& ours) {
        std::size_t count = 0;
        for (const ChallengeCard& card : otherDeck) {
            if (!isInDeck(&card)) continue;
            ++count;
            if (!InOurDeckWithSamePlaceIndex(card, ours)) return false;
        }
        // Catches cards of ours that the other deck lacks: with three units here and two there,
        // both matched, 2 is not 3 and the decks differ.
        return count == ours.size();
    };
    return sameCards(&ChallengeDeck::IsDeckUnit, _units) && sameCards(&ChallengeDeck::IsDeckSpell, _spells);
}

bool ChallengeDeck::InOurDeckUnitsWithSamePlaceIndex(const ChallengeCard& unitCard) const {
    return InOurDeckWithSamePlaceIndex(unitCard, _units);
}

bool ChallengeDeck::InOurDeckSpellsWithSamePlaceIndex(const ChallengeCard& spellCard) const {
    return InOurDeckWithSamePlaceIndex(spellCard, _spells);
}

bool ChallengeDeck::InOurDeckWithSamePlaceIndex(const ChallengeCard& otherDeckCard, const ChallengeCards& ourDeck) {
    return std::ranges::any_of(
        ourDeck, [&](const auto& card) { return card && IsTheGivenCardWithSamePlaceIndex(*card, otherDeckCard); });
}

bool ChallengeDeck::IsTheGivenCardWithSamePlaceIndex(const ChallengeCardData& cardData, const ChallengeCard& card) {
    return cardData.Name == card.name && cardData.CardType == card.type &&
           cardData.PlaceOrIndexInDeck == card.placeOrIndex;
}

bool ChallengeDeck::IsDeckHero(const ChallengeCardData* card) {
    return IsPlaced(card, CardType::HERO);
}
bool ChallengeDeck::IsDeckUnit(const ChallengeCardData* card) {
    return IsPlaced(card, CardType::UNIT);
}
bool ChallengeDeck::IsDeckSpell(const ChallengeCardData* card) {
    return IsPlaced(card, CardType::SPELL);
}
bool ChallengeDeck::IsDeckHero(const ChallengeCard* card) {
    return IsPlaced(card, CardType::HERO);
}
bool ChallengeDeck::IsDeckUnit(const ChallengeCard* card) {
    return IsPlaced(card, CardType::UNIT);
}
bool ChallengeDeck::IsDeckSpell(const ChallengeCard* card) {
    return IsPlaced(card, CardType::SPELL);
}

}  // namespace mg::challenge

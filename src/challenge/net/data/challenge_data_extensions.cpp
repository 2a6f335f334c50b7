/*
 * Finds cards by name and routes incoming data to the shared appliers. A challenge message is
 * dispatched on the record's type, while collection data comes through a separate function for
 * each card type. Changes are made in place, so every holder of the record sees them. The helpers
 * at the end classify messages and fix the hero's place before the factory copies it.
 */
#include "challenge/net/data/challenge_data_extensions.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "challenge/net/data/challenge_appliers.hpp"

namespace mg::challenge {

// Null entries are passed over and the first match wins. The result shares ownership of the listed
// record, so changing it changes the list's card too.
ChallengeCardDataPtr ChallengeDataExtensions::FindByName(const ChallengeCards& cards, std::string_view name) {
    const auto found = std::ranges::find_if(cards, [&](const auto& card) { return card && card->Name == name; });
    return found == cards.end() ? nullptr : *found;
}

// The pointer refers to an element inside the list, so it must not be used after the list is
// destroyed or its elements move.
const ChallengeCard* ChallengeDataExtensions::FindByName(const protocol::List<ChallengeCard>& cards,
                                                         std::string_view name) {
    const auto found = std::ranges::find(cards, name, &ChallengeCard::name);
    return found == cards.end() ? nullptr : &*found;
}

void ChallengeDataExtensions::ApplyChallengeData(ChallengeCardData& cardData, const ChallengeCard& card) {
    switch (cardData.CardType) {
    case CardType::HERO: return ApplyHeroChallengeData(cardData, card);
    case CardType::UNIT: return ApplyUnitChallengeData(cardData, card);
    case CardType::SPELL: return ApplySpellChallengeData(cardData, card);
    }
    // Reached only when the record's type matches no case, so the record is still unchanged when
    // this throws.
    throw std::out_of_range(fmt::format("{} has no card type that a run knows", cardData.ToString()));
}

// A hero has no applier of its own.
void ChallengeDataExtensions::ApplyHeroChallengeData(ChallengeCardData& cardData, const ChallengeCard& card) {
    Appliers::UnitChallengeCardApplier().Modify(cardData, card);
}

void ChallengeDataExtensions::ApplyUnitChallengeData(ChallengeCardData& cardData, const ChallengeCard& card) {
    Appliers::UnitChallengeCardApplier().Modify(cardData, card);
}

void ChallengeDataExtensions::ApplySpellChallengeData(ChallengeCardData& cardData, const ChallengeCard& card) {
    Appliers::SpellChallengeCardApplier().Modify(cardData, card);
}

void ChallengeDataExtensions::ApplyHeroCardInfo(ChallengeCardData& cardData,
                                                const protocol::cards::HeroCardInfo& card) {
    Appliers::HeroCardCollectionChanges().Modify(cardData, card);
}

void ChallengeDataExtensions::ApplyUnitCardInfo(ChallengeCardData& cardData,
                                                const protocol::cards::UnitCardInfo& card) {
    Appliers::UnitCardCollectionChanges().Modify(cardData, card);
}

void ChallengeDataExtensions::ApplySpellCardInfo(ChallengeCardData& cardData,
                                                 const protocol::cards::SpellCardInfo& card) {
    Appliers::SpellCardCollectionChanges().Modify(cardData, card);
}

// Current health is not passed on: a record with Health 30 and MaxHealth 100 yields only the 100.
// The type is converted by its number, so both enums must give each card type the same value.
game::ChallengeCardData ChallengeDataExtensions::ToInfoCard(const ChallengeCardData& cardData) {
    return {.Name = cardData.Name,
            .CardType = protocol::cards::CardType(static_cast<std::int32_t>(cardData.CardType)),
            .Level = cardData.Level,
            .SkinNumber = cardData.SkinNumber,
            .MaxHealth = cardData.MaxHealth,
            .AttackBuff = cardData.AttackBuff,
            .MaxHealthBuff = cardData.MaxHealthBuff,
            .IsHumanOwned = cardData.IsHumanOwned};
}

// The null test comes first, so the type is read only from a message that exists. The reference
// overloads end up here as well.
bool ChallengeHelper::IsHeroChallengeCard(const ChallengeCard* card) {
    return card && card->type == CardType::HERO;
}

bool ChallengeHelper::IsUnitChallengeCard(const ChallengeCard* card) {
    return card && card->type == CardType::UNIT;
}

bool ChallengeHelper::IsSpellChallengeCard(const ChallengeCard* card) {
    return card && card->type == CardType::SPELL;
}

void ChallengeHelper::ForceAssignPlaceOrIndexForDeckHero(ChallengeCard& card) {
    card.placeOrIndex = 1;
}

}  // namespace mg::challenge

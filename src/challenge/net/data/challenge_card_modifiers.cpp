/*
 * Three groups of field copies act on a record at different times. The Init group fills a new
 * record, the collection group refreshes what the collection decides, and the challenge group
 * writes the state of the run. Keeping the field sets apart lets a collection change arrive during
 * a run without resetting health, buffs or place.
 */
#include "challenge/net/data/challenge_card_modifiers.hpp"

namespace mg::challenge {

void InitHeroModifier::Modify(ChallengeCardData& card, const HeroCardInfo& value) const {
    card.Level = value.level;
    card.SkinNumber = value.skinNumber;
    card.IsUnlocked = value.isUserOwned;
}

// A unit starts at full health: a healthValue of 120 gives Health 120 and MaxHealth 120.
void InitUnitModifier::Modify(ChallengeCardData& card, const UnitCardInfo& value) const {
    const int health = value.unitCard.OrDefault().healthValue;
    card.Health = health;
    card.MaxHealth = health;
    card.MaxHealthBuff = 0;
    card.Level = value.level;
    card.PlaceOrIndexInDeck = 0;
    card.AttackBuff = 0;
    card.SkinNumber = value.skinNumber;
    card.IsUnlocked = value.isUserOwned;
}

void InitSpellModifier::Modify(ChallengeCardData& card, const SpellCardInfo& value) const {
    card.Health = 1;
    card.MaxHealth = 0;
    card.MaxHealthBuff = 0;
    card.Level = value.level;
    card.PlaceOrIndexInDeck = 0;
    card.AttackBuff = 0;
    card.SkinNumber = value.isGoldSkinSelected ? 1 : 0;
    card.IsUnlocked = value.isUserOwned;
}

void HeroCardCollectionChangesApplier::Modify(ChallengeCardData& card, const HeroCardInfo& value) const {
    card.Level = value.level;
    card.SkinNumber = value.skinNumber;
    card.IsUnlocked = value.isUserOwned;
}

// Even when the level rises, health keeps its old values here; new ones come only with a challenge
// message.
void UnitCardCollectionChangesApplier::Modify(ChallengeCardData& card, const UnitCardInfo& value) const {
    card.Level = value.level;
    card.SkinNumber = value.skinNumber;
    card.IsUnlocked = value.isUserOwned;
}

void SpellCardCollectionChangesApplier::Modify(ChallengeCardData& card, const SpellCardInfo& value) const {
    card.Level = value.level;
    card.SkinNumber = value.isGoldSkinSelected ? 1 : 0;
    card.IsUnlocked = value.isUserOwned;
}

// With a record at level 7, a message level of 0 leaves 7, while 8 replaces it. Every other field
// here is overwritten, zeros included.
void UnitChallengeCardDataModifier::Modify(ChallengeCardData& card, const ChallengeCard& value) const {
    card.MaxHealth = value.maxHealth;
    // 0 means "as in the collection".
    if (value.level >= 1) card.Level = value.level;
    card.Health = value.currHealth;
    card.MaxHealthBuff = value.maxHealthBuff;
    card.PlaceOrIndexInDeck = value.placeOrIndex;
    card.AttackBuff = value.attackBuff;
}

void SpellChallengeCardDataModifier::Modify(ChallengeCardData& card, const ChallengeCard& value) const {
    card.Health = value.currHealth;
    card.PlaceOrIndexInDeck = value.placeOrIndex;
}

}  // namespace mg::challenge

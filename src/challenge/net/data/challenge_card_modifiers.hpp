// Every change of a challenge card record goes through a modifier, which copies a fixed set of fields from one source
// (a collection card or a challenge card message) into the record. An applier runs a fixed list of them.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "challenge/net/data/challenge_card_data.hpp"
#include "protocol/cards/cards.hpp"

namespace mg::challenge {

using protocol::cards::HeroCardInfo;
using protocol::cards::SpellCardInfo;
using protocol::cards::UnitCardInfo;

template <class T>
class IChallengeCardModifier {
public:
    virtual ~IChallengeCardModifier() = default;
    virtual void Modify(ChallengeCardData& challengeCardData, const T& value) const = 0;
};

// A new record of the player's card, from the collection. None of these writes the name, type or owner.
class InitHeroModifier : public IChallengeCardModifier<HeroCardInfo> {
public:
    void Modify(ChallengeCardData& challengeCardData, const HeroCardInfo& value) const override;
};
class InitUnitModifier : public IChallengeCardModifier<UnitCardInfo> {
public:
    void Modify(ChallengeCardData& challengeCardData, const UnitCardInfo& value) const override;
};
class InitSpellModifier : public IChallengeCardModifier<SpellCardInfo> {
public:
    void Modify(ChallengeCardData& challengeCardData, const SpellCardInfo& value) const override;
};

// A change in the collection: level, skin and ownership, never health, buffs or the place.
class HeroCardCollectionChangesApplier : public IChallengeCardModifier<HeroCardInfo> {
public:
    void Modify(ChallengeCardData& challengeCardData, const HeroCardInfo& value) const override;
};
class UnitCardCollectionChangesApplier : public IChallengeCardModifier<UnitCardInfo> {
public:
    void Modify(ChallengeCardData& challengeCardData, const UnitCardInfo& value) const override;
};
class SpellCardCollectionChangesApplier : public IChallengeCardModifier<SpellCardInfo> {
public:
    void Modify(ChallengeCardData& challengeCardData, const SpellCardInfo& value) const override;
};

// What the server says of a card in the run. Heroes take the unit's.
class UnitChallengeCardDataModifier : public IChallengeCardModifier<ChallengeCard> {
public:
    void Modify(ChallengeCardData& challengeCardData, const ChallengeCard& value) const override;
};
class SpellChallengeCardDataModifier : public IChallengeCardModifier<ChallengeCard> {
public:
    void Modify(ChallengeCardData& challengeCardData, const ChallengeCard& value) const override;
};

// Runs its modifiers in the order given.
template <class T>
class ChallengeCardApplier {
public:
    explicit ChallengeCardApplier(std::vector<std::shared_ptr<const IChallengeCardModifier<T>>> modifiers)
        : _modifiers(std::move(modifiers)) {}

    void Modify(ChallengeCardData& challengeCardData, const T& value) const {
        for (const auto& modifier : _modifiers) modifier->Modify(challengeCardData, value);
    }

private:
    std::vector<std::shared_ptr<const IChallengeCardModifier<T>>> _modifiers;
};

}  // namespace mg::challenge

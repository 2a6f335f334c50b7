// The appliers that the factory and the extensions run, each made once, on first use, and never changed.
#pragma once

#include "challenge/net/data/challenge_card_modifiers.hpp"

namespace mg::challenge::Appliers {

// Each pair of Modifier and T gets its own static, so every caller for that pair shares one
// applier, and the returned reference stays valid until static destruction. Sharing works because
// the modifiers hold no fields and Modify is const.
template <class Modifier, class T>
const ChallengeCardApplier<T>& Of() {
    // The inner braces build a one-element modifier list, so Modifier must derive from
    // IChallengeCardModifier<T> for the pointer to convert.
    static const ChallengeCardApplier<T> kApplier({std::make_shared<const Modifier>()});
    return kApplier;
}

inline const auto& HeroCardInitializer() {
    return Of<InitHeroModifier, HeroCardInfo>();
}
inline const auto& UnitCardInitializer() {
    return Of<InitUnitModifier, UnitCardInfo>();
}
inline const auto& SpellCardInitializer() {
    return Of<InitSpellModifier, SpellCardInfo>();
}
inline const auto& UnitChallengeCardApplier() {
    return Of<UnitChallengeCardDataModifier, ChallengeCard>();
}
inline const auto& SpellChallengeCardApplier() {
    return Of<SpellChallengeCardDataModifier, ChallengeCard>();
}
inline const auto& HeroCardCollectionChanges() {
    return Of<HeroCardCollectionChangesApplier, HeroCardInfo>();
}
inline const auto& UnitCardCollectionChanges() {
    return Of<UnitCardCollectionChangesApplier, UnitCardInfo>();
}
inline const auto& SpellCardCollectionChanges() {
    return Of<SpellCardCollectionChangesApplier, SpellCardInfo>();
}

}  // namespace mg::challenge::Appliers

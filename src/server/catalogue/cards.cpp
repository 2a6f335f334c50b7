/*
 * Turns authored entries into the protocol's cards for one level. Each CardAt copies what stays
 * the same at every level and takes the figures that grow through ByLevel::At, so the range of
 * levels is handled in that one place.
 */
#include "server/catalogue/cards.hpp"

#include <algorithm>

#include "protocol/table/card_model.hpp"

namespace mg::server {

// Levels count from 1 and the array from 0, hence the subtraction after the clamp: level 0 reads
// values[0], level 10 and level 12 both read values[9].
int ByLevel::At(int level) const {
    return values[std::clamp(level, 1, kMaxCardLevel) - 1];
}

// Skin 0 is the card's own look and has no entry in skins, so it is accepted without a search.
bool CardEntry::HasSkin(int number) const {
    return number == 0 || std::ranges::find(skins, number, &SkinEntry::number) != skins.end();
}

protocol::card::HeroCard HeroEntry::CardAt(int level) const {
    return {.name = name,
            .heroClass = heroClass,
            .abilityType = ability,
            .abilityValue = value.At(level),
            .abilityValue2 = value2.At(level),
            .abilityCost = cost};
}

protocol::card::UnitCard UnitEntry::CardAt(int level) const {
    return {.name = name,
            .attackType = attackType,
            .attackValue = attack.At(level),
            .abilityType = ability,
            .abilityValue = value.At(level),
            .healthValue = health.At(level),
            .heroClass = heroClass};
}

// Effects keep their authored order, and the number of targets is taken by level just as the two
// values are.
protocol::card::SpellCard SpellEntry::CardAt(int level) const {
    protocol::card::SpellCard card{.name = name, .cost = cost, .heroClass = heroClass, .useCondition = condition};
    for (const SpellEffectEntry& effect : effects) {
        card.effects.push_back(protocol::card::SpellCardEffect{.effectType = effect.type,
                                                               .primaryEffectValue = effect.primary.At(level),
                                                               .secondaryEffectValue = effect.secondary.At(level),
                                                               .targetType = effect.target,
                                                               .targetNumberValue = effect.count.At(level),
                                                               .targetFilters = effect.filters});
    }
    return card;
}

}  // namespace mg::server

// The cards of the game as the server knows them: their texts, and their figures at every level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "protocol/cards/cards_fwd.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::server {

using protocol::card::HeroAbilityType;
using protocol::card::HeroClass;
using protocol::card::SpellCardUseCondition;
using protocol::card::SpellEffectTargetFilter;
using protocol::card::SpellEffectTargetType;
using protocol::card::SpellEffectType;
using protocol::card::UnitAbilityType;
using protocol::card::UnitAttackType;
using protocol::cards::CardType;

constexpr int kMaxCardLevel = 10;
constexpr int kDeckUnits = 4;
constexpr int kDeckSpells = 8;

// A figure that grows with a card's level.
struct ByLevel {
    std::array<int, kMaxCardLevel> values{};

    // A level off the table counts as the nearest on it.
    int At(int level) const;
};

struct SkinEntry {
    int number = 0;
    std::string title;
    std::string description;  // shown while it is locked
    protocol::cards::SkinRarity rarity = protocol::cards::SkinRarity::COMMON;
};

// What the three kinds of card have in common.
struct CardEntry {
    CardType type{};
    std::string name;
    std::string title;
    std::string description;
    HeroClass heroClass = HeroClass::COMMON;
    std::string look;              // the title of skin 0
    std::vector<SkinEntry> skins;  // the others; a spell has none

    bool FitsHero(HeroClass leader) const { return heroClass == HeroClass::COMMON || heroClass == leader; }
    bool HasSkin(int number) const;
};

struct HeroEntry : CardEntry {
    HeroAbilityType ability{};
    std::string abilityText;
    int cost = 0;
    ByLevel value;
    ByLevel value2;  // turns, for an ability that lasts

    protocol::card::HeroCard CardAt(int level) const;
};

struct UnitEntry : CardEntry {
    UnitAttackType attackType{};
    UnitAbilityType ability = UnitAbilityType::UAB_NONE;
    std::string abilityText;
    ByLevel attack;
    ByLevel health;
    ByLevel value;

    protocol::card::UnitCard CardAt(int level) const;
};

struct SpellEffectEntry {
    SpellEffectType type{};
    SpellEffectTargetType target{};
    std::vector<SpellEffectTargetFilter> filters;
    ByLevel primary;
    ByLevel secondary;  // turns for poison and burning; the neighbours' share for SET_NEAREST
    ByLevel count;      // random targets
};

struct SpellEntry : CardEntry {
    std::string fullDescription;
    int cost = 0;
    SpellCardUseCondition condition = SpellCardUseCondition::SUC_INSTANTLY;
    std::vector<SpellEffectEntry> effects;
    bool hasGoldSkin = false;

    bool IsSecret() const { return condition != SpellCardUseCondition::SUC_INSTANTLY; }
    protocol::card::SpellCard CardAt(int level) const;
};

// A card as somebody brings it to a battle.
struct TeamCard {
    std::string name;  // empty: a free place or slot
    int level = 1;
    int skin = 0;         // for a spell, 1 is its gold skin
    bool hidden = false;  // a unit that stands face down until it acts or is hit
    // What a unit brings from battles before, in a mode that carries them over.
    int wounds = 0;
    int healthBuff = 0;
    int attackBuff = 0;
};

struct Team {
    TeamCard hero;
    std::array<TeamCard, kDeckUnits> units;  // places 1 to 4; the first two are in front
    std::vector<TeamCard> spells;
    int cardBackId = 0;
};

// The cards of a kind that a deck led by a hero of that class may hold.
template <class Entry>
std::vector<const Entry*> Fitting(const std::vector<Entry>& entries, HeroClass hero) {
    std::vector<const Entry*> fitting;
    for (const Entry& entry : entries)
        if (entry.FitsHero(hero)) fitting.push_back(&entry);
    return fitting;
}

}  // namespace mg::server

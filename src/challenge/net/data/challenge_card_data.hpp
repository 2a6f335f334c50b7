// One card of a challenge run, as the run has left it: the player's heroes, units and spells with the health, buffs,
// level and deck place that they have in the run, and the opponent's hero and units. A record of the player's card is
// shared, never copied: the state's list, the user deck, the builder's slots and the lists' providers all hold the
// same object, so a change made through one shows through all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/modes/challenge.hpp"

namespace mg::challenge {

using CardType = protocol::challenge::CardType;
using protocol::challenge::ChallengeCard;

class ChallengeCardData {
public:
    ChallengeCardData() = default;
    ChallengeCardData(std::string name, protocol::challenge::CardType cardType)
        : Name(std::move(name)), CardType(cardType) {}

    std::string Name;  // the collection card's name, and the alias of the battle unit made from it
    protocol::challenge::CardType CardType = protocol::challenge::CardType{};
    // For a spell, 1 is usable and 0 or less is used up.
    std::int32_t Health = 0;
    std::int32_t MaxHealth = 0;  // 0 for spells
    std::int32_t MaxHealthBuff = 0;
    std::int32_t Level = 0;
    // 0 outside the deck; 1 for the deck's hero; a unit's place, or a spell's slot in the builder.
    std::int32_t PlaceOrIndexInDeck = 0;
    std::int32_t AttackBuff = 0;
    // The collection's skin; for a spell, 1 when its gold skin is worn.
    std::int32_t SkinNumber = 0;
    bool IsUnlocked = false;
    bool IsHumanOwned = false;

    bool IsAlive() const { return Health > 0; }

    // The deck that the builder sends names each card by name, type and place alone.
    ChallengeCard ToChallengeCardProto(int placeOrIndexInDeck) const;

    // For log lines.
    std::string ToString() const;
};

// A record and the lists of them, as everyone holds them.
using ChallengeCardDataPtr = std::shared_ptr<ChallengeCardData>;
using ChallengeCards = std::vector<ChallengeCardDataPtr>;

}  // namespace mg::challenge

/*
 * Turns a run's card record into a deck message entry or a line of log text, leaving the record
 * unchanged.
 */
#include "challenge/net/data/challenge_card_data.hpp"

#include <fmt/format.h>

#include "engine/reflection/enum_names.hpp"

namespace mg::challenge {

// The place comes from the argument, and the record's own PlaceOrIndexInDeck is not read.
ChallengeCard ChallengeCardData::ToChallengeCardProto(int placeOrIndexInDeck) const {
    ChallengeCard card;
    card.name = Name;
    card.type = CardType;
    card.placeOrIndex = placeOrIndexInDeck;
    return card;
}

std::string ChallengeCardData::ToString() const {
    return fmt::format("ChallengeCardData[{}] \"{}\" lvl={} placeOrIndexInDeck={} hp={} maxHealthBuff={} attackBuff={}",
                       EnumName(CardType), Name, Level, PlaceOrIndexInDeck, Health, MaxHealthBuff, AttackBuff);
}

}  // namespace mg::challenge

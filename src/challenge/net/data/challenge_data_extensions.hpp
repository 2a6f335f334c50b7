// Looking up the run's cards by name, and applying the server's and the collection's word on a record. Names are
// compared exactly, letter case and all.
#pragma once

#include <string_view>

#include "challenge/net/data/challenge_card_data.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "protocol/cards/cards.hpp"

namespace mg::challenge {

namespace ChallengeDataExtensions {

// Null if there is none.
ChallengeCardDataPtr FindByName(const ChallengeCards& cards, std::string_view name);
const ChallengeCard* FindByName(const protocol::List<ChallengeCard>& cards, std::string_view name);

// By the record's type; a type outside HERO, UNIT and SPELL throws std::out_of_range.
void ApplyChallengeData(ChallengeCardData& cardData, const ChallengeCard& card);
void ApplyHeroChallengeData(ChallengeCardData& cardData, const ChallengeCard& card);
void ApplyUnitChallengeData(ChallengeCardData& cardData, const ChallengeCard& card);
void ApplySpellChallengeData(ChallengeCardData& cardData, const ChallengeCard& card);

void ApplyHeroCardInfo(ChallengeCardData& cardData, const protocol::cards::HeroCardInfo& card);
void ApplyUnitCardInfo(ChallengeCardData& cardData, const protocol::cards::UnitCardInfo& card);
void ApplySpellCardInfo(ChallengeCardData& cardData, const protocol::cards::SpellCardInfo& card);

// What the card info window shows of a run's card: its level, skin, health and bonuses.
game::ChallengeCardData ToInfoCard(const ChallengeCardData& cardData);

}  // namespace ChallengeDataExtensions

namespace ChallengeHelper {

// An absent message is none of them.
bool IsHeroChallengeCard(const ChallengeCard* card);
bool IsUnitChallengeCard(const ChallengeCard* card);
bool IsSpellChallengeCard(const ChallengeCard* card);
inline bool IsHeroChallengeCard(const ChallengeCard& card) {
    return IsHeroChallengeCard(&card);
}
inline bool IsUnitChallengeCard(const ChallengeCard& card) {
    return IsUnitChallengeCard(&card);
}
inline bool IsSpellChallengeCard(const ChallengeCard& card) {
    return IsSpellChallengeCard(&card);
}
// The deck's hero always stands at place 1.
void ForceAssignPlaceOrIndexForDeckHero(ChallengeCard& card);

}  // namespace ChallengeHelper

}  // namespace mg::challenge

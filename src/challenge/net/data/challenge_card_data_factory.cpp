/*
 * Builds new card records from two sources. Collection cards are filtered by ownership, given
 * their name, type and owner, and then filled by the initializer that matches their type. Opponent
 * messages are copied field by field with no applier, which leaves the owner flag false. Every
 * call makes separate records, so a caller that wants to share one must pass on the pointer it
 * received.
 */
#include "challenge/net/data/challenge_card_data_factory.hpp"

#include "challenge/net/data/challenge_appliers.hpp"
#include "challenge/net/data/challenge_data_extensions.hpp"
#include "game/cards/card_records.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::challenge {
namespace {

// Null entries and cards the player doesn't own are skipped, so the result can be shorter than the
// collection, or empty. Info selects the CreateHumanChallengeCardData overload at compile time.
template <class Info>
ChallengeCards FromOwned(const std::vector<std::shared_ptr<Info>>& collection) {
    ChallengeCards records;
    for (const auto& info : collection) {
        if (info && info->isUserOwned) records.push_back(ChallengeCardDataFactory::CreateHumanChallengeCardData(*info));
    }
    return records;
}

ChallengeCardDataPtr Human(std::string name, CardType type) {
    auto record = std::make_shared<ChallengeCardData>(std::move(name), type);
    record->IsHumanOwned = true;
    return record;
}

}  // namespace

ChallengeCards ChallengeCardDataFactory::CreateHeroesChallengeCardDataFromCollection() const {
    return FromOwned(_cardsManager.HeroCards());
}

ChallengeCards ChallengeCardDataFactory::CreateUnitsChallengeCardDataFromCollection() const {
    return FromOwned(_cardsManager.UnitCards());
}

ChallengeCards ChallengeCardDataFactory::CreateSpellsChallengeCardDataFromCollection() const {
    return FromOwned(_cardsManager.SpellCards());
}

// The hero initializer writes no health, so a new hero record has Health 0 and IsAlive() is false
// until a challenge message is applied to it.
ChallengeCardDataPtr ChallengeCardDataFactory::CreateHumanChallengeCardData(const protocol::cards::HeroCardInfo& card) {
    auto record = Human(game::CardName(card), CardType::HERO);
    Appliers::HeroCardInitializer().Modify(*record, card);
    return record;
}

ChallengeCardDataPtr ChallengeCardDataFactory::CreateHumanChallengeCardData(const protocol::cards::UnitCardInfo& card) {
    auto record = Human(game::CardName(card), CardType::UNIT);
    Appliers::UnitCardInitializer().Modify(*record, card);
    return record;
}

ChallengeCardDataPtr ChallengeCardDataFactory::CreateHumanChallengeCardData(
    const protocol::cards::SpellCardInfo& card) {
    auto record = Human(game::CardName(card), CardType::SPELL);
    Appliers::SpellCardInitializer().Modify(*record, card);
    return record;
}

// The level is copied as it is, even when it is 0, because a new record has no earlier level to
// keep. Skin and unlocked state keep their defaults.
ChallengeCardDataPtr ChallengeCardDataFactory::CreateOpponentChallengeCardData(const ChallengeCard& card) {
    auto record = std::make_shared<ChallengeCardData>(card.name, card.type);
    record->PlaceOrIndexInDeck = card.placeOrIndex;
    record->Health = card.currHealth;
    record->MaxHealth = card.maxHealth;
    record->MaxHealthBuff = card.maxHealthBuff;
    record->Level = card.level;
    record->AttackBuff = card.attackBuff;
    return record;
}

ChallengeCards ChallengeCardDataFactory::CreateOpponentHeroesChallengeCardData(
    protocol::List<ChallengeCard>& opponentDeck) {
    for (ChallengeCard& card : opponentDeck) {
        if (!ChallengeHelper::IsHeroChallengeCard(card)) continue;
        // This must come before the record is made, because the place is copied from the message.
        // A hero sent with place 4 ends with 1 in both.
        ChallengeHelper::ForceAssignPlaceOrIndexForDeckHero(card);
        return {CreateOpponentChallengeCardData(card)};
    }
    return {};
}

ChallengeCards ChallengeCardDataFactory::CreateOpponentUnitsChallengeCardData(
    const protocol::List<ChallengeCard>& opponentDeck) {
    ChallengeCards units;
    for (const ChallengeCard& card : opponentDeck) {
        if (ChallengeHelper::IsUnitChallengeCard(card)) units.push_back(CreateOpponentChallengeCardData(card));
    }
    return units;
}

}  // namespace mg::challenge

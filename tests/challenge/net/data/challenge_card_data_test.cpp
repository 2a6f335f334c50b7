/*
 * Pins down how a card record of a challenge run is filled from its sources: the player's
 * collection, a challenge message, or an opponent's deck. Small builders make one input of each
 * sort, and a table runs creation and update through them and compares all the fields at once, so
 * that a field written by the wrong source shows. Further tests cover sending, display, search by
 * name and the opponent's deck, which work on plain data. The last one needs an entered account,
 * because it reads the real collection.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <tuple>

#include "account/account_test.hpp"
#include "challenge/net/data/challenge_card_data_factory.hpp"
#include "challenge/net/data/challenge_data_extensions.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::challenge {
namespace {

using namespace ChallengeDataExtensions;

// Every field but the name and type, in the record's order.
auto Fields(const ChallengeCardData& card) {
    return std::tuple(card.Health, card.MaxHealth, card.MaxHealthBuff, card.Level, card.PlaceOrIndexInDeck,
                      card.AttackBuff, card.SkinNumber, card.IsUnlocked, card.IsHumanOwned);
}

// A record that has been through a run: wounded, buffed and placed.
ChallengeCardData Veteran(CardType type) {
    ChallengeCardData card("Knight", type);
    card.Health = 3;
    card.MaxHealth = 9;
    card.MaxHealthBuff = 2;
    card.Level = 4;
    card.PlaceOrIndexInDeck = 5;
    card.AttackBuff = 1;
    card.SkinNumber = 2;
    card.IsUnlocked = true;
    card.IsHumanOwned = true;
    return card;
}

// Ensure creates the inner card first; the line after it can then reach the same card through the
// arrow.
protocol::cards::UnitCardInfo UnitInfo() {
    protocol::cards::UnitCardInfo info;
    info.unitCard.Ensure().name = "Knight";
    info.unitCard->healthValue = 7;
    info.level = 2;
    info.skinNumber = 1;
    info.isUserOwned = true;
    return info;
}

// Ownership is not set here, which is why the spell rows below expect the unlocked flag to be
// false.
protocol::cards::SpellCardInfo SpellInfo(bool goldSkin) {
    protocol::cards::SpellCardInfo info;
    info.spellCard.Ensure().name = "Cinder";
    info.level = 3;
    info.isGoldSkinSelected = goldSkin;
    return info;
}

protocol::cards::HeroCardInfo HeroInfo() {
    protocol::cards::HeroCardInfo info;
    info.heroCard.Ensure().name = "Warden";
    info.level = 6;
    info.skinNumber = 2;
    info.isUserOwned = true;
    return info;
}

// The current health of 0 differs from the 3 of a worn record, so a row shows whether it was
// copied, and also that 0 is taken as a real value and not as "not given".
ChallengeCard Message(CardType type, int level, int placeOrIndex = 4) {
    return {.name = "Knight",
            .type = type,
            .placeOrIndex = placeOrIndex,
            .level = level,
            .currHealth = 0,
            .maxHealth = 11,
            .maxHealthBuff = 3,
            .attackBuff = 2};
}

// A new field in the record needs a place in both the tuple and every row, in the same order.
TEST(ChallengeCards, EachSourceWritesItsOwnFieldsAndNoOthers) {
    using F = std::tuple<int, int, int, int, int, int, int, bool, bool>;
    struct Row {
        const char* what;
        std::function<ChallengeCardData()> make;
        F expected;  // health, max, max buff, level, place, attack buff, skin, unlocked, human
    };
    // Each row builds its card in a function, so no row can disturb another. For example, the
    // first takes health 7 from the collection for both current and maximum health, with no buffs
    // and place 0. The opponent's row copies the message but keeps skin 0 and both flags false.
    const Row rows[] = {
        {"a unit from the collection is whole and unbuffed",
         [] { return *ChallengeCardDataFactory::CreateHumanChallengeCardData(UnitInfo()); },
         F{7, 7, 0, 2, 0, 0, 1, true, true}},
        {"a spell from the collection is usable, and its gold skin is skin 1",
         [] { return *ChallengeCardDataFactory::CreateHumanChallengeCardData(SpellInfo(true)); },
         F{1, 0, 0, 3, 0, 0, 1, false, true}},
        {"a hero from the collection has no health of its own",
         [] { return *ChallengeCardDataFactory::CreateHumanChallengeCardData(HeroInfo()); },
         F{0, 0, 0, 6, 0, 0, 2, true, true}},
        {"a unit message of level 0 keeps the level",
         [] {
             // Level 0 in a message means no change: the card keeps its 4, while health, maximum,
             // place and buffs are overwritten.
             auto card = Veteran(CardType::UNIT);
             ApplyChallengeData(card, Message(CardType::UNIT, 0));
             return card;
         },
         F{0, 11, 3, 4, 4, 2, 2, true, true}},
        {"a hero message of level 3 sets it, as a unit's does",
         [] {
             auto card = Veteran(CardType::HERO);
             ApplyChallengeData(card, Message(CardType::HERO, 3));
             return card;
         },
         F{0, 11, 3, 3, 4, 2, 2, true, true}},
        {"a spell message sets only health and slot",
         [] {
             // The message carries level 8, a maximum of 11 and buffs, and all of these are
             // ignored for a spell. Health goes from 3 to 0 and the slot from 5 to 4.
             auto card = Veteran(CardType::SPELL);
             ApplyChallengeData(card, Message(CardType::SPELL, 8));
             return card;
         },
         F{0, 9, 2, 4, 4, 1, 2, true, true}},
        {"a unit's collection change leaves health, buffs and place",
         [] {
             // The collection's health of 7 must not heal a wounded unit in the middle of a run,
             // so 3 of 9 stays. Level and skin do follow the collection, to 2 and 1.
             auto card = Veteran(CardType::UNIT);
             ApplyUnitCardInfo(card, UnitInfo());
             return card;
         },
         F{3, 9, 2, 2, 5, 1, 1, true, true}},
        {"a spell's collection change without the gold skin is skin 0",
         [] {
             // Skin 2 becomes 0 because the gold flag is off, and the unlocked flag falls to false
             // along with the info's missing ownership.
             auto card = Veteran(CardType::SPELL);
             ApplySpellCardInfo(card, SpellInfo(false));
             return card;
         },
         F{3, 9, 2, 3, 5, 1, 0, false, true}},
        {"a hero's collection change",
         [] {
             auto card = Veteran(CardType::HERO);
             ApplyHeroCardInfo(card, HeroInfo());
             return card;
         },
         F{3, 9, 2, 6, 5, 1, 2, true, true}},
        {"an opponent's card is the message's, owned by nobody",
         [] { return *ChallengeCardDataFactory::CreateOpponentChallengeCardData(Message(CardType::UNIT, 5)); },
         F{0, 11, 3, 5, 4, 2, 0, false, false}},
    };
    // The row's description is printed on a mismatch, as the tuples alone do not tell which case
    // broke.
    for (const Row& row : rows) EXPECT_EQ(Fields(row.make()), row.expected) << row.what;
}

TEST(ChallengeCards, TheNameTypeAndOwnerStayAndASpentSpellIsNotAlive) {
    auto spell = Veteran(CardType::SPELL);
    // The message claims to be a unit, yet the spell stays a spell. Its health of 0 is what makes
    // the card count as spent.
    ApplyChallengeData(spell, Message(CardType::UNIT, 2));
    EXPECT_EQ(spell.Name, "Knight");
    EXPECT_EQ(spell.CardType, CardType::SPELL);
    EXPECT_FALSE(spell.IsAlive());

    // A type outside the known ones must throw instead of being passed over in silence.
    ChallengeCardData odd("Knight", CardType(9));
    EXPECT_THROW(ApplyChallengeData(odd, Message(CardType::UNIT, 2)), std::out_of_range);
}

TEST(ChallengeCards, TheSentDeckNamesACardByNameTypeAndPlaceAlone) {
    // The argument 3 is the place that is sent, not the record's own 5. Health, level and buffs
    // stay at their defaults, so the worn state of the card is not part of the sent deck.
    const ChallengeCard sent = Veteran(CardType::UNIT).ToChallengeCardProto(3);
    EXPECT_EQ(sent, (ChallengeCard{.name = "Knight", .type = CardType::UNIT, .placeOrIndex = 3}));
    EXPECT_EQ(Veteran(CardType::UNIT).ToString(),
              "ChallengeCardData[UNIT] \"Knight\" lvl=4 placeOrIndexInDeck=5 hp=3 maxHealthBuff=2 attackBuff=1");
}

TEST(ChallengeCards, TheCardPageShowsTheRunsLevelSkinHealthAndBonuses) {
    const game::ChallengeCardData page = ToInfoCard(Veteran(CardType::SPELL));
    EXPECT_EQ(page.Name, "Knight");
    // The page uses the card type of the collection's protocol, so the conversion has to map the
    // run's type onto it.
    EXPECT_EQ(page.CardType, protocol::cards::CardType::SPELL);
    EXPECT_EQ(
        std::tuple(page.Level, page.SkinNumber, page.MaxHealth, page.AttackBuff, page.MaxHealthBuff, page.IsHumanOwned),
        std::tuple(4, 2, 9, 1, 2, true));
}

TEST(ChallengeCards, NamesAreFoundExactly) {
    const ChallengeCards records{std::make_shared<ChallengeCardData>("Knight", CardType::UNIT)};
    // Finding a record gives back the shared pointer itself, and finding a message gives the
    // address of the element inside the list. A miss is null in both cases, and a difference in
    // letter case is a miss.
    EXPECT_EQ(FindByName(records, "Knight"), records[0]);
    EXPECT_EQ(FindByName(records, "knight"), nullptr);
    const protocol::List<ChallengeCard> messages{Message(CardType::UNIT, 1)};
    EXPECT_EQ(FindByName(messages, "Knight"), &messages[0]);
    EXPECT_EQ(FindByName(messages, "KNIGHT"), nullptr);
}

TEST(ChallengeCards, TheOpponentsHeroStandsAtPlaceOneAndADeckWithoutOneHasNone) {
    // The hero sits at place 7 and in the middle of the deck, so neither its place nor its
    // position gives the right answer by chance.
    protocol::List<ChallengeCard> deck{Message(CardType::UNIT, 1, 2), Message(CardType::HERO, 1, 7),
                                       Message(CardType::UNIT, 1, 3), Message(CardType::SPELL, 1, 1)};
    const auto heroes = ChallengeCardDataFactory::CreateOpponentHeroesChallengeCardData(deck);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->PlaceOrIndexInDeck, 1);
    // The call also rewrites the place in the caller's message, from 7 to 1. Anyone who reads the
    // deck afterwards sees the changed value.
    EXPECT_EQ(deck[1].placeOrIndex, 1);
    const auto units = ChallengeCardDataFactory::CreateOpponentUnitsChallengeCardData(deck);
    // The hero and the spell are left out, and the units keep their own places 2 and 3 in the
    // deck's order.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->PlaceOrIndexInDeck, 2);
    EXPECT_EQ(units[1]->PlaceOrIndexInDeck, 3);

    // With no hero in the deck the result is an empty list, not a list holding a null.
    protocol::List<ChallengeCard> headless{Message(CardType::UNIT, 1, 2)};
    EXPECT_TRUE(ChallengeCardDataFactory::CreateOpponentHeroesChallengeCardData(headless).empty());
}

class ChallengeCollection : public account::AccountTest {
protected:
    ChallengeCollection() { Enter(); }
};

TEST_F(ChallengeCollection, OnlyOwnedCardsGetRecordsInTheCollectionsOrder) {
    const auto& manager = game::CardsManager::Current();
    const ChallengeCardDataFactory factory(manager);
    // Works for units and spells alike. It picks the owned names in the collection's order and
    // compares whole lists, so a missing, extra or misplaced record shows.
    const auto check = [](const auto& collection, const ChallengeCards& records) {
        std::vector<std::string> owned;
        for (const auto& info : collection) {
            if (info->isUserOwned) owned.push_back(game::CardName(*info));
        }
        std::vector<std::string> made;
        for (const auto& record : records) made.push_back(record->Name);
        EXPECT_EQ(made, owned);
        // If the player owned everything, the filter by ownership would go untested, so at least
        // one card must be lacking.
        EXPECT_LT(owned.size(), collection.size()) << "the fixture's player should lack some cards";
    };
    check(manager.UnitCards(), factory.CreateUnitsChallengeCardDataFromCollection());
    check(manager.SpellCards(), factory.CreateSpellsChallengeCardDataFromCollection());
    const auto heroes = factory.CreateHeroesChallengeCardDataFromCollection();
    // Must stop the test when empty, because the next line reads the first element.
    ASSERT_FALSE(heroes.empty());
    EXPECT_EQ(heroes[0]->CardType, CardType::HERO);
}

}  // namespace
}  // namespace mg::challenge

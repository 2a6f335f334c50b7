/*
 * Checks how a challenge deck is built from card lists and compared with a deck from a message.
 * The fixture keeps one deck and four shared card records, and counts the deck's change events.
 * The tests rebuild the deck with UpdateCardsData, then read back the hero, units and spells, or
 * pass message cards to IsEquals. A card's place decides whether it belongs to the deck, and place
 * 0 keeps it out.
 */
#include "challenge/net/data/challenge_deck.hpp"

#include <gmock/gmock.h>

namespace mg::challenge {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Builds a shared record, so a test can change a card after the deck has taken it and see the
// change through the deck.
ChallengeCardDataPtr Card(std::string name, CardType type, int place) {
    auto card = std::make_shared<ChallengeCardData>(std::move(name), type);
    card->PlaceOrIndexInDeck = place;
    return card;
}

ChallengeCard Message(std::string name, CardType type, int place) {
    return {.name = std::move(name), .type = type, .placeOrIndex = place};
}

class RunDeck : public testing::Test {
protected:
    RunDeck() {
        // The handler also checks that the event passes this very deck, not a copy of it.
        listening.push_back(deck.OnDeckChanged.Subscribe([this](IChallengeDeck& changed) {
            EXPECT_EQ(&changed, &deck);
            ++changes;
        }));
    }

    ChallengeCardDataPtr warden = Card("Warden", CardType::HERO, 1);
    ChallengeCardDataPtr knight = Card("Knight", CardType::UNIT, 2);
    ChallengeCardDataPtr golem = Card("Golem", CardType::UNIT, 3);
    ChallengeCardDataPtr cinder = Card("Cinder", CardType::SPELL, 1);
    ChallengeDeck deck;
    int changes = 0;
    // Declared last and so destroyed first: the subscriptions end before the deck and the counter
    // that their handler uses.
    std::vector<Subscription> listening;
};

TEST_F(RunDeck, TakesThePlacedRecordsOfTheRightTypeInTheListsOrderAndSharesThem) {
    const auto benched = Card("Imp", CardType::UNIT, 0);
    const auto idleHero = Card("Seer", CardType::HERO, 0);
    // A unit in the spell list is not a spell.
    deck.UpdateCardsData({idleHero, warden}, {golem, benched, knight}, {cinder, Card("Stray", CardType::UNIT, 3)});
    EXPECT_EQ(deck.Hero(), warden);
    // Golem at place 3 stays ahead of Knight at place 2, because units keep the order of the list
    // and are not sorted by place.
    EXPECT_THAT(deck.Units(), ElementsAre(golem, knight));
    EXPECT_THAT(deck.Spells(), ElementsAre(cinder));
    EXPECT_EQ(changes, 1);

    knight->Health = 4;  // the record itself, not a copy
    EXPECT_EQ(deck.Units()[1]->Health, 4);
}

TEST_F(RunDeck, ARebuildWithoutPlacedCardsLeavesItEmptyAndStillTellsSo) {
    deck.UpdateCardsData({warden}, {knight}, {cinder});
    const ChallengeCards kept = deck.Units();
    // The hero is still in the list passed next, but with place 0 the rebuild passes it over and
    // the deck ends with no hero.
    warden->PlaceOrIndexInDeck = 0;
    deck.UpdateCardsData({warden}, {}, {});
    EXPECT_EQ(deck.Hero(), nullptr);
    EXPECT_THAT(deck.Units(), IsEmpty());
    EXPECT_THAT(deck.Spells(), IsEmpty());
    EXPECT_EQ(changes, 2);
    EXPECT_THAT(kept, ElementsAre(knight)) << "a copy of the old list keeps its records";
}

TEST_F(RunDeck, EqualsAMessageDeckWithTheSameCardsAtTheSamePlacesInAnyOrder) {
    deck.UpdateCardsData({warden}, {knight, golem}, {cinder});
    // The typed parameter lets the checks below pass a braced list of cards, which a direct macro
    // argument would make awkward.
    const auto same = [&](protocol::List<ChallengeCard> other) { return deck.IsEquals(other); };
    const auto hero = Message("Warden", CardType::HERO, 1);
    const auto k = Message("Knight", CardType::UNIT, 2);
    const auto g = Message("Golem", CardType::UNIT, 3);
    const auto c = Message("Cinder", CardType::SPELL, 1);

    EXPECT_TRUE(same({c, g, hero, k}));
    EXPECT_TRUE(same({hero, k, g, c, Message("Imp", CardType::UNIT, 0)})) << "an unplaced card is not in the deck";
    EXPECT_FALSE(same({hero, Message("Knight", CardType::UNIT, 4), g, c})) << "another place";
    EXPECT_FALSE(same({hero, k, c})) << "a unit less";
    EXPECT_FALSE(same({hero, k, g, Message("Imp", CardType::UNIT, 5), c})) << "a unit more";
    EXPECT_FALSE(same({hero, k, g})) << "no spell";
    EXPECT_FALSE(same({Message("Seer", CardType::HERO, 1), k, g, c})) << "another hero";
    EXPECT_FALSE(same({Message("Warden", CardType::HERO, 0), k, g, c})) << "an unplaced hero is none";
    // Knight keeps its name and place 2 but counts as a spell here, so neither the units nor the
    // spells match.
    EXPECT_FALSE(same({hero, Message("Knight", CardType::SPELL, 2), g, c})) << "another type";

    deck.SetHero(nullptr);
    EXPECT_TRUE(same({Message("Warden", CardType::HERO, 0), k, g, c})) << "two decks without a hero agree";
    EXPECT_TRUE(deck.InOurDeckUnitsWithSamePlaceIndex(g));
    // Golem at place 3 is among the units, and the spell check looks at the spell list alone,
    // which holds just Cinder at place 1.
    EXPECT_FALSE(deck.InOurDeckSpellsWithSamePlaceIndex(g));
}

}  // namespace
}  // namespace mg::challenge

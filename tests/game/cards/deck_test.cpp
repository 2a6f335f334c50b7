/*
 * Checks the rules a deck keeps on its own, without a server, and how card descriptions get their
 * numbers. A deck tells a free place, whose entry has an empty name, from a place with no entry,
 * and the line of letters makes that difference visible.
 */
#include "game/cards/deck.hpp"

#include <gtest/gtest.h>

namespace mg::game {
namespace {

// The units on places 1 to 3, a letter each: a dot is a free place, and a blank is no entry at all.
std::string Line(const Deck& deck) {
    std::string line;
    for (const int place : {1, 2, 3}) {
        const auto* entry = deck.UnitAt(place);
        line += !entry ? " " : entry->unitCardName.empty() ? "." : entry->unitCardName;
    }
    return line;
}

TEST(Deck, ACardStandsOnOnePlaceAndASwapWithNoEntryMovesIt) {
    Deck deck;
    EXPECT_TRUE(deck.CanPlay());
    deck.Units = {{1, "B", 3}, {2, "C", 1}};
    // B leaves place 1 free and pushes C out of place 2.
    deck.AddUnitCard("B", 2);
    EXPECT_EQ(Line(deck), ".B ");
    // A free place makes the deck unplayable, while a deck with no entries at all passed above.
    EXPECT_FALSE(deck.CanPlay());
    deck.AddUnitCard("A", 1);
    deck.SwapCards(1, 2);
    EXPECT_EQ(Line(deck), "BA ");
    // Place 3 has no entry, so B moves there and place 1 loses its own entry.
    deck.SwapCards(3, 1);
    EXPECT_EQ(Line(deck), " AB");
    EXPECT_FALSE(deck.ContainsCard("C"));
}

TEST(Deck, TakesCommonCardsAndThoseOfItsHero) {
    Deck deck;
    // Without a hero even common cards are refused.
    EXPECT_FALSE(deck.CanAddCard(HeroClass::COMMON));
    deck.Hero = "witch";
    EXPECT_TRUE(deck.CanAddCard(HeroClass::COMMON));
    EXPECT_TRUE(deck.CanAddCard(HeroClass::WITCH));
    EXPECT_FALSE(deck.CanAddCard(HeroClass::CLERIC));
}

TEST(CardHelper, FillsInTheCardsNumbersAndLeavesABadPlaceholderAsItStands) {
    protocol::card::SpellCard card;
    card.effects = {{.primaryEffectValue = 5, .targetNumberValue = 1},
                    {.primaryEffectValue = 3, .secondaryEffectValue = 2, .targetNumberValue = 4}};
    // Each effect supplies three numbers in turn: primary, secondary and target. So {3} is the
    // second effect's primary value, 3, and {6} is past the end and stays. Doubled braces become
    // single ones.
    const std::pair<const char*, const char*> cases[]{
        {"{0} {1} {2} {3} {4} {5}", "5 0 1 3 2 4"},
        {"Deals {0} to {6}", "Deals 5 to {6}"},
        {"{x} {-1} {} {0", "{x} {-1} {} {0"},
        {"} {{0}} {é {3}", "} {0} {é 3"},
        {"{99999999999999999999} {0,999999999}", "{99999999999999999999} {0,999999999}"},
    };
    for (const auto& [text, filled] : cases) {
        EXPECT_EQ(CardHelper::GetFullSpellCardDescription({.spellCard = card, .fullDescription = text}), filled);
    }

    // The info holds its own copy of the card with the value 5. The 9 set next is seen only when
    // the changed card is passed along.
    const SpellCardInfo spell{.spellCard = card, .description = "{0}"};
    card.effects[0].primaryEffectValue = 9;
    EXPECT_EQ(CardHelper::GetSpellCardDescription(spell), "5");
    EXPECT_EQ(CardHelper::GetSpellCardDescription(spell, &card), "9");
    EXPECT_EQ(
        CardHelper::GetHeroCardDescription(
            {.heroCard = protocol::card::HeroCard{.abilityValue = 4, .abilityValue2 = 2}, .abilityDesc = "{1}/{0}"}),
        "2/4");
}

}  // namespace
}  // namespace mg::game

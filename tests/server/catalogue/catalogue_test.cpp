/*
 * Holds the shipped cards to what the game needs of them: they can be sent, they can be obtained,
 * and a new account can play more than one hero. These tests only read one catalogue and one
 * adventure, loaded once and shared. The last test turns this round: it copies the data to a
 * directory of its own, spoils one spot at a time and expects Content to refuse it with a message
 * that tells the place.
 */
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "protocol/codec/proto_helper.hpp"
#include "server/catalogue/content.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/payment_terms.hpp"
#include "server/catalogue/store_terms.hpp"
#include "server/catalogue/shipped_data.hpp"
#include "server/catalogue/training_terms.hpp"

namespace mg::server {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Catalogue, EveryCardCanBeSentAndItsTextsAskOnlyForFiguresThatItHas) {
    const auto expectFigures = [](const std::string& text, const std::vector<int>& figures) {
        for (auto at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
            // stoul stops at the closing brace, so "{1}" gives 1. It throws when no number follows
            // the brace, which fails the test too.
            const auto index = std::stoul(text.substr(at + 1));
            // A figure of 0 counts as missing. A hero's text with {1} therefore needs an
            // abilityValue2 above 0 at level 1.
            EXPECT_TRUE(index < figures.size() && figures[index] > 0) << text;
        }
    };
    for (const HeroEntry& hero : ShippedCatalogue().Heroes()) {
        const auto card = hero.CardAt(1);
        EXPECT_NO_THROW(protocol::ProtoHelper::Serialize(card));
        expectFigures(hero.abilityText, {card.abilityValue, card.abilityValue2});
    }
    for (const UnitEntry& unit : ShippedCatalogue().Units()) {
        EXPECT_NO_THROW(protocol::ProtoHelper::Serialize(unit.CardAt(1)));
        expectFigures(unit.abilityText, {unit.CardAt(1).abilityValue});
    }
    for (const SpellEntry& spell : ShippedCatalogue().Spells()) {
        const auto card = spell.CardAt(1);
        EXPECT_NO_THROW(protocol::ProtoHelper::Serialize(card));
        // Each effect adds three figures in a fixed order, so the texts count on across effects:
        // {0} to {2} belong to the first, and {4} is the secondary value of the second.
        std::vector<int> figures;
        for (const auto& effect : card.effects) {
            figures.insert(figures.end(),
                           {effect.primaryEffectValue, effect.secondaryEffectValue, effect.targetNumberValue});
        }
        expectFigures(spell.description, figures);
        expectFigures(spell.fullDescription, figures);
    }
}

TEST(Catalogue, EveryCardIsOwnedFromTheStartOrWonOnTheRoad) {
    const Catalogue& catalogue = ShippedCatalogue();
    std::set<std::string> owned(catalogue.Starter().cards.begin(), catalogue.Starter().cards.end());
    // insert reports false for a name already present, so the tutorial must award cards that the
    // starter lacks. The zones below may repeat a card.
    for (const CardAward& card : ShippedAdventure().tutorial.firstWin.cards)
        EXPECT_TRUE(owned.insert(card.name).second);
    for (const AdventureZone& zone : ShippedAdventure().zones) {
        for (const AdventureBattle& battle : zone.battles) {
            for (const CardAward& card : battle.firstWin.cards) owned.insert(card.name);
        }
    }
    // Comparing the counts is enough because the set drops repeats and no two cards share a name;
    // loading refuses a name that is taken.
    EXPECT_EQ(owned.size(), catalogue.Heroes().size() + catalogue.Units().size() + catalogue.Spells().size());
}

TEST(Catalogue, TheStarterOwnsAFullDeckForAHeroBesidesThatOfItsOwnDeck) {
    const Catalogue& catalogue = ShippedCatalogue();
    const auto& owned = catalogue.Starter().cards;
    int heroes = 0;
    for (const HeroEntry& hero : catalogue.Heroes()) {
        if (std::ranges::count(owned, hero.name) == 0) continue;
        // Counts the owned cards of one type that this hero may play. Find is used without a
        // check, so the starter's names must all be in the catalogue.
        const auto fitting = [&](CardType type) {
            return std::ranges::count_if(owned, [&](const std::string& name) {
                return catalogue.Find(name)->type == type && catalogue.Find(name)->FitsHero(hero.heroClass);
            });
        };
        if (fitting(CardType::UNIT) >= kDeckUnits && fitting(CardType::SPELL) >= kDeckSpells) ++heroes;
    }
    // Two, because the hero of the starter's own deck is one of those counted.
    EXPECT_GE(heroes, 2);
}

TEST(Catalogue, AMistakeInTheDataIsReportedWithItsPlace) {
    // Each row replaces the first occurrence of a text in one file and gives part of the expected
    // message. An extra 1 in front of Knight's attack makes one figure too many for its 10 levels;
    // 60 hours are two and a half days, where 72 are three.
    const struct {
        const char *file, *right, *wrong, *message;
    } mistakes[] = {
        {"heroes.json", "[", "[,", "heroes.json: [json.exception.parse_error"},
        {"heroes.json", "\"cost\"", "\"price\"", "heroes.json:/assassin: \"cost\" is missing"},
        {"units.json", "\"attack\": [", "\"attack\": [1, ", "/Knight/attack: needs a figure for each of 10 levels"},
        {"units.json", "UAB_ARMOR", "UAB_ARMOUR", "/Knight/ability: unknown name \"UAB_ARMOUR\""},
        {"units.json", "UAB_ARMOR", "UAB_VAMPIRISM", "the rules do not cover UAB_VAMPIRISM"},
        {"spells.json", "\"Cinder\"", "\"Knight\"", "spells.json:/Knight: this name is taken"},
        {"collection.json", "\"Cinder\"", "\"Hex\"", "/starter/deck: must be full of cards that fit its hero"},
        {"collection.json", "\"Golem\"", "\"Mend\"", "/starter/deck/units/1: Mend is not a UNIT card"},
        {"adventure.json", "\"armor\"", "\"nobody\"", "/tutorial/enemy/hero: there is no card named \"nobody\""},
        {"adventure.json", "\"energy\": 0", "\"energy\": -1", "/tutorial/energy: must be a whole number from 0"},
        {"training.json", "\"trainings\": 5", "\"trainings\": 1", "/batches/1: this number of trainings is sold"},
        {"payments.json", "\"id\": 2,", "\"id\": 1,", "/prices/1/id: another price has this id"},
        {"payments.json", "\"gem\", \"quantity\": 50", "\"silver\", \"quantity\": 50",
         "/prices/5/content: only gold, gems and the offers are sold"},
        {"payments.json", "\"beginner_set\", \"quantity\": 1", "\"gem\", \"quantity\": 1",
         "/prices: the offer beginner_set has no price"},
        {"offers.json", "\"Gunslinger\"", "\"Skyfall\"", "/loginAwards/Skyfall/name: there is no such card of this type"},
        {"offers.json", "\"zoneLevel\": 3", "\"zoneLevel\": 4", "/byZoneLevel/2/zoneLevel: no zone has this level"},
        {"adverts.json", "\"banner\": 702", "\"banner\": 799", "/adverts/store_safes/banner: there is no such picture"},
        {"adverts.json", "\"game://store\"", "\"file:///bin/sh\"", "/intent: a link is game://"},
        {"store.json", "\"hours\": 72", "\"hours\": 60", "/amplifications/0/prices/1/hours: must be whole days"},
        {"store.json", "\"ADVERTISEMENT\", \"silver\"", "\"BONUS\", \"gold\": 5, \"silver\"",
         "store.json:/safes: one safe must open for a video"},
        {"store.json", "\"Golem\"", "\"Gravehound\"", "/collectibles/3/card: not every account owns this card"},
        {"store.json", "\"RailGun\", \"number\": 1", "\"RailGun\", \"number\": 2", "the card has no such skin"},
        {"store.json", "\"Skyfall\"", "\"Mend\"", "/collectibles/6/card: this spell has no gold skin"},
        {"store.json", "\"number\": 11", "\"number\": 99", "/collectibles/9/number: there is no such one"},
    };
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path directory = fs::path(testing::TempDir()) / fmt::format("marrowgate-catalogue-{}", getpid());
    // Loading happens in the constructor, so making the object and dropping it is enough to bring
    // out the error.
    const auto load = [&] { Content{directory}; };
    for (const auto& mistake : mistakes) {
        fs::copy(ShippedDirectory(), directory, fs::copy_options::recursive);
        std::string text = (std::ostringstream() << std::ifstream(directory / mistake.file).rdbuf()).str();
        // If the text to replace is no longer in the file, find gives npos and replace throws, so
        // an outdated row fails instead of testing unchanged data. The stream is a temporary and
        // closes at the end of the statement, before the file is loaded.
        std::ofstream(directory / mistake.file)
            << text.replace(text.find(mistake.right), strlen(mistake.right), mistake.wrong);
        EXPECT_THAT(load, ThrowsMessage<DataError>(HasSubstr(mistake.message)));
        // The next copy needs this, since fs::copy fails on files that exist. It also leaves no
        // directory after the last round, which the check below relies on: heroes.json is the
        // first file missed.
        fs::remove_all(directory);
    }
    EXPECT_THAT(load, ThrowsMessage<DataError>(HasSubstr("heroes.json: cannot be read")));
}

}  // namespace
}  // namespace mg::server

// The verbs that arrange the player on the local server. Each waits until the game has logged in.
#include <fmt/format.h>

#include <algorithm>

#include "drive/driver.hpp"
#include "engine/reflection/parsing.hpp"
#include "server/local_server.hpp"
#include "server/player/awards.hpp"
#include "server/player/teams.hpp"
#include "server/rules/opponent.hpp"
#include "server/services/adventure_service.hpp"

namespace mg::drive {
namespace {

using server::Call;
using server::CardType;

// Turns a name that the catalogue lacks into a Failure, so callers can use the result without a
// check. The reference is to the catalogue's own entry, not a copy.
const server::CardEntry& FindCard(const Call& call, std::string_view name) {
    if (const auto* card = call.content.catalogue.Find(name)) return *card;
    throw Failure(fmt::format("there is no card {}", name));
}

// Gives the card first, as at() throws for a name that the player's cards do not hold. The
// reference is to the stored entry, so what kCard and kSkin write through it changes the player's
// card itself.
server::OwnedCard& Own(Call& call, const server::CardEntry& card) {
    GiveCard(call.Me(), {card.type, card.name});
    return call.Me().cards.at(card.name);
}

// Both ends count as within. It hands the value back so that the check can stand inside a larger
// expression, such as an index, and fail before the access.
int Within(int value, int least, int most) {
    if (value < least || value > most) throw Failure(fmt::format("{} is not from {} to {}", value, least, most));
    return value;
}

// Looks the word up in a table of setters and runs just that one. The table is built anew for each
// call, since its lambdas refer to this call's player and value.
void SetFigure(Call& call, std::string_view what, int value) {
    server::Player& player = call.Me();
    // A level is set by way of experience: level N takes the entry N - 1 of this table, so level 1
    // takes the first. Below 1 or beyond the table's size, Within fails before the index is used.
    const std::vector<int>& levels = call.content.account.levels;
    const std::map<std::string_view, std::function<void()>> setters{
        {"silver", [&] { player.purse.silver = value; }},
        {"gold", [&] { player.purse.gold = value; }},
        {"gems", [&] { player.purse.gems = value; }},
        {"energy",
         [&] {
             // Energy is kept as an amount together with a moment, so both are replaced at once
             // and the new amount counts from now.
             player.energy = {value, call.now};
         }},
        {"experience", [&] { player.experience = value; }},
        {"level", [&] { player.experience = levels[Within(value, 1, int(levels.size())) - 1]; }},
    };
    // Checked first, as at() would throw an exception of its own that doesn't tell which word was
    // wrong.
    if (!setters.contains(what)) throw Failure(fmt::format("{} cannot be set", what));
    setters.at(what)();
}

// "random", or names in any order: "witch,Knight*,Wisp?,Cinder". * wears the second skin, ? stands hidden.
server::Team ReadTeam(Call& call, std::string_view list, int level) {
    // Only when it is the whole list: in "random,witch" it would be looked up as the name of a
    // card.
    if (list == "random") return server::rules::RandomTeam(call.content.catalogue, level, call.dice);
    // The team starts with the starter deck's hero at the asked level, so a list that names no
    // hero still has one.
    server::Team team{.hero = {call.content.catalogue.Starter().deck.hero.name, level}};
    int units = 0;
    for (const std::string_view item : SplitList(list, ',')) {
        // The name ends at the first mark. "Knight*?" is looked up as Knight and gets both marks,
        // in whichever order they stand; without a mark find_first_of gives npos and substr keeps
        // the whole item.
        const server::CardEntry& entry = FindCard(call, item.substr(0, item.find_first_of("*?")));
        const server::TeamCard card{entry.name, level, item.find('*') != item.npos, item.find('?') != item.npos};
        // The card's type decides its place, which is why the names may come in any order. If
        // several heroes are named, the last one stays.
        if (entry.type == CardType::HERO) team.hero = card;
        // Units fill the slots in the order of the list: the first makes the counter 1 and lands
        // in slot 0. One unit more than kDeckUnits fails in Within before anything is written past
        // the end.
        if (entry.type == CardType::UNIT) team.units[Within(++units, 1, server::kDeckUnits) - 1] = card;
        if (entry.type == CardType::SPELL) team.spells.push_back(card);
    }
    return team;
}

// Takes its own copy of the options and removes each one as it is read. What is left at the end is
// therefore a key that nothing here knows.
void StartBattle(Call& call, std::map<std::string, std::string> options) {
    // extract gives an empty handle for an absent key, and then the fallback stands in.
    const auto take = [&](const char* key, const char* fallback) {
        const auto option = options.extract(key);
        return option ? option.mapped() : fallback;
    };
    // A number that is not given counts as 1, which makes battle 1, level 1 and seat 1 the
    // defaults.
    const auto number = [&](const char* key) { return Words(take(key, "1")).Integer(); };

    const std::string zone = take("zone", "Zone1");
    const auto* battle = call.content.adventure.FindBattle(zone, number("number"));
    if (!battle) throw Failure("the adventure has no such battle");
    // Without a seed the call keeps its own dice, so the key is tested before number() could
    // supply its 1. The dice are replaced before the teams are read, so that random teams follow
    // from the seed as well.
    if (options.contains("seed")) call.dice = {std::uint64_t(number("seed"))};
    // The level goes only to teams read from "mine" and "theirs". It is taken here in any case, or
    // the check for leftovers would refuse it.
    const int level = Within(number("level"), 1, server::kMaxCardLevel);

    // The human side plays the active team, or the starter deck if there is none. The zone is not
    // checked again, as a battle has just been found under the same name.
    server::Match match = AdventureMatch(*call.content.adventure.FindZone(zone), *battle,
                                         ActiveTeam(call.Me()).value_or(call.content.catalogue.Starter().deck));
    // Mine is read before theirs. When both are random they are given the same dice, so swapping
    // these lines could change the teams that a seed leads to.
    if (options.contains("mine")) match.human = ReadTeam(call, take("mine", ""), level);
    if (options.contains("theirs")) match.computer = ReadTeam(call, take("theirs", ""), level);
    match.terms.seat = Within(number("seat"), 1, 2);
    // Anything but "mine" lets the computer begin.
    match.humanMovesFirst = take("first", "mine") == "mine";
    // Has to stay below every take and above the start: an option read after it would be refused
    // as unknown, and a misspelt one must stop the battle before it begins.
    if (!options.empty()) throw Failure(fmt::format("there is no option {}", options.begin()->first));
    // Qualified, as the function around it has the same name.
    server::StartBattle(call, match);
}

const Command kSet("server set WHAT N", "silver, gold, gems, energy, experience or level",
                   [](Driver& driver, Words& words) {
                       // The words are read before the server is involved, so a malformed number
                       // fails without waiting for the login. The name and the range are checked
                       // inside, where the content is at hand.
                       const std::string what = words.Word();
                       const int value = words.Integer();
                       driver.ArrangeOnServer([&](Call& call) { SetFigure(call, what, value); });
                   });

const Command kCard("server card NAME [LEVEL [POINTS]]", "give a card, or set its level and experience",
                    [](Driver& driver, Words& words) {
                        // The words are read in order while the call runs, so points can be given
                        // only after a level: "Knight 5 30" is level 5 with 30 points. With the
                        // name alone, the card's level and points are left as GiveCard made them.
                        driver.ArrangeOnServer([&](Call& call) {
                            server::OwnedCard& card = Own(call, FindCard(call, words.Word()));
                            if (!words.Empty()) card.level = Within(words.Integer(), 1, server::kMaxCardLevel);
                            if (!words.Empty()) card.points = words.Integer();
                        });
                    });

const Command kSkin("server skin NAME", "unlock a card's second or gold skin", [](Driver& driver, Words& words) {
    // The same number, 1, serves for a second skin and for a gold one. The card is given along
    // with it.
    driver.ArrangeOnServer([&](Call& call) { Own(call, FindCard(call, words.Word())).skins.insert(1); });
});

const Command kAllCards("server all-cards", "give every card", [](Driver& driver, Words&) {
    driver.ArrangeOnServer([](Call& call) {
        const server::Catalogue& catalogue = call.content.catalogue;
        // The catalogue keeps a list for each type of card, so a further type would need a loop of
        // its own here.
        for (const auto& card : catalogue.Heroes()) Own(call, card);
        for (const auto& card : catalogue.Units()) Own(call, card);
        for (const auto& card : catalogue.Spells()) Own(call, card);
    });
});

const Command kPass("server pass N", "mark the adventure's first N battles passed (seen after a restart)",
                    [](Driver& driver, Words& words) {
                        int left = words.Integer();
                        // Counts battles straight through the zones in the order of the content.
                        // With N = 7 and five battles in the first zone, those five and the first
                        // two of the next are marked. Battles after the Nth are left as they were,
                        // not cleared.
                        driver.ArrangeOnServer([&](Call& call) {
                            for (const server::AdventureZone& zone : call.content.adventure.zones) {
                                for (const server::AdventureBattle& battle : zone.battles) {
                                    // A common battle gets an entry with 0 stars and the others
                                    // get 3, so for a common one the entry itself is the mark.
                                    const bool starred = battle.type != decltype(battle.type)::COMMON;
                                    if (left-- > 0)
                                        call.Me().adventure.stars[zone.name][battle.number] = starred ? 3 : 0;
                                }
                            }
                        });
                    });

const Command kBattle("server battle [KEY=VALUE...]",
                      "start one: seat=2 first=theirs zone=Zone2 number=3 level=5 seed=7 mine=random "
                      "theirs=witch,Knight*,Wisp?,Cinder (* second skin, ? hidden)",
                      [](Driver& driver, Words& words) {
                          std::map<std::string, std::string> options;
                          while (!words.Empty()) {
                              const std::string word = words.Word();
                              const std::size_t equals = word.find('=');
                              if (equals == word.npos) throw Failure(fmt::format("{} is not KEY=VALUE", word));
                              // Splits at the first '=', so a value may contain another. If a key
                              // is repeated, the last value wins.
                              options[word.substr(0, equals)] = word.substr(equals + 1);
                          }
                          driver.ArrangeOnServer([&](Call& call) { StartBattle(call, options); });
                      });

const Command kWin("server win", "end the running battle as won", [](Driver& driver, Words&) {
    driver.ArrangeOnServer([](Call& call) { DecideBattle(call, true); });
});
const Command kLose("server lose", "end it as lost", [](Driver& driver, Words&) {
    driver.ArrangeOnServer([](Call& call) { DecideBattle(call, false); });
});

}  // namespace
}  // namespace mg::drive

/*
 * Reads arena.json into an ArenaTerms: the season, the leagues, the awards for top places and
 * wins, the battle pass and the made-up opponents' nick parts. ArenaTerms::Load needs the
 * Catalogue, AccountTerms and StoreTerms to be loaded, because Fits checks pass awards against
 * them. Leagues and pass levels must be listed in order from 0, so that a number is also an index;
 * League depends on this. A failed check ends the load, so no partly filled terms are returned.
 */
#include "server/catalogue/arena_terms.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "protocol/modes/arena.hpp"
#include "protocol/cards/shop.hpp"
#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/catalogue/store_terms.hpp"

namespace mg::server {
namespace {

using protocol::arena::BattlePassAwardType;

// The id is read as an int of at least 1 and widened on return. The error lands on the banner's
// own node.
std::int64_t ReadBanner(const DataNode& node, const std::filesystem::path& directory) {
    const int id = node.Number(1);
    if (!HasPicture(directory, id)) node.Fail("there is no such picture in images/");
    return id;
}

// The whole text must be one number that is not negative. "12" gives 12; "12x" stops early at the
// x, "-3" is negative, and an empty or overflowing text sets an error, so these give nullopt.
std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Pass awards carry their ids as text, so the id is parsed first; a text that is no number matches
// no ornament.
bool HasOrnament(const std::vector<Ornament>& all, std::string_view value) {
    const auto id = ParseNumber(value);
    return id && std::ranges::any_of(all, [&](const Ornament& each) { return each.id == *id; });
}

// "card;skin", of a card of this kind that has the skin.
bool IsSkin(const Catalogue& catalogue, std::string_view value, CardType type) {
    // Splits at the first semicolon: "name;2" gives the card "name" and skin 2. In "name;2;3" the
    // rest is "2;3", which ParseNumber refuses.
    const auto split = value.find(';');
    if (split == std::string_view::npos) return false;
    const CardEntry* card = catalogue.Find(value.substr(0, split));
    const auto number = ParseNumber(value.substr(split + 1));
    // Find is not told which kind of card is wanted, hence the comparison of types. Skin numbers
    // start at 1, so 0 is refused although ParseNumber accepts it.
    return card && card->type == type && number && *number > 0 && card->HasSkin(*number);
}

// Whether the value fits its type, as the wire's reader takes it. An empty card means one drawn at random.
bool Fits(const PassAward& award, const Catalogue& catalogue, const AccountTerms& account, const StoreTerms& store) {
    const std::string& value = award.value;
    switch (award.type) {
        case BattlePassAwardType::GOLD:
        case BattlePassAwardType::SILVER:
        case BattlePassAwardType::GEM:
        // A text that is no number counts as 0, so it fails together with a real 0: an amount must
        // be at least 1.
        case BattlePassAwardType::UNIT_EXP: return ParseNumber(value).value_or(0) > 0;
        // Two conditions: the name must be a SafeType, and the store must have terms for that
        // safe.
        case BattlePassAwardType::SAFE: {
            const auto type = protocol::ParseEnum<protocol::shop::SafeType>(value);
            return type && store.FindSafe(*type);
        }
        // FindUnit is asked only for a value that is not empty, so the random draw passes without
        // a lookup. The same goes for spells below.
        case BattlePassAwardType::NEW_UNIT: return value.empty() || catalogue.FindUnit(value);
        case BattlePassAwardType::NEW_SPELL: return value.empty() || catalogue.FindSpell(value);
        case BattlePassAwardType::UNIT_SKIN: return IsSkin(catalogue, value, CardType::UNIT);
        case BattlePassAwardType::HERO_SKIN: return IsSkin(catalogue, value, CardType::HERO);
        case BattlePassAwardType::SPELL_SKIN: {
            const SpellEntry* spell = catalogue.FindSpell(value);
            return spell && spell->hasGoldSkin;
        }
        case BattlePassAwardType::CARD_BACK: return HasOrnament(account.cardBacks, value);
        case BattlePassAwardType::AVATAR: return HasOrnament(account.avatars, value);
        case BattlePassAwardType::AVATAR_FRAME: return HasOrnament(account.frames, value);
    }
    // Reached by a type that has no case above. It is refused, so a new award type needs its own
    // case before content can use it.
    return false;
}

PassAward ReadAward(const DataNode& node, const Catalogue& catalogue, const AccountTerms& account,
                    const StoreTerms& store) {
    // The value may be left out, which suits a random card; for the types that need one, Fits then
    // refuses the empty text.
    PassAward award{.type = node["type"].Enum<BattlePassAwardType>(), .value = node.TextOr("value")};
    if (!Fits(award, catalogue, account, store)) node["value"].Fail("this does not fit the award's type");
    return award;
}

// An empty list is refused, so whoever picks a name from the result has at least one to pick.
std::vector<std::string> ReadNames(const DataNode& node) {
    std::vector<std::string> names;
    for (const DataNode& item : node.Items()) names.push_back(item.Text());
    if (names.empty()) node.Fail("at least one is needed");
    return names;
}

}  // namespace

const LeagueTerms& ArenaTerms::League(int number) const {
    // Numbers outside the list are pulled to its ends instead of failing: -1 gives league 0, and
    // one past LowestLeague() gives the lowest league.
    return leagues.at(std::clamp(number, 0, LowestLeague()));
}

ArenaTerms ArenaTerms::Load(const std::filesystem::path& directory, const Catalogue& catalogue,
                            const AccountTerms& account, const StoreTerms& store) {
    const DataNode root = DataNode::Load(directory / "arena.json");
    ArenaTerms terms;

    const DataNode season = root["season"];
    // The number counts days from 1 January 1970, the epoch of sys_days, so the season starts at
    // midnight UTC.
    terms.firstSeasonStart = std::chrono::sys_days(std::chrono::days(season["firstStartDay"].Number()));
    terms.seasonLength = std::chrono::days(season["days"].Number(1, 365));
    terms.description = ReadTexts(season["description"]);
    terms.bannerId = ReadBanner(season["banner"], directory);
    terms.endFreeBannerId = ReadBanner(season["endFreeBanner"], directory);
    terms.endPaidBannerId = ReadBanner(season["endPaidBanner"], directory);
    terms.seasonUnitSkin = season["unitSkin"].Text();
    // This field holds a unit's name, without a skin number, so the check is that the unit exists.
    if (!catalogue.FindUnit(terms.seasonUnitSkin)) season["unitSkin"].Fail("there is no such unit");
    terms.leaguesDownAtNewSeason = season["leaguesDown"].Number();

    for (const DataNode& item : root["leagues"].Items()) {
        LeagueTerms league{.number = item["number"].Number(),
                           .stars = item.NumberOr("stars"),
                           .rating = item.NumberOr("rating"),
                           .gold = item.NumberOr("gold"),
                           .silver = item.NumberOr("silver")};
        // The size before the push is the number that must come next: after leagues 0 and 1, only
        // 2 is accepted. This makes the number the index that League uses.
        if (league.number != int(terms.leagues.size())) item["number"].Fail("leagues are listed from 0, one by one");
        // The league plate has rows of two to five stars.
        if (league.number > 0 && (league.stars < 2 || league.stars > 5)) item["stars"].Fail("from 2 to 5");
        terms.leagues.push_back(league);
    }
    if (terms.leagues.size() < 2) root["leagues"].Fail("at least two leagues are needed");
    const DataNode rating = root["rating"];
    terms.ratingPerWin = rating["win"].Number(1);
    terms.ratingPerLoss = rating["loss"].Number();
    terms.winSilver = root["winSilver"].Number();

    for (const DataNode& item : root["topAwards"].Items()) {
        TopAward award{.firstPlace = item["from"].Number(1),
                       .lastPlace = item["to"].Number(1),
                       .gold = item.NumberOr("gold"),
                       .silver = item.NumberOr("silver")};
        // The ranges must join without gaps or overlaps: after 1 to 1 and 2 to 10, the next has to
        // start at 11. With no range yet, after is 0, so the first starts at 1. A range of a
        // single place is allowed.
        const int after = terms.topAwards.empty() ? 0 : terms.topAwards.back().lastPlace;
        if (award.firstPlace != after + 1 || award.lastPlace < award.firstPlace)
            item["from"].Fail("the ranges follow each other from place 1");
        terms.topAwards.push_back(award);
    }

    const DataNode winAward = root["winAward"];
    terms.winAwardWins = winAward["wins"].Number(1);
    terms.winAwardSilver = winAward["silver"].Number();
    terms.winAwardRenewal = std::chrono::hours(winAward["renewHours"].Number(1));

    const DataNode pass = root["pass"];
    terms.passContent = pass["content"].Text();
    terms.repurchaseGold = pass["repurchaseGold"].Number(1);
    terms.nextLevelGold = pass["nextLevelGold"].Number(1);
    terms.pointsPerLevel = pass["pointsPerLevel"].Number(1);
    terms.arenaWinPoints = pass["arenaWinPoints"].Number();
    terms.adventureWinPoints = pass["adventureWinPoints"].Number();
    terms.maxWinPoints = pass["maxWinPoints"].Number();
    for (const DataNode& item : pass["levels"].Items()) {
        PassLevel level{.level = item["level"].Number(),
                        .free = ReadAward(item["free"], catalogue, account, store),
                        .paid = ReadAward(item["paid"], catalogue, account, store)};
        // As with the leagues, the level must equal its index in the list. The awards have been
        // read by now, so a faulty award is reported before a wrong number.
        if (level.level != int(terms.pass.size())) item["level"].Fail("levels are listed from 0, one by one");
        terms.pass.push_back(std::move(level));
    }
    // Level 0 must exist, since the list counts from there.
    if (terms.pass.empty()) pass["levels"].Fail("the pass needs its first level");

    const DataNode opponents = root["opponents"];
    // From 0 to 15 seconds; 0 is allowed and means no waiting time.
    terms.opponentSearch = std::chrono::seconds(opponents["searchSeconds"].Number(0, 15));
    terms.nickFronts = ReadNames(opponents["nickFronts"]);
    terms.nickBacks = ReadNames(opponents["nickBacks"]);
    return terms;
}

}  // namespace mg::server

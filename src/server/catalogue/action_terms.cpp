/*
 * Turns offers.json into an ActionTerms and checks it against content that is loaded already.
 * ActionTerms::Load walks the document section by section and hands nested parts to the Read
 * helpers, which look names and ids up in the Catalogue and AccountTerms; zone levels are checked
 * against the AdventureMap. Those three must therefore be complete before Load runs. A fault is
 * reported with Fail on the node that holds it, and the code after such a call relies on Fail not
 * returning. ProgressOfferAt and VideoMoneyIn search the resulting lists.
 */
#include "server/catalogue/action_terms.hpp"

#include <algorithm>

#include "protocol/account/action.hpp"
#include "protocol/cards/shop.hpp"
#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/adventure_map.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

using protocol::action::UserLoginAwardType;

// Load compares the length of the login list with this, so a shorter or longer week is refused.
constexpr int kLoginWeek = 7;

// Whole days from 1 to 365, widened to hours without loss: 3 becomes 72 hours.
std::chrono::hours Days(const DataNode& node) {
    return std::chrono::days(node.Number(1, 365));
}

// A crossed-out price needs something left to pay.
int ReadDiscount(const DataNode& node) {
    // A missing field means no discount. The upper bound of 99 is what keeps the price above
    // nothing.
    return node.Has("discountPercent") ? node["discountPercent"].Number(0, 99) : 0;
}

// The reference points into the catalogue, so callers copy the name out of it instead of keeping
// the entry.
const UnitEntry& ReadUnit(const DataNode& node, const Catalogue& catalogue) {
    const UnitEntry* unit = catalogue.FindUnit(node.Text());
    if (!unit) node.Fail("there is no such unit");
    return *unit;
}

bool HasOrnament(const std::vector<Ornament>& ornaments, int id) {
    return std::ranges::any_of(ornaments, [&](const Ornament& each) { return each.id == id; });
}

// The node is passed just to place the error, so it must be the one that holds the number. Numbers
// below 1 are refused before HasSkin is asked.
void CheckSkin(const DataNode& node, const CardEntry& card, int number) {
    if (number < 1 || !card.HasSkin(number)) node.Fail("the card has no such skin");
}

// Reads the fields that the types share, then checks name and value as the type uses them. The
// value must be at least 1 even for a type whose check ignores it, such as SPELL_SKIN.
LoginDay ReadDay(const DataNode& node, const Catalogue& catalogue, const AccountTerms& account) {
    LoginDay day{.type = node["type"].Enum<UserLoginAwardType>(),
                 .name = node.TextOr("name"),
                 .value = node["value"].Number(1),
                 .advanced = node.FlagOr("advanced"),
                 .silver = node.NumberOr("silver"),
                 .gold = node.NumberOr("gold")};
    // A missing card is blamed on the name. The entry is handed back so that a skin check can go
    // on with it; NEW_UNIT drops it and needs just the lookup.
    const auto card = [&](const CardEntry* entry) -> const CardEntry& {
        if (!entry) node["name"].Fail("there is no such card of this type");
        return *entry;
    };
    switch (day.type) {
        case UserLoginAwardType::SAFE:
            if (!protocol::ParseEnum<protocol::shop::SafeType>(day.name)) node["name"].Fail("there is no such safe");
            break;
        case UserLoginAwardType::NEW_UNIT: card(catalogue.FindUnit(day.name)); break;
        // The card is looked up before CheckSkin runs, so an unknown name is reported at the name
        // and a wrong number at the value.
        case UserLoginAwardType::UNIT_SKIN: CheckSkin(node["value"], card(catalogue.FindUnit(day.name)), day.value); break;
        case UserLoginAwardType::HERO_SKIN: CheckSkin(node["value"], card(catalogue.FindHero(day.name)), day.value); break;
        // A gold skin is a yes or no of the spell's entry, so there is no skin number to check.
        case UserLoginAwardType::SPELL_SKIN: {
            const SpellEntry* spell = catalogue.FindSpell(day.name);
            if (!spell || !spell->hasGoldSkin) node["name"].Fail("there is no such spell with a gold skin");
            break;
        }
        case UserLoginAwardType::CARD_BACK:
            if (!HasOrnament(account.cardBacks, day.value)) node["value"].Fail("there is no such card back");
            break;
        case UserLoginAwardType::AVATAR:
            if (!HasOrnament(account.avatars, day.value)) node["value"].Fail("there is no such avatar");
            break;
        case UserLoginAwardType::AVATAR_FRAME:
            if (!HasOrnament(account.frames, day.value)) node["value"].Fail("there is no such frame");
            break;
        default: break;
    }
    return day;
}

BeginnerSetTerms ReadBeginnerSet(const DataNode& node, const Catalogue& catalogue) {
    // Initialisers in braces are evaluated in the order written, which has to be the order of the
    // fields in BeginnerSetTerms. With several faults, the first in that order is the one
    // reported.
    BeginnerSetTerms set{.content = node["content"].Text(),
                         .fromLevel = node["fromLevel"].Number(1),
                         .lasts = Days(node["days"]),
                         .unit = ReadUnit(node["unit"], catalogue).name,
                         .unitExperience = node.NumberOr("unitExperience"),
                         .goldSpell = node.TextOr("goldSpell"),
                         .gold = node.NumberOr("gold"),
                         .discountPercent = ReadDiscount(node),
                         .free = node.FlagOr("free"),
                         .refundGold = node["refundGold"].Number(1)};
    // The skin is optional as a whole: once heroSkin is there, both its hero and its number are
    // needed. Without it heroSkinOf stays empty, which means no skin.
    if (node.Has("heroSkin")) {
        const DataNode skin = node["heroSkin"];
        const HeroEntry* hero = catalogue.FindHero(skin["hero"].Text());
        if (!hero) skin["hero"].Fail("there is no such hero");
        set.heroSkinOf = hero->name;
        set.heroSkin = skin["number"].Number(1);
        CheckSkin(skin["number"], *hero, set.heroSkin);
    }
    if (!set.goldSpell.empty()) {
        const SpellEntry* spell = catalogue.FindSpell(set.goldSpell);
        if (!spell || !spell->hasGoldSkin) node["goldSpell"].Fail("there is no such spell with a gold skin");
    }
    return set;
}

ProgressOfferTerms ReadProgressOffer(const DataNode& node, const Catalogue& catalogue, const AccountTerms& account) {
    ProgressOfferTerms offer{.zoneLevel = node["zoneLevel"].Number(1),
                             .unitExperience = node["unitExperience"].Number(1),
                             .silver = node.NumberOr("silver"),
                             .gold = node.NumberOr("gold"),
                             .discountPercent = ReadDiscount(node)};
    for (const DataNode& unit : node["units"].Items()) offer.units.push_back(ReadUnit(unit, catalogue).name);
    if (offer.units.empty()) node["units"].Fail("there must be a unit to choose");
    for (const DataNode& back : node.ItemsOf("cardBacks")) {
        // The id is stored before it is checked; a failure abandons the whole offer, so a bad id
        // gets no further.
        offer.cardBacks.push_back(back.Number());
        if (!HasOrnament(account.cardBacks, offer.cardBacks.back())) back.Fail("there is no such card back");
    }
    return offer;
}

}  // namespace

ActionTerms ActionTerms::Load(const std::filesystem::path& directory, const Catalogue& catalogue,
                              const AccountTerms& account, const AdventureMap& adventure) {
    const DataNode root = DataNode::Load(directory / "offers.json");
    ActionTerms terms;

    const DataNode everyday = root["everydayBonus"];
    terms.everydayGold = everyday["gold"].Number(1);
    terms.everydayInterval = std::chrono::hours(everyday["hoursBetween"].Number(1, 24 * 7));

    for (const DataNode& day : root["loginAwards"].Items()) terms.loginDays.push_back(ReadDay(day, catalogue, account));
    // Checked after the loop, so a faulty day is reported before a wrong count.
    if (terms.loginDays.size() != kLoginWeek) root["loginAwards"].Fail("a week has seven days");

    const DataNode returning = root["returningPlayer"];
    terms.awayForReturn = Days(returning["daysAway"]);
    terms.returnAmplification = returning["amplification"].Enum<protocol::shop::AmplificationType>();
    terms.returnAmplificationLasts = Days(returning["amplificationDays"]);
    terms.returnOfferStands = Days(returning["offerDays"]);

    const DataNode beginner = root["returningBeginner"];
    terms.beginnerHighestLevel = beginner["highestLevel"].Number(1);
    terms.beginnerUnit = ReadUnit(beginner["unit"], catalogue).name;
    terms.beginnerUnitLevel = beginner["level"].Number(1, kMaxCardLevel);
    // Derived from the level instead of being authored, so the points follow the catalogue's level
    // costs. The range above keeps the level within 1 to kMaxCardLevel for this lookup.
    terms.beginnerUnitPoints = catalogue.CostOfLevel(terms.beginnerUnitLevel).points;

    terms.beginnerSet = ReadBeginnerSet(root["beginnerSet"], catalogue);

    const DataNode progress = root["progressOffer"];
    terms.progressOfferContent = progress["content"].Text();
    terms.progressOfferLasts = Days(progress["days"]);
    terms.progressOfferRefundGold = progress["refundGold"].Number(1);
    for (const DataNode& offer : progress["byZoneLevel"].Items()) {
        terms.progressOffers.push_back(ReadProgressOffer(offer, catalogue, account));
        const int level = terms.progressOffers.back().zoneLevel;
        // The new offer is in the list by now and counts itself once, so a duplicate shows as 2:
        // with levels 1, 3, 3 the third offer fails. This keeps ProgressOfferAt unambiguous.
        if (std::ranges::count(terms.progressOffers, level, &ProgressOfferTerms::zoneLevel) > 1)
            offer["zoneLevel"].Fail("this zone level has an offer already");
        // AdventureMap::Load numbers zones from 1 without gaps, so with five zones an offer for
        // level 6 fails here.
        if (std::ranges::none_of(adventure.zones, [&](const AdventureZone& zone) { return zone.level == level; }))
            offer["zoneLevel"].Fail("no zone has this level");
    }
    // PaidContents lists both names; if they were equal, a name alone could not tell the two
    // offers apart.
    if (terms.beginnerSet.content == terms.progressOfferContent)
        progress["content"].Fail("the beginner's set is sold under this name already");

    for (const DataNode& item : root["videoMoney"].Items()) {
        VideoMoney money{.money = item["money"].Text(),
                         .award = item["award"].Number(1),
                         .between = std::chrono::minutes(item["minutesBetween"].Number(1))};
        if (money.money != "silver" && money.money != "gold") item["money"].Fail("videos earn silver or gold");
        // Asked before the push, so a hit is an earlier entry. Together with the check above, this
        // leaves at most one entry for silver and one for gold.
        if (terms.VideoMoneyIn(money.money)) item["money"].Fail("this money is earned already");
        terms.videoMoney.push_back(std::move(money));
    }
    return terms;
}

// Load has refused repeated levels, so the first match is the only one. The pointer reaches into
// progressOffers and holds until that list is changed or destroyed.
const ProgressOfferTerms* ActionTerms::ProgressOfferAt(int zoneLevel) const {
    const auto found = std::ranges::find(progressOffers, zoneLevel, &ProgressOfferTerms::zoneLevel);
    return found == progressOffers.end() ? nullptr : &*found;
}

const VideoMoney* ActionTerms::VideoMoneyIn(std::string_view money) const {
    const auto found = std::ranges::find(videoMoney, money, &VideoMoney::money);
    return found == videoMoney.end() ? nullptr : &*found;
}

}  // namespace mg::server

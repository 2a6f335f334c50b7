/*
 * Reads store.json into lists of safes, amplifications, silver packs and collectibles, and finds
 * an entry in them by type or id. Load takes the four sections in turn; each entry is read,
 * checked against those already in its list, and then added. Collectibles are also checked against
 * the catalogue and the account terms, which must therefore be loaded first. The Find methods
 * return pointers into the lists, or null, and those pointers hold only while the lists stay
 * unchanged.
 */
#include "server/catalogue/store_terms.hpp"

#include <algorithm>

#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

using protocol::shop::AmplificationType;
using protocol::shop::CollectibleStoreItemType;
using protocol::shop::SafeType;

// Works for any item type with an id field; here it serves amplification prices, silver packs and
// collectibles.
template <class Item>
bool HasId(const std::vector<Item>& items, int id) {
    return std::ranges::any_of(items, [&](const Item& item) { return item.id == id; });
}

// Every safe but the ADVERTISEMENT one must cost at least 1 gold; for that one the gold may be
// left out and is then 0. The chance is in thousandths of a percent, so 2500 means 2.5% and the
// limit of 100000 means certainty.
SafeTerms ReadSafe(const DataNode& node) {
    const auto type = node["type"].Enum<SafeType>();
    return {.type = type,
            .gold = type == SafeType::ADVERTISEMENT ? node.NumberOr("gold") : node["gold"].Number(1),
            .silver = node["silver"].Number(),
            .gems = node.NumberOr("gems"),
            .units = node["units"].Number(0, kDeckUnits),
            .unitExperience = node["unitExperience"].Number(),
            .newCardChance = node["newCardChance"].Number(0, 100'000),
            .newCardExperience = node.NumberOr("newCardExperience")};
}

// Takes the amplifications read before this one because price ids must be unique across all of
// them, not just within one: FindAmplification gets a bare price id and returns the first match.
AmplificationTerms ReadAmplification(const DataNode& node, const std::vector<AmplificationTerms>& before) {
    AmplificationTerms terms{.type = node["type"].Enum<AmplificationType>(),
                             .energySpeedBonus = node["energySpeedBonus"].Number(),
                             .additionalEnergy = node["additionalEnergy"].Number(),
                             .moneyBonus = node["moneyBonus"].Number(0, 1000),
                             .experienceBonus = node["experienceBonus"].Number(0, 1000),
                             .autoBattleDiscount = node["autoBattleDiscount"].Number(0, 100)};
    for (const DataNode& item : node["prices"].Items()) {
        const int id = item["id"].Number(1);
        const bool taken = std::ranges::any_of(before, [&](const AmplificationTerms& other) {
            return std::ranges::any_of(other.prices, [&](const AmplificationPrice& price) { return price.id == id; });
        });
        // The first test covers the earlier amplifications, the second this one's own prices,
        // which are not in before yet.
        if (taken || HasId(terms.prices, id)) item["id"].Fail("another price has this id");
        // At least one day. The check below then refuses 36 hours and lets 48 through.
        const int hours = item["hours"].Number(24);
        // The client shows the length in whole days.
        if (hours % 24 != 0) item["hours"].Fail("must be whole days");
        const int gold = item["gold"].Number(1);
        // The ordinary price is read first since it limits the discounted one: at 200 gold, 1 to
        // 200 may be charged. Equal prices mean no discount.
        terms.prices.push_back({id, std::chrono::hours(hours), gold, item["discounted"].Number(1, gold)});
    }
    if (terms.prices.empty()) node["prices"].Fail("there must be a price");
    return terms;
}

// A skin or gold spell is sold only for a card that every account owns from the start, so that anybody can wear it.
void CheckCollectible(const DataNode& node, const CollectibleTerms& item, const Catalogue& catalogue,
                      const AccountTerms& account) {
    // Looks for the item's number among the ids of the given ornaments, so one check serves
    // avatars, frames and card backs.
    const auto ornamentExists = [&](const std::vector<Ornament>& all) {
        if (std::ranges::find(all, item.number, &Ornament::id) == all.end()) node["number"].Fail("there is no such one");
    };
    // Resolves the node's card, then demands the right kind and a place among the starter cards.
    // Load reads the card as optional, but here a missing key throws, so skins and gold spells
    // cannot go without one. The result refers to the catalogue's own entry and is not a copy.
    const auto cardOfKind = [&](CardType type) -> const CardEntry& {
        const CardEntry& card = catalogue.ReadCard(node["card"]);
        if (card.type != type) node["card"].Fail("that card is of another kind");
        if (std::ranges::find(catalogue.Starter().cards, card.name) == catalogue.Starter().cards.end())
            node["card"].Fail("not every account owns this card");
        return card;
    };
    // The type decides which fields matter: skins need a card and a number, gold spells a card,
    // and the rest a number. There is no default case, so a new type would pass unchecked until it
    // gets a case here.
    switch (item.type) {
        case CollectibleStoreItemType::HERO_SKIN:
        case CollectibleStoreItemType::UNIT_SKIN: {
            const auto type = item.type == CollectibleStoreItemType::HERO_SKIN ? CardType::HERO : CardType::UNIT;
            // Number 0 is refused before the card is even looked up. An entry that leaves the
            // number out asks for skin 1, the default given in Load.
            if (item.number == 0 || !cardOfKind(type).HasSkin(item.number)) node["number"].Fail("the card has no such skin");
            return;
        }
        case CollectibleStoreItemType::SPELL_SKIN:
            if (!catalogue.FindSpell(cardOfKind(CardType::SPELL).name)->hasGoldSkin)
                node["card"].Fail("this spell has no gold skin");
            return;
        case CollectibleStoreItemType::AVATAR: return ornamentExists(account.avatars);
        case CollectibleStoreItemType::AVATAR_FRAME: return ornamentExists(account.frames);
        case CollectibleStoreItemType::CARD_BACK: return ornamentExists(account.cardBacks);
    }
}

}  // namespace

StoreTerms StoreTerms::Load(const std::filesystem::path& directory, const Catalogue& catalogue,
                            const AccountTerms& account) {
    const DataNode root = DataNode::Load(directory / "store.json");
    StoreTerms terms;
    for (const DataNode& node : root["safes"].Items()) {
        SafeTerms safe = ReadSafe(node);
        // With one safe per type, FindSafe by type has a single answer.
        if (terms.FindSafe(safe.type)) node["type"].Fail("this safe is sold already");
        // The wait between videos is written in the safe's own entry but kept once in the terms,
        // and only the ADVERTISEMENT safe needs the key.
        if (safe.type == SafeType::ADVERTISEMENT)
            terms.safeVideoInterval = std::chrono::seconds(node["secondsBetweenVideos"].Number(1));
        terms.safes.push_back(safe);
    }
    // Together with the refusal of repeated types above, this makes it exactly one.
    if (!terms.FindSafe(SafeType::ADVERTISEMENT)) root["safes"].Fail("one safe must open for a video");

    for (const DataNode& node : root["amplifications"].Items()) {
        // The list passed holds only the amplifications already added, so this one must be pushed
        // after its prices are checked.
        AmplificationTerms amplification = ReadAmplification(node, terms.amplifications);
        if (terms.FindAmplification(amplification.type)) node["type"].Fail("this amplification is sold already");
        terms.amplifications.push_back(std::move(amplification));
    }

    for (const DataNode& node : root["silver"].Items()) {
        const SilverPack pack{node["id"].Number(1), node["silver"].Number(1), node["gold"].Number(1)};
        if (HasId(terms.silver, pack.id)) node["id"].Fail("another pack has this id");
        terms.silver.push_back(pack);
    }

    for (const DataNode& node : root["collectibles"].Items()) {
        CollectibleTerms item{.id = node["id"].Number(1),
                              .type = node["type"].Enum<CollectibleStoreItemType>(),
                              .card = node.TextOr("card"),
                              .number = node.NumberOr("number", 1),
                              .gems = node["gems"].Number(1)};
        if (HasId(terms.collectibles, item.id)) node["id"].Fail("another item has this id");
        CheckCollectible(node, item, catalogue, account);
        // Different ids do not make different goods: the same skin of the same card under ids 3
        // and 7 is refused. The defaults take part in the comparison, so an entry without a number
        // matches one that says 1.
        if (std::ranges::any_of(terms.collectibles, [&](const CollectibleTerms& other) {
                return other.type == item.type && other.card == item.card && other.number == item.number;
            }))
            node.Fail("this item is sold already");
        terms.collectibles.push_back(std::move(item));
    }
    return terms;
}

const SafeTerms* StoreTerms::FindSafe(protocol::shop::SafeType type) const {
    const auto found = std::ranges::find(safes, type, &SafeTerms::type);
    return found == safes.end() ? nullptr : &*found;
}

// Finds the amplification that owns a price id and hands back the price itself through the second
// parameter. That parameter is written only on a match, so a caller must test the returned pointer
// before using the price.
const AmplificationTerms* StoreTerms::FindAmplification(int priceId, const AmplificationPrice** price) const {
    for (const AmplificationTerms& amplification : amplifications) {
        const auto found = std::ranges::find(amplification.prices, priceId, &AmplificationPrice::id);
        if (found == amplification.prices.end()) continue;
        *price = &*found;
        return &amplification;
    }
    return nullptr;
}

// Unlike the search by price id, this gives the whole amplification with all its prices; Load also
// uses it to refuse a type sold twice.
const AmplificationTerms* StoreTerms::FindAmplification(protocol::shop::AmplificationType type) const {
    const auto found = std::ranges::find(amplifications, type, &AmplificationTerms::type);
    return found == amplifications.end() ? nullptr : &*found;
}

const SilverPack* StoreTerms::FindSilver(int id) const {
    const auto found = std::ranges::find(silver, id, &SilverPack::id);
    return found == silver.end() ? nullptr : &*found;
}

// Ids are unique only within their own list, so a silver pack and a collectible may share one; the
// caller must know which kind it is asking for.
const CollectibleTerms* StoreTerms::FindCollectible(int id) const {
    const auto found = std::ranges::find(collectibles, id, &CollectibleTerms::id);
    return found == collectibles.end() ? nullptr : &*found;
}

}  // namespace mg::server

/*
 * Turns catalogue entries into the records that the client shows, filled in with what one player
 * has of them. A Holding is built first from the player and the entry, and the RecordOf overloads
 * read level, skins and ownership from it rather than from the player. Templates fill the fields
 * that the kinds of card share, and each overload adds its own numbers. RequireCard and
 * RequireOwned are the checks that request handlers run first: one finds the entry, the other the
 * player's own copy of it.
 */
#include "server/services/card_records.hpp"

#include "server/catalogue/catalogue.hpp"
#include "server/frame/results.hpp"

namespace mg::server {

using namespace protocol::cards;

namespace {

// Fills the fields that heroes, units and spells have in common. Record must have members of these
// names, and the level is the holding's, so a caller that alters the holding alters what is shown.
template <class Record>
Record CommonPart(const CardEntry& entry, const Holding& holding, const Wording& words) {
    Record record;
    record.title = words(entry.title);
    record.description = words(entry.description);
    record.level = holding.card.level;
    record.isUserOwned = holding.isOwned;
    record.isNewCard = holding.card.isNew;
    return record;
}

// Adds to the common part what heroes and units share and spells lack: the worn skin's number, the
// list of skins, the default look and the ability text.
template <class Record>
Record FigurePart(const auto& entry, const Holding& holding, const Wording& words) {
    auto record = CommonPart<Record>(entry, holding, words);
    record.skinNumber = holding.card.skin;
    record.skins = SkinsOf(entry, holding, words);
    record.defautSkinTitle = words(entry.look);
    record.abilityDesc = words(entry.abilityText);
    return record;
}

}  // namespace

// The owned card is copied, so changes to a holding do not reach the player.
Holding::Holding(const Player& player, const CardEntry& entry) {
    const auto owned = player.cards.find(entry.name);
    isOwned = owned != player.cards.end();
    if (isOwned) card = owned->second;
}

// Every skin of the entry is listed, locked ones too; the two flags tell them apart.
protocol::List<CardSkinInfo> SkinsOf(const CardEntry& entry, const Holding& holding, const Wording& words) {
    protocol::List<CardSkinInfo> skins;
    for (const SkinEntry& skin : entry.skins) {
        skins.push_back(CardSkinInfo{.skinNumber = skin.number,
                                     .rarity = skin.rarity,
                                     .title = words(skin.title),
                                     .isUnblocked = holding.card.HasSkin(skin.number),
                                     .isSelected = holding.card.skin == skin.number,
                                     .desc = words(skin.description)});
    }
    return skins;
}

// The next values are asked for at level + 1 even when the card is at the highest level.
HeroCardInfo RecordOf(const HeroEntry& hero, const Holding& holding, const Wording& words) {
    const int level = holding.card.level;
    auto record = FigurePart<HeroCardInfo>(hero, holding, words);
    record.heroCard = hero.CardAt(level);
    record.nextLevelAbilityValue = hero.value.At(level + 1);
    record.nextLevelAbilityValue2 = hero.value2.At(level + 1);
    return record;
}

UnitCardInfo RecordOf(const UnitEntry& unit, const Holding& holding, const Catalogue& catalogue,
                      const Wording& words) {
    const int level = holding.card.level;
    auto record = FigurePart<UnitCardInfo>(unit, holding, words);
    record.unitCard = unit.CardAt(level);
    record.points = holding.card.points;
    // The points that the present level cost, where levelUpPoints below has those of the next one.
    // A unit at level 3 gets the points of level 3 here and of level 4 there.
    record.currLevelPoints = catalogue.CostOfLevel(level).points;
    record.nextLevelAttackValue = unit.attack.At(level + 1);
    record.nextLevelAbilityValue = unit.value.At(level + 1);
    record.nextLevelHealthValue = unit.health.At(level + 1);
    record.levelUpMoney = "silver";
    // At the highest level there is no next cost to look up, so both fields keep their defaults.
    if (level < kMaxCardLevel) {
        record.levelUpPoints = catalogue.CostOfLevel(level + 1).points;
        record.levelUpCost = catalogue.CostOfLevel(level + 1).silver;
    }
    return record;
}

SpellCardInfo RecordOf(const SpellEntry& spell, const Holding& holding, const Wording& words) {
    const int next = holding.card.level + 1;
    auto record = CommonPart<SpellCardInfo>(spell, holding, words);
    record.spellCard = spell.CardAt(holding.card.level);
    record.fullDescription = words(spell.fullDescription);
    record.hasGoldSkin = spell.hasGoldSkin;
    // For spells, skin number 1 is the gold one and 0 the plain one, as SelectSpellSkin also has
    // it.
    record.isGoldSkinUnblocked = holding.card.HasSkin(1);
    record.isGoldSkinSelected = holding.card.skin == 1;
    for (const SpellEffectEntry& effect : spell.effects) {
        record.nextLevelEffectInfo.push_back(SpellCardEffectInfo{effect.type, effect.primary.At(next),
                                                                 effect.secondary.At(next), effect.count.At(next)});
    }
    return record;
}

// The name alone is not enough: a unit's name sent with the type of a spell is refused as well.
const CardEntry& RequireCard(const Catalogue& catalogue, std::string_view name, CardType type) {
    const CardEntry* entry = catalogue.Find(name);
    if (!entry || entry->type != type) throw Refusal(ResultCode::CARD_NOT_FOUND, "There is no such card.");
    return *entry;
}

// Returns the card inside the player's collection, not a copy, so what the caller writes to it
// changes the player.
OwnedCard& RequireOwned(Player& player, const CardEntry& entry) {
    const auto owned = player.cards.find(entry.name);
    if (owned == player.cards.end()) throw Refusal(ResultCode::CARD_NOT_FOUND, "That card is not in the collection.");
    return owned->second;
}

}  // namespace mg::server

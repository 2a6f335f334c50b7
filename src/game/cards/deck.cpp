/*
 * Holds one deck as the server described it, with the player's edits laid over. Update replaces
 * the content, Apply makes a single edit, and UpdateLevels touches only levels. Units are placed
 * by place and spells by index, and an entry with an empty name marks a place that its card has
 * left.
 */
#include "game/cards/deck.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::game {
namespace {

constexpr auto kUnitPlace = &UserUnitCardsDeck::place;
constexpr auto kUnitName = &UserUnitCardsDeck::unitCardName;
constexpr auto kSpellIndex = &UserSpellCardsDeck::index;
constexpr auto kSpellName = &UserSpellCardsDeck::spellCardName;

// The pointer reaches into the vector, so it is good only until entries are added or erased.
auto* FindEntry(auto& entries, const auto& value, auto field) {
    const auto found = std::ranges::find(entries, value, field);
    return found == entries.end() ? nullptr : &*found;
}

// With A at 1 and B at 2, putting A at 2 erases B's entry, blanks A's old entry at 1 and adds A at
// 2, so place 1 stays listed as vacant. The erasing comes first, so a card put where it already is
// leaves no blank behind. former must not be used after emplace_back, which may move the entries.
template <class Entry>
void Put(std::vector<Entry>& entries, std::string Entry::* name, std::string cardName, int Entry::* number, int place) {
    if (const auto taken = std::ranges::find(entries, place, number); taken != entries.end()) entries.erase(taken);
    if (Entry* former = FindEntry(entries, cardName, name)) {
        (former->*name).clear();
        former->level = 0;
    }
    Entry& entry = entries.emplace_back();
    entry.*name = std::move(cardName);
    entry.*number = place;
}

}  // namespace

void Deck::SetActive(bool active) {
    if (active && !_isActive) LogInfo("Activating deck {} ({})", Name, Number);
    _isActive = active;
}

bool Deck::CanPlay() const {
    // One vacant unit place is enough to keep the deck from play.
    return !FindEntry(Units, "", kUnitName);
}

const UserUnitCardsDeck* Deck::UnitAt(int place) const {
    return FindEntry(Units, place, kUnitPlace);
}

bool Deck::ContainsUnitCard(const UnitCardInfo& unitCardInfo) const {
    // A record without its card has an empty name, which would match a vacant place, so the card
    // is tested first.
    return unitCardInfo.unitCard && FindEntry(Units, CardName(unitCardInfo), kUnitName);
}

bool Deck::ContainsSpellCard(const SpellCardInfo& spellCardInfo) const {
    return spellCardInfo.spellCard && FindEntry(Spells, CardName(spellCardInfo), kSpellName);
}

bool Deck::ContainsCard(std::string_view name) const {
    return FindEntry(Units, name, kUnitName) || FindEntry(Spells, name, kSpellName);
}

bool Deck::CanAddCard(HeroClass heroClass) const {
    // Hero is the hero card's name, so this relies on that card being named like its class, in
    // lower case.
    return IsCreated() && (heroClass == HeroClass::COMMON || core::ToLower(protocol::NameOf(heroClass)) == Hero);
}

std::string Deck::ShownName() const {
    return Name.empty() ? app::L10n("collection_deck_default_name", Number) : Name;
}

void Deck::Update(const UserCardsDeck& userCardsDeck) {
    Name = userCardsDeck.deckName;
    SetActive(userCardsDeck.isActive);
    Hero = userCardsDeck.heroCardName;
    Number = userCardsDeck.deckNumber;
    HeroLevel = userCardsDeck.heroCardLevel;
    Units = userCardsDeck.unitCards.ToVector();
    Spells = userCardsDeck.spellCards.ToVector();
    CreateTime = userCardsDeck.initialTime;
}

void Deck::UpdateLevels(const UpdateCardCollectionNotify& notify) {
    // The test of heroCard keeps a record without its card, whose name is empty, from matching a
    // deck without a hero.
    if (const auto& hero = notify.heroCardInfo; hero && hero->heroCard && CardName(*hero) == Hero) {
        HeroLevel = hero->level;
    }
    // ContainsUnitCard has found the entry already, so the search below cannot give null.
    if (const auto& unit = notify.unitCardInfo; unit && ContainsUnitCard(*unit)) {
        FindEntry(Units, CardName(*unit), kUnitName)->level = unit->level;
    }
    if (const auto& spell = notify.spellCardInfo; spell && ContainsSpellCard(*spell)) {
        FindEntry(Spells, CardName(*spell), kSpellName)->level = spell->level;
    }
}

void Deck::AddUnitCard(const std::string& cardName, int place) {
    Put(Units, kUnitName, cardName, kUnitPlace, place);
}

void Deck::AddSpellCard(const std::string& cardName, int place) {
    Put(Spells, kSpellName, cardName, kSpellIndex, place);
}

// Both entries are looked up before either moves. Otherwise, in a swap of 1 and 4, the card just
// moved to 4 could be found as the second and sent back. If only one place has an entry, that
// entry simply moves.
void Deck::SwapCards(int firstSlot, int secondSlot) {
    auto* first = FindEntry(Units, firstSlot, kUnitPlace);
    auto* second = FindEntry(Units, secondSlot, kUnitPlace);
    if (first) first->place = secondSlot;
    if (second) second->place = firstSlot;
}

void Deck::Apply(const DeckEdit& edit) {
    // An edit meant for another deck is ignored.
    if (std::visit([](const auto& request) { return request.deckNumber; }, edit) != Number) return;
    if (const auto* swap = std::get_if<protocol::cards::SwapUnitCardsDeckRequest>(&edit)) {
        return SwapCards(swap->firstCardPlace, swap->secondCardPlace);
    }
    const auto& add = std::get<protocol::cards::AddCardDeckRequest>(edit);
    if (add.cardType == CardType::UNIT) AddUnitCard(add.cardName, add.placeOrIndex);
    if (add.cardType == CardType::SPELL) AddSpellCard(add.cardName, add.placeOrIndex);
}

std::string Deck::ToString() const {
    return fmt::format("Name: {} Active: {} Hero: {} \n Units: {} \n Spells {} \n", Name, core::ToText(_isActive), Hero,
                       core::ToStringAllSimple(Units, std::mem_fn(kUnitName), " "),
                       core::ToStringAllSimple(Spells, std::mem_fn(kSpellName), " "));
}

}  // namespace mg::game

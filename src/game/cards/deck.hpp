// One of the player's deck slots. It holds a deck once it has a hero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/cards/card_records.hpp"

namespace mg::game {

// A change that shows at once, ahead of the server's answer.
using DeckEdit = std::variant<protocol::cards::AddCardDeckRequest, protocol::cards::SwapUnitCardsDeckRequest>;

class Deck {
public:
    explicit Deck(int deckNumber = 0) : Number(deckNumber) {}

    int Number;
    std::string Name;  // the player's; empty until the player names the deck
    std::string Hero;  // the hero card's name, which is its class in lower case
    int HeroLevel = 0;
    // In no particular order: an entry is known by its place or index. One with an empty name is free.
    std::vector<UserUnitCardsDeck> Units;
    std::vector<UserSpellCardsDeck> Spells;
    std::int64_t CreateTime = 0;

    // The player's name for the deck, or the game's own in the player's language.
    std::string ShownName() const;
    bool IsActive() const { return _isActive; }
    void SetActive(bool active);
    bool IsCreated() const { return !Hero.empty(); }
    // No unit place is free. Spells do not matter.
    bool CanPlay() const;

    // Null where the deck has no such entry.
    const UserUnitCardsDeck* UnitAt(int place) const;
    bool ContainsUnitCard(const UnitCardInfo& unitCardInfo) const;
    bool ContainsSpellCard(const SpellCardInfo& spellCardInfo) const;
    bool ContainsCard(std::string_view name) const;
    bool CanAddCard(HeroClass heroClass) const;

    void Update(const UserCardsDeck& userCardsDeck);
    void UpdateLevels(const UpdateCardCollectionNotify& notify);
    // The card that was there leaves the deck, and the place that this one came from is left free.
    void AddUnitCard(const std::string& cardName, int place);
    void AddSpellCard(const std::string& cardName, int place);
    void SwapCards(int firstSlot, int secondSlot);
    // Ignores an edit of another deck, and a new hero, which only the server can put in.
    void Apply(const DeckEdit& edit);

    std::string ToString() const;

private:
    bool _isActive = false;
};

}  // namespace mg::game

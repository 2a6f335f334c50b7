// The cards service's decks. A deck holds only owned cards that fit its hero, each at most once.
#include <algorithm>
#include <span>

#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/card_records.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::cards;

// Decks are numbered from 1 to this. Number 0 is free to mean that no deck is active.
constexpr int kDeckSlots = 12;
constexpr int kLongestDeckName = 40;

// A number without a deck still gets a record, with only its number and time set. The time is the
// registration plus the deck number in milliseconds, so it differs from deck to deck and stays the
// same between calls: registered at 5000, deck 3 shows 5003.
UserCardsDeck RecordOfDeck(const Player& player, int number) {
    UserCardsDeck record{.deckNumber = number, .initialTime = UnixMillis(player.registeredAt) + number};
    const auto found = player.decks.find(number);
    if (found == player.decks.end()) return record;

    const Deck& deck = found->second;
    // An empty slot has level 0. Any other name must be in the collection, because at() throws for
    // a missing key; AddCard and Randomize put in only owned cards.
    const auto levelOf = [&](const std::string& name) { return name.empty() ? 0 : player.cards.at(name).level; };
    record.isActive = number == player.activeDeck;
    record.deckName = deck.name;  // empty until the player names it: the client names it in the player's language
    record.heroCardName = deck.hero;
    record.heroCardLevel = levelOf(deck.hero);
    // The counter goes up for empty slots too, so each record's number is the real slot, counted
    // from 1.
    for (int place = 0; const std::string& name : deck.units)
        record.unitCards.push_back(UserUnitCardsDeck{++place, name, levelOf(name)});
    for (int index = 0; const std::string& name : deck.spells)
        record.spellCards.push_back(UserSpellCardsDeck{++index, name, levelOf(name)});
    return record;
}

// Gives the stored deck itself, so that changes made through the reference last. Nothing is
// created for an unknown number.
Deck& RequireDeck(Call& call, int number) {
    const auto found = call.Me().decks.find(number);
    if (found == call.Me().decks.end()) throw Refusal(ResultCode::DECK_NOT_FOUND, "There is no such deck.");
    return found->second;
}

// The span looks into the deck and copies nothing: writing to it changes the deck, and it must not
// outlive it. A hero has no slots, so that type ends in the refusal.
std::span<std::string> SlotsFor(Deck& deck, CardType type) {
    if (type == CardType::UNIT) return deck.units;
    if (type == CardType::SPELL) return deck.spells;
    throw Refusal(ResultCode::CHANGE_DECK_FAILED, "Only units and spells have slots.");
}

// Slot numbers from the client start at 1, so number 1 is slots[0]. The caller picks the refusal
// code, since adding and swapping report failure differently.
std::string& SlotAt(std::span<std::string> slots, int number, ResultCode refusal) {
    if (number < 1 || number > std::ssize(slots)) throw Refusal(refusal, "The deck has no such slot.");
    return slots[number - 1];
}

// False for an unknown card, for a card of another type and for a deck whose hero is not in the
// catalogue. Ownership is not looked at here; callers see to that.
bool Fits(const Catalogue& catalogue, const Deck& deck, std::string_view name, CardType type) {
    const CardEntry* card = catalogue.Find(name);
    const HeroEntry* hero = catalogue.FindHero(deck.hero);
    return card && hero && card->type == type && card->FitsHero(hero->heroClass);
}

// Creates the deck, or turns out the cards that will not follow the new hero.
void SetHero(Call& call, int number, const std::string& hero) {
    // The range is checked first because operator[] below creates a deck for whatever number it is
    // given.
    if (number < 1 || number > kDeckSlots) throw Refusal(ResultCode::DECK_NOT_FOUND, "There is no such deck.");
    Deck& deck = call.Me().decks[number];
    deck.hero = hero;
    for (const CardType type : {CardType::UNIT, CardType::SPELL}) {
        for (std::string& name : SlotsFor(deck, type)) {
            // Cards that still fit keep their slots; the others leave a gap and nothing moves up.
            if (!Fits(call.content.catalogue, deck, name, type)) name.clear();
        }
    }
}

// Sends a record for every number up to kDeckSlots, whether or not the player has made that deck.
CardDecksResponse Decks(Call& call, const CardDecksRequest&) {
    CardDecksResponse answer;
    for (int number = 1; number <= kDeckSlots; ++number) answer.decks.push_back(RecordOfDeck(call.Me(), number));
    return answer;
}

FavoriteCardDeckResponse FavouriteDeck(Call& call, const FavoriteCardDeckRequest& request) {
    const Player player = call.Somebody(request.userId);
    // Clear sets activeDeck back to 0 when it removes the active deck, which leads here.
    if (!player.activeDeck) throw Refusal(ResultCode::DECK_NOT_FOUND, "No deck is active.");
    return {.deck = RecordOfDeck(player, player.activeDeck)};
}

SelectActiveCardDeckResponse Activate(Call& call, const SelectActiveCardDeckRequest& request) {
    // Called only for its refusal: a number without a deck must not become the active one.
    RequireDeck(call, request.deckNumber);
    call.Me().activeDeck = request.deckNumber;
    return {};
}

AddCardDeckResponse AddCard(Call& call, const AddCardDeckRequest& request) {
    const CardEntry& card = RequireCard(call.content.catalogue, request.cardName, request.cardType);
    RequireOwned(call.Me(), card);
    // A hero has no slot, so placeOrIndex is not read. This is also how a deck comes to exist:
    // units and spells need one that already has its hero.
    if (card.type == CardType::HERO) {
        SetHero(call, request.deckNumber, card.name);
    } else {
        Deck& deck = RequireDeck(call, request.deckNumber);
        if (!Fits(call.content.catalogue, deck, card.name, card.type))
            throw Refusal(ResultCode::CHANGE_DECK_FAILED, "That card follows another hero.");
        const std::span slots = SlotsFor(deck, card.type);
        // Empties the slot where the card already sits, so that it moves instead of appearing
        // twice: a card in slot 2 that is put in slot 5 leaves slot 2 empty. This must come before
        // the write below, which it would otherwise wipe out.
        std::ranges::replace(slots, card.name, std::string());
        SlotAt(slots, request.placeOrIndex, ResultCode::CHANGE_DECK_FAILED) = card.name;
    }
    return {.deck = RecordOfDeck(call.Me(), request.deckNumber)};
}

// Both slots are looked up and checked before anything is swapped. An empty slot may take part,
// which simply moves the other card. The two places may also be the same.
SwapUnitCardsDeckResponse Swap(Call& call, const SwapUnitCardsDeckRequest& request) {
    Deck& deck = RequireDeck(call, request.deckNumber);
    std::swap(SlotAt(deck.units, request.firstCardPlace, ResultCode::SWAP_CARDS_FAILED),
              SlotAt(deck.units, request.secondCardPlace, ResultCode::SWAP_CARDS_FAILED));
    return {.deck = RecordOfDeck(call.Me(), request.deckNumber)};
}

// Draws the new cards of one type from all owned cards that fit the deck's hero. The slots of the
// other type stay as they are.
RandomizeUserDeckResponse Randomize(Call& call, const RandomizeUserDeckRequest& request) {
    const Catalogue& catalogue = call.content.catalogue;
    Deck& deck = RequireDeck(call, request.deckNumber);
    const std::span slots = SlotsFor(deck, request.cardType);
    std::vector<std::string> names;
    for (const auto& [name, card] : call.Me().cards) {
        if (Fits(catalogue, deck, name, request.cardType)) names.push_back(name);
    }
    call.dice.Shuffle(names);
    // Cuts the list to the number of slots, or fills it up with empty names. With five slots and
    // three fitting cards the last two become empty, so no old card stays behind beside a new copy
    // of itself.
    names.resize(slots.size());
    std::ranges::move(names, slots.begin());
    return {.deck = RecordOfDeck(call.Me(), request.deckNumber)};
}

// One text for each fault that JudgeName can report; WhyNot picks from them.
constexpr NameRefusals kDeckNameRefusals{
    .tooShort = "A deck needs a name.",
    .tooLong = "That name is too long.",
    .notShown = "That name has characters that the game cannot show.",
    .blank = "That name shows nothing: it needs a letter, a number or a sign.",
};

ChangeDeckNameResponse Rename(Call& call, const ChangeDeckNameRequest& request) {
    const auto [name, fault] = protocol::JudgeName(request.deckName, 1, kLongestDeckName);
    if (const char* why = WhyNot(fault, kDeckNameRefusals)) throw Refusal(ResultCode::CHANGE_DECK_FAILED, why);
    // The deck gets the name that JudgeName hands back, not the text of the request. The name is
    // judged first, so a bad name for a missing deck is refused for the name.
    RequireDeck(call, request.deckNumber).name = name;
    return {.deck = RecordOfDeck(call.Me(), request.deckNumber)};
}

ClearCardDeckResponse Clear(Call& call, const ClearCardDeckRequest& request) {
    RequireDeck(call, request.deckNumber);
    Player& player = call.Me();
    player.decks.erase(request.deckNumber);
    // Without this, the active number would point at a deck that is gone.
    if (player.activeDeck == request.deckNumber) player.activeDeck = 0;
    // The deck is erased by now, so the answer is the bare record of an unused number.
    return {.deck = RecordOfDeck(player, request.deckNumber)};
}

}  // namespace

// AddCardsService calls this after its own Serve, so the deck requests belong to the same service
// and no Serve is needed here.
void AddDeckRequests(Routes& routes) {
    routes.Add(Decks);
    routes.Add(FavouriteDeck);
    routes.Add(Activate);
    routes.Add(AddCard);
    routes.Add(Swap);
    routes.Add(Randomize);
    routes.Add(Rename);
    routes.Add(Clear);
}

}  // namespace mg::server

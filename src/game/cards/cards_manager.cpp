/*
 * Answers questions about the cards by filtering three sorted lists of shared records, and about
 * the decks by walking a vector of pointers to fixed slots. InitCollection has to fill the lists
 * first, since the later pushes replace records and add none. Adding or swapping cards changes the
 * deck at once and is then sent, while an activation changes the decks only in the answer's
 * handler. Decks that come from the server go through TakeFromServer, and listeners hear of
 * changes through the events.
 */
#include "game/cards/cards_manager.hpp"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "core/collections/comparers.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "game/cards/card_comparers.hpp"
#include "game/cards/game_card_service.hpp"

namespace mg::game {
namespace {

using protocol::card::SpellEffectType;
using enum protocol::card::UnitAttackType;
using enum protocol::card::UnitAbilityType;
using enum SpellEffectType;

// An attack type that is missing here counts as ranged, since RangeUnits takes whatever IsMelee
// refuses.
constexpr std::array MeleeTypes{UAT_MELEE, UAT_MELEE_2, UAT_MELEE_ANY};
constexpr std::array SupportTypes{UAB_HEAL, UAB_HEAL_2, UAB_HEAL_3, UAB_HEAL_AFTER_MOVE};
// A spell whose effects are in none of these three tables appears in none of HealCards,
// AttackCards and BuffCards.
constexpr std::array HealTypes{SE_HEAL};
constexpr std::array AttackTypes{SE_DAMAGE, SE_POISON};
constexpr std::array BuffTypes{SE_FORTIFY, SE_RAGE, SE_WEAKNESS, SE_GOD_SHIELD, SE_COPY_CARD, SE_RAGE_ON_MOVE};

template <class Info>
using Cards = std::vector<std::shared_ptr<Info>>;
template <class Info>
using Order = int(const Info&, const Info&);

bool IsAmong(auto value, const auto& values) {
    return std::ranges::find(values, value) != values.end();
}

// Filters its own copy of the vector, so the list passed in keeps its cards. Only the pointers are
// copied, and the result shares its records with the collection. Each pointer is dereferenced, so
// none may be null.
template <class Info>
Cards<Info> Where(Cards<Info> cards, auto condition) {
    std::erase_if(cards, [&](const auto& card) { return !condition(*card); });
    return cards;
}

// One matching effect is enough, so a spell that both heals and damages is listed under both.
Cards<SpellCardInfo> WithEffect(const Cards<SpellCardInfo>& spells, std::span<const SpellEffectType> types) {
    return Where(spells, [&](const SpellCardInfo& spell) {
        return std::ranges::any_of(spell.spellCard->effects,
                                   [&](const auto& effect) { return IsAmong(effect.effectType, types); });
    });
}

// Compares what the pointers point at, so it serves shared records and plain deck pointers alike.
// Being stable, it leaves items that compare equal in the order they had.
void Sort(auto& pointers, auto comparer) {
    std::ranges::stable_sort(pointers, core::AsLess(comparer), [](const auto& item) -> auto& { return *item; });
}

template <class Info>
std::shared_ptr<Info> Named(const Cards<Info>& cards, std::string_view name) {
    const auto found =
        std::ranges::find_if(cards, [&](const auto& card) { return core::EqualsIgnoreCase(CardName(*card), name); });
    return found == cards.end() ? nullptr : *found;
}

std::shared_ptr<CardSkinInfo> SkinOf(const auto& card, int skinNumber) {
    if (!card) return nullptr;
    const auto found = std::ranges::find(card->skins, skinNumber, &CardSkinInfo::skinNumber);
    return found == card->skins.end() ? nullptr : found.Share();
}

// Records without their card are dropped here, and Replace refuses them too. That is why the
// queries may read through unitCard, heroCard and spellCard of a stored record without a test.
template <class Info>
Cards<Info> Received(const protocol::List<Info>& records, auto model, Order<Info>* order) {
    Cards<Info> cards = Where(records.ShareAll(), [&](const Info& card) { return bool(card.*model); });
    Sort(cards, order);
    return cards;
}

// A push never adds a card.
template <class Info>
void Replace(Cards<Info>& cards, std::shared_ptr<Info> pushed, auto model, Order<Info>* order,
             const Event<const std::string&>& changed) {
    // UpdateCollection offers a notification to all three lists, so an absent record is expected
    // here and changes nothing.
    if (!pushed || !((*pushed).*model)) return;
    const auto stored = std::ranges::find(cards, CardName(*pushed), [](const auto& card) { return CardName(*card); });
    if (stored == cards.end()) return;
    // Compiled only for records that have skins. A push without them takes over the stored ones,
    // and this must come before the old record is replaced, or the collection would lose them.
    if constexpr (requires { pushed->skins; }) {
        if (pushed->skins.empty()) {
            for (auto& skin : (*stored)->skins.ShareAll()) pushed->skins.push_back(skin);
        }
    }
    *stored = pushed;
    // The push may have changed the level or the ownership that the order rests on. After the
    // sort, stored may point at another card, so the name is read from pushed. Listeners find the
    // list already in its new order.
    Sort(cards, order);
    changed.Raise(CardName(*pushed));
}

// An action may be empty, and calling an empty std::function throws.
void Run(const Action& action) {
    if (action) action();
}

}  // namespace

// Numbers the slots from 1: the size is read after the push, so the first slot gets 1 and the last
// gets 12. Later sorts move only the pointers in _decks, never the decks themselves.
CardsManager::CardsManager(GameCardService& gameCardService) : _gameCardService(gameCardService) {
    for (Deck& slot : _slots) {
        _decks.push_back(&slot);
        slot.Number = int(_decks.size());
    }
}

bool CardsManager::IsMelee(protocol::card::UnitAttackType attackType) {
    return IsAmong(attackType, MeleeTypes);
}

std::vector<UnitCardPtr> CardsManager::MeleeUnits() const {
    return Where(_unitCards, [](const UnitCardInfo& unit) { return IsMelee(unit.unitCard->attackType); });
}

std::vector<UnitCardPtr> CardsManager::RangeUnits() const {
    return Where(_unitCards, [](const UnitCardInfo& unit) { return !IsMelee(unit.unitCard->attackType); });
}

// Chosen by ability and not by attack, so a healer is also in MeleeUnits or RangeUnits, which
// split the units between them.
std::vector<UnitCardPtr> CardsManager::SupportsUnits() const {
    return Where(_unitCards,
                 [](const UnitCardInfo& unit) { return IsAmong(unit.unitCard->abilityType, SupportTypes); });
}

std::vector<SpellCardPtr> CardsManager::HealCards() const {
    return WithEffect(_spellCards, HealTypes);
}

std::vector<SpellCardPtr> CardsManager::AttackCards() const {
    return WithEffect(_spellCards, AttackTypes);
}

std::vector<SpellCardPtr> CardsManager::BuffCards() const {
    return WithEffect(_spellCards, BuffTypes);
}

// Without the test of levelUpPoints, a unit with 0 points of 0 would pass. With 10 needed, 9
// points are too few and 10 are enough.
bool CardsManager::IsReadyForLevelUp(const UnitCardInfo& unit) {
    return unit.isUserOwned && unit.levelUpPoints > 0 && unit.points >= unit.levelUpPoints;
}

int CardsManager::LvlUpUnitCardsCount() const {
    return int(Where(_unitCards, IsReadyForLevelUp).size());
}

int CardsManager::NewCardsCount(CardType cardType) const {
    const auto isNew = [](const auto& card) { return card->isNewCard; };
    switch (cardType) {
    case CardType::HERO: return int(std::ranges::count_if(_heroCards, isNew));
    case CardType::UNIT: return int(std::ranges::count_if(_unitCards, isNew));
    case CardType::SPELL: return int(std::ranges::count_if(_spellCards, isNew));
    }
    // Reached by a value that is none of the three cases, so that it is not mistaken for a count
    // of zero.
    throw std::out_of_range("cardType");
}

HeroCardPtr CardsManager::GetHeroCardInfo(std::string_view cardName) const {
    return Named(_heroCards, cardName);
}

UnitCardPtr CardsManager::GetUnitCardInfo(std::string_view cardName) const {
    return Named(_unitCards, cardName);
}

SpellCardPtr CardsManager::GetSpellCardInfo(std::string_view cardName) const {
    return Named(_spellCards, cardName);
}

std::shared_ptr<CardSkinInfo> CardsManager::GetHeroCardSkinInfo(std::string_view cardName, int skinNumber) const {
    return SkinOf(GetHeroCardInfo(cardName), skinNumber);
}

std::shared_ptr<CardSkinInfo> CardsManager::GetUnitCardSkinInfo(std::string_view cardName, int skinNumber) const {
    return SkinOf(GetUnitCardInfo(cardName), skinNumber);
}

// Units are tried first, so a unit wins over a hero of the same name.
HeroClass CardsManager::GetCardHeroClass(std::string_view cardName) const {
    if (const auto unit = GetUnitCardInfo(cardName)) return unit->unitCard->heroClass;
    if (const auto hero = GetHeroCardInfo(cardName)) return hero->heroCard->heroClass;
    return HeroClass::COMMON;
}

// A failed response leaves the lists as they were and raises nothing. Otherwise all three are
// filled before the event, so a listener may look up cards of any type.
void CardsManager::InitCollection(const protocol::cards::CardCollectionResponse& response) {
    if (!protocol::IsOk(response)) return;
    _heroCards = Received(response.heroCards, &HeroCardInfo::heroCard, HeroCardInfoComparer);
    _unitCards = Received(response.unitCards, &UnitCardInfo::unitCard, UnitCardInfoComparer);
    _spellCards = Received(response.spellCards, &SpellCardInfo::spellCard, SpellCardInfoComparer);
    CollectionInitialized.Raise();
}

void CardsManager::UpdateCollection(const UpdateCardCollectionNotify& notify) {
    Replace(_heroCards, notify.heroCardInfo.Share(), &HeroCardInfo::heroCard, HeroCardInfoComparer,
            HeroCardInfoChanged);
    Replace(_unitCards, notify.unitCardInfo.Share(), &UnitCardInfo::unitCard, UnitCardInfoComparer,
            UnitCardInfoChanged);
    Replace(_spellCards, notify.spellCardInfo.Share(), &SpellCardInfo::spellCard, SpellCardInfoComparer,
            SpellCardInfoChanged);
}

// Fills at most one of the three records, with the collection's own pointer. A name that is not
// found leaves that record null, while nullopt means a card type that is not handled.
std::optional<UpdateCardCollectionNotify> CardsManager::NotificationOf(std::string_view cardName,
                                                                       CardType cardType) const {
    switch (cardType) {
    case CardType::HERO: return UpdateCardCollectionNotify{.heroCardInfo = GetHeroCardInfo(cardName)};
    case CardType::UNIT: return UpdateCardCollectionNotify{.unitCardInfo = GetUnitCardInfo(cardName)};
    case CardType::SPELL: return UpdateCardCollectionNotify{.spellCardInfo = GetSpellCardInfo(cardName)};
    }
    return std::nullopt;
}

std::optional<UpdateCardCollectionNotify> CardsManager::UpdateCollectionCardSkin(std::string_view cardName,
                                                                                 CardType cardType, int skinNumber) {
    auto notify = NotificationOf(cardName, cardType);
    if (!notify) return std::nullopt;
    // The record is the collection's own, so these writes change the collection without a push.
    if (notify->heroCardInfo) notify->heroCardInfo->skinNumber = skinNumber;
    if (notify->unitCardInfo) notify->unitCardInfo->skinNumber = skinNumber;
    // A spell has a flag instead of a number: 1 turns the gold look on, and any other number turns
    // it off.
    if (notify->spellCardInfo) notify->spellCardInfo->isGoldSkinSelected = skinNumber == 1;
    return notify;
}

std::optional<UpdateCardCollectionNotify> CardsManager::UpdateCollectionIsNewCard(std::string_view cardName,
                                                                                  CardType cardType, bool isNewCard) {
    auto notify = NotificationOf(cardName, cardType);
    // Tells whether there was a record to mark. As NotificationOf fills one at most, the chain
    // below may stop at the first, and an unknown name ends in nullopt.
    const auto mark = [&](auto& card) {
        if (card) card->isNewCard = isNewCard;
        return bool(card);
    };
    if (notify && (mark(notify->heroCardInfo) || mark(notify->unitCardInfo) || mark(notify->spellCardInfo))) {
        return notify;
    }
    return std::nullopt;
}

Deck* CardsManager::ActiveDeck() const {
    const auto found = std::ranges::find_if(_decks, [](Deck* deck) { return deck->IsActive() && deck->IsCreated(); });
    return found == _decks.end() ? nullptr : *found;
}

Deck* CardsManager::GetDeck(int deckNumber) const {
    const auto found = std::ranges::find(_decks, deckNumber, &Deck::Number);
    return found == _decks.end() ? nullptr : *found;
}

int CardsManager::CreatedDecksCount() const {
    return int(std::ranges::count_if(_decks, &Deck::IsCreated));
}

// Looks at each position once and ends with the current deck's own, so a sole created deck is its
// own neighbour. Adding MaxDecksCount keeps the index from going negative: from position 0, a step
// of -1 gives (0 - 1 + 12) % 12 = 11.
Deck* CardsManager::StepFrom(const Deck* currentDeck, int step) const {
    if (!currentDeck) return nullptr;
    // A deck that is not found gets position 12. A step back from there gives (12 - 1 + 12) % 12 =
    // 11, the last deck. A step forward would give 1 and leave position 0 until the end, so it
    // starts from -1 instead.
    int position = int(std::ranges::find(_decks, currentDeck) - _decks.begin());
    // From a deck that is not one of ours, the walk begins at one end.
    if (position == MaxDecksCount && step > 0) position = -1;
    for (int steps = 0; steps < MaxDecksCount; ++steps) {
        position = (position + step + MaxDecksCount) % MaxDecksCount;
        if (_decks[position]->IsCreated()) return _decks[position];
    }
    return nullptr;
}

std::vector<UnitCardPtr> CardsManager::GetUnitsCardsByDeck(const Deck& deck) const {
    return Where(_unitCards, [&](const UnitCardInfo& unit) { return deck.CanAddCard(unit.unitCard->heroClass); });
}

std::vector<SpellCardPtr> CardsManager::GetSpellCardsByDeck(const Deck& deck) const {
    return Where(_spellCards, [&](const SpellCardInfo& spell) { return deck.CanAddCard(spell.spellCard->heroClass); });
}

// The edits that the server has yet to answer are laid over its copy, or they would blink out of the window.
Deck* CardsManager::TakeFromServer(const UserCardsDeck& userCardsDeck) {
    LogInfo("userCardsDeck: {}", core::ProtoToString(userCardsDeck));
    Deck* deck = GetDeck(userCardsDeck.deckNumber);
    if (!deck) return nullptr;
    deck->Update(userCardsDeck);
    // Update overwrites the units and spells, so the replay has to come after it.
    _gameCardService.Edits().Replay(*deck);
    return deck;
}

void CardsManager::SortDecks() {
    Sort(_decks, DeckComparer);
}

void CardsManager::UpdateDecks(const protocol::List<UserCardsDeck>& userCardsDecks) {
    for (const UserCardsDeck& userCardsDeck : userCardsDecks) {
        if (Deck* deck = TakeFromServer(userCardsDeck)) DeckUpdated.Raise(deck);
    }
    SortDecks();
}

void CardsManager::UpdateDeck(const UserCardsDeck* userCardsDeck) {
    // Without a deck nothing is changed or sorted, but listeners still get the event.
    if (!userCardsDeck) return DeckUpdated.Raise(ActiveDeck());
    Deck* deck = TakeFromServer(*userCardsDeck);
    if (!deck) return;
    SortDecks();
    DeckUpdated.Raise(deck);
}

// A card can be in several decks, so each is offered the new level, and one event then covers them
// all.
void CardsManager::UpdateDecks(const UpdateCardCollectionNotify& notify) {
    for (Deck* deck : _decks) deck->UpdateLevels(notify);
    DeckUpdated.Raise(ActiveDeck());
}

// The slot stays in _decks with its number, so GetDeck still finds it and a later deck can fill
// it. Clearing the flag lets the last call choose another deck if this one was active. Listeners
// hear of the emptied deck first and of the active one after.
void CardsManager::OnDeckDeleted(const UserCardsDeck* userCardsDeck) {
    Deck* deck = userCardsDeck ? GetDeck(userCardsDeck->deckNumber) : nullptr;
    if (!deck) return;
    deck->Hero.clear();
    deck->Name.clear();
    deck->SetActive(false);
    DeckUpdated.Raise(deck);
    EnsureActiveDeckChoosed([this] { DeckUpdated.Raise(ActiveDeck()); });
}

void CardsManager::EnsureActiveDeckChoosed(Action callback) {
    const Deck* active = ActiveDeck();
    LogWarning("EnsureActiveDeckSelected: current={}", active ? active->ToString() : "");
    if (active) return Run(callback);

    // This finds the oldest because SortDecks keeps _decks in order of creation.
    const auto oldest = std::ranges::find_if(_decks, &Deck::IsCreated);
    if (oldest == _decks.end()) {
        LogWarning(
            "EnsureActiveDeckSelected: there is no active deck and there is no created one, skipping deck activation");
        return Run(callback);
    }
    LogWarning("EnsureActiveDeckSelected: there is no active deck, let's choose the first created one: {}",
               (*oldest)->ToString());
    // The same callback serves both outcomes, so the caller can go on even if the request fails.
    Activate((*oldest)->Number, callback, callback);
}

void CardsManager::SetActiveDeck(int deckNumber, Action callback) {
    Activate(deckNumber, std::move(callback), {});
}

void CardsManager::Activate(int deckNumber, Action onActivated, Action onFailed) {
    LogInfo("SetActiveDeck: deckNumber={}", deckNumber);
    // Until this runs, the former deck stays active. The loop flags one deck and clears the rest,
    // and the event comes before onActivated, so listeners have heard of the change by then. The
    // number and the action are captured by copy, since the handler may outlive this call.
    const auto onChanged = [=, this] {
        for (Deck* deck : _decks) deck->SetActive(deck->Number == deckNumber);
        ActiveDeckChanged.Raise(ActiveDeck());
        Run(onActivated);
    };
    _gameCardService.SelectActiveCardDeckRequest(deckNumber, onChanged, std::move(onFailed));
}

// The place is an index when the card is a spell. For a hero, Deck::Apply changes nothing, so the
// hero appears only with the server's copy of the deck.
void CardsManager::AddCardToDeck(Deck& deck, CardType cardType, std::string cardName, int place, Action callback) {
    Edit(deck,
         protocol::cards::AddCardDeckRequest{
             .cardType = cardType, .cardName = std::move(cardName), .placeOrIndex = place, .deckNumber = deck.Number},
         std::move(callback));
}

void CardsManager::SwapCards(Deck& deck, int firstPlace, int secondPlace, Action callback) {
    Edit(deck,
         protocol::cards::SwapUnitCardsDeckRequest{
             .deckNumber = deck.Number, .firstCardPlace = firstPlace, .secondCardPlace = secondPlace},
         std::move(callback));
}

void CardsManager::Edit(Deck& deck, DeckEdit edit, Action callback) {
    DeckEditQueue& edits = _gameCardService.Edits();
    // A repeated edit is dropped before it is shown or sent, and its callback does not run.
    if (edits.IsDoubleTap(edit)) return;
    // Applied before Send, which takes the edit over by move.
    deck.Apply(edit);
    DeckUpdated.Raise(&deck);
    edits.Send(std::move(edit), [=, this](const UserCardsDeck* saved) {
        UpdateDeck(saved);
        Run(callback);
    });
}

// Nothing changes until the answer comes. If it brings no deck, the decks stay as they are and the
// callback still runs.
void CardsManager::RandomizeDeck(const Deck& deck, CardType cardType, Action callback) {
    _gameCardService.RandomizeDeckRequest(deck.Number, cardType, [=, this](const UserCardsDeck* filled) {
        if (filled) UpdateDeck(filled);
        Run(callback);
    });
}

}  // namespace mg::game

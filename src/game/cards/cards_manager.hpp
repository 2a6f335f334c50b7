// The client's copy of the card collection and of the twelve decks. The cards service makes it and keeps it current.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/all_services.hpp"
#include "engine/scene/event.hpp"
#include "game/cards/deck.hpp"

namespace mg::game {

class GameCardService;

class CardsManager : public app::IService, public Tracked {
public:
    static constexpr int MaxDecksCount = 12;

    // The main scene's. Throws where there is none, as there may not be in a destroy hook.
    static CardsManager& Current() { return app::AllServices::Get<CardsManager>(); }

    explicit CardsManager(GameCardService& gameCardService);
    CardsManager(const CardsManager&) = delete;

    Event<> CollectionInitialized;
    // With the card's name, after a push has replaced its record.
    Event<const std::string&> HeroCardInfoChanged;
    Event<const std::string&> UnitCardInfoChanged;
    Event<const std::string&> SpellCardInfoChanged;
    // With the deck that changed, or with the active one, which may be null, if several may have.
    Event<Deck*> DeckUpdated;
    Event<Deck*> ActiveDeckChanged;

    // The collection: every card of the game, owned or not, in the order in which it is shown.

    bool IsCollectionInitialized() const { return !_heroCards.empty(); }
    const std::vector<HeroCardPtr>& HeroCards() const { return _heroCards; }
    const std::vector<UnitCardPtr>& UnitCards() const { return _unitCards; }
    const std::vector<SpellCardPtr>& SpellCards() const { return _spellCards; }

    static bool IsMelee(protocol::card::UnitAttackType attackType);
    std::vector<UnitCardPtr> MeleeUnits() const;
    std::vector<UnitCardPtr> RangeUnits() const;
    std::vector<UnitCardPtr> SupportsUnits() const;
    std::vector<SpellCardPtr> HealCards() const;
    std::vector<SpellCardPtr> AttackCards() const;
    std::vector<SpellCardPtr> BuffCards() const;

    static bool IsReadyForLevelUp(const UnitCardInfo& unit);
    int LvlUpUnitCardsCount() const;
    int NewCardsCount(CardType cardType) const;

    // Names may be in any letter case. Null if there is no such card or skin.
    HeroCardPtr GetHeroCardInfo(std::string_view cardName) const;
    UnitCardPtr GetUnitCardInfo(std::string_view cardName) const;
    SpellCardPtr GetSpellCardInfo(std::string_view cardName) const;
    std::shared_ptr<CardSkinInfo> GetHeroCardSkinInfo(std::string_view cardName, int skinNumber) const;
    std::shared_ptr<CardSkinInfo> GetUnitCardSkinInfo(std::string_view cardName, int skinNumber) const;
    // Of a unit or a hero; COMMON for anything else.
    HeroClass GetCardHeroClass(std::string_view cardName) const;

    // The decks: oldest first. Each keeps its address for as long as the manager lives.

    const std::vector<Deck*>& Decks() const { return _decks; }
    Deck* ActiveDeck() const;
    Deck* GetDeck(int deckNumber) const;
    int CreatedDecksCount() const;
    bool CanCreateNewDeck() const { return CreatedDecksCount() < MaxDecksCount; }
    // Round the created decks.
    Deck* GetNextDeck(const Deck* currentDeck) const { return StepFrom(currentDeck, 1); }
    Deck* GetPrevDeck(const Deck* currentDeck) const { return StepFrom(currentDeck, -1); }
    // Those that may join the deck, owned or not.
    std::vector<UnitCardPtr> GetUnitsCardsByDeck(const Deck& deck) const;
    std::vector<SpellCardPtr> GetSpellCardsByDeck(const Deck& deck) const;

    // These three call back only if the server agrees. A unit, a spell or a swap shows at once, and is undone if it
    // does not. A hero creates the deck.
    void AddCardToDeck(Deck& deck, CardType cardType, std::string cardName, int place, Action callback = {});
    void SwapCards(Deck& deck, int firstPlace, int secondPlace, Action callback = {});
    void SetActiveDeck(int deckNumber, Action callback = {});
    // These two call back whatever comes of it.
    void RandomizeDeck(const Deck& deck, CardType cardType, Action callback = {});
    void EnsureActiveDeckChoosed(Action callback = {});

    // What the service hears from the server.

    void InitCollection(const protocol::cards::CardCollectionResponse& response);
    void UpdateCollection(const UpdateCardCollectionNotify& notify);
    // Both give a notification that shares the changed record.
    std::optional<UpdateCardCollectionNotify> UpdateCollectionCardSkin(std::string_view cardName, CardType cardType,
                                                                       int skinNumber);
    std::optional<UpdateCardCollectionNotify> UpdateCollectionIsNewCard(std::string_view cardName, CardType cardType,
                                                                        bool isNewCard);
    void UpdateDecks(const protocol::List<UserCardsDeck>& userCardsDecks);
    void UpdateDecks(const UpdateCardCollectionNotify& notify);
    void UpdateDeck(const UserCardsDeck* userCardsDeck);
    void OnDeckDeleted(const UserCardsDeck* userCardsDeck);

private:
    std::optional<UpdateCardCollectionNotify> NotificationOf(std::string_view cardName, CardType cardType) const;

    Deck* StepFrom(const Deck* currentDeck, int step) const;
    Deck* TakeFromServer(const UserCardsDeck& userCardsDeck);
    void SortDecks();
    void Edit(Deck& deck, DeckEdit edit, Action callback);
    void Activate(int deckNumber, Action onActivated, Action onFailed);

    GameCardService& _gameCardService;
    std::vector<HeroCardPtr> _heroCards;
    std::vector<UnitCardPtr> _unitCards;
    std::vector<SpellCardPtr> _spellCards;
    std::array<Deck, MaxDecksCount> _slots;
    std::vector<Deck*> _decks;
};

}  // namespace mg::game

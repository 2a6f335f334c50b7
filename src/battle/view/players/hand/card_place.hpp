// The three places where a player's cards lie: the hand at rest, the opened hand fanned out for choosing, and the spot
// where a new card shows itself. A place lays out its cards and turns the pointer's gestures on them into events; what
// a drop means is for the move input to decide.
#pragma once

#include <vector>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class Card;

using DragEvent = Event<Vec2, Card&>;
using UseCardEvent = Event<Card&, Vec2>;
using UseCardFailedEvent = Event<Card&>;
using UseCardCanceledEvent = Event<Card&>;

// The move input, asked by the hand whether a card released at a world point would land on one of its targets there.
class ICardTargets {
public:
    virtual bool IsCardTargetAt(const Card& card, Vec2 point) const = 0;

protected:
    ~ICardTargets() = default;
};

class CardPlace : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // Given to every card that lies here.
    float CardScale = 1;
    // Only the human's hand answers the pointer.
    bool IsClickable = false;
    // A card that is dragged back in here is put back into the hand.
    Handle<SceneObject> CancelZone;
    Handle<SceneObject> ShowCardTransform;

    Event<> OnClickEvent;
    // A card that aims at units is being dragged.
    DragEvent OnDragEvent;
    Event<> OnHideCardsEvent;
    UseCardEvent OnUseCardEvent;
    // A card that cannot be used now was pulled out of the hand.
    UseCardFailedEvent OnUseCardFailed;
    UseCardCanceledEvent OnUseCardCanceled;
    // A card that aims at the field came back into the cancel zone.
    Event<Card&> OnDragCardCanceled;

    // In the order in which they came into the hand.
    std::vector<Card*> Cards() const;
    bool HasCards() const { return !Cards().empty(); }
    Card* GetCard(int cardNumber) const;
    Card* SelectedCard() const { return _selectedCard; }
    // Shared by every place, so that each card keeps its turn in the drawing order wherever it goes.
    static int NextCardIndex() { return _nextCardIndex++; }

    bool CardDragged() const { return _cardDragged; }
    void SetCardDragged(bool dragged);
    bool IsPointerDown() const { return _isPointerDown; }
    bool DragLocked() const { return _dragLocked; }
    void SetDragLocked(bool locked) { _dragLocked = locked; }
    void SetCancelZoneEnabled(bool isEnabled) { _isCancelZoneEnabled = isEnabled; }

    // The card keeps its place in the world and moves from there.
    void AddCard(Card& card, bool instantly);
    void AddCard(Card& card) { AddCard(card, false); }
    void AddCardInstantly(Card& card) { AddCard(card, true); }
    void MoveCardsTo(CardPlace& destCardPlace);
    void ResetCards();
    // Destroys the cards at once, for a new game state.
    void DestroyCards();
    void CancelCardAction();
    // Only the x counts; on a tie the later card wins.
    Card* GetCardByPosition(Vec2 point) const;

    virtual void RepositionCards(bool instantly) = 0;
    // Where a picked card shows itself, in the world.
    virtual Vec2 ShowCardPosition(const Card& card) const = 0;
    virtual void ShowSelectedCardPreview() = 0;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnUpdate() override;
    std::vector<Card*> VisibleCards() const;
    // The press has lasted long enough to ask for the card's description, so it is no tap.
    bool WasLongPress() const { return _wasLongPress; }

private:
    bool IsOverActiveZone(Vec2 point) const;
    bool IsOverCancelZone(Vec2 point) const;
    // A target of the card under the point wins over the cancel zone, which reaches up over the units nearest the hand.
    bool IsOverTarget(const Card& card, Vec2 point) const;
    void DeliverCardDragEvent(Vec2 point);
    void ClearGesture();

    static inline int _nextCardIndex = 0;
    Handle<Card> _selectedCard;
    bool _isPointerDown = false;
    bool _cardDragged = false;
    bool _isCancelZoneEnabled = true;
    bool _wasOutOfCancelZoneLastFrame = false;
    bool _dragLocked = false;
    bool _wasLongPress = false;
    double _pressTime = 0;
};

// The opened hand: the cards fan out along an arc, and a picked card rises straight above itself.
class ActiveCardPlace : public CardPlace {
public:
    int RotationStep = 10;  // degrees between neighbours
    float Offset = -10;     // taken from each card's width when the fan is measured
    // Dims the board while the hand is open, so that the cards stand out from what they lie over.
    Handle<SceneObject> Veil;

    void RepositionCards(bool instantly) override;
    Vec2 ShowCardPosition(const Card& card) const override;
    void ShowSelectedCardPreview() override;

private:
    void OnUpdate() override;
};

// The hand at rest: a row of cards. A tap that is no drag opens it.
class IdleCardPlace : public CardPlace, public IPointerClickHandler {
public:
    float Offset = 0;  // the gap between neighbours

    void RepositionCards(bool instantly) override;
    Vec2 ShowCardPosition(const Card& card) const override;
    void ShowSelectedCardPreview() override {}

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool _isDragged = false;
};

// Where a new card, or a secret that is revealed, shows itself before it moves on.
class ShowCardPlace : public IdleCardPlace {
public:
    using CardCreatedEvent = Event<Card&>;
    CardCreatedEvent OnCardCreatedEvent;

    Vec2 ShowCardPosition(const Card&) const override { return {}; }
    // The new card's clip calls this when the card is ready to go into the hand.
    void OnCardCreated(Card& card) { OnCardCreatedEvent.Raise(card); }
};

}  // namespace mg::battle

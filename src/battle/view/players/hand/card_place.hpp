// The places in which a hand's cards lie. A place lays its cards out and turns the pointer's gestures into events; what
// a drop means is for the move input to decide.
#pragma once

#include <vector>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class Card;

class CardPlace : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    Event<> OnClickEvent;
    // A card that aims at units is being dragged.
    Event<Vec2, Card&> OnDragEvent;
    Event<> OnHideCardsEvent;
    Event<Card&, Vec2> OnUseCardEvent;
    // A card that cannot be used was pulled out of the hand.
    Event<Card&> OnUseCardFailed;
    Event<Card&> OnUseCardCanceled;
    // A card that aims at the field was brought back into the cancel zone.
    Event<Card&> OnDragCardCanceled;

    bool dragLocked = false;

    // In the order in which they came into the hand.
    std::vector<Card*> Cards() const;
    bool HasCards() const;
    // The nearest along x; null in an empty place.
    Card* GetCardByPosition(Vec2 point) const;
    // Grows with every call, over all places.
    static int NextCardIndex();

    void AddCard(Card& card, bool instantly = false);
    void AddCardInstantly(Card& card) { AddCard(card, true); }
    void MoveCardsTo(CardPlace& destCardPlace);
    void ResetCards();
    virtual void RepositionCards(bool instantly) = 0;
    virtual Vec2 ShowCardPosition(const Card& card) const = 0;

    void SetCancelZoneEnabled(bool isEnabled) { _isCancelZoneEnabled = isEnabled; }
    void CancelCardAction();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    struct Gesture {
        bool isPointerDown = false;
        Handle<Card> selectedCard;
        bool isCardDragged = false;
        bool wasOutOfCancelZone = false;
    };

    std::vector<Card*> VisibleCards() const;
    virtual void ShowSelectedCardPreview() = 0;

    Handle<SceneObject> _showCardTransform;
    Gesture _gesture;

private:
    bool IsOverCancelZone(Vec2 point) const;
    void DeliverCardDragEvent(Card& card, Vec2 point);
    void PutBack(const Card* card);

    float _cardScale = 1;
    bool _isClickable = false;
    Handle<SceneObject> _cancelZone;
    bool _isCancelZoneEnabled = true;
};

// The opened hand: a fan.
class ActiveCardPlace : public CardPlace {
public:
    void RepositionCards(bool instantly) override;
    Vec2 ShowCardPosition(const Card& card) const override;

private:
    void OnUpdate() override;
    void ShowSelectedCardPreview() override;

    int _cardRotation = 10;  // degrees between neighbours
    float _offset = -10;     // how far neighbours overlap
};

// The resting hand: a row, which a click opens.
class IdleCardPlace : public CardPlace, public IPointerClickHandler {
public:
    void RepositionCards(bool instantly) override;
    Vec2 ShowCardPosition(const Card&) const override { return _showCardTransform->WorldPosition(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowSelectedCardPreview() override {}

    float _offset = 0;  // the gap between neighbours
    bool _isDragged = false;
};

// Where a new card is shown before it joins the hand.
class ShowCardPlace : public IdleCardPlace {
public:
    Event<Card&> OnCardCreatedEvent;

    Vec2 ShowCardPosition(const Card&) const override { return {}; }
    void OnCardCreated(Card& card) { OnCardCreatedEvent.Raise(card); }
};

}  // namespace mg::battle

// A player's hand: it lays its cards out in a fan and turns the pointer's gestures on them into events. What a drop
// means is for the move input to decide.
#pragma once

#include <vector>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class Card;

class CardPlace : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // A card that aims at units is being dragged.
    Event<Vec2, Card&> OnDragEvent;
    Event<Card&, Vec2> OnUseCardEvent;
    // A card that cannot be used now was pulled out of the hand.
    Event<Card&> OnUseCardFailed;
    // A card was brought back into the hand.
    Event<Card&> OnCardMoveCanceled;

    // In the order in which they came into the hand; used ones are gone from it.
    std::vector<Card*> Cards() const;
    bool HasCards() const { return !Cards().empty(); }
    Card* GetCard(int cardNumber) const;
    Card* HeldCard() const { return _heldCard; }

    void AddCard(Card& card, bool instantly);
    void ResetCards();
    void RepositionCards(bool instantly);
    // Where a new card comes from.
    Vec2 DeckPosition() const;

    // Puts back the card that is held, without a move.
    void CancelCardAction();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    bool IsOverCancelZone(Vec2 point) const;
    Card* CardAt(Vec2 point) const;

    bool _isClickable = false;         // only the human's hand is
    float _spacing = 150;              // between neighbours' centres
    float _cardRotation = 6;           // degrees between neighbours
    float _cancelZoneHeight = 190;     // above the hand's centre, where a drop puts the card back
    Handle<SceneObject> _deck;         // optional: where new cards come from
    Handle<Card> _heldCard;
};

}  // namespace mg::battle

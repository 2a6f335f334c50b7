#include "battle/view/players/hand/card_place.hpp"

#include <algorithm>

#include "battle/view/players/hand/card.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(CardPlace, Component, _isClickable, _spacing, _cardRotation, _cancelZoneHeight, _deck,
             OnDragEvent, OnUseCardEvent, OnUseCardFailed, OnCardMoveCanceled);

std::vector<Card*> CardPlace::Cards() const {
    std::vector<Card*> cards;
    for (SceneObject* child : Object().Children()) {
        Card* card = child->Find<Card>();
        if (card && !card->IsUsed() && !child->Doomed()) cards.push_back(card);
    }
    return cards;
}

Card* CardPlace::GetCard(int cardNumber) const {
    for (SceneObject* child : Object().Children()) {
        Card* card = child->Find<Card>();
        if (card && !child->Doomed() && card->CardNumber() == cardNumber) return card;
    }
    return nullptr;
}

Vec2 CardPlace::DeckPosition() const {
    if (_deck) return _deck->WorldPosition();
    return Object().ToWorld({900, 0});
}

void CardPlace::AddCard(Card& card, bool instantly) {
    if (card.Object().Parent() != &Object()) card.Object().SetParent(&Object());
    RepositionCards(false);
    if (instantly) card.Move(card.Position(), true);
}

void CardPlace::ResetCards() {
    for (SceneObject* child : Object().Children()) {
        if (child->Find<Card>()) child->DestroyNow();
    }
    _heldCard = nullptr;
}

void CardPlace::RepositionCards(bool instantly) {
    const std::vector<Card*> cards = Cards();
    const float middle = (float(cards.size()) - 1) / 2;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const float offset = float(index) - middle;
        const Vec2 local{offset * _spacing, -std::abs(offset) * std::abs(offset) * 6};
        cards[index]->Object().rotation = -offset * _cardRotation;
        cards[index]->Object().order = int(index);
        cards[index]->Move(Object().ToWorld(local), instantly);
    }
}

bool CardPlace::IsOverCancelZone(Vec2 point) const {
    return Object().ToLocal(point).y < _cancelZoneHeight;
}

Card* CardPlace::CardAt(Vec2 point) const {
    Card* found = nullptr;
    for (Card* card : Cards()) {
        if (card->Object().WorldBounds().Contains(point)) found = card;  // the later one lies on top
    }
    return found;
}

void CardPlace::CancelCardAction() {
    if (Card* card = _heldCard) {
        card->EndDrag();
        card->SetLift(false);
    }
    _heldCard = nullptr;
    RepositionCards(false);
}

void CardPlace::OnPointerDown(const PointerEvent& event) {
    if (!_isClickable) return;
    _heldCard = CardAt(event.position);
    if (_heldCard) _heldCard->SetLift(true);
}

void CardPlace::OnDrag(const PointerEvent& event) {
    Card* card = _heldCard;
    if (!_isClickable || !card) return;
    const SpellCardStateModel& model = *card->SpellCardStateModel();
    if (model.CanUse() && model.targetType == TargetType::UNITS) {
        // The card waits in the air while the arrow aims.
        card->SetLift(true);
        OnDragEvent.Raise(event.position, *card);
    } else {
        card->Drag(event.position);
    }
}

void CardPlace::OnPointerUp(const PointerEvent& event) {
    Card* card = _heldCard;
    if (!_isClickable || !card) return;
    _heldCard = nullptr;
    card->EndDrag();
    card->SetLift(false);
    if (IsOverCancelZone(event.position)) {
        RepositionCards(false);
        return OnCardMoveCanceled.Raise(*card);
    }
    if (!card->SpellCardStateModel()->CanUse()) {
        RepositionCards(false);
        return OnUseCardFailed.Raise(*card);
    }
    card->FlyTo(event.position);
    OnUseCardEvent.Raise(*card, event.position);
    RepositionCards(false);
}

}  // namespace mg::battle

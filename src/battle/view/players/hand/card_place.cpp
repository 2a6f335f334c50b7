/*
 * Keeps a player's cards laid out as children of a place and turns presses, drags and releases on
 * them into events. A press picks the nearest card, a drag delivers it or cancels it, and a
 * release either raises the use event or lays the cards out again. The selected card and the
 * press, drag and cancel-zone flags are shared by these steps, so each gesture has to begin with
 * OnPointerDown. The opened hand spreads its cards on an arc and the resting hand puts them in a
 * row, both through their own RepositionCards.
 */
#include "battle/view/players/hand/card_place.hpp"

#include <algorithm>
#include <cmath>

#include "battle/engine/core/card_models.hpp"
#include "battle/view/players/hand/card.hpp"
#include "battle/view/players/hand/card_information.hpp"
#include "engine/async/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::battle {
namespace {

constexpr double kLongPressSeconds = 0.5;

// Quadratic curve: the control point pulls the line without lying on it. At t = 0.5 the weights
// are 0.25, 0.5 and 0.25, so the curve gets halfway from the chord to the control point.
Vec2 Bezier(Vec2 from, Vec2 control, Vec2 to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1 - t;
    return u * u * from + 2 * u * t * control + t * t * to;
}

float WorldWidth(const Card& card) {
    return card.Object().WorldBounds().Size().x;
}

}  // namespace

MG_COMPONENT(CardPlace, Component, CardScale, IsClickable, CancelZone, ShowCardTransform, OnClickEvent, OnDragEvent,
             OnHideCardsEvent, OnUseCardEvent, OnUseCardFailed, OnUseCardCanceled, OnDragCardCanceled, CancelCardAction,
             MoveCardsTo);
MG_COMPONENT(ActiveCardPlace, CardPlace, RotationStep, Offset, Veil);
MG_COMPONENT(IdleCardPlace, CardPlace, Offset);
MG_COMPONENT(ShowCardPlace, IdleCardPlace, OnCardCreatedEvent);

// Built afresh from the children on every call, so callers may reparent or destroy cards while
// they loop over the result. Children already doomed are left out.
std::vector<Card*> CardPlace::Cards() const {
    std::vector<Card*> cards;
    for (SceneObject* child : Object().Children()) {
        Card* card = child->Find<Card>();
        if (card && !child->Doomed()) cards.push_back(card);
    }
    // The child order cannot serve here, because DeliverCardDragEvent makes a dragged card the
    // last sibling.
    std::ranges::stable_sort(cards, {}, &Card::SiblingIndex);
    return cards;
}

std::vector<Card*> CardPlace::VisibleCards() const {
    std::vector<Card*> cards = Cards();
    std::erase_if(cards, [](const Card* card) { return !card->IsVisible(); });
    return cards;
}

Card* CardPlace::GetCard(int cardNumber) const {
    for (Card* card : Cards()) {
        if (card->CardNumber() == cardNumber) return card;
    }
    return nullptr;
}

// The event is raised only when the flag turns from false to true, so calling this on every drag
// step hides the cards once. The flag is set first, so listeners already see the drag.
void CardPlace::SetCardDragged(bool dragged) {
    const bool started = dragged && !_cardDragged;
    _cardDragged = dragged;
    if (started) OnHideCardsEvent.Raise();
}

void CardPlace::AddCard(Card& card, bool instantly) {
    if (card.Object().Parent() != &Object()) card.Object().SetParent(&Object(), Keep::World);
    card.Scale(CardScale);
    RepositionCards(instantly);
}

void CardPlace::MoveCardsTo(CardPlace& destCardPlace) {
    for (Card* card : Cards()) destCardPlace.AddCard(*card, false);
}

void CardPlace::ResetCards() {
    for (Card* card : Cards()) {
        if (card->IsVisible()) card->ResetPosition(CardScale);
    }
}

void CardPlace::DestroyCards() {
    for (Card* card : Cards()) card->Object().DestroyNow();
    ClearGesture();
}

// Leaves _wasLongPress alone: a click is judged by it after the gesture is cleared, and the next
// accepted press resets it.
void CardPlace::ClearGesture() {
    _selectedCard = nullptr;
    _cardDragged = false;
    _isPointerDown = false;
    _wasOutOfCancelZoneLastFrame = false;
}

void CardPlace::CancelCardAction() {
    // The card is copied out because ClearGesture empties _selectedCard. Clearing before the event
    // means listeners find no gesture under way, and later drag steps of the same press are
    // ignored.
    if (Card* card = _selectedCard; card && _cardDragged) {
        ClearGesture();
        OnUseCardCanceled.Raise(*card);
    }
    ResetCards();
    RepositionCards(false);
}

// Null when the place is empty. With cards at x = 2 and x = 4 and a point at x = 3, both are 1
// away and the second is returned, because the comparison accepts equality.
Card* CardPlace::GetCardByPosition(Vec2 point) const {
    Card* nearest = nullptr;
    float best = 0;
    for (Card* card : Cards()) {
        const float distance = std::abs(card->Position().x - point.x);
        if (!nearest || distance <= best) {
            nearest = card;
            best = distance;
        }
    }
    return nearest;
}

bool CardPlace::IsOverActiveZone(Vec2 point) const {
    return Object().WorldBounds().Contains(point);
}

bool CardPlace::IsOverCancelZone(Vec2 point) const {
    return _isCancelZoneEnabled && CancelZone && CancelZone->WorldBounds().Contains(point);
}

// False when no parent implements ICardTargets, and then the cancel zone alone decides.
bool CardPlace::IsOverTarget(const Card& card, Vec2 point) const {
    const auto* targets = Object().FindInParents<ICardTargets>();
    return targets && targets->IsCardTargetAt(card, point);
}

void CardPlace::OnPointerDown(const PointerEvent& event) {
    if (!IsClickable) return;
    _isPointerDown = true;
    _wasLongPress = false;
    _pressTime = Clock::Current().RealTime();
    _selectedCard = GetCardByPosition(event.position);
    ShowSelectedCardPreview();
    // A drag normally begins inside the cancel zone, so it has to leave the zone once before
    // coming back can cancel it.
    _wasOutOfCancelZoneLastFrame = false;
}

// A card held still for a while is asked about rather than played.
void CardPlace::OnUpdate() {
    if (!_isPointerDown || _cardDragged || _wasLongPress || !_selectedCard) return;
    // Measured in real time, from the moment of the press. Once a drag has begun, the early return
    // above keeps the description from being asked for.
    if (Clock::Current().RealTime() - _pressTime < kLongPressSeconds) return;
    _wasLongPress = true;
    if (ICardInformation* information = ICardInformation::Instance()) {
        information->ShowSpellCardInformation(*_selectedCard->SpellCardStateModel());
    }
}

void CardPlace::OnDrag(const PointerEvent& event) {
    if (!IsClickable || !_selectedCard || _dragLocked || !_isPointerDown) return;
    Card& card = *_selectedCard;
    const Vec2 point = event.position;
    // A drag already under way goes on even if the card stops being usable in the middle of it;
    // OnPointerUp asks CanUse again before the card is played.
    const bool usable = card.SpellCardStateModel()->CanUse() || _cardDragged;
    if (usable) {
        // An unusable card does nothing while the pointer stays within the place. Leaving it
        // reports the failure once, since dropping the selection makes the remaining drag steps
        // return early.
        DeliverCardDragEvent(point);
    } else if (!IsOverActiveZone(point)) {
        OnHideCardsEvent.Raise();
        OnUseCardFailed.Raise(card);
        _cardDragged = false;
        _selectedCard = nullptr;
        return;
    }
    // A target in the zone neither cancels nor counts as a way out of it, so that a card that crosses one on its way
    // up from the hand is not put back.
    const bool inCancelZone = IsOverCancelZone(point);
    const bool overTarget = inCancelZone && IsOverTarget(card, point);
    if (inCancelZone && !overTarget && _cardDragged && _wasOutOfCancelZoneLastFrame) {
        // Has to come before CancelCardAction, which ends the gesture and raises
        // OnUseCardCanceled; a card aimed at the field therefore raises both events, in this
        // order.
        if (card.SpellCardStateModel()->targetType == TargetType::FIELD) OnDragCardCanceled.Raise(card);
        CancelCardAction();
    }
    // Over a target inside the zone the earlier value is kept. Outside, then over a target, then
    // plain zone gives true, true and a cancel; a drag that has never left the zone stays false
    // throughout.
    _wasOutOfCancelZoneLastFrame = !inCancelZone || (overTarget && _wasOutOfCancelZoneLastFrame);
}

// A card aimed at units stays in the hand and only reports the point, while one aimed at the field
// follows the pointer itself. Any other target type just marks the drag as begun.
void CardPlace::DeliverCardDragEvent(Vec2 point) {
    Card& card = *_selectedCard;
    const TargetType targetType = card.SpellCardStateModel()->targetType;
    if (targetType == TargetType::UNITS) {
        card.Object().SetAsLastSibling();
        OnDragEvent.Raise(point, card);
    } else if (targetType == TargetType::FIELD) {
        card.Show();
        card.Drag(point);
    }
    SetCardDragged(true);
}

void CardPlace::OnPointerUp(const PointerEvent& event) {
    if (!IsClickable || !_isPointerDown) return;
    Card* card = _selectedCard;
    const bool dragged = _cardDragged;
    // The card and the drag flag are read before this line because it resets both. Listeners of
    // the events below then start from a finished gesture.
    ClearGesture();
    if (!card || !card->SpellCardStateModel()->CanUse() || !dragged) return RepositionCards(false);
    if (IsOverCancelZone(event.position) && !IsOverTarget(*card, event.position)) {
        OnUseCardCanceled.Raise(*card);
        return RepositionCards(false);
    }
    OnUseCardEvent.Raise(*card, event.position);
}

void ActiveCardPlace::RepositionCards(bool instantly) {
    if (!HasCards()) return;
    // Comes before the widths are measured, so that any change it makes to the cards' size is
    // counted.
    ResetCards();
    const std::vector<Card*> cards = VisibleCards();
    const Rect rect = Object().WorldBounds();
    const Vec2 centre = rect.Center();
    float width = 0;
    // A negative Offset widens the fan: at -10, a card 100 wide counts as 110. The sum is then
    // capped at the width of the place, which squeezes a large hand together.
    for (const Card* card : cards) width += WorldWidth(*card) - Offset;
    width = std::min(width, rect.Size().x);
    const Vec2 from{centre.x - width / 2, centre.y};
    const Vec2 control{centre.x, rect.max.y};
    const Vec2 to{centre.x + width / 2, centre.y};

    const int count = int(Cards().size());
    const int half = count / 2;
    int rotation = RotationStep * half;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        // Cards sit at the middle of equal shares of the arc: four get 0.125, 0.375, 0.625 and
        // 0.875, and a single card gets 0.5, the top.
        const float t = (float(k) + 0.5f) / float(cards.size());
        cards[k]->Move(Bezier(from, control, to, t), instantly);
        // An even hand has no middle card, so the zero angle is skipped. With a step of 10 and all
        // cards visible, four cards get 20, 10, -10, -20 and five get 20, 10, 0, -10, -20.
        if (count % 2 == 0 && int(k) == half) rotation -= RotationStep;
        cards[k]->Rotate(float(rotation - int(k) * RotationStep));
    }
}

Vec2 ActiveCardPlace::ShowCardPosition(const Card& card) const {
    const float y = ShowCardTransform ? ShowCardTransform->WorldPosition().y : card.Position().y;
    return {card.Position().x, y};
}

void ActiveCardPlace::ShowSelectedCardPreview() {
    if (Card* card = SelectedCard()) card->ShowPreview();
}

// A tap anywhere else closes the opened hand, except while a step of the battle tutorial leads the player to it, which a
// stray tap would undo. A step that asks for anything else (a unit, a target, or none, as the player plays alone)
// leaves the hand to close as in every battle, so that nothing it asks for stays behind the cards.
void ActiveCardPlace::OnUpdate() {
    // The long-press check lives in the base update and would stop working in the opened hand
    // without this call.
    CardPlace::OnUpdate();
    const bool open = HasCards();
    if (Veil && Veil->Active() != open) Veil->SetActive(open);
    if (!Input::Current().PointerPressed() || IsPointerDown() || !open) return;
    if (const auto step = ui::Tutorials::StartedTutorialStep(); step && step->tutorial == ui::TutorialType::Battle &&
                                                                 step->keepsHandOpen && (step->activated || step->waiting))
        return;
    OnHideCardsEvent.Raise();
}

void IdleCardPlace::RepositionCards(bool instantly) {
    if (!HasCards()) return;
    ResetCards();
    const std::vector<Card*> cards = VisibleCards();
    if (cards.empty()) return;
    float span = 0;
    // The last card's width is left out because the span runs from the first card's position to
    // the last one's. Three cards 100 wide with a gap of 10 give 220, hence positions -110, 0 and
    // 110 around the centre.
    for (std::size_t k = 0; k + 1 < cards.size(); ++k) span += WorldWidth(*cards[k]) + Offset;
    const Vec2 centre = Object().WorldBounds().Center();
    float x = centre.x - span / 2;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        if (k > 0) x += WorldWidth(*cards[k - 1]) + Offset;
        cards[k]->Move({x, centre.y}, instantly);
    }
}

Vec2 IdleCardPlace::ShowCardPosition(const Card&) const {
    return ShowCardTransform ? ShowCardTransform->WorldPosition() : Object().WorldPosition();
}

void IdleCardPlace::OnPointerDown(const PointerEvent& event) {
    CardPlace::OnPointerDown(event);
    _isDragged = false;
}

void IdleCardPlace::OnDrag(const PointerEvent& event) {
    CardPlace::OnDrag(event);
    // While dragging is locked, a moving pointer still counts as a tap and can open the hand.
    if (!DragLocked()) _isDragged = true;
}

void IdleCardPlace::OnPointerClick(const PointerEvent&) {
    if (IsClickable && !_isDragged && !WasLongPress()) OnClickEvent.Raise();
    _isDragged = false;
}

}  // namespace mg::battle

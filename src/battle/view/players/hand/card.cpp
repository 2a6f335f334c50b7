#include "battle/view/players/hand/card.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_model.hpp"
#include "battle/view/players/hand/card_place.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"
#include "ui/kit/cards/spell_card_view.hpp"

namespace mg::battle {
namespace {

constexpr float kFollowSpeed = 14;  // per second, of the distance left
constexpr float kLift = 60;
constexpr float kUseSeconds = 0.55f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kShownScale = 0.8f;  // of a played card, over the board

}  // namespace

MG_COMPONENT(Card, Component, _spellCardView, _highlight, _combo);

void Card::Init(SpellStatePtr model, int cardBackId, bool isNewCard) {
    _battleController = Object().FindInParents<BattleController>();
    _cardBackId = cardBackId;
    SetSpellCardStateModel(std::move(model));
    if (!isNewCard) return;
    if (const CardPlace* place = GetCardPlace()) {
        Object().SetWorldPosition(place->DeckPosition());
        Object().scale = {0.3f, 0.3f};
    }
}

void Card::SetSpellCardStateModel(SpellStatePtr model) {
    _model = std::move(model);
    _spellCardView->cardBackId = _cardBackId;
    _spellCardView->Init(*_model, false);
    if (!_model->SpellCard()) _spellCardView->InitCardBackOnly(_cardBackId);
    _canUseChanged = _model->OnCanUseChanged.Subscribe([this](bool canUse) { HandleCanUseChanged(canUse); });
    _comboChanged = _model->OnComboChanged.Subscribe([this](bool isCombo) {
        if (_combo) _combo->SetActive(isCombo && _model->CanUse());
    });
    HandleCanUseChanged(_model->CanUse());
}

bool Card::IsFaceShown() const {
    return _spellCardView->IsFaceShown();
}

std::string Card::ToString() const {
    return _model ? _model->ToString() : "card";
}

CardPlace* Card::GetCardPlace() const {
    return Object().FindInParents<CardPlace>();
}

void Card::HandleCanUseChanged(bool canUse) {
    if (_highlight) _highlight->SetActive(canUse && !_isUsed);
    if (_combo) _combo->SetActive(canUse && !_isUsed && _model->IsCombo());
}

void Card::Move(Vec2 position, bool instantly) {
    _spot = position;
    _hasSpot = true;
    if (instantly) Object().SetWorldPosition(position);
}

void Card::Drag(Vec2 position) {
    _dragged = true;
    _flightTarget = position;
}

void Card::OnUpdate() {
    if (_isUsed) return;
    const float step = 1 - std::exp(-kFollowSpeed * Clock::Current().RealDelta());
    Vec2 target = _spot;
    float scale = 1;
    float angleWanted = Object().rotation;
    if (_dragged) {
        target = _flightTarget;
        scale = 0.8f;
        angleWanted = 0;
    } else if (_lifted) {
        target.y += kLift;
        scale = 1.12f;
    }
    if (!_hasSpot && !_dragged) return;
    const Vec2 now = Object().WorldPosition();
    Object().SetWorldPosition(now + (target - now) * step);
    Object().scale += (Vec2{scale, scale} - Object().scale) * step;
    Object().rotation += (angleWanted - Object().rotation) * step;
}

void Card::Use(SpellStatePtr model, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer, Completion onComplete) {
    if (_isUsed) {
        if (onComplete) onComplete();
        return;
    }
    _isUsed = true;
    if (model) SetSpellCardStateModel(std::move(model));
    HandleCanUseChanged(false);
    // The opponent's card is shown face up on its way, a secret face down.
    if (!isSecretAdd && !isHumanPlayer && _model->SpellCard()) _spellCardView->SetFaceShown(true);
    if (isSecretAdd && !isHumanPlayer) _spellCardView->InitCardBackOnly(_cardBackId);
    (void)isSecretPlay;
    if (_battleController) _battleController->Model().battleState.cardsInUse.emplace_back(this);
    StartRoutine(UseSpellCoroutine(std::move(onComplete)));
}

Routine Card::UseSpellCoroutine(Completion onComplete) {
    const Vec2 from = Object().WorldPosition();
    const Vec2 fromScale = Object().scale;
    const float fromAngle = Object().rotation;
    for (float time = 0; time < kUseSeconds; time += Clock::Current().Delta()) {
        const float t = time / kUseSeconds;
        const float eased = 1 - (1 - t) * (1 - t);
        Object().SetWorldPosition(from + (_flightTarget - from) * eased);
        Object().scale = fromScale + (Vec2{kShownScale, kShownScale} - fromScale) * eased;
        Object().rotation = fromAngle * (1 - eased);
        co_await NextFrame();
    }
    co_await Seconds(0.35);
    auto* group = Object().Find<Group>();
    for (float time = 0; time < kFadeSeconds; time += Clock::Current().Delta()) {
        const float t = time / kFadeSeconds;
        Object().scale = Vec2{kShownScale, kShownScale} * (1 - 0.5f * t);
        if (group) group->alpha = 1 - t;
        co_await NextFrame();
    }
    if (_battleController) std::erase(_battleController->Model().battleState.cardsInUse, this);
    Object().Destroy();
    if (onComplete) onComplete();
}

}  // namespace mg::battle

/*
 * Borrows a card's object for the length of the effect and gives it back. SetCard must come before
 * the timing routine and while the card still hangs from its own parent, as CleanUp returns it
 * there. The routine waits for the card to stop moving, takes it under CardContent, runs the
 * action and then completes. Completion and reset both go through CleanUp.
 */
#include "battle/view/effects/card_vfx.hpp"

#include "battle/view/players/interface/secret_ui.hpp"
#include "engine/animation/tween.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(CardVFX, BaseVFX, CardContent, secretCardIconApplyToTarget, MoveCardToCenter, WorldPositionStay);

namespace {
constexpr float kToCenterSeconds = 0.5f;
}

void CardVFX::SetCard(SceneObject& card) {
    _card = &card;
    _originalCardParent = card.Parent();
}

void CardVFX::SetSecretCardIcon(SecretUI* icon) {
    _secretCardIcon = icon;
    ApplySecretCardIconTransformToTarget();
}

void CardVFX::ApplySecretCardIconTransformToTarget() {
    if (secretCardIconApplyToTarget && _secretCardIcon) {
        secretCardIconApplyToTarget->SetWorldPosition(_secretCardIcon->Object().WorldPosition());
    }
}

IFlyingCard* CardVFX::Presenter() const {
    return _card ? _card->Find<IFlyingCard>() : nullptr;
}

Routine CardVFX::TimingRoutine() {
    OnEffectStartedCallback.Raise();
    co_await Until([this] {
        // Looked up afresh on each check, so a card that disappears ends the wait instead of
        // blocking it.
        const IFlyingCard* card = Presenter();
        return !card || !card->IsMoving();
    });
    if (_card && CardContent) {
        if (WorldPositionStay) {
            _card->SetParent(CardContent.Get(), Keep::World);
        } else {
            _card->SetParent(CardContent.Get(), Keep::Local);
            _card->SetWorldPosition({});
        }
        if (MoveCardToCenter) {
            // Both tweens start before either is awaited, so they share the same half second.
            const RoutineHandle move = StartRoutine(TweenPosition(_card, {}, kToCenterSeconds, Ease::InOut));
            const RoutineHandle scale = StartRoutine(TweenScale(_card, Vec2(1), kToCenterSeconds, Ease::InOut));
            co_await move;
            co_await scale;
        }
    }
    OnEffectAction();
    if (IFlyingCard* card = Presenter()) card->SetVisible(true);
    // With the action at 1 and completion at 3, it waits 2 more seconds; with completion set
    // before the action, the routine ends here without completing.
    if (OnActionTime > OnCompleteTime) co_return;
    co_await Seconds(OnCompleteTime - OnActionTime);
    if (OnCompleteTime >= 0) OnEffectCompleted();
}

void CardVFX::CleanUp() {
    if (_card) _card->SetParent(_originalCardParent.Get(), Keep::World);
    _card = nullptr;
    _originalCardParent = nullptr;
    _secretCardIcon = nullptr;
}

void CardVFX::OnEffectCompleted() {
    if (!IsPlaying()) return;
    // The card leaves before the base class completes the effect. CleanUp empties the handles, so
    // running it again moves nothing.
    CleanUp();
    BaseVFX::OnEffectCompleted();
}

void CardVFX::ResetEffect() {
    CleanUp();
    BaseVFX::ResetEffect();
}

}  // namespace mg::battle

/*
 * Switches a star between its plain picture and an override sprite that shows it lit. An animated
 * Activate leaves the override empty while the clip runs, and OnActivated sets it at the end;
 * without a clip player that step runs at once. The state itself changes at the start of either
 * call, before any animation.
 */
#include "ui/kit/star.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"

namespace mg::ui {

MG_COMPONENT(Star, Component, _starImage, _activeSprite, _animation, _activateParticles, _deactivateParticles, Activate,
             Deactivate, OnActivated);

void Star::Activate(bool withAnim) {
    _isActive = true;
    _starImage->overrideSprite = withAnim ? Sprite() : _activeSprite;
    if (!withAnim) return;
    if (_animation) {
        _animation->Play("StarActivate");
    } else {
        OnActivated();
    }
}

void Star::OnActivated() {
    // It may have been put out again while the clip ran.
    if (!_isActive) return;
    if (_activateParticles) _activateParticles->Play();
    _starImage->overrideSprite = _activeSprite;
}

void Star::Deactivate(bool withAnim) {
    _isActive = false;
    // The lit sprite goes at once, so the clip "StarDeactivate" starts with the override already
    // gone.
    _starImage->overrideSprite = {};
    if (!withAnim) return;
    if (_animation) _animation->Play("StarDeactivate");
    if (_deactivateParticles) _deactivateParticles->Play();
}

void Star::OnUpdate() {
    if (Input::Current().KeyReleased(KeyCode::A)) Activate(true);
    if (Input::Current().KeyReleased(KeyCode::D)) Deactivate(true);
}

}  // namespace mg::ui

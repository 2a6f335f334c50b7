// One star of a rating, which lights up and goes out.
#pragma once

#include "engine/assets/sprite.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ClipPlayer;
class Image;
class ParticleSystem;
}  // namespace mg::inline engine

namespace mg::ui {

class Star : public Component {
public:
    void Activate(bool withAnim);
    void Deactivate(bool withAnim);
    // The end of the clip "StarActivate".
    void OnActivated();
    bool IsActive() const { return _isActive; }

private:
    void OnUpdate() override;

    Handle<Image> _starImage;
    Sprite _activeSprite;
    Handle<ClipPlayer> _animation;
    Handle<ParticleSystem> _activateParticles;
    Handle<ParticleSystem> _deactivateParticles;
    bool _isActive = false;
};

}  // namespace mg::ui

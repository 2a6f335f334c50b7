// A card's highlight and its clips.
#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ClipPlayer;
class Group;
class Image;
class ParticleSystem;
}  // namespace mg::inline engine

namespace mg::battle {

class CardSelection : public Component {
public:
    void SetActive(bool isActive);
    void SetCombo(bool isCombo);
    void SetGold(bool isGold);

    void SetVisible(bool isVisible);
    void SetAlpha(float alpha);
    void PlayNewCardAnimation(bool isFaceShown);
    void EmitHideParticles();

private:
    void UpdateHighlight();

    Handle<ParticleSystem> _hideParticles;
    Handle<Image> _highlight;
    Color _highlightNormal;
    Color _highlightCombo;
    Color _highlightNormalGold;
    Color _highlightComboGold;
    Handle<Image> _skeletImage;  // the flash that the clips lay over the card
    Handle<ClipPlayer> _animation;
    Handle<Group> _mainCanvasGroup;

    bool _isCombo = false;
    bool _isGold = false;
};

}  // namespace mg::battle

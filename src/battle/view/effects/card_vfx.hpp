// A used spell card's last flight: the effect takes the card from the hand, carries it to the middle of the board,
// shows it, and hands it back to where it came from when it is over. A secret's icon can lead a part of the effect.
#pragma once

#include "battle/view/effects/vfx_effects_controller.hpp"

namespace mg::battle {

class SecretUI;

// What the flight asks of the card that it carries; the card presenter answers it.
class IFlyingCard {
public:
    virtual ~IFlyingCard() = default;

    // Still on its own way out of the hand.
    virtual bool IsMoving() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

class CardVFX : public BaseVFX {
public:
    Handle<SceneObject> CardContent;
    Handle<SceneObject> secretCardIconApplyToTarget;  // follows the secret's icon, if there is one
    bool MoveCardToCenter = false;
    bool WorldPositionStay = false;

    // The card's object; its present parent is where it goes back to.
    void SetCard(SceneObject& card);
    void SetSecretCardIcon(SecretUI* icon);
    void ApplySecretCardIconTransformToTarget();
    void CleanUp();

    void OnEffectCompleted() override;
    void ResetEffect() override;
    SceneObject* Card() const { return _card; }

protected:
    Routine TimingRoutine() override;

private:
    void OnUpdate() override { ApplySecretCardIconTransformToTarget(); }
    IFlyingCard* Presenter() const;

    Handle<SceneObject> _card;
    Handle<SceneObject> _originalCardParent;
    Handle<SecretUI> _secretCardIcon;
};

}  // namespace mg::battle

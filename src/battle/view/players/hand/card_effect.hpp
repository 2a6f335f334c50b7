// What a card asks of the effect that takes it off the screen.
#pragma once

namespace mg::inline engine {
class SceneObject;
}

namespace mg::battle {

class ICardEffect {
public:
    virtual ~ICardEffect() = default;

    // The effect carries the object while it plays, and hands it back to its parent when it ends or is reset.
    virtual void SetCard(SceneObject& card) = 0;
    // Null unless the card becomes a secret or was one. The icon of a revealed secret is gone after this frame.
    virtual void SetSecretCardIcon(SceneObject* icon) = 0;
    virtual void ApplySecretCardIconTransformToTarget() = 0;
};

}  // namespace mg::battle

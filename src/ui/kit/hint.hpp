// A bubble that opens at a tapped point, turns away from the edges of its viewport, and closes at the next tap.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
}

namespace mg::ui {

// Its pivot is the point that it opens from.
class Hint : public Component {
public:
    // Raises OnHide before OnShow. A given viewport replaces the earlier one; without any, the screen is it.
    virtual void Show(Vec2 screenPos, SceneObject* newViewport = nullptr);
    void Hide();

    bool FlippedX() const { return _flipped.x; }
    bool FlippedY() const { return _flipped.y; }
    void SetFlippedX(bool flipped) { Flip(0, flipped); }
    void SetFlippedY(bool flipped) { Flip(1, flipped); }

    Handle<SceneObject> viewport;
    Event<> OnShow;
    Event<> OnHide;

protected:
    void OnAwake() override { Hide(); }

private:
    void OnUpdate() override;
    void Flip(int axis, bool flipped);

    Handle<Image> _flippable;              // the bubble's picture; the object's own if empty
    Handle<SceneObject> _flipContentRoot;  // the picture's object if empty
    std::optional<bool> _isShown;
    std::uint64_t _shownInFrame = 0;
    glm::bvec2 _flipped{false};
};

}  // namespace mg::ui

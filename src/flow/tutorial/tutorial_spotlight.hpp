// Keeps a tutorial step's window in its dimmed sheet over what the step points at, wherever the layout has put it:
// every frame its object takes the target's rectangle, and the sheet's sides and the pointing hand hang around it. The
// target is found by its path from the top of the scene, since it lives in another window or on the board. A place on
// the board is a point at a unit's feet, so the window can be given a least size and an offset. While there is no
// target on screen, the window closes and the sheet covers everything; a target in a mask opens it only as far as the
// mask shows it, and a long one only at its top. Where the window lies over more than the target, as a unit's window
// over a neighbour on the board, it can be made to let the pointer through to the target alone. A badge of the target
// that the window's edge would cut, as a unit's numbers are, is taken in whole.
#pragma once

#include <string>

#include "engine/input/hit_test.hpp"
#include "engine/math/geometry.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/handle.hpp"

namespace mg::flow {

class TutorialSpotlight : public Component, public IPointerSieve {
public:
    bool LetsThrough(const SceneObject& beneath) const override;

private:
    void OnLateUpdate() override;

    // A path, or several joined by commas, of which the first on screen is taken.
    std::string _target;
    float _padding = 0;
    Vec2 _minSize{0};
    // A long list is opened only at its top, so far down.
    float _maxHeight = 0;
    Vec2 _offset{0};
    // The hand taps from below even with room above, where it would lie over another control there.
    bool _fromBelow = false;
    // Where in the window, from its lower left to its upper right, the hand's finger comes down: the middle of the top
    // edge, or for a target with another control close above, a corner of it that no label takes.
    Vec2 _pointerAt{0.5f, 1.f};
    bool _onlyTarget = false;
    // Parts of the target, such as a unit's numbers, that the window takes in whole where it would cut them.
    std::string _whole;
    Handle<SceneObject> _found;
};

}  // namespace mg::flow

// Keeps a tutorial step's window in its dimmed sheet over what the step points at, wherever the layout has put it:
// every frame its object takes the target's rectangle, and the sheet's sides and the pointing hand hang around it. The
// target is found by its path from the top of the scene, since it lives in another window or on the board. A place on
// the board is a point at a unit's feet, so the window can be given a least size and an offset. While there is no
// target on screen, the window closes and the sheet covers everything; a target in a mask opens it only as far as the
// mask shows it, and a long one only at its top.
#pragma once

#include <string>

#include "engine/math/geometry.hpp"
#include "engine/scene/component.hpp"

namespace mg::flow {

class TutorialSpotlight : public Component {
private:
    void OnLateUpdate() override;

    std::string _target;
    float _padding = 0;
    Vec2 _minSize{0};
    // A long list is opened only at its top, so far down.
    float _maxHeight = 0;
    Vec2 _offset{0};
    // The hand taps from below even with room above, where it would lie over another control there.
    bool _fromBelow = false;
};

}  // namespace mg::flow

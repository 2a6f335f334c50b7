// Finds what lies under the pointer, and who answers for it.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {

class DrawOrder;

// A component that lets the pointer through its object's rectangle only to some of what lies beneath, and stops it
// there otherwise, as a window in a sheet that opens onto one thing alone.
class IPointerSieve {
public:
    virtual bool LetsThrough(const SceneObject& beneath) const = 0;

protected:
    ~IPointerSieve() = default;
};

// The topmost object whose graphic or collider stops the pointer at a world point, honouring masks, groups and sieves.
SceneObject* HitTest(Vec2 point);

// The whole world's draw order as it stands now, for the pointer's questions. It is kept between calls, so that the
// tree is walked again only once it has changed shape; good until the next call.
const DrawOrder& PointerOrder();

// The nearest object at or above this one that has an enabled component of the given kind.
template <class Receiver>
SceneObject* NearestWith(SceneObject* object) {
    for (; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (component->ActiveAndEnabled() && dynamic_cast<Receiver*>(component.get())) return object;
        }
    }
    return nullptr;
}

}  // namespace mg::inline engine

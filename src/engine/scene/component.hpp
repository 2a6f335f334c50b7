// The base of everything that gives a scene object behaviour or a look.
#pragma once

#include <bitset>
#include <vector>

#include "engine/async/routine.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"

namespace mg::inline engine {

// A constructor only sets defaults: templates keep a copy that never wakes. Work begins in OnAwake.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Object() const { return *_object; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool ActiveAndEnabled() const { return _running; }
    bool Woken() const { return _woken; }

    // Removes this component alone, at the end of the frame.
    void DestroyComponent();

    // The first step runs inside this call. The routine ends when the object is deactivated or destroyed, but not when
    // the component is disabled. On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    // Once, when the object is first active, even if the component is disabled. Fields and references are set by then.
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    // Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Only if the component woke. The object's children are still there.
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    enum Phase { kUpdate, kAnimate, kLateUpdate, kPhaseCount };

    // Every frame, in this order, with routines after the updates. A component that does not override one is asked once
    // and then costs nothing.
    virtual void OnUpdate() { _declined.set(kUpdate); }
    virtual void OnAnimate() { _declined.set(kAnimate); }
    virtual void OnLateUpdate() { _declined.set(kLateUpdate); }

    void CallHook(void (Component::*hook)());
    void WakeIfDue();
    void RefreshEnabled();
    void RunDestroyHook();

    // What every frame's walk over the tree reads comes first, in the cache line of the class's own table.
    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _woken = false;
    bool _started = false;
    bool _running = false;
    bool _dying = false;
    std::bitset<kPhaseCount> _declined;
    std::bitset<kPhaseCount> _listed;
    std::vector<RoutineHandle> _routines;
};

}  // namespace mg::inline engine

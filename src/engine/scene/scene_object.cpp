/*
 * Maintains the tree of scene objects and brings components' hooks in line with it. SetActive,
 * Adopt and RunDestroyHooks all go through RefreshActivity, which settles the flags of a whole
 * subtree before any hook runs. Destruction has separate stages: hooks run first, and handles
 * expire and memory is freed later. Hooks may change the tree at nearly any point, so loops around
 * them use snapshots or indices and check the state again. Whatever alters the shape calls
 * Reshaped, so that walks kept elsewhere know they are out of date.
 */
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/reflection/describe.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

MG_RECORD(SceneObject, name, layer, order, anchorMin, anchorMax, pivot, position, size, scale, rotation, SetActive,
          Destroy, SetAsLastSibling);

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return (parent ? *parent : World::Current().Root()).Adopt(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    Reshaped();
}

void SceneObject::SetActive(bool active) {
    if (_active != active) Reshaped();
    _active = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    // Without a parent there is no activity to inherit: an unattached tree stays asleep until
    // Adopt gives its top a parent.
    if (!_parent) return;
    // Flags first and hooks afterwards, so that a hook which changes the tree always finds it consistent.
    std::vector<Component*> affected;
    SpreadActivity(_parent->_activeInHierarchy, affected);
    // One flag speaks for the whole list, because a single spread turns every object it touches
    // the same way.
    const bool activated = _activeInHierarchy;
    for (Component* component : affected) {
        if (activated) {
            component->WakeIfDue();
        } else if (!component->Object()._activeInHierarchy) {
            // Done for all before the first OnDisable below. Disabling a component alone does not
            // stop its routines, so this is the place where deactivation does.
            component->StopAllRoutines();
        }
    }
    // RefreshEnabled works from the present flags, so if an earlier hook switched an object back,
    // its components follow the newer state.
    for (Component* component : affected) component->RefreshEnabled();
}

void SceneObject::SpreadActivity(bool parentActive, std::vector<Component*>& affected) {
    const bool active = parentActive && _active && !_dying;
    // Descendants of an inactive object are all inactive, so an unchanged object means an
    // unchanged subtree. When a parent comes on, a child that is itself switched off stops the
    // walk here and its components are not touched.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    for (const auto& component : _components) affected.push_back(component.get());
    for (const auto& child : _children) child->SpreadActivity(active, affected);
}

void SceneObject::Destroy() {
    // Only the first call queues the object. DestroyNow tests _dying instead, so it still works on
    // one that is already queued.
    if (std::exchange(_doomed, true)) return;
    Reshaped();
    World::Current()._doomedObjects.push_back(this);
}

void SceneObject::DestroyNow() {
    if (_dying) return;
    RunDestroyHooks();
    World::Current().Bury(*this);
}

void SceneObject::RunDestroyHooks() {
    Reshaped();
    _doomed = _dying = true;
    // With _dying set the whole subtree turns inactive, so its routines stop and OnDisable runs
    // throughout before the first OnDestroy.
    RefreshActivity();
    // By index, since a hook may attach a component and move the vector's storage; the newcomer
    // then gets its turn too.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RunDestroyHook();
    // A hook may add, move or destroy children, so look again until none is left.
    for (bool found = true; found;) {
        found = false;
        for (SceneObject* child : Children()) {
            // The snapshot may be stale: the hooks of one child can move a sibling to another
            // parent, where it must live on. Each pass that finds a child marks it as dying, so
            // one without new children ends the loop.
            if (child->_dying || child->_parent != this) continue;
            child->RunDestroyHooks();
            found = true;
        }
    }
}

void SceneObject::ExpireSubtree() {
    Expire();
    for (const auto& component : _components) component->Expire();
    for (const auto& child : _children) child->ExpireSubtree();
}

void SceneObject::MakeResident() {
    SetParent(nullptr);
    _resident = true;
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    Reshaped();
    SceneObject& adopted = *_children.emplace_back(std::move(child));
    adopted._parent = this;
    adopted.RefreshActivity();
    // What joins a parent whose hooks have run would otherwise be freed without its own.
    if (_dying && !adopted._dying) {
        adopted.RunDestroyHooks();
        // If the handles to this object have already expired, those to the newcomer must not
        // outlast them.
        if (!Alive()) adopted.ExpireSubtree();
    }
    return adopted;
}

// Needs a parent. The activity flags stay as they were, so that Adopt compares them with the new
// parent: a move between two active parents calls no hook, and one to an inactive parent disables
// the components.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = _parent->_children;
    const auto place = siblings.begin() + SiblingIndex();
    auto self = std::move(*place);
    siblings.erase(place);
    Reshaped();
    _parent = nullptr;
    return self;
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    SceneObject& target = parent ? *parent : World::Current().Root();
    if (&target == _parent || _dying) return;
    // Checked before anything changes; a cycle would cut the subtree off from the root and make
    // the climbs through _parent endless.
    if (target.IsWithin(*this)) throw std::logic_error(fmt::format("{} cannot be put inside itself", Path()));
    if (keep == Keep::World) {
        // Computed first, while _parent is still the old one and before the fields it depends on
        // are overwritten.
        const Affine local = target.WorldMatrix().Inverse() * WorldMatrix();
        const Rect targetRect = target.LocalRect();
        // Makes up for what the anchors span in the new parent. An object stretched over a width
        // of 200 with size 0 would become 300 wide in a parent of 300; adding 200 - 300 gives size
        // -100 and a width of 200 again.
        size += Size() - RectIn(targetRect).Size();
        position += local.origin - PositionIn(targetRect);
        scale = local.Scale();
        rotation = local.Degrees();
    }
    target.Adopt(Detach());
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) children.push_back(child.get());
    return children;
}

int SceneObject::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return int(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    Reshaped();
    auto& siblings = _parent->_children;
    const auto from = siblings.begin() + SiblingIndex();
    // Out-of-range indices go to the nearest end. In A B C D, moving B to 2 gives A C B D, and
    // moving D to 1 gives A D B C; the others keep their order.
    const auto to = siblings.begin() + std::clamp(index, 0, _parent->ChildCount() - 1);
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->ChildCount() - 1);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

std::vector<SceneObject*> SceneObject::NearestNamed(std::string_view childName) const {
    std::vector<SceneObject*> found;
    // Goes down level by level and finishes the level with the first match, so deeper objects of
    // the same name are not reported.
    for (auto level = Children(); found.empty() && !level.empty();) {
        for (SceneObject* object : std::exchange(level, {})) {
            if (object->name == childName) found.push_back(object);
            for (const auto& child : object->_children) level.push_back(child.get());
        }
    }
    return found;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    // Tries each candidate in turn: for "Panel/Title" with two Panels on one level, the second is
    // used if the first has no Title. A Panel on a deeper level is not tried.
    for (SceneObject* candidate : NearestNamed(path.substr(0, slash))) {
        if (slash == path.npos) return candidate;
        if (SceneObject* found = candidate->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    // Parent() is null just below the root, so the root's name does not appear in the path.
    return Parent() ? Parent()->Path() + '/' + name : name;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Reshaped();
    Component& attached = *_components.emplace_back(std::move(component));
    attached._object = this;
    if (!Alive()) attached.Expire();
    // Needs _object, set above, without which it would do nothing. On an active object the
    // component wakes and is enabled inside this call.
    attached.RefreshEnabled();
    return attached;
}

void* SceneObject::FindOwn(Cast cast) const {
    for (const auto& component : _components) {
        if (void* found = cast(component.get()); found && component->Alive()) return found;
    }
    return nullptr;
}

void* SceneObject::FindAbove(Cast cast) const {
    if (void* found = FindOwn(cast)) return found;
    return _parent ? _parent->FindAbove(cast) : nullptr;
}

bool SceneObject::VisitBelow(Cast cast, Inactive inactive, const std::function<bool(void*)>& proceed) const {
    for (const auto& component : _components) {
        if (void* found = cast(component.get()); found && component->Alive() && !proceed(found)) return false;
    }
    return std::ranges::all_of(_children, [&](const auto& child) {
        // Tests the child's own switch, not its activity in the tree. The object where the search
        // starts is therefore looked at even when it is switched off, and so are its switched-on
        // children.
        return (!child->_active && inactive == Inactive::Skip) || child->VisitBelow(cast, inactive, proceed);
    });
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("{} has no {}", Path(), TypeName(type)));
}

Affine SceneObject::WorldMatrix() const {
    // Carries matrix and rectangle down from the root together, so that each level is visited
    // once; asking every level for its ParentRect could climb the tree again each time.
    const auto climb = [](const auto& self, const SceneObject& object) -> std::pair<Affine, Rect> {
        const auto [matrix, rect] = object._parent ? self(self, *object._parent) : std::pair<Affine, Rect>{};
        return {matrix * object.MatrixIn(rect), object.RectIn(rect)};
    };
    return climb(climb, *this).first;
}

void SceneObject::SetWorldPosition(Vec2 point) {
    SetLocalPosition(_parent ? _parent->ToLocal(point) : point);
}

std::array<Vec2, 4> SceneObject::WorldCorners() const {
    const Affine matrix = WorldMatrix();
    const Rect rect = LocalRect();
    return {matrix * rect.min, matrix * rect.At({0, 1}), matrix * rect.max, matrix * rect.At({1, 0})};
}

}  // namespace mg::inline engine

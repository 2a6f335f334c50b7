// A node of the one tree that holds both the interface and the board.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/geometry.hpp"
#include "engine/scene/handle.hpp"

namespace mg::inline engine {

class Component;

// Whether a search also looks at objects that are switched off.
enum class Inactive { Skip, Include };
// Which placement an object keeps when it gets another parent.
enum class Keep { Local, World };

class SceneObject final : public Tracked {
public:
    // A new, active object; at the top of the current scene if it has no parent.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    explicit SceneObject(std::string objectName);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    std::string name;
    std::string layer;
    // Draws the subtree among the others of this number, above lower numbers, whatever its place in the tree.
    std::optional<int> order;

    // The anchors are fractions of the parent's rectangle. Position is the pivot's offset from them, and size is added
    // to the span between them; with equal anchors it is simply the size.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0};
    Vec2 size{0};
    Vec2 scale{1};
    float rotation = 0;  // degrees, counter-clockwise

    // Activity. Hooks run inside SetActive: first every wake, then every enable, each from the root down.
    bool Active() const { return _active; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Destruction happens at the end of the frame.
    void Destroy();
    // Runs the hooks and leaves the tree at once. The memory stays valid until the current call from the loop returns.
    void DestroyNow();
    bool Doomed() const { return _doomed; }
    // Moves the object to the top of the tree, where it survives scene loads.
    void MakeResident();

    // The tree. Later siblings draw on top.
    SceneObject* Parent() const { return _parent && _parent->_parent ? _parent : nullptr; }
    void SetParent(SceneObject* parent, Keep keep = Keep::Local);
    int ChildCount() const { return int(_children.size()); }
    SceneObject& Child(int index) const { return *_children.at(std::size_t(index)); }
    // A snapshot, so the loop over it may change the tree.
    std::vector<SceneObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    // Names joined by '/', each the nearest descendant of that name, active or not.
    SceneObject* FindChild(std::string_view path) const;
    // All descendants of that name on the highest level that has any.
    std::vector<SceneObject*> NearestNamed(std::string_view childName) const;
    std::string Path() const;

    // Components, found by class or by interface, also before they wake.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);
    // Holds destroyed components too, until the end of the frame.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* Find() const {
        return static_cast<T*>(FindOwn(&As<T>));
    }
    // Throws if there is none.
    template <class T>
    T& Get() const {
        if (T* found = Find<T>()) return *found;
        ThrowMissing(typeid(T));
    }
    // These three begin with the object itself.
    template <class T>
    T* FindInParents() const {
        return static_cast<T*>(FindAbove(&As<T>));
    }
    template <class T>
    T* FindInChildren(Inactive inactive = Inactive::Skip) const {
        T* first = nullptr;
        VisitBelow(&As<T>, inactive, [&](void* found) { return !(first = static_cast<T*>(found)); });
        return first;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        VisitBelow(&As<T>, inactive, [&](void* found) { return all.emplace_back(static_cast<T*>(found)) != nullptr; });
        return all;
    }

    // Geometry. The local space has its origin at the pivot. All of it is readable while inactive.
    Vec2 Size() const { return LocalRect().Size(); }
    void SetSize(Vec2 newSize) { size += newSize - Size(); }
    // One that does not stretch with its parent has no need to ask for the parent's, or the parent's parent's.
    Rect LocalRect() const { return anchorMin == anchorMax ? RectIn({}) : RectIn(ParentRect()); }
    // The pivot in the parent's local space.
    Vec2 LocalPosition() const { return PositionIn(ParentRect()); }
    void SetLocalPosition(Vec2 point) { position += point - LocalPosition(); }
    Vec2 WorldPosition() const { return WorldMatrix().origin; }
    void SetWorldPosition(Vec2 point);
    Affine WorldMatrix() const;
    Vec2 ToWorld(Vec2 localPoint) const { return WorldMatrix() * localPoint; }
    Vec2 ToLocal(Vec2 worldPoint) const { return WorldMatrix().Inverse() * worldPoint; }
    Rect WorldBounds() const { return WorldMatrix().Bounds(LocalRect()); }
    // Bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> WorldCorners() const;

    // The same for a walk from the root down, which knows the parent's rectangle already.
    Rect RectIn(const Rect& parentRect) const {
        const Vec2 extent = parentRect.Size() * (anchorMax - anchorMin) + size;
        return {-pivot * extent, (1.f - pivot) * extent};
    }
    Vec2 PositionIn(const Rect& parentRect) const {
        return parentRect.At(anchorMin + (anchorMax - anchorMin) * pivot) + position;
    }
    Affine MatrixIn(const Rect& parentRect) const { return Affine::From(PositionIn(parentRect), rotation, scale); }

    // For whoever assembles a tree outside the world: nothing in it wakes before it is adopted into the world.
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);

    // Hints for walks over many objects, which lie all over the memory: each asks for what a walk will read of an
    // object, its parent or its children, so that it is there by the time the walk gets to it. The list of children
    // takes two steps: where it is, and then what it holds.
    void Prefetch() const {
        __builtin_prefetch(&order);
        __builtin_prefetch(&rotation);
        __builtin_prefetch(&_parent);
    }
    void PrefetchParent() const {
        if (_parent) _parent->Prefetch();
    }
    void PrefetchChildList() const { __builtin_prefetch(&_children); }
    void PrefetchChildren() const { __builtin_prefetch(_children.data()); }

    // Changes whenever any tree changes shape: children come, go or move, an object is switched on or off or doomed, a
    // component is added or removed, an object or component is freed. A walk that keeps what it found until then need
    // not walk again.
    static std::uint64_t ShapeRevision() { return shapeRevision; }

private:
    friend class World;
    friend class Component;
    using Cast = void* (*)(Component*);

    template <class T>
    static void* As(Component* component) {
        return const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(component));
    }
    void* FindOwn(Cast cast) const;
    void* FindAbove(Cast cast) const;
    bool VisitBelow(Cast cast, Inactive inactive, const std::function<bool(void*)>& proceed) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    Rect ParentRect() const { return _parent ? _parent->LocalRect() : Rect{}; }
    std::unique_ptr<SceneObject> Detach();
    void RefreshActivity();
    void SpreadActivity(bool parentActive, std::vector<Component*>& affected);
    void RunDestroyHooks();
    void ExpireSubtree();
    static void Reshaped() { ++shapeRevision; }

    static inline std::uint64_t shapeRevision = 0;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _active = true;
    bool _activeInHierarchy = false;
    bool _resident = false;
    bool _doomed = false;
    bool _dying = false;  // its destroy hooks have begun
};

}  // namespace mg::inline engine

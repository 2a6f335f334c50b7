// The ways in which a piece of a view can look locked. An item is locked exactly while its component is enabled.
#pragma once

#include "engine/render/draw_modifier.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::inline engine {
class Graphic;
class Group;
class Skeleton;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {

constexpr Color kLockedColor{0.5f, 0.5f, 0.5f, 1};

template <class Base = Component>
class Lockable : public Base, public ILockableItem {
public:
    bool IsChildOf(const LockItemManager& manager) const override {
        return this->Object().template FindInParents<LockItemManager>() == &manager;
    }
    bool IsLocked() const override { return this->Enabled(); }
    void SetLocked(bool locked) override {
        this->SetEnabled(locked);
        UpdateState();
    }
    // Shows the look of the present state.
    virtual void UpdateState() {}
};

// A filter over its object and all below it.
class LockItem : public Lockable<DrawModifier> {
public:
    DrawEffect Effect() const override;

private:
    bool _greyWhenLocked = true;
    bool _customColor = false;
    Color _graphicsColorLocked = kLockedColor;
};

class LockItemEvent : public Lockable<> {
public:
    void UpdateState() override { (IsLocked() ? OnItemLocked : OnItemNotLocked).Raise(); }

    Event<> OnItemLocked;
    Event<> OnItemNotLocked;
};

// Hides its object while it is locked.
class LockItemObject : public Lockable<> {
public:
    void UpdateState() override { Object().SetActive(!IsLocked()); }
};

// Puts its object's controls, and all below them, out of use while it is locked: a look alone leaves them working.
class LockItemInteractable : public Lockable<> {
public:
    void UpdateState() override;

private:
    Handle<Group> _group;  // the object's own if empty
};

// How a skeleton is drawn, apart from its own colour, which stays its view's to change.
struct SkeletonMaterial {
    Color tint;
    bool grey = false;
};

// Dresses a skeleton that may stand anywhere, such as one borrowed from a pool.
class LockItemUiSkeleton : public Lockable<> {
public:
    void Init(Skeleton* skeleton);
    // Gives the skeleton its own material back.
    void Clear();
    void UpdateState() override;

private:
    void OnAwake() override;
    void OnDestroy() override { Clear(); }
    void Apply(const SkeletonMaterial& material) const;

    Handle<Skeleton> _skeleton;  // bound at waking; the object's own if empty
    SkeletonMaterial _materialLocked{.tint = {0.62f, 0.6f, 0.7f, 1}, .grey = true};
    SkeletonMaterial _materialActive;
    Handle<Group> _bound;
};

// Enables its object's Group while it is locked: that group is the locked look of a figure on the board.
class LockItemWorldSkeleton : public Lockable<> {
public:
    void Init();
    void Clear();
    void UpdateState() override;

private:
    void OnAwake() override { Init(); }

    Handle<Group> _customMaterials;
};

// Tints the picture on its object.
class LockItemSpriteRenderer : public Lockable<> {
public:
    void Init();
    void Clear();
    void UpdateState() override;

private:
    void OnAwake() override { Init(); }

    Color _normalColor;
    Color _lockedColor = kLockedColor;
    Handle<Graphic> _sprite;
};

// Paints a label in one colour while it is locked, whatever its tags say.
class LockItemText : public Lockable<> {
public:
    void UpdateState() override { UpdateTextState(); }
    void UpdateTextState();

private:
    Handle<Text> _label;  // the object's own if empty
    Color _graphicsColorActive;
    Color _graphicsColorLocked = kLockedColor;
};

}  // namespace mg::ui

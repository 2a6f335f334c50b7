// The places of a challenge deck in the deck builder: one for the hero, a row for units and a row for spells. A slot's
// id is the card's place in the deck. Cards reach a slot by drag and drop; the deck's rules listen to OnDropItem.
#pragma once

#include <any>
#include <memory>

#include "challenge/net/data/challenge_card_data.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/scene_object.hpp"

namespace mg::ui {
struct IDragAndDropActivator;
struct IDragAndDropHandler;
}  // namespace mg::ui

namespace mg::challenge {

// T is a pointer-like content, none when the slot is empty.
template <class T>
class Slot : public Component, public IPointerClickHandler, public IDropHandler, public IDragHandler {
public:
    // The item of the drag that ended here, or null when the dragged object carries none.
    Event<Slot&, const std::any*> OnDropItem;
    Event<Slot&> OnClick;
    // On every change, also to the card the slot already holds.
    Event<const T&> OnDataChanged;

    int Id() const { return _id; }
    SceneObject& ContentRoot() const { return _contentRoot ? *_contentRoot : Object(); }
    const T& Data() const { return _data; }
    bool HasData() const { return _data != nullptr; }
    bool Empty() const { return _data == nullptr; }

    void ChangeData(T data) { SetData(std::move(data)); }
    void ClearData() { ChangeData(T{}); }
    // Empties the slot and takes away whatever shows its card.
    void CleanUp() {
        SetData(T{});
        for (SceneObject* child : ContentRoot().Children()) child->Destroy();
    }

    void OnPointerClick(const PointerEvent&) override {
        if (!_isDragged) OnClick.Raise(*this);
    }
    void OnDrop(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent&) override { _isDragged = true; }
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override { _isDragged = false; }

private:
    void SetData(T data) {
        _data = std::move(data);
        OnDataChanged.Raise(_data);
    }

    int _id = 0;
    Handle<SceneObject> _contentRoot;
    T _data{};
    bool _isDragged = false;
};

using ChallengeCardSlot = Slot<ChallengeCardDataPtr>;

// The three kinds differ only in type, which is what the deck's rules and the eraser go by.
class HeroSlot : public ChallengeCardSlot {};
class UnitSlot : public ChallengeCardSlot {};
class SpellSlot : public ChallengeCardSlot {};

namespace SlotExtensions {

// Through the DragAndDrop on the slot's object.
void SetDragActivator(ChallengeCardSlot& slot, std::shared_ptr<ui::IDragAndDropActivator> dragActivator);
void SetDragHandler(ChallengeCardSlot& slot, Handle<ui::IDragAndDropHandler> dragHandler);

}  // namespace SlotExtensions

// A card dragged out of a unit or spell slot and let go here leaves the deck. It is the only way to empty a slot
// without filling it.
class SlotEraser : public Component, public IDropHandler {
public:
    void OnDrop(const PointerEvent& event) override;
};

}  // namespace mg::challenge

// Tells a drag of a card out of a collection list from a scroll of the list: a living card that the player owns leaves
// the list when the finger first moves far enough to the right. Any other gesture scrolls.
#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"

namespace mg::challenge {

class UnitChallengeCardController;
class SpellChallengeCardController;
class ChallengeCardData;

class ChallengeLoopScrollDragActivator : public Component, public ui::IDragAndDropActivator {
public:
    void Init(float dragActivationDistance) override { Activator().Init(dragActivationDistance); }
    bool NeedActivateDrag(Vec2 possibleDragDelta) override { return Activator().NeedActivateDrag(possibleDragDelta); }
    bool NeedCancelDragActivation(Vec2 possibleDragDelta) override {
        return Activator().NeedCancelDragActivation(possibleDragDelta);
    }

    // To the right, at most 45 degrees off the horizontal.
    static bool IsDragDirectionValid(Vec2 delta) { return IsDragFromLeftToRight(delta); }
    static bool IsDragFromLeftToRight(Vec2 delta) { return delta.x > 0 && std::abs(delta.y) <= delta.x; }

protected:
    virtual bool IsItemCanBeDragged() const = 0;
    static bool IsCardCanBeDragged(const ChallengeCardData* card);

private:
    ui::SimpleDragAndDropActivator& Activator();
    std::unique_ptr<ui::SimpleDragAndDropActivator> CreateSimpleDragAndDropActivator();

    std::unique_ptr<ui::SimpleDragAndDropActivator> _simpleDragAndDropActivator;
};

class ChallengeCollectionUnitDragActivator : public ChallengeLoopScrollDragActivator {
protected:
    bool IsItemCanBeDragged() const override;

private:
    Handle<UnitChallengeCardController> _unitChallengeCardController;
};

class ChallengeCollectionSpellCardDragActivator : public ChallengeLoopScrollDragActivator {
protected:
    bool IsItemCanBeDragged() const override;

private:
    Handle<SpellChallengeCardController> _spellChallengeCardController;
};

}  // namespace mg::challenge

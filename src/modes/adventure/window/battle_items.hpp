// The battles on a zone's road, and the stars that a battle has earned.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "modes/adventure/service/adventure_records.hpp"

namespace mg::ui {
class LockItemManager;
class Star;
class UnitAvatar;
}  // namespace mg::ui

namespace mg::modes {

// A row of stars, lit from the left. Shared with the arena's league plate.
class StarPlate : public Component {
public:
    // Lights the first count stars and puts out the rest; a count beyond the plate is cut to it, with a log line.
    void InitStars(int starsCount, bool animate);
    // Shows only the first maxStarsCount stars.
    void InitStars(int starsCount, int maxStarsCount);
    // Animates only the stars that change.
    void UpdateStars(int activeStarsCount);
    void ResetPlate();

    const std::vector<ui::Star*>& Stars();
    int StarsCount() { return int(Stars().size()); }
    bool Active() const { return Object().Active(); }
    void SetActive(bool active) { Object().SetActive(active); }

private:
    int Clamped(int starsCount);

    std::vector<ui::Star*> _stars;
    bool _found = false;
};

// One battle on the road. It holds the service's own record, which results change in place.
class BattleItem : public Component, public IPointerClickHandler {
public:
    using ClickCallback = std::function<void(const BattleInfo&)>;

    virtual void Init(BattlePtr battleInfo, ClickCallback onClick);
    virtual void UpdateInfo();
    void OnPointerClick(const PointerEvent& event) override;

    const BattleInfo& Info() const { return *_info; }
    bool IsCurrentBattle() const;

protected:
    BattlePtr _info;
    ClickCallback _onClick;
    Handle<SceneObject> _currentBattleHighlight;
    Handle<ui::LockItemManager> _lockManager;
};

// Locked until it has been reached; a battle once won stays open.
class CommonBattleItem : public BattleItem {
public:
    void UpdateInfo() override;
};

// The advanced and boss battles: a portrait of their leader and three stars. Locked whenever it cannot be played.
class AdvancedBattleItem : public BattleItem {
public:
    void Init(BattlePtr battleInfo, ClickCallback onClick) override;
    void UpdateInfo() override;

private:
    void UpdateLockState();

    Handle<ui::UnitAvatar> _unitAvatar;
    Handle<StarPlate> _starPlate;
};

}  // namespace mg::modes

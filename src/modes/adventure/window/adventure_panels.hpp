// The two map panels of the adventure window: the list of zones, and one zone's battles on its road.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "modes/adventure/service/adventure_records.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::inline engine {
class ClipPlayer;
class Image;
class ScrollView;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ISoundService;
}

namespace mg::ui {
class LockItemManager;
class TutorialCommandTrigger;
}  // namespace mg::ui

namespace mg::modes {

class BattleItem;

// What the window asks of each of its panels.
class AdventureContent : public Component {
public:
    virtual bool Active() const { return Object().Active(); }
    virtual void SetActive(bool active) { Object().SetActive(active); }
    virtual void Show() { SetActive(true); }
    virtual void Hide() { SetActive(false); }
    virtual void UpdateContent(const BattleResultNotify&) {}

protected:
    // The tutorial's step for this panel may show once the panel does.
    void FireTutorialTrigger();

    Handle<ui::TutorialCommandTrigger> _tutorialTrigger;  // may be absent
};

// A zone's place in the list, which looks open or closed.
class SimpleSlot : public Component {
public:
    Event<> onSlotActive;
    Event<> onSlotNotActive;

    bool Active() const { return _isActive; }
    void SetActive(bool active);

private:
    bool _isActive = false;
};

class AdventureZoneItem : public Component, public IPointerClickHandler {
public:
    static constexpr int MaxStars = 3;

    void Init(ZonePtr zoneInfo, const UserProgress& progress, std::function<void(AdventureZoneItem&)> onClick);
    void UpdateProgress(const UserProgress& progress);
    bool IsLocked() const;
    const ZoneInfo& Zone() const { return *_zoneInfo; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    ZonePtr _zoneInfo;
    UserProgress _userProgress;
    std::function<void(AdventureZoneItem&)> _onClick;
    Handle<Image> _zoneBackground;
    Handle<Text> _zoneTitle;
    Handle<Text> _starsCount;
    Handle<ui::LockItemManager> _lockManager;
};

class ZoneContent : public AdventureContent {
public:
    Event<AdventureZoneItem&> OnZoneItemClick;

    void Show(const std::vector<ZonePtr>& zones, const UserProgress& progress);
    using AdventureContent::Show;
    void UpdateContent(const BattleResultNotify& result) override;
    const std::vector<AdventureZoneItem*>& Items() const { return _zoneItems; }

private:
    void HandleZoneItemClick(AdventureZoneItem& item);

    std::vector<Handle<SimpleSlot>> _zones;
    Template _zoneItemPrefab;
    Handle<ScrollView> _zonesScrollRect;
    std::vector<AdventureZoneItem*> _zoneItems;
};

// One zone's road, with a place for each battle. Its clips "Slot1" to "SlotN" show how far the player has come.
class BattleZoneModel : public Component {
public:
    const std::string& Alias() const { return _alias; }
    const std::vector<Handle<SceneObject>>& Slots() const { return _slots; }
    int RoadProgress() const { return _roadProgress; }
    void SetRoadProgress(int progress);

private:
    void UpdateRoadProgressAnim();

    std::string _alias;
    Handle<ClipPlayer> _road;
    std::vector<Handle<SceneObject>> _slots;
    int _roadProgress = 0;
};

class BattleContent : public AdventureContent {
public:
    Event<const std::string&, const BattleInfo&> OnBattleClick;

    // False, with a log line, when no layout is made for the zone.
    bool Show(ZonePtr zone);
    using AdventureContent::Show;
    void Hide() override;
    void UpdateContent(const BattleResultNotify& result) override;

    // Null while it is hidden.
    const ZoneInfo* Zone() const { return _zoneInfo.get(); }
    const std::vector<BattleItem*>& Battles() const { return _battles; }
    BattleZoneModel* Layout() const { return _zoneModel.Get(); }

private:
    void OnAwake() override;
    void SetZone(ZonePtr zone);
    void UpdateRoadProgress();
    BattleItem* CreateBattleCell(BattlePtr battle, SceneObject& slot);
    void HandleBattleClick(const BattleInfo& battle);

    std::vector<Template> _zoneModels;
    Template _commonBattleItemPrefab;
    Template _advancedBattleItemPrefab;
    Template _bossBattleItemPrefab;
    Handle<SceneObject> _battleZoneModelTarget;
    std::vector<BattleItem*> _battles;
    ZonePtr _zoneInfo;
    Handle<BattleZoneModel> _zoneModel;
    app::ISoundService* _soundService = nullptr;
};

}  // namespace mg::modes

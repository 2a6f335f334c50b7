/*
 * Fills the two views of the adventure map: the list of zones, and the road of battles through one
 * zone. ZoneContent puts an item for each zone into a slot of its own, BattleContent instantiates
 * the layout of a zone and puts battle items into the slots of that layout, and both pass clicks
 * on as events. After a battle result UpdateContent refreshes the existing items instead of
 * building them again.
 */
#include "modes/adventure/window/adventure_panels.hpp"

#include <algorithm>
#include <numeric>

#include "app/resources/resource_manager.hpp"
#include "app/services/all_services.hpp"
#include "app/sound/sound_service.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/kit/lists/scrolling.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/windows/tutorial_command_trigger.hpp"

namespace mg::modes {
namespace {

// Letter case is ignored but length is not: "Zone1" matches "zone1" and does not match "zone10".
bool SameAlias(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

MG_COMPONENT(AdventureContent, Component, _tutorialTrigger);

void AdventureContent::FireTutorialTrigger() {
    // The trigger is optional: content without one tells the tutorial nothing.
    if (_tutorialTrigger) _tutorialTrigger->Triggered();
}
MG_COMPONENT(SimpleSlot, Component, onSlotActive, onSlotNotActive);
MG_COMPONENT(AdventureZoneItem, Component, _zoneBackground, _zoneTitle, _starsCount, _lockManager);
MG_COMPONENT(ZoneContent, AdventureContent, _zones, _zoneItemPrefab, _zonesScrollRect);
MG_COMPONENT(BattleZoneModel, Component, _alias, _road, _slots);
MG_COMPONENT(BattleContent, AdventureContent, _zoneModels, _commonBattleItemPrefab, _advancedBattleItemPrefab,
             _bossBattleItemPrefab, _battleZoneModelTarget);

void SimpleSlot::SetActive(bool active) {
    _isActive = active;
    (active ? onSlotActive : onSlotNotActive).Raise();
}

void AdventureZoneItem::Init(ZonePtr zoneInfo, const UserProgress& progress,
                             std::function<void(AdventureZoneItem&)> onClick) {
    _zoneInfo = std::move(zoneInfo);
    _onClick = std::move(onClick);
    // A zone's title comes from the server: it is shown as it stands.
    _zoneTitle->SetLiteral(_zoneInfo->title);
    if (_zoneBackground) _zoneBackground->sprite = app::ResourceManager::Instance().GetZonePreview(_zoneInfo->name);
    // Has to follow the setting of _zoneInfo, from which the lock and the stars are read.
    UpdateProgress(progress);
    LogInfo("Name {}", _zoneInfo->name);
}

bool AdventureZoneItem::IsLocked() const {
    // Either reason is enough: the zone's own flag, or a player level below the zone's. With the
    // flag off, a zone of level 3 is locked at level 2 and open at level 3.
    return _zoneInfo->isLocked || _userProgress.zoneLevel < _zoneInfo->level;
}

void AdventureZoneItem::UpdateProgress(const UserProgress& progress) {
    _userProgress = progress;
    if (_lockManager) _lockManager->SetLocked(IsLocked());
    const auto& battles = _zoneInfo->battles;
    const int stars = std::accumulate(battles.begin(), battles.end(), 0,
                                      [](int sum, const BattleInfo& battle) { return sum + battle.stars; });
    // Only battles that are not COMMON add to the maximum, though the sum above covers them all.
    // If MaxStars is 3, a COMMON battle with 0 stars, an ADVANCED one with 2 and a BOSS with 3
    // show "5 / 6".
    const auto starred = std::ranges::count_if(
        battles, [](const BattleInfo& battle) { return battle.battleType != BattleType::COMMON; });
    if (_starsCount) _starsCount->SetText(fmt::format("{} / {}", stars, MaxStars * starred));
}

void AdventureZoneItem::OnPointerClick(const PointerEvent&) {
    if (_onClick) _onClick(*this);
}

void ZoneContent::Show(const std::vector<ZonePtr>& zones, const UserProgress& progress) {
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (i >= _zones.size()) {
            LogWarning("The zone list has {} places, so zone {} is not shown", _zones.size(), zones[i]->name);
            continue;
        }
        SimpleSlot& slot = *_zones[i];
        auto& item = _zoneItemPrefab.Instantiate<AdventureZoneItem>(&slot.Object());
        item.Init(zones[i], progress, [this](AdventureZoneItem& clicked) { HandleZoneItemClick(clicked); });
        slot.SetActive(!item.IsLocked());
        // Added in slot order, so that _zoneItems[i] sits in _zones[i]; UpdateContent relies on
        // that.
        _zoneItems.push_back(&item);
        if (zones[i]->name == progress.zoneName && _zonesScrollRect)
            ui::ScrollRectExtension::SnapTo(*_zonesScrollRect, slot.Object(), true);
    }
    Show();
    // The tutorial's step points at the first zone. A map without zones, whose data never came, leaves it untold, or
    // its sheet would cover the map, and hold the back key, with nothing to point at.
    if (!zones.empty()) FireTutorialTrigger();
}

void ZoneContent::HandleZoneItemClick(AdventureZoneItem& item) {
    OnZoneItemClick.Raise(item);
}

void ZoneContent::UpdateContent(const BattleResultNotify& result) {
    if (!result.progress) return;
    for (std::size_t i = 0; i < _zoneItems.size(); ++i) {
        // The item takes the progress first, because IsLocked on the next line reads the copy that
        // it stores.
        _zoneItems[i]->UpdateProgress(*result.progress);
        _zones[i]->SetActive(!_zoneItems[i]->IsLocked());
    }
}

void BattleZoneModel::SetRoadProgress(int progress) {
    _roadProgress = progress;
    UpdateRoadProgressAnim();
}

void BattleZoneModel::UpdateRoadProgressAnim() {
    // Keeps the clip's name within the layout: with 4 slots, progress 0 plays Slot1 and 7 plays
    // Slot4. The inner max is for a layout without slots, since std::clamp needs an upper bound
    // that is not below the lower one.
    const int slot = std::clamp(_roadProgress, 1, std::max(1, int(_slots.size())));
    if (_road) _road->Play(fmt::format("Slot{}", slot));
}

void BattleContent::OnAwake() {
    _soundService = app::AllServices::Find<app::ISoundService>();
}

void BattleContent::SetZone(ZonePtr zone) {
    // Null gives an empty name, so that the SetZone(nullptr) in Hide can be logged too.
    const auto name = [](const ZonePtr& each) { return each ? std::string(each->name) : std::string(); };
    LogInfo("ZoneInfo changed from \"{}\" to \"{}\"", name(_zoneInfo), name(zone));
    _zoneInfo = std::move(zone);
}

// Returns false if no layout has the zone's name. That is known before anything is destroyed, so
// what was shown before stays as it was. Showing the same zone again reuses its layout and items;
// another zone replaces them.
bool BattleContent::Show(ZonePtr zone) {
    LogInfo("Showing zone \"{}\"", zone->name);
    if (!_zoneModel || !SameAlias(_zoneModel->Alias(), zone->name)) {
        const auto model = std::ranges::find_if(_zoneModels, [&](const Template& each) {
            return SameAlias(each.Prototype().Get<BattleZoneModel>().Alias(), zone->name);
        });
        if (model == _zoneModels.end()) {
            LogWarning("Zone \"{}\" has no layout, so it cannot be opened", zone->name);
            return false;
        }
        // _battles holds plain pointers to items inside the old layout, so the list must be
        // emptied together with it.
        if (_zoneModel) _zoneModel->Object().DestroyNow();
        _battles.clear();
        auto& layout = model->Instantiate<BattleZoneModel>(_battleZoneModelTarget.Get());
        layout.Object().SetAsFirstSibling();
        layout.Object().name = "BattleZoneModel";
        _zoneModel = &layout;

        const auto& slots = layout.Slots();
        for (std::size_t i = 0; i < zone->battles.size(); ++i) {
            // Points at one battle but shares ownership of the whole zone, so the record stays
            // valid for as long as an item holds it.
            const BattlePtr battle(zone, &zone->battles[i]);
            if (i >= slots.size()) {
                LogWarning("Zone \"{}\" has {} places on its road, so battle {} is not shown", zone->name,
                           slots.size(), battle->number);
                continue;
            }
            if (BattleItem* item = CreateBattleCell(battle, *slots[i])) _battles.push_back(item);
        }
    }
    SetZone(std::move(zone));
    // Needed for a reused layout too, as battles may have been won since it was last shown.
    UpdateRoadProgress();
    _battleZoneModelTarget->position = {0, 0};
    AdventureContent::Show();
    FireTutorialTrigger();
    return true;
}

BattleItem* BattleContent::CreateBattleCell(BattlePtr battle, SceneObject& slot) {
    // Any type other than BOSS and ADVANCED gets the common prefab.
    const Template* prefab = battle->battleType == BattleType::BOSS       ? &_bossBattleItemPrefab
                             : battle->battleType == BattleType::ADVANCED ? &_advancedBattleItemPrefab
                                                                          : &_commonBattleItemPrefab;
    auto& item = prefab->Instantiate<BattleItem>(&slot);
    item.Init(std::move(battle), [this](const BattleInfo& clicked) { HandleBattleClick(clicked); });
    return &item;
}

void BattleContent::HandleBattleClick(const BattleInfo& battle) {
    // Hide clears _zoneInfo while the items live on, so a click that comes after it is dropped
    // here.
    if (_zoneInfo) OnBattleClick.Raise(_zoneInfo->name, battle);
}

void BattleContent::Hide() {
    if (_soundService) _soundService->PlaySound(app::SoundId::AdventureZoneContentHide);
    SetActive(false);
    // The layout and its items stay for the next showing of the same zone.
    SetZone(nullptr);
}

void BattleContent::UpdateContent(const BattleResultNotify&) {
    // The items share their records with the service, which changes them before it raises the
    // result, so reading them again is enough and the result itself is not needed.
    for (BattleItem* item : _battles) item->UpdateInfo();
    UpdateRoadProgress();
}

void BattleContent::UpdateRoadProgress() {
    if (!_zoneModel) return;
    const auto current = std::ranges::find_if(_battles, &BattleItem::IsCurrentBattle);
    // If battle 3 is the current one, the progress is 3. With no current battle, as when all 5
    // shown have been won, it is their count, 5, and the road is shown to its end.
    _zoneModel->SetRoadProgress(current == _battles.end() ? int(_battles.size()) : (*current)->Info().number);
}

}  // namespace mg::modes

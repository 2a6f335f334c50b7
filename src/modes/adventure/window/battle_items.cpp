/*
 * Draws the battle places on a zone's road and the plates of stars that go with them. An item
 * keeps its battle record and click callback from Init, and UpdateInfo redraws it from that
 * record, so Init has to come first. Clicks reach the callback only for accessible battles.
 */
#include "modes/adventure/window/battle_items.hpp"

#include <algorithm>

#include "core/logging/log_service.hpp"
#include "engine/reflection/describe.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/star.hpp"

namespace mg::modes {
namespace {

const core::LogService kLog("ADVENTURE");

}  // namespace

MG_COMPONENT(StarPlate, Component);
MG_COMPONENT(BattleItem, Component, _currentBattleHighlight, _lockManager);
MG_COMPONENT(CommonBattleItem, BattleItem);
MG_COMPONENT(AdvancedBattleItem, BattleItem, _unitAvatar, _starPlate);

const std::vector<ui::Star*>& StarPlate::Stars() {
    // The search runs once, on first use, and its result is kept. Inactive stars are included, as
    // a plate may have some switched off.
    if (!std::exchange(_found, true)) _stars = Object().FindAllInChildren<ui::Star>(Inactive::Include);
    return _stars;
}

// The server's count may outgrow the plate; the stars it has are what can be shown.
int StarPlate::Clamped(int starsCount) {
    const int size = StarsCount();
    if (starsCount > size || starsCount < 0)
        kLog.LogWarning("{}: {} stars on a plate of {}", Object().name, starsCount, size);
    // On a plate of 3, a count of 5 becomes 3 and a count of -1 becomes 0, each with a warning.
    return std::clamp(starsCount, 0, size);
}

// Sets every star, but animates only those that change: going from 1 to 3 with animation plays on
// the second and third.
void StarPlate::InitStars(int starsCount, bool animate) {
    const int count = Clamped(starsCount);
    for (int i = 0; ui::Star* star : Stars()) {
        if (i++ < count) {
            star->Activate(animate && !star->IsActive());
        } else {
            star->Deactivate(animate && star->IsActive());
        }
    }
}

// Limits how many stars are visible as well as lit. On a plate of 5, a count of 2 with a maximum
// of 3 shows three stars and lights the first two.
void StarPlate::InitStars(int starsCount, int maxStarsCount) {
    const int count = Clamped(starsCount);
    for (int i = 0; ui::Star* star : Stars()) {
        star->Object().SetActive(i < maxStarsCount);
        if (i++ < count) star->Activate(false);
    }
}

// Stars already in the right state are left alone; the others change with animation.
void StarPlate::UpdateStars(int activeStarsCount) {
    const int count = Clamped(activeStarsCount);
    for (int i = 0; ui::Star* star : Stars()) {
        const bool lit = i++ < count;
        if (lit && !star->IsActive()) star->Activate(true);
        if (!lit && star->IsActive()) star->Deactivate(true);
    }
}

void StarPlate::ResetPlate() {
    for (ui::Star* star : Stars()) star->Deactivate(false);
}

void BattleItem::Init(BattlePtr battleInfo, ClickCallback onClick) {
    _info = std::move(battleInfo);
    _onClick = std::move(onClick);
    UpdateInfo();
}

bool BattleItem::IsCurrentBattle() const {
    // The qualifier is needed: a plain IsCurrentBattle would find this method and not the free
    // function.
    return modes::IsCurrentBattle(*_info);
}

void BattleItem::UpdateInfo() {
    if (_currentBattleHighlight) _currentBattleHighlight->SetActive(IsCurrentBattle());
}

void BattleItem::OnPointerClick(const PointerEvent&) {
    if (_info && _info->isAccessible && _onClick) _onClick(*_info);
}

void CommonBattleItem::UpdateInfo() {
    // A passed battle doesn't look locked even when it is no longer accessible, though a click on
    // it is still ignored.
    if (_lockManager) _lockManager->SetLocked(!_info->isAccessible && !_info->isPassed);
    BattleItem::UpdateInfo();
}

void AdvancedBattleItem::Init(BattlePtr battleInfo, ClickCallback onClick) {
    _info = std::move(battleInfo);
    _onClick = std::move(onClick);
    // Only the highlight is refreshed at this point; the lock waits until the avatar has been set
    // up, since UpdateLockState also marks the avatar.
    BattleItem::UpdateInfo();
    if (_unitAvatar) _unitAvatar->Init(_info->pictureCardName, 0);
    UpdateLockState();
    if (_starPlate) _starPlate->InitStars(_info->stars, false);
}

void AdvancedBattleItem::UpdateInfo() {
    BattleItem::UpdateInfo();
    UpdateLockState();
    if (_starPlate) _starPlate->InitStars(_info->stars, false);
}

void AdvancedBattleItem::UpdateLockState() {
    // Unlike a common battle, having been passed makes no difference here.
    const bool locked = !_info->isAccessible;
    if (_unitAvatar) _unitAvatar->SetLocked(locked);
    if (_lockManager) _lockManager->SetLocked(locked);
}

}  // namespace mg::modes

/*
 * Draws one day's login award and reports when that day becomes the shown one. Init applies the
 * layout theme, looks for the variant that is then active, and hands it the status and icon.
 * SetIsActive works apart from that and goes through the virtual OnActiveChanged, where the row's
 * item adds its arrow. Init leaves the active flag alone, so a caller that refills an item has to
 * set the flag itself.
 */
#include "store/windows/bonus/daily_bonus_award_item.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::store {

MG_COMPONENT(DailyBonusProgressAwardItemLayoutVariant, Component, _themeSwitcher, _icon);
MG_RECORD(DailyBonusAwardItem::AwardTypeIconData, AwardType, Icon);
MG_COMPONENT(DailyBonusAwardItem, Component, ActionOnActiveChanged, _themeSwitcher, _variants, _iconData);
MG_COMPONENT(DailyBonusProgressAwardItem, DailyBonusAwardItem, OnItemClick, _activeArrow, _dayLabel, OnPressed);

void DailyBonusProgressAwardItemLayoutVariant::SetStatus(UserLoginAwardStatus status) {
    _status = status;
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(core::ToLower(core::ToText(status)));
}

void DailyBonusProgressAwardItemLayoutVariant::SetIcon(Sprite icon) {
    if (_icon) ui::ImageExtensions::SetSprite(*_icon, icon);
}

void DailyBonusAwardItem::SetIsActive(bool isActive) {
    _isActive = isActive;
    // Runs even when the value stays the same, so listeners must cope with repeated calls.
    OnActiveChanged();
}

void DailyBonusAwardItem::Init(std::string_view layoutThemeId, const UserLoginAwardInfo& awardInfo) {
    _awardInfo = awardInfo;
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(layoutThemeId);

    // The theme has to be applied before this search, which takes the first variant whose object
    // is active at this moment.
    const auto active = std::ranges::find_if(_variants, [](const auto& variant) {
        return variant && variant->Object().Active();
    });
    _layoutVariant = active == _variants.end() ? nullptr : active->Get();
    // With no active variant the award is still held, but no status or icon is drawn.
    if (!_layoutVariant) return;

    _layoutVariant->SetStatus(awardInfo.status);
    const auto icon = std::ranges::find(_iconData, awardInfo.type, &AwardTypeIconData::AwardType);
    // A type without an entry gives an empty sprite, so the icon of an earlier award does not stay
    // on.
    _layoutVariant->SetIcon(icon == _iconData.end() ? Sprite() : icon->Icon);
}

void DailyBonusAwardItem::OnActiveChanged() {
    ActionOnActiveChanged.Raise(_isActive);
}

void DailyBonusProgressAwardItem::Init(std::string_view layoutThemeId, const UserLoginAwardInfo& awardInfo) {
    DailyBonusAwardItem::Init(layoutThemeId, awardInfo);
    if (_dayLabel) _dayLabel->SetText(app::L10n("daily_bonus_window_progress_item_day_label", awardInfo.number));
}

void DailyBonusProgressAwardItem::OnActiveChanged() {
    DailyBonusAwardItem::OnActiveChanged();
    if (_activeArrow) _activeArrow->Object().SetActive(IsActive());
}

}  // namespace mg::store

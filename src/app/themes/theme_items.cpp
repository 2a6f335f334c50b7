/*
 * Implements the items that a ThemeSwitcher turns on and off: they report their ids, and
 * SetThemeActive applies the change. The layout item saves the object's values before it first
 * overrides them, and puts them back when its themes are left.
 */
#include "app/themes/theme_items.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::app {
namespace {

// Pairs each optional vector with the object's field it stands for, so that collecting and
// applying cannot differ in what they cover. Rotation is a float and is handled apart.
constexpr std::pair<std::optional<Vec2> RectTransformData::*, Vec2 SceneObject::*> kVectors[] = {
    {&RectTransformData::AnchoredPosition, &SceneObject::position},
    {&RectTransformData::Pivot, &SceneObject::pivot},
    {&RectTransformData::SizeDelta, &SceneObject::size},
    {&RectTransformData::AnchorMin, &SceneObject::anchorMin},
    {&RectTransformData::AnchorMax, &SceneObject::anchorMax},
    {&RectTransformData::LocalScale, &SceneObject::scale},
};

}  // namespace

MG_COMPONENT(IThemeId, Component);
MG_COMPONENT(TaggedThemeItem, IThemeId, themeIds, neutral);
MG_COMPONENT(ThemeId, TaggedThemeItem);
MG_RECORD(RectTransformData, AnchoredPosition, Pivot, SizeDelta, AnchorMin, AnchorMax, LocalScale, LocalRotation);
MG_COMPONENT(RectTransformThemeId, TaggedThemeItem, rectTransformData);
MG_COMPONENT(ThemeSwitcherCallback, TaggedThemeItem, OnThemeEnabled, OnThemeDisabled);
MG_COMPONENT(ThemeSwitcherEventHandler, ThemeSwitcherCallback, theme);

std::vector<std::string> TaggedThemeItem::Ids() const {
    std::vector<std::string> ids = themeIds;
    // Adds an empty string, the neutral theme's id.
    if (neutral) ids.emplace_back();
    return ids;
}

RectTransformData RectTransformData::CollectFrom(const SceneObject& object) const {
    RectTransformData collected;
    for (const auto& [value, field] : kVectors) {
        // Only values set in this layout are collected. If just Pivot is set, the saved copy holds
        // just Pivot, and restoring it leaves the position alone.
        if (this->*value) collected.*value = object.*field;
    }
    if (LocalRotation) collected.LocalRotation = object.rotation;
    return collected;
}

void RectTransformData::ApplyTo(SceneObject& object) const {
    // An unset value writes the object's own value back, which changes nothing.
    for (const auto& [value, field] : kVectors) object.*field = (this->*value).value_or(object.*field);
    object.rotation = LocalRotation.value_or(object.rotation);
}

void RectTransformThemeId::SetThemeActive(bool active) {
    // Stores the new state and compares the old one. The state starts as false, so a first call
    // with false leaves the layout untouched.
    if (std::exchange(_themeActive, active) == active) return;
    // Saved once, at the first activation and before anything is overwritten. Later activations
    // keep this copy, even if the object has been moved since.
    if (!_savedOriginalRectTransformData) _savedOriginalRectTransformData = rectTransformData.CollectFrom(Object());
    (active ? rectTransformData : *_savedOriginalRectTransformData).ApplyTo(Object());
}

void ThemeSwitcherCallback::SetThemeActive(bool active) {
    _themeActive = active;
    (active ? OnThemeEnabled : OnThemeDisabled).Raise();
}

}  // namespace mg::app

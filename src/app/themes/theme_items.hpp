// The things that a ThemeSwitcher switches. Each belongs to one or more themes, by id.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace mg::app {

class IThemeId : public Component {
public:
    virtual std::vector<std::string> Ids() const = 0;
    virtual bool ThemeActive() const = 0;
    virtual void SetThemeActive(bool active) = 0;
};

// An item whose ids are written in the template: themeIds="moved, not_moved".
class TaggedThemeItem : public IThemeId {
public:
    std::vector<std::string> themeIds;
    // Whether it also belongs to the neutral theme, whose id is empty.
    bool neutral = false;

    std::vector<std::string> Ids() const override;
};

// Shows its object in its themes and hides it in the others.
class ThemeId : public TaggedThemeItem {
public:
    bool ThemeActive() const override { return Object().Active(); }
    void SetThemeActive(bool active) override { Object().SetActive(active); }
};

// A layout, of which only the values that are set count.
struct RectTransformData {
    std::optional<Vec2> AnchoredPosition;
    std::optional<Vec2> Pivot;
    std::optional<Vec2> SizeDelta;
    std::optional<Vec2> AnchorMin;
    std::optional<Vec2> AnchorMax;
    std::optional<Vec2> LocalScale;
    std::optional<float> LocalRotation;

    // The same values, as the object has them now.
    RectTransformData CollectFrom(const SceneObject& object) const;
    void ApplyTo(SceneObject& object) const;
};

// Gives its object another layout in its themes.
class RectTransformThemeId : public TaggedThemeItem {
public:
    RectTransformData rectTransformData;

    bool ThemeActive() const override { return _themeActive; }
    void SetThemeActive(bool active) override;

private:
    bool _themeActive = false;
    std::optional<RectTransformData> _savedOriginalRectTransformData;
};

// Raises one of its events at every application, whether or not anything changed.
class ThemeSwitcherCallback : public TaggedThemeItem {
public:
    Event<> OnThemeEnabled;
    Event<> OnThemeDisabled;

    bool ThemeActive() const override { return _themeActive; }
    void SetThemeActive(bool active) override;

private:
    bool _themeActive = false;
};

// The same, for the ids of another item.
class ThemeSwitcherEventHandler : public ThemeSwitcherCallback {
public:
    Handle<ThemeId> theme;

    std::vector<std::string> Ids() const override { return theme->Ids(); }
};

}  // namespace mg::app

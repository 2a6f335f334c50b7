// Tabs, filters and switches: a button that is on or off, and the group that keeps one of its buttons on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/widgets/control.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {

class ToggleButtonGroup;

class ToggleButton : public Control, public IPointerClickHandler {
public:
    bool IsActive() const { return _isActive; }
    virtual void SetActive(bool isActive);
    void Toggle() { SetActive(!_isActive); }

    ToggleButtonGroup* Group() const;
    Image* GetImage() const;

    void OnPointerClick(const PointerEvent&) override;

    std::string tag;
    int index = 0;  // within the group, which sets it

    Event<bool> OnActiveChanged;
    // Raised by every SetActive, also when nothing changes.
    Event<> OnActivated;
    Event<> OnDeactivated;

protected:
    void OnAwake() override { SetActive(_isActive); }

private:
    bool _isActive = false;
};

class ColorToggleButton : public ToggleButton {
public:
    void SetActive(bool isActive) override;

private:
    Color _activeColor;
    Color _disableColor;
};

class SpriteToggleButton : public ToggleButton {
public:
    void SetActive(bool isActive) override;
    // For both states.
    void SetSprite(Sprite sprite);

private:
    void UpdateSprite();

    Sprite _activeSprite;
    Sprite _disabledSprite;
    Handle<Image> _targetGraphics;  // the object's own image if empty
};

class SpriteToggleWithTextButton : public SpriteToggleButton {
public:
    void SetActive(bool isActive) override;
    // For both states. It is shown as it is, until the next SetActive takes it for a key.
    void SetText(const std::string& text);

private:
    Handle<Text> _label;
    std::string _activeText;
    std::string _disabledText;
    Color _activeTextColor;
    Color _disabledTextColor{0, 0, 0, 1};
};

class ToggleButtonGroup : public Component {
public:
    void OnToggleClicked(ToggleButton& button);
    // These two act as a click, and do nothing if there is no such toggle.
    void SetActiveToggle(int index);
    void SetActiveToggleByTag(const std::string& tag);
    ToggleButton* GetActiveToggle();
    void ResetToggles();

    // The group knows of it after Rebuild.
    void AddToggle(ToggleButton& toggle);
    void Rebuild();
    std::vector<Handle<ToggleButton>> Toggles();

    bool canSwitchOff = false;
    bool forceActivateAllTabsContentOnStart = false;
    bool resetWhenDisable = true;  // clear it for tabs that another window may cover
    Handle<ToggleButton> activeToggleOnStart;

    Event<ToggleButton&> OnToggleSwitched;
    Event<> OnSwitchOff;

protected:
    void OnAwake() override { UpdateToggleIndexes(); }
    void OnStart() override;
    void OnDisable() override;

private:
    void UpdateToggleIndexes();

    std::optional<std::vector<Handle<ToggleButton>>> _toggles;
};

}  // namespace mg::ui

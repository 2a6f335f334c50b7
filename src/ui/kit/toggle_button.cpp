/*
 * Runs buttons that hold an on or off state, alone or in a group. A click goes to a group among
 * the button's parents if there is one, and the group then sets the state of its toggles; a lone
 * button flips itself. Changes of state go through the virtual SetActive, where the base stores
 * the state and raises the events, and the subclasses then repaint. The group searches for its
 * toggles once and keeps the list until Rebuild.
 */
#include "ui/kit/toggle_button.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(ToggleButton, Control, tag, OnActiveChanged, OnActivated, OnDeactivated, Toggle);
MG_COMPONENT(ColorToggleButton, ToggleButton, _activeColor, _disableColor);
MG_COMPONENT(SpriteToggleButton, ToggleButton, _activeSprite, _disabledSprite, _targetGraphics);
MG_COMPONENT(SpriteToggleWithTextButton, SpriteToggleButton, _label, _activeText, _disabledText, _activeTextColor,
             _disabledTextColor);
MG_COMPONENT(ToggleButtonGroup, Component, canSwitchOff, forceActivateAllTabsContentOnStart, resetWhenDisable,
             activeToggleOnStart, OnToggleSwitched, OnSwitchOff, SetActiveToggle, SetActiveToggleByTag, ResetToggles);

void ToggleButton::SetActive(bool isActive) {
    // The state is stored before the events, so listeners already read the new one from IsActive.
    if (std::exchange(_isActive, isActive) != isActive) OnActiveChanged.Raise(isActive);
    (isActive ? OnActivated : OnDeactivated).Raise();
}

ToggleButtonGroup* ToggleButton::Group() const {
    return Object().FindInParents<ToggleButtonGroup>();
}

Image* ToggleButton::GetImage() const {
    return Object().Find<Image>();
}

void ToggleButton::OnPointerClick(const PointerEvent&) {
    if (!Usable()) return;
    AnnounceClick();
    if (ToggleButtonGroup* group = Group()) {
        group->OnToggleClicked(*this);
    } else {
        Toggle();
    }
}

void ColorToggleButton::SetActive(bool isActive) {
    ToggleButton::SetActive(isActive);
    // The listeners have run by now and may have set the state again, so the color follows
    // IsActive and not the argument.
    if (Image* image = GetImage()) image->color = IsActive() ? _activeColor : _disableColor;
}

void SpriteToggleButton::SetActive(bool isActive) {
    ToggleButton::SetActive(isActive);
    UpdateSprite();
}

void SpriteToggleButton::SetSprite(Sprite sprite) {
    _activeSprite = _disabledSprite = sprite;
    UpdateSprite();
}

void SpriteToggleButton::UpdateSprite() {
    Image* image = _targetGraphics ? _targetGraphics.Get() : GetImage();
    if (image) image->overrideSprite = IsActive() ? _activeSprite : _disabledSprite;
}

void SpriteToggleWithTextButton::SetActive(bool isActive) {
    SpriteToggleButton::SetActive(isActive);
    if (!_label) return;
    // A keyed label follows the language, and shows a key that has no text as it stands.
    _label->SetKey(IsActive() ? _activeText : _disabledText);
    _label->color = IsActive() ? _activeTextColor : _disabledTextColor;
}

void SpriteToggleWithTextButton::SetText(const std::string& text) {
    _activeText = _disabledText = text;
    if (_label) _label->SetText(text);
}

std::vector<Handle<ToggleButton>> ToggleButtonGroup::Toggles() {
    if (!_toggles) {
        const auto found = Object().FindAllInChildren<ToggleButton>();
        _toggles.emplace(found.begin(), found.end());
    }
    // Toggles destroyed since the last call are dropped here, while the others keep their index
    // until Rebuild. The list is returned as a copy, which lets a listener rebuild the group while
    // a caller is still looping.
    std::erase_if(*_toggles, [](const ToggleButton* toggle) { return !toggle; });
    return *_toggles;
}

void ToggleButtonGroup::OnToggleClicked(ToggleButton& button) {
    // Read before the loop, which may change it. A click on a button that is already on switches
    // it off if canSwitchOff is set; otherwise it is set on again, without OnToggleSwitched.
    const bool wasActive = button.IsActive();
    for (ToggleButton* toggle : Toggles()) {
        if (toggle == &button && wasActive && canSwitchOff) {
            button.SetActive(false);
            return OnSwitchOff.Raise();
        }
        // A listener may have destroyed a toggle since the copy was made, hence the check.
        if (toggle) toggle->SetActive(toggle == &button);
    }
    if (!wasActive) OnToggleSwitched.Raise(button);
}

void ToggleButtonGroup::SetActiveToggle(int index) {
    const auto toggles = Toggles();
    if (index >= 0 && index < std::ssize(toggles)) OnToggleClicked(*toggles[std::size_t(index)]);
}

void ToggleButtonGroup::SetActiveToggleByTag(const std::string& tag) {
    const auto toggles = Toggles();
    // If several toggles share the tag, the first one is taken.
    const auto found = std::ranges::find(toggles, tag, &ToggleButton::tag);
    if (found != toggles.end()) OnToggleClicked(**found);
}

ToggleButton* ToggleButtonGroup::GetActiveToggle() {
    const auto toggles = Toggles();
    const auto found = std::ranges::find_if(toggles, &ToggleButton::IsActive);
    return found != toggles.end() ? found->Get() : nullptr;
}

void ToggleButtonGroup::ResetToggles() {
    for (ToggleButton* toggle : Toggles()) {
        // Each toggle raises OnDeactivated, even one that was off already, but the group does not
        // raise OnSwitchOff.
        if (toggle) toggle->SetActive(false);
    }
}

void ToggleButtonGroup::AddToggle(ToggleButton& toggle) {
    toggle.Object().SetParent(&Object());
}

void ToggleButtonGroup::Rebuild() {
    // The cache has to go first, because the numbering calls Toggles, which searches again only
    // when there is none.
    _toggles.reset();
    UpdateToggleIndexes();
}

void ToggleButtonGroup::UpdateToggleIndexes() {
    for (int index = 0; ToggleButton * toggle : Toggles()) toggle->index = index++;
}

void ToggleButtonGroup::OnStart() {
    const auto toggles = Toggles();
    if (forceActivateAllTabsContentOnStart) {
        // If three toggles start off, each raises OnActivated in its turn, and the last one is
        // left on.
        for (int index = 0; index < std::ssize(toggles); ++index) SetActiveToggle(index);
    }
    // A start toggle that is not in the group's list is forgotten, so the click below cannot go to
    // a button from elsewhere.
    if (std::ranges::count(toggles, activeToggleOnStart.Get(), &Handle<ToggleButton>::Get) == 0) {
        activeToggleOnStart = nullptr;
    }
    if (activeToggleOnStart) OnToggleClicked(*activeToggleOnStart);
}

void ToggleButtonGroup::OnDisable() {
    if (resetWhenDisable) ResetToggles();
}

}  // namespace mg::ui

// The settings window: sound, music, language, effects quality and feedback; the player's character; and the game's
// version, in three tabs.
#pragma once

#include <functional>
#include <string>

#include "app/localization/locale_data.hpp"
#include "app/settings/quality.hpp"
#include "engine/input/pointer.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Image;
class Slider;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class CardBack;
class ToggleButton;
class ToggleButtonGroup;
}  // namespace mg::ui

namespace mg::account {

class SelectLanguageItem;
class SelectQualityItem;

// The account-link part of the settings tab, which sits below the tab's link object.
class ILinkApplicationFragment {
public:
    virtual ~ILinkApplicationFragment() = default;
    // Calls back once, when the part knows whether and how the account is linked.
    virtual void Init(std::function<void()> onComplete) = 0;
};

class SettingsFragment : public Component {
public:
    // Fills the controls from the stored settings and calls back once the link part knows its state.
    void Init(std::function<void()> onComplete);
    bool IsInitialized() const { return _isInitialized; }

    void OnMusicEnabledChanged(bool isOn);
    void OnSoundEnabledChanged(bool isOn);
    void OnMusicVolumeValueChanged(float value);
    void OnSoundVolumeValueChanged(float value);
    void OnChangeLanguageButtonPressed();
    void OnChangeQualityButtonPressed();
    void OnVFXQualityChanged(app::Quality quality);
    void OnSendFeedbackButtonPressed();

private:
    Handle<ui::ToggleButton> MusicEnabledButton;
    Handle<ui::ToggleButton> SoundEnabledButton;
    Handle<Slider> MusicVolumeSlider;
    Handle<Slider> SoundVolumeSlider;
    Handle<SelectLanguageItem> ChangeLanguageButton;  // may be absent, as in the battle's menu
    Handle<SelectQualityItem> ChangeQualityButton;
    Handle<SceneObject> _linkApplicationFragment;  // holds an ILinkApplicationFragment, or nothing

    bool _isInitialized = false;
    Subscription _qualityChanged;
};

class CharacterFragment : public Component {
public:
    void Init();

    void UpdateNick(const std::string& nick);
    void UpdateAvatar(int avatarId);
    void UpdateCardBack(int cardBackId);
    void OnChangeNickButtonClicked();
    void OnChangeAvatarButtonClicked();
    void OnChangeCardBackButtonClicked();

private:
    void OnAwake() override;

    Handle<Text> _nick;
    Handle<Image> Avatar;
    Handle<ui::CardBack> _cardBack;
};

class AboutFragment : public Component {
public:
    void Init();

    void OnCheckForUpdatesButtonPressed();
    void OnShareAppButtonPressed();

private:
    Handle<Text> Version;
};

class SettingsWindow : public ui::Window {
public:
    enum class SettingsType { Settings, Character, About };

    struct WindowParameters {
        SettingsType ActiveSettingsType = SettingsType::Settings;
    };

    // A full window over a picture of the one below, so that its dialogs can open over it as popups.
    bool CreateBackgroundSnapshot() const override { return true; }

    void HandleTabChanged(ui::ToggleButton& tab);
    void SetActiveToggle(SettingsType type);

private:
    Routine InitCoroutine(std::any parameters) override;

    Handle<ui::ToggleButtonGroup> _toggleButtonGroup;
    Handle<SettingsFragment> _settingsFragment;
    Handle<CharacterFragment> _characterFragment;
    Handle<AboutFragment> _aboutFragment;
    Handle<ui::ToggleButton> _currentTab;
};

// Runs its action on the n-th of a quick run of clicks on its object.
class MultiClickHandler : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
    // The click at that time, in seconds: counts it, logs the count, and runs the action when it is the n-th.
    void Click(double time);
    // Counts a click at that time without running anything, and returns the count.
    int CountClicks(double time);

    int ClicksToActivate = 5;
    float MaxTimeBetweenClicks = 0.3f;
    Event<> OnDone;

private:
    double _lastClickTime = 0;
    int _clickCount = 0;
};

}  // namespace mg::account

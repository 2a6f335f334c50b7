/*
 * Runs the settings window and its three tabs, plus a click counter that stands apart from them.
 * The window's routine picks the tab, fills the fragments and then waits until the settings
 * fragment reports that its link part is ready. The controls write straight to the stored
 * settings, while changes of quality and of the profile come back through subscriptions and
 * repaint the fragments. Language, quality, nick, avatar and card back are changed in windows of
 * their own, which the fragments merely open.
 */
#include "account/windows/settings_window.hpp"

#include <memory>

#include "account/profile/user_profile.hpp"
#include "account/windows/change_language_dialog.hpp"
#include "account/windows/change_quality_dialog.hpp"
#include "account/windows/log_saver_and_sender.hpp"
#include "app/build_constants.hpp"
#include "app/client_info.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/sound/sound_service.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "engine/sdk/sdks.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/slider.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/toggle_button.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {

MG_COMPONENT(SettingsFragment, Component, MusicEnabledButton, SoundEnabledButton, MusicVolumeSlider, SoundVolumeSlider,
             ChangeLanguageButton, ChangeQualityButton, _linkApplicationFragment, OnMusicEnabledChanged,
             OnSoundEnabledChanged, OnMusicVolumeValueChanged, OnSoundVolumeValueChanged, OnChangeLanguageButtonPressed,
             OnChangeQualityButtonPressed, OnSendFeedbackButtonPressed);
MG_COMPONENT(CharacterFragment, Component, _nick, Avatar, _cardBack, OnChangeNickButtonClicked,
             OnChangeAvatarButtonClicked, OnChangeCardBackButtonClicked);
MG_COMPONENT(AboutFragment, Component, Version, OnCheckForUpdatesButtonPressed, OnShareAppButtonPressed);
MG_COMPONENT(SettingsWindow, ui::Window, _toggleButtonGroup, _settingsFragment, _characterFragment, _aboutFragment,
             HandleTabChanged);
MG_COMPONENT(MultiClickHandler, Component, ClicksToActivate, MaxTimeBetweenClicks, OnDone);

using app::Settings;
using ui::WindowType;

namespace {

// Does nothing when no windows manager is registered.
void Open(WindowType type) {
    if (auto* windows = app::AllServices::Find<ui::WindowsManager>()) windows->OpenWindow(type);
}

}  // namespace

// -- The settings tab --

void SettingsFragment::Init(std::function<void()> onComplete) {
    auto& settings = Settings();
    // Each control is checked before use, because a scene may hold this fragment without some of
    // them.
    if (MusicEnabledButton) MusicEnabledButton->SetActive(settings.MusicEnabled.GetValue());
    if (SoundEnabledButton) SoundEnabledButton->SetActive(settings.SoundEnabled.GetValue());
    const auto initSlider = [](Slider* slider, float value) {
        if (!slider) return;
        // The stored levels are used as they are on a scale from 0 to 1. The range is set before
        // the value, so that the value is placed on the right scale, and without notifying, so
        // that showing a level does not write it back.
        slider->SetRange(0, 1);
        slider->SetValueWithoutNotify(value);
    };
    initSlider(MusicVolumeSlider.Get(), settings.MusicLevel.GetValue());
    initSlider(SoundVolumeSlider.Get(), settings.SoundLevel.GetValue());
    // Subscribed after the level is in place, since the volume handlers store what they get
    // without looking at _isInitialized.
    if (MusicVolumeSlider)
        MusicVolumeSlider->OnValueChanged.Subscribe(this, &SettingsFragment::OnMusicVolumeValueChanged);
    if (SoundVolumeSlider)
        SoundVolumeSlider->OnValueChanged.Subscribe(this, &SettingsFragment::OnSoundVolumeValueChanged);

    if (ChangeLanguageButton) ChangeLanguageButton->Init(settings.Locale.GetValue());
    // The quality is changed in a dialog over this window, so the button learns of the new value
    // through the setting. Keeping the subscription in a field keeps it alive after Init returns.
    _qualityChanged =
        settings.VfxQuality.ValueChanged.Subscribe([this](app::Quality quality) { OnVFXQualityChanged(quality); });
    if (ChangeQualityButton) ChangeQualityButton->Init(settings.VfxQuality.GetValue());

    ILinkApplicationFragment* link =
        _linkApplicationFragment ? _linkApplicationFragment->FindInChildren<ILinkApplicationFragment>() : nullptr;
    if (link) {
        // The callback is handed on to the link part, or called at once when there is none. One of
        // the two has to happen, because SettingsWindow waits for it before its routine can end.
        link->Init(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
    // Set last: until here the two toggle handlers ignore what they are told, so putting the
    // toggles in their stored positions changes no setting.
    _isInitialized = true;
}

void SettingsFragment::OnMusicEnabledChanged(bool isOn) {
    if (!_isInitialized) return;
    auto& setting = Settings().MusicEnabled;
    // Written when the value differs, so a toggle that repeats the stored state causes no write.
    if (setting.GetValue() != isOn) setting.SetValue(isOn);
}

void SettingsFragment::OnSoundEnabledChanged(bool isOn) {
    if (!_isInitialized) return;
    auto& setting = Settings().SoundEnabled;
    if (setting.GetValue() != isOn) setting.SetValue(isOn);
}

void SettingsFragment::OnMusicVolumeValueChanged(float value) {
    Settings().MusicLevel.SetValue(value);
}

void SettingsFragment::OnSoundVolumeValueChanged(float value) {
    Settings().SoundLevel.SetValue(value);
}

void SettingsFragment::OnChangeLanguageButtonPressed() {
    Open(WindowType::ChangeLanguageDialog);
}

void SettingsFragment::OnChangeQualityButtonPressed() {
    Open(WindowType::ChangeQualityDialog);
}

void SettingsFragment::OnVFXQualityChanged(app::Quality quality) {
    if (ChangeQualityButton) ChangeQualityButton->Init(quality);
}

void SettingsFragment::OnSendFeedbackButtonPressed() {
    // Without a log saver in the world the button does nothing.
    if (auto* logSaver = World::Current().Find<LogSaverAndSender>()) logSaver->shareLog();
}

// -- The character tab --

void CharacterFragment::OnAwake() {
    UserProfile& profile = UserProfile::Instance();
    // These follow later changes, such as a nick changed in the dialog opened from this tab; the
    // values of the moment are shown by Init.
    profile.Nickname.OnValueChanged.Subscribe(this, &CharacterFragment::UpdateNick);
    profile.AvatarId.OnValueChanged.Subscribe(this, &CharacterFragment::UpdateAvatar);
    profile.CardBackId.OnValueChanged.Subscribe(this, &CharacterFragment::UpdateCardBack);
}

void CharacterFragment::Init() {
    const UserProfile& profile = UserProfile::Instance();
    UpdateNick(profile.Nickname);
    UpdateAvatar(profile.AvatarId);
    UpdateCardBack(profile.CardBackId);
}

void CharacterFragment::UpdateNick(const std::string& nick) {
    if (_nick) _nick->SetLiteral(nick);
}

void CharacterFragment::UpdateAvatar(int avatarId) {
    if (!Avatar) return;
    const Sprite sprite = app::ResourceManager::Instance().GetUserAvatar(avatarId);
    Avatar->sprite = sprite;
    // An avatar without a picture hides the whole image object, and a later one with a picture
    // brings it back.
    Avatar->Object().SetActive(bool(sprite));
}

void CharacterFragment::UpdateCardBack(int cardBackId) {
    if (_cardBack) _cardBack->Init(cardBackId);
}

void CharacterFragment::OnChangeNickButtonClicked() {
    Open(WindowType::ChangeNick);
}

void CharacterFragment::OnChangeAvatarButtonClicked() {
    Open(WindowType::ChangeAvatar);
}

void CharacterFragment::OnChangeCardBackButtonClicked() {
    Open(WindowType::ChangeCardBack);
}

// -- The about tab --

void AboutFragment::Init() {
    if (!Version) return;
    Version->SetText(app::L10n("settings_window_about_fragment_version", app::BuildConstants::BUILD_VERSION,
                               app::BuildConstants::BUILD_NUMBER, app::BuildConstants::BUILD_TIMESTAMP));
}

void AboutFragment::OnCheckForUpdatesButtonPressed() {
    app::Utils::OpenAppInStore();
}

void AboutFragment::OnShareAppButtonPressed() {
    const std::string link = app::Utils::GetAppShareReferralLink(UserProfile::Instance().UserId);
    const std::string subject = app::L10n("settings_window_about_fragment_share_app_subject");
    // The share part of the SDKs may be absent, and then nothing is shared.
    if (const auto& share = Sdks::Current().share) share->Share(link, subject);
}

// -- The window --

Routine SettingsWindow::InitCoroutine(std::any parameters) {
    const auto given = ui::ParametersAs<std::optional<WindowParameters>>(std::move(parameters));
    // A window opened without parameters starts on the settings tab.
    SetActiveToggle(given ? given->ActiveSettingsType : SettingsType::Settings);

    // The fragment's answer may come after this routine has stopped, as when a battle comes up over the window: the
    // flag is shared, not on the routine's frame.
    const auto settingsDone = std::make_shared<bool>(!_settingsFragment);
    // The flag starts out true when there is no settings fragment, so the wait below then ends at
    // once. A fragment without a link part sets it before Init returns.
    if (_settingsFragment) _settingsFragment->Init([settingsDone] { *settingsDone = true; });
    if (_characterFragment) _characterFragment->Init();
    if (_aboutFragment) _aboutFragment->Init();
    // The other two fragments are filled before this wait, so a slow answer about the account link
    // does not hold them back.
    co_await Until([settingsDone] { return *settingsDone; });
}

void SettingsWindow::SetActiveToggle(SettingsType type) {
    if (!_toggleButtonGroup) return;
    Component* content = type == SettingsType::About       ? static_cast<Component*>(_aboutFragment.Get())
                         : type == SettingsType::Character ? static_cast<Component*>(_characterFragment.Get())
                                                           : static_cast<Component*>(_settingsFragment.Get());
    // The toggles are found by tag, and the tag has to equal the name of the fragment's object:
    // renaming one without the other breaks the choice of tab. With the fragment absent, the group
    // is left as it is.
    if (content) _toggleButtonGroup->SetActiveToggleByTag(content->Object().name);
}

void SettingsWindow::HandleTabChanged(ui::ToggleButton& tab) {
    // The first tab reported has no predecessor and makes no sound, so opening the window is
    // silent; later reports play it if there is a sound service.
    if (_currentTab && _soundService) _soundService->PlaySound(app::SoundId::UiToggleGroupTabChanged);
    _currentTab = &tab;
}

// -- Counting clicks --

void MultiClickHandler::OnPointerClick(const PointerEvent&) {
    Click(Clock::Current().RealTime());
}

int MultiClickHandler::CountClicks(double time) {
    // A gap longer than the limit starts a new run, and one of exactly the limit still continues
    // the old. With 0.3 seconds, clicks at 10.0, 10.2 and 10.4 count 1, 2, 3, and one at 10.8
    // counts 1 again. The gap is measured from the previous click, not from the start of the run.
    _clickCount = time - _lastClickTime > MaxTimeBetweenClicks ? 1 : _clickCount + 1;
    _lastClickTime = time;
    return _clickCount;
}

void MultiClickHandler::Click(double time) {
    CountClicks(time);
    LogInfo("CheckClicksCount:{} need {}", _clickCount, ClicksToActivate);
    // Compared for equality, so a run raises the event once: with five clicks needed, a sixth
    // quick one does nothing, and a pause has to come before the next five.
    if (_clickCount == ClicksToActivate) OnDone.Raise();
}

}  // namespace mg::account

/*
 * Prepares the process when the component wakes, then carries out a change of language and the
 * developer's actions on request. Waking fixes the quality level and frame rate and hands the
 * resource manager its template. The developer's actions build short-lived property objects over a
 * preference store of their own, whereas a change of language goes through the shared settings and
 * ends in a reload of the main scene. Pausing and the time scale toggle both work on the current
 * clock.
 */
#include "app/startup/application_options.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/services/feature_hooks.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/quality_settings.hpp"

namespace mg::app {

MG_COMPONENT(ApplicationOptions, Component, FrameRate, RunInBackground, _resourceManagerPrefab, _locales,
             ApplyLocaleName, TutorialType, TutorialCommand, editorToggleTimeScale, OnApplyLocaleButtonPressed,
             OnScheduleTutorialStartButtonPressed, OnResetAllTutorialsButtonPressed, OnClearImageCacheButtonPressed,
             OnClearAllButtonPressed, OnLoginToMainButtonPressed, OnLoginToDevButtonPressed,
             OnForceShowLoginToMainButtonPressed, OnForceShowLoginToDevButtonPressed, ToggleTimeScale);

void ApplicationOptions::OnAwake() {
    World& world = World::Current();
    // The switch is read only here, so changing it after the component has woken neither adds nor
    // removes the subscription.
    if (!RunInBackground) world.OnPause.Subscribe(this, &ApplicationOptions::OnPause);

    QualitySettings& quality = QualitySettings::Current();
    LogInfo("Current quality level: {}", quality.level);
    LogInfo("Setting quality level to 0");
    // The whole record is replaced, so a setting that is not named here returns to its default
    // instead of keeping its present value.
    quality = {.level = 0, .verticalSync = false};

    world.targetFrameRate = FrameRate;
    world.keepScreenAwake = true;
    ResourceManager::Init(_resourceManagerPrefab);
}

// The stored scale is present exactly while the game is paused, so a repeated report is dropped.
// Without that test a second pause would store 0, and resuming would leave time standing still. At
// a scale of 2, pausing stores 2 and gets nothing back from the exchange, so the clock is set to
// 0; resuming empties the store, gets 2 back and sets that.
void ApplicationOptions::OnPause(bool paused) {
    if (paused == _timeScaleBeforePause.has_value()) return;
    Clock& clock = Clock::Current();
    const auto before = std::exchange(_timeScaleBeforePause, paused ? std::optional(clock.TimeScale()) : std::nullopt);
    clock.SetTimeScale(before.value_or(0));
}

// The order matters: the texts are loaded from the setting, so it must hold the new locale first,
// and the scene is reloaded last so that it is built with the new texts.
void ApplicationOptions::ChangeLocale(const LocaleData& locale) {
    Settings().Locale.SetValue(locale);
    LocalizationHelper::LoadLocale(Settings().Locale);
    SceneLoadingManager::LoadMainSceneInNewLanguage();
}

void ApplicationOptions::OnApplyLocaleButtonPressed() {
    // The name must match exactly; if several locales share it, the first in the list is taken. An
    // unknown name changes nothing and is only logged.
    const auto locale = std::ranges::find(_locales, ApplyLocaleName, &LocaleData::Name);
    if (locale != _locales.end()) return ChangeLocale(*locale);
    LogInfo("Locale with the given name is not registered: \"{}\"", ApplyLocaleName);
}

void ApplicationOptions::OnScheduleTutorialStartButtonPressed() {
    PreferenceStorageService storage;
    TutorialEnabledPersistentStorageProperty(storage).SetValue(true);
    CurrentTutorialTypePersistentStorageProperty(storage).SetValue(TutorialType);
    CurrentTutorialCommandTypePersistentStorageProperty(storage).SetValue(TutorialCommand);
}

void ApplicationOptions::OnResetAllTutorialsButtonPressed() {
    // The hook may be unset, and may also decline by returning false. In both cases the stored
    // values are cleared directly below.
    if (const auto& resetAll = FeatureHooks::Current().resetAllTutorials; resetAll && resetAll()) return;

    PreferenceStorageService storage;
    TutorialEnabledPersistentStorageProperty(storage).ClearValue();
    CurrentTutorialTypePersistentStorageProperty(storage).ClearValue();
    CurrentTutorialCommandTypePersistentStorageProperty(storage).ClearValue();
    storage.SetString("TutorialMemory", "");
}

void ApplicationOptions::OnClearImageCacheButtonPressed() {
    // Unlike the tutorial reset, this has nothing to fall back on: without a hook it only warns.
    if (const auto& clear = FeatureHooks::Current().clearImageCache) return clear();
    LogWarning("There is no image cache to clear");
}

void ApplicationOptions::OnClearAllButtonPressed() {
    PreferenceStorageService().ClearAll();
}

void ApplicationOptions::ToggleTimeScale() {
    Clock& clock = Clock::Current();
    // Only a scale of exactly 1 counts as normal speed. With the default of 2, presses go 1, 2, 1;
    // from 0.5 the first press goes to 1, not to 2.
    clock.SetTimeScale(clock.TimeScale() == 1 ? editorToggleTimeScale : 1);
}

void ApplicationOptions::ChangeLoginConfiguration(const Uri& serverUri) {
    PreferenceStorageService storage;
    ServerUriPersistentStorageProperty(storage).SetValue(serverUri);
    // The credentials come from this component's fields at the moment of the call, so edits to
    // them count from the next press.
    LastConnectionConfigurationPersistentStorageProperty(storage).SetValue(
        ConnectionConfiguration::CreateInternalLoginConfiguration(login, password));
}

void ApplicationOptions::ForceShowLogin(const Uri& serverUri) {
    PreferenceStorageService storage;
    // The flag's property is built from this one as well as from the store, so it has to exist
    // first.
    UIDPersistentStorageProperty uid(storage);
    ServerUriPersistentStorageProperty(storage).SetValue(serverUri);
    ForceShowLoginPersistentStorageProperty(storage, uid).SetValue(true);
}

}  // namespace mg::app

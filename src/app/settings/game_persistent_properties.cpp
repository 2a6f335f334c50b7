#include "app/settings/game_persistent_properties.hpp"

#include "core/logging/log_service.hpp"

namespace mg::app {
namespace {

const core::LogService kLog("GAME_PERSISTENT_PROPERTIES");

// Only switches and volumes are kept.
std::string SavedText(const std::any& value) {
    const bool* isOn = std::any_cast<bool>(&value);
    return isOn ? core::ToText(*isOn) : core::ToText(std::any_cast<float>(value));
}

}  // namespace

GamePersistentProperties::GamePersistentProperties(IGamePersistentPropertiesService& service,
                                                   IPersistentStorageService& storage)
    : MusicEnabled(storage),
      MusicLevel(storage),
      SoundEnabled(storage),
      SoundLevel(storage),
      Uid(storage),
      ForceShowLogin(storage, Uid),
      AgreementAccepted(storage),
      ShowTrailer(storage),
      IsGameSpeedX2Enabled(storage),
      ServerUri(storage),
      VfxQuality(storage),
      TutorialEnabled(storage),
      CurrentTutorialType(storage),
      CurrentTutorialCommandType(storage),
      CachedUserLevel(storage),
      FirstOpen(storage),
      Locale(storage),
      LastConnectionConfiguration(storage) {
    ServerUri.ForgetBuiltInAddress();
    for (auto* property : std::initializer_list<IPersistentStorageProperty*>{
             &MusicEnabled, &MusicLevel, &SoundEnabled, &SoundLevel, &Uid, &ForceShowLogin, &AgreementAccepted,
             &ShowTrailer, &IsGameSpeedX2Enabled, &ServerUri, &VfxQuality, &TutorialEnabled, &CurrentTutorialType,
             &CurrentTutorialCommandType, &CachedUserLevel, &FirstOpen, &Locale, &LastConnectionConfiguration}) {
        RegisterPersistentStorageProperty(*property, service);
    }
}

void GamePersistentProperties::RegisterPersistentStorageProperty(IPersistentStorageProperty& property,
                                                                 IGamePersistentPropertiesService& service) {
    if (dynamic_cast<ITransientGamePersistentProperty*>(&property)) {
        kLog.LogDebug("Registering transient property {}, current value: {}", property.ToString(),
                      property.ValueText());
        _subscriptions.push_back(service.BeforeClear.Subscribe([this, &property] {
            _registeredTransientPropertiesMap[&property] = property.HasValue() ? property.GetBoxedValue() : std::any();
        }));
    } else {
        kLog.LogDebug("Registering property {}, current value: {}", property.ToString(), property.ValueText());
    }
    _subscriptions.push_back(service.AfterClear.Subscribe([this, &property] { RestoreOrReset(property); }));
    _subscriptions.push_back(property.AddValueChangedHandler([](const IPersistentStorageProperty& changed) {
        kLog.LogDebug("Property {} changed to: {}", changed.ToString(), changed.ValueText());
    }));
}

void GamePersistentProperties::RestoreOrReset(IPersistentStorageProperty& property) {
    const auto saved = _registeredTransientPropertiesMap.find(&property);
    if (saved != _registeredTransientPropertiesMap.end() && saved->second.has_value()) {
        kLog.LogDebug("Restoring transient property {} to saved value: {}", property.ToString(),
                      SavedText(saved->second));
        property.SetBoxedValue(saved->second);
    } else {
        property.ClearValue();
        kLog.LogDebug("Resetting property {} to defaults: {}", property.ToString(), property.ValueText());
    }
}

void GamePersistentPropertiesService::Clear() {
    BeforeClear.Raise();
    _persistentStorageService.ClearAll();
    AfterClear.Raise();
}

GamePersistentProperties& Settings() {
    return AllServices::Get<IGamePersistentPropertiesService>().Properties();
}

}  // namespace mg::app

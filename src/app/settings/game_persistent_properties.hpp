// All of the game's settings, and the service that owns and clears them.
#pragma once

#include <any>
#include <map>
#include <vector>

#include "app/settings/game_settings.hpp"

namespace mg::app {

class GamePersistentProperties;

class IGamePersistentPropertiesService : public IService {
public:
    Event<> BeforeClear;
    Event<> AfterClear;

    virtual GamePersistentProperties& Properties() = 0;
    // Deletes every key of the store, whoever wrote it. Only the sound settings and the double speed are kept.
    virtual void Clear() = 0;
};

class GamePersistentProperties {
public:
    GamePersistentProperties(IGamePersistentPropertiesService& service, IPersistentStorageService& storage);

    MusicEnabledPersistentStorageProperty MusicEnabled;
    MusicLevelPersistentStorageProperty MusicLevel;
    SoundEnabledPersistentStorageProperty SoundEnabled;
    SoundLevelPersistentStorageProperty SoundLevel;
    UIDPersistentStorageProperty Uid;
    ForceShowLoginPersistentStorageProperty ForceShowLogin;
    AgreementAcceptedPersistentStorageProperty AgreementAccepted;
    ShowTrailerPersistentStorageProperty ShowTrailer;
    IsGameSpeedX2EnabledPersistentStorageProperty IsGameSpeedX2Enabled;
    ServerUriPersistentStorageProperty ServerUri;
    VfxQualityPersistentStorageProperty VfxQuality;
    TutorialEnabledPersistentStorageProperty TutorialEnabled;
    CurrentTutorialTypePersistentStorageProperty CurrentTutorialType;
    CurrentTutorialCommandTypePersistentStorageProperty CurrentTutorialCommandType;
    CachedUserLevelPersistentStorageProperty CachedUserLevel;
    FirstOpenPersistentStorageProperty FirstOpen;
    LocaleDataPersistentStorageProperty Locale;
    LastConnectionConfigurationPersistentStorageProperty LastConnectionConfiguration;

private:
    void RegisterPersistentStorageProperty(IPersistentStorageProperty& property,
                                           IGamePersistentPropertiesService& service);
    void RestoreOrReset(IPersistentStorageProperty& property);

    // What each kept setting held before the last clear; empty if it had no stored value.
    std::map<const IPersistentStorageProperty*, std::any> _registeredTransientPropertiesMap;
    std::vector<Subscription> _subscriptions;
};

class GamePersistentPropertiesService : public IGamePersistentPropertiesService {
public:
    explicit GamePersistentPropertiesService(IPersistentStorageService& storage)
        : _persistentStorageService(storage), _properties(*this, storage) {}

    GamePersistentProperties& Properties() override { return _properties; }
    void Clear() override;

private:
    IPersistentStorageService& _persistentStorageService;
    GamePersistentProperties _properties;
};

// The settings of the registered service.
GamePersistentProperties& Settings();

}  // namespace mg::app

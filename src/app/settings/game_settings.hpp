// Each of the game's settings: its key, its default and its own rules.
#pragma once

#include "app/localization/locale_data.hpp"
#include "app/settings/connection_configuration.hpp"
#include "app/settings/persistent_storage_property.hpp"
#include "app/settings/quality.hpp"
#include "app/settings/tutorial_types.hpp"
#include "app/uri.hpp"
#include "core/logging/log_service.hpp"

namespace mg::app {

// A level from 0 to 1, which drives the mixer parameter that is named like its key.
class VolumePersistentStorageProperty : public PersistentStoragePropertyFloat, public ITransientGamePersistentProperty {
public:
    // The 1 is the default, so a key that was never written reads as the full level. The key is
    // also the name of the mixer parameter: changing it alone would both lose the stored level and
    // address another parameter.
    VolumePersistentStorageProperty(IPersistentStorageService& storage, std::string_view key)
        : PlainStorageProperty(storage, key, 1) {}

    std::string_view ExposedParameterName() const { return Key(); }

private:
    // SetValue raises the event after this returns and reads the value back through GetValue, so
    // listeners get what the store holds, not the argument.
    void ChangeValue(const float& value) override;
};

// The switch is kept apart from the level. While it is false, SoundMixer mutes the crossfade and
// its channel uses a gain of 0, but "musicVol" keeps its number, so switching on again brings back
// the old level.
class MusicEnabledPersistentStorageProperty : public PersistentStoragePropertyBool,
                                              public ITransientGamePersistentProperty {
public:
    explicit MusicEnabledPersistentStorageProperty(IPersistentStorageService& storage)
        : PlainStorageProperty(storage, "music", true) {}
};

class MusicLevelPersistentStorageProperty : public VolumePersistentStorageProperty {
public:
    // The mixer has to expose a parameter of exactly this name, because SoundMixerChannel reads
    // and sets it by the key.
    explicit MusicLevelPersistentStorageProperty(IPersistentStorageService& storage)
        : VolumePersistentStorageProperty(storage, "musicVol") {}
};

// False mutes the source of SoundType::UI and also takes the "sfxVol" parameter down to its
// minimum, without touching the stored level.
class SoundEnabledPersistentStorageProperty : public PersistentStoragePropertyBool,
                                              public ITransientGamePersistentProperty {
public:
    explicit SoundEnabledPersistentStorageProperty(IPersistentStorageService& storage)
        : PlainStorageProperty(storage, "sounds", true) {}
};

class SoundLevelPersistentStorageProperty : public VolumePersistentStorageProperty {
public:
    explicit SoundLevelPersistentStorageProperty(IPersistentStorageService& storage)
        : VolumePersistentStorageProperty(storage, "sfxVol") {}
};

// Reads as the device's identifier while the stored text is blank.
class UIDPersistentStorageProperty : public PersistentStoragePropertyString {
public:
    explicit UIDPersistentStorageProperty(IPersistentStorageService& storage);

    // HasValue still asks the store alone, so it can be false while this returns an id.
    std::string GetValue() const override;
    // A guest logs in with this id alone, so it is a secret.
    std::string ValueText() const override { return std::string(core::kMasked); }

private:
    std::string _deviceId;
};

// Writing true also forgets the user's id.
class ForceShowLoginPersistentStorageProperty : public PersistentStoragePropertyBool {
public:
    // Only a reference to the uid setting is kept, so that object must outlive this one. No
    // default is passed, so a missing key reads as false.
    ForceShowLoginPersistentStorageProperty(IPersistentStorageService& storage, UIDPersistentStorageProperty& uid)
        : PlainStorageProperty(storage, "force_show_login_key"), _uid(uid) {}

private:
    // Reached through SetValue only. ClearValue deletes the key without coming here, so clearing
    // this setting leaves the user's id alone.
    void ChangeValue(const bool& value) override;

    UIDPersistentStorageProperty& _uid;
};

class AgreementAcceptedPersistentStorageProperty : public PersistentStoragePropertyBool {
public:
    // With no default given, the value is bool{}, so a missing key counts as not accepted.
    explicit AgreementAcceptedPersistentStorageProperty(IPersistentStorageService& storage)
        : PlainStorageProperty(storage, "agreement_accepted_key") {}
};

class ShowTrailerPersistentStorageProperty : public PersistentStoragePropertyBool {
public:
    explicit ShowTrailerPersistentStorageProperty(IPersistentStorageService& storage)
        : PlainStorageProperty(storage, "show_trailer_key") {}
};

class IsGameSpeedX2EnabledPersistentStorageProperty : public PersistentStoragePropertyBool,
                                                      public ITransientGamePersistentProperty {
public:
    explicit IsGameSpeedX2EnabledPersistentStorageProperty(IPersistentStorageService& storage)
        : PlainStorageProperty(storage, "game_speed_x2_enabled_key", false) {}
};

class TutorialEnabledPersistentStorageProperty : public PersistentStoragePropertyBool {
public:
    // A missing key reads as false, so the tutorial counts as disabled until something writes
    // true.
    explicit TutorialEnabledPersistentStorageProperty(IPersistentStorageService& storage)
        : PlainStorageProperty(storage, "show_tutorial_key") {}
};

// The default is the member numbered 0, Battle. A stored number without a member, such as 7, also
// reads as Battle and is warned about once.
class CurrentTutorialTypePersistentStorageProperty : public PersistentStoragePropertyEnum<TutorialType> {
public:
    explicit CurrentTutorialTypePersistentStorageProperty(IPersistentStorageService& storage)
        : PersistentStoragePropertyEnum(storage, "tutorial_type_key") {}
};

// The default is again the member numbered 0, which is BattleWelcomeCommander and not None. Code
// that means "no step" has to write None explicitly.
class CurrentTutorialCommandTypePersistentStorageProperty : public PersistentStoragePropertyEnum<TutorialCommandType> {
public:
    explicit CurrentTutorialCommandTypePersistentStorageProperty(IPersistentStorageService& storage)
        : PersistentStoragePropertyEnum(storage, "tutorial_command_key") {}
};

class CachedUserLevelPersistentStorageProperty : public PersistentStoragePropertyInt {
public:
    // Reads as 0 until a level has been written.
    explicit CachedUserLevelPersistentStorageProperty(IPersistentStorageService& storage)
        : PlainStorageProperty(storage, "cached_user_level_key") {}
};

// An address that belongs to this run alone (BuildConstants::RunServers) is held in memory and never stored.
class ServerUriPersistentStorageProperty : public PersistentStorageProperty<Uri>, public IInitializableAfterClear {
public:
    static constexpr std::string_view HostKey = "host";

    explicit ServerUriPersistentStorageProperty(IPersistentStorageService& storage)
        : PersistentStorageProperty(storage, HostKey) {}

    Uri GetValue() const override;
    Uri DefaultValue() const override;
    // So that a start never begins with the backup.
    void ForgetBuiltInAddress();

private:
    void ChangeValue(const Uri& value) override;
    // ClearValue finds this through a dynamic_cast and calls it once the key is deleted but before
    // the event, so listeners get the address as it stands after this step.
    void InitAfterClear() override;
    std::optional<Uri> Stored() const;
};

class VfxQualityPersistentStorageProperty : public PersistentStoragePropertyEnum<Quality>,
                                            public IInitializableAfterClear {
public:
    explicit VfxQualityPersistentStorageProperty(IPersistentStorageService& storage);

    static Quality GetOptimalVfxQualityLevel();
    // The default is computed, not constant. The enum's GetValue asks for it at every read, even
    // when a value is stored, so the cost of GetOptimalVfxQualityLevel is paid each time.
    Quality DefaultValue() const override { return GetOptimalVfxQualityLevel(); }

private:
    void ChangeValue(const Quality& value) override;
    // Runs inside ClearValue, before the event, so the quality that listeners receive is the one
    // in force after it.
    void InitAfterClear() override { InitVfxQuality(); }
    void InitVfxQuality();
};

// True throughout the run that first wrote the key, whatever the store holds.
class FirstOpenPersistentStorageProperty : public PersistentStoragePropertyBool {
public:
    explicit FirstOpenPersistentStorageProperty(IPersistentStorageService& storage);

    // The event carries this result as well: in the first run SetValue(false) stores false, yet
    // listeners are still told true.
    bool GetValue() const override;
};

// Outlasts a clear in memory, so that a logout does not change the language.
class LocaleDataPersistentStorageProperty : public PersistentStorageProperty<LocaleData> {
public:
    explicit LocaleDataPersistentStorageProperty(IPersistentStorageService& storage);

    // Reads memory and not the store. After ClearValue the key is gone and HasValue is false, but
    // the event still carries the language in use.
    LocaleData GetValue() const override { return _locale; }
    LocaleData DefaultValue() const override { return LocaleData::DefaultLocale(); }

private:
    // GetValue looks at _locale alone, so a write becomes visible only once _locale has changed
    // too; a value that reached just the store would not be seen in this run.
    void ChangeValue(const LocaleData& value) override;

    LocaleData _locale = LocaleData::DefaultLocale();
};

// Stored encrypted. Plain JSON, as earlier versions wrote it, is still read.
class LastConnectionConfigurationPersistentStorageProperty
    : public PersistentStorageProperty<std::optional<ConnectionConfiguration>> {
public:
    explicit LastConnectionConfigurationPersistentStorageProperty(IPersistentStorageService& storage)
        : PersistentStorageProperty(storage, "configuration") {}

    std::optional<ConnectionConfiguration> GetValue() const override;
    // The value type is itself optional, so having no configuration is an ordinary value and not
    // an error.
    std::optional<ConnectionConfiguration> DefaultValue() const override { return std::nullopt; }

private:
    // An empty optional can arrive here, since SetValue(std::nullopt) is a legal call beside
    // ClearValue.
    void ChangeValue(const std::optional<ConnectionConfiguration>& value) override;
};

}  // namespace mg::app

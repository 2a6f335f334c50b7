#include "app/settings/game_settings.hpp"

#include <algorithm>

#include "app/build_constants.hpp"
#include "app/settings/sealed_text.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/scene/world.hpp"

namespace mg::app {
namespace {

using BuildConstants::RunServers;

constexpr int kMediumQualityMegabytes = 4000;
constexpr int kHighQualityMegabytes = 7000;

struct FirstOpenFlag {
    bool raised = false;
};

bool Contains(const std::vector<Uri>& servers, const Uri& address) {
    return std::ranges::find(servers, address) != servers.end();
}

}  // namespace

void VolumePersistentStorageProperty::ChangeValue(const float& value) {
    PlainStorageProperty::ChangeValue(std::clamp(value, 0.f, 1.f));
}

UIDPersistentStorageProperty::UIDPersistentStorageProperty(IPersistentStorageService& storage)
    : PlainStorageProperty(storage, "uid"), _deviceId(Device::Current().Id()) {}

std::string UIDPersistentStorageProperty::GetValue() const {
    const std::string stored = PlainStorageProperty::GetValue();
    return Trim(stored).empty() ? _deviceId : stored;
}

void ForceShowLoginPersistentStorageProperty::ChangeValue(const bool& value) {
    // First, so that the write below saves the deletion too.
    if (value) _uid.ClearValue();
    PlainStorageProperty::ChangeValue(value);
}

Uri ServerUriPersistentStorageProperty::GetValue() const {
    if (const auto& selected = RunServers::Current().selected) return *selected;
    return Stored().value_or(DefaultValue());
}

Uri ServerUriPersistentStorageProperty::DefaultValue() const {
    return BuildConstants::DefaultMainServerUri();
}

void ServerUriPersistentStorageProperty::ForgetBuiltInAddress() {
    const auto stored = Stored();
    if (stored && Contains(BuildConstants::BuiltInServers(), *stored)) ClearValue();
}

void ServerUriPersistentStorageProperty::ChangeValue(const Uri& value) {
    RunServers& run = RunServers::Current();
    if (!Contains(run.servers, value)) {
        run.selected.reset();
        return Storage().SetString(Key(), value.ToString());
    }
    run.selected = value;
    // The in-process server is the build's main one, and turning to that always replaces what is stored.
    if (run.origin == RunServers::Origin::InProcess) Storage().ClearValue(Key());
}

void ServerUriPersistentStorageProperty::InitAfterClear() {
    RunServers::Current().selected.reset();
}

std::optional<Uri> ServerUriPersistentStorageProperty::Stored() const {
    if (!HasValue()) return std::nullopt;
    auto stored = Uri::TryParse(Storage().GetString(Key(), DefaultValue().ToString()));
    if (!stored) WarnUndecodable();
    return stored;
}

VfxQualityPersistentStorageProperty::VfxQualityPersistentStorageProperty(IPersistentStorageService& storage)
    : PersistentStoragePropertyEnum(storage, "vfx_quality_key") {
    InitVfxQuality();
}

Quality VfxQualityPersistentStorageProperty::GetOptimalVfxQualityLevel() {
    const int memory = Device::Current().memoryMegabytes;
    if (memory < kMediumQualityMegabytes) return Quality::Low;
    return memory < kHighQualityMegabytes ? Quality::Medium : Quality::High;
}

void VfxQualityPersistentStorageProperty::ChangeValue(const Quality& value) {
    PersistentStoragePropertyEnum::ChangeValue(value);
    QualitySettings::Current().level = int(value);
}

void VfxQualityPersistentStorageProperty::InitVfxQuality() {
    LogInfo("[InitVfxQuality] System memory size: {} MB", Device::Current().memoryMegabytes);
    LogInfo("[InitVfxQuality] Graphics memory size: not reported");
    if (HasValue()) return LogInfo("[InitVfxQuality] Using saved VFX quality level: {}", ValueText());
    LogInfo("[InitVfxQuality] Setting optimal VFX quality level to: {}", EnumName(DefaultValue()));
    SetValue(DefaultValue());
}

FirstOpenPersistentStorageProperty::FirstOpenPersistentStorageProperty(IPersistentStorageService& storage)
    : PlainStorageProperty(storage, "first_open_checked_key") {
    if (PlainStorageProperty::GetValue()) return;
    World::Current().Local<FirstOpenFlag>().raised = true;
    SetValue(true);
}

bool FirstOpenPersistentStorageProperty::GetValue() const {
    return World::Current().Local<FirstOpenFlag>().raised;
}

LocaleDataPersistentStorageProperty::LocaleDataPersistentStorageProperty(IPersistentStorageService& storage)
    : PersistentStorageProperty(storage, "locale_data_key") {
    const std::string text = storage.GetString(Key(), "");
    if (text.empty()) return;

    const auto stored = LocaleData::FromJson(text);
    if (stored && stored->SystemLanguage == SystemLanguage::Portuguese && stored->Name == "br") {
        SetValue(LocaleData(SystemLanguage::Portuguese));
        LogInfo("Fixed incorrect LocaleData for portuguese language: SystemLanguage={} Name={}",
                EnumName(_locale.SystemLanguage), _locale.Name);
    } else if (stored && *stored == LocaleData(stored->SystemLanguage)) {
        // The name picks the file of texts, so no other is let through.
        _locale = *stored;
    } else {
        WarnUndecodable();
    }
}

void LocaleDataPersistentStorageProperty::ChangeValue(const LocaleData& value) {
    _locale = value.Name.empty() ? DefaultValue() : value;
    Storage().SetString(Key(), _locale.ToJson());
}

std::optional<ConnectionConfiguration> LastConnectionConfigurationPersistentStorageProperty::GetValue() const {
    const std::string stored = Storage().GetString(Key(), "");
    if (stored.empty()) return std::nullopt;
    auto configuration = ConnectionConfiguration::Deserialize(Unseal(stored).value_or(stored));
    if (!configuration) WarnUndecodable();
    return configuration;
}

void LastConnectionConfigurationPersistentStorageProperty::ChangeValue(
    const std::optional<ConnectionConfiguration>& value) {
    if (!value) return Storage().ClearValue(Key());
    Storage().SetString(Key(), Seal(value->Serialize()));
}

}  // namespace mg::app

/*
 * Passes every call on to the device's Preferences, fetched anew each time, so the service holds
 * no state of its own. The setters write and then save, while the two clearing methods only
 * delete. Booleans arrive here as ints.
 */
#include "app/settings/persistent_storage_service.hpp"

#include "engine/device/preferences.hpp"

namespace mg::app {

bool PreferenceStorageService::HasKey(std::string_view key) const {
    return Preferences::Current().HasKey(key);
}

void PreferenceStorageService::ClearValue(std::string_view key) {
    Preferences::Current().DeleteKey(key);
}

// Empties the whole store, including keys that no setting owns. No setting hears of it: neither
// InitAfterClear nor ValueChanged runs, as they do in IPersistentStorageProperty::ClearValue.
void PreferenceStorageService::ClearAll() {
    Preferences::Current().DeleteAll();
}

std::string PreferenceStorageService::GetString(std::string_view key, std::string_view fallback) const {
    return Preferences::Current().GetString(key, fallback);
}

void PreferenceStorageService::SetString(std::string_view key, std::string_view value) {
    Preferences::Current().SetString(key, value);
    Preferences::Current().Save();
}

int PreferenceStorageService::GetInt(std::string_view key, int fallback) const {
    return Preferences::Current().GetInt(key, fallback);
}

void PreferenceStorageService::SetInt(std::string_view key, int value) {
    Preferences::Current().SetInt(key, value);
    Preferences::Current().Save();
}

float PreferenceStorageService::GetFloat(std::string_view key, float fallback) const {
    return Preferences::Current().GetFloat(key, fallback);
}

void PreferenceStorageService::SetFloat(std::string_view key, float value) {
    Preferences::Current().SetFloat(key, value);
    Preferences::Current().Save();
}

}  // namespace mg::app

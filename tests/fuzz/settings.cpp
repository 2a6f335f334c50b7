// Any text under the keys that are decoded: the settings must come up, clear and read.
#include <cstdint>

#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/log.hpp"
#include "engine/device/preferences.hpp"
#include "engine/scene/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mg::SetLogEcho(false);
    mg::World world;
    auto& preferences = mg::Preferences::Current();
    for (const char* key : {"host", "locale_data_key", "configuration", "uid", "musicVol"}) {
        preferences.SetString(key, {reinterpret_cast<const char*>(data), size});
    }
    if (size > 0) preferences.SetInt("tutorial_command_key", int8_t(data[0]) * (1 << size % 24));

    mg::app::PreferenceStorageService storage;
    mg::app::GamePersistentPropertiesService(storage).Clear();
    return 0;
}

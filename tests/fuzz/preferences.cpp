/*
 * Decodes any bytes as preferences and ignores whatever comes out.
 */
#include "engine/device/preferences.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mg::Preferences::Decode({reinterpret_cast<const char*>(data), size});
    return 0;
}

// Any text is either a template or one AssetError.
#include "engine/assets/template.hpp"

#include <cstdint>

#include "engine/assets/asset_files.hpp"
#include "engine/scene/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mg::World world;
    // A sound template that the fuzzed text can use by name, with a parameter, a nested object and
    // a slot.
    mg::DefineAsset("templates/part.xml",
                    R"(<Image color="$tint"><Params tint="gold"/><Object name="In"><Slot/></Object></Image>)");
    mg::DefineAsset("templates/fuzz.xml", {reinterpret_cast<const char*>(data), size});
    try {
        // Only AssetError is caught, so any other exception ends the run.
        mg::Template("fuzz").Prototype();
    } catch (const mg::AssetError&) {
    }
    return 0;
}

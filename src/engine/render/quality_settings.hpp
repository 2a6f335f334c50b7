// The rendering quality that the game asks for. The desktop renderer draws the same at every level.
#pragma once

#include "engine/scene/world.hpp"

namespace mg::inline engine {

struct QualitySettings {
    static QualitySettings& Current() { return World::Current().Local<QualitySettings>(); }

    int level = 0;
    bool verticalSync = true;
};

}  // namespace mg::inline engine

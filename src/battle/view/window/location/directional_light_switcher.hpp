// The scene's lights, and the switch with which a location that brings its own puts out the camera's.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace mg::battle {

// A light is an object of washes and glows over the board; a directional one lights all of it from one side.
class Light : public Component {
public:
    enum class Type { Directional, Point };

    Type type = Type::Directional;
};

// The object that stands for the camera over the board. The lights below it are the scene's own.
class MainCamera : public Component {};

class DirectionalLightSwitcher {
public:
    // Takes the directional lights below the root as they are now, inactive ones too.
    explicit DirectionalLightSwitcher(SceneObject& directionalLightRoot);

    void SetLightEnabled(bool isEnabled);

private:
    std::vector<Handle<Light>> _directionalLightList;
};

}  // namespace mg::battle

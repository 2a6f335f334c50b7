/*
 * Collects the directional lights below one root and switches them together; lights of other types
 * are left alone.
 */
#include "battle/view/window/location/directional_light_switcher.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(Light, Component, type);
MG_COMPONENT(MainCamera, Component);

DirectionalLightSwitcher::DirectionalLightSwitcher(SceneObject& directionalLightRoot) {
    for (Light* light : directionalLightRoot.FindAllInChildren<Light>(Inactive::Include)) {
        if (light->type == Light::Type::Directional) _directionalLightList.emplace_back(light);
    }
}

void DirectionalLightSwitcher::SetLightEnabled(bool isEnabled) {
    for (const Handle<Light>& light : _directionalLightList) {
        // The list holds handles, not owners: a light that has been destroyed since is skipped.
        if (light) light->Object().SetActive(isEnabled);
    }
}

}  // namespace mg::battle

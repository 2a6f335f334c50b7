/*
 * Makes locations from a list of templates, by alias or as the neighbour of the present one, and
 * lets a location with its own light switch the camera's lights. Each new location takes its alias
 * from its template, and the search for a neighbour uses that alias to find its place in the list.
 * The factory hands the location over and leaves its removal to the caller.
 */
#include "battle/view/window/location/location.hpp"

#include "battle/view/window/location/battle_background_changer.hpp"
#include "battle/view/window/location/directional_light_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::battle {

MG_COMPONENT(Location, Component, _alias, _customDirectionalLight);
MG_COMPONENT(LocationFactory, Component, _instantiationRoot, _locationsAR, _disabled);

namespace {

std::string AliasOf(const Template& location) {
    const std::string& key = location.Key();
    // "scenes/Arena_1" gives "Arena_1". Without a slash rfind returns npos, and npos + 1 wraps to
    // 0, so the whole key is the alias.
    return key.substr(key.rfind('/') + 1);
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr needs the complete
// DirectionalLightSwitcher, which the header only declares.
Location::Location() = default;
Location::~Location() = default;

void Location::OnAwake() {
    if (!_customDirectionalLight) return;
    // Without a camera the switcher stays null, and enabling or disabling the location leaves the
    // lights alone.
    if (auto* camera = World::Current().Find<MainCamera>(Inactive::Include)) {
        _directionalLightSwitcher = std::make_unique<DirectionalLightSwitcher>(camera->Object());
    }
}

void Location::OnEnable() {
    if (_directionalLightSwitcher) _directionalLightSwitcher->SetLightEnabled(false);
}

void Location::OnDisable() {
    if (_directionalLightSwitcher) _directionalLightSwitcher->SetLightEnabled(true);
}

std::unique_ptr<IBattleBackground> LocationFactory::CreateBackgroundChanger() {
    return std::make_unique<BattleBackgroundChanger>(*this);
}

int LocationFactory::IndexOf(std::string_view alias) const {
    for (std::size_t index = 0; index < _locationsAR.size(); ++index) {
        // If two templates share a file name, the first in the list is found.
        if (core::EqualsIgnoreCase(AliasOf(_locationsAR[index]), alias)) return int(index);
    }
    return -1;
}

Location& LocationFactory::Create(const Template& location) {
    Location& created = location.Instantiate<Location>(_instantiationRoot ? _instantiationRoot.Get() : &Object());
    created.SetAlias(AliasOf(location));
    created.Object().SetAsFirstSibling();
    return created;
}

Location* LocationFactory::CreateLocation(std::string_view alias) {
    if (_disabled) return nullptr;
    const int index = IndexOf(alias);
    return index < 0 ? nullptr : &Create(_locationsAR[std::size_t(index)]);
}

Location* LocationFactory::CreateNeighbour(Location* currentLocation, int step) {
    if (_disabled || _locationsAR.empty()) return currentLocation;
    const int count = int(_locationsAR.size());
    const int index = currentLocation ? IndexOf(currentLocation->Alias()) : -1;
    // An unknown or missing location starts at the first template going forward and at the last
    // going back. Otherwise the index wraps: in C++ -1 % 5 is -1, so count is added before the
    // second remainder. With five templates, 0 and step -1 give 4, while 4 and step 1 give 0.
    const int found = index < 0 ? (step > 0 ? 0 : count - 1) : ((index + step) % count + count) % count;
    LogInfo("foundNewLocation: {} {}->{}", found >= 0 && found < count, index, found);
    return &Create(_locationsAR[std::size_t(found)]);
}

}  // namespace mg::battle

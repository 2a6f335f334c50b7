// The scenery behind the board, and the factory that makes it by alias.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class DirectionalLightSwitcher;

class Location : public Component {
public:
    Location();
    ~Location() override;

    const std::string& Alias() const { return _alias; }
    void SetAlias(std::string alias) { _alias = std::move(alias); }

private:
    // A location with a light of its own puts out the camera's while it is shown.
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string _alias;
    bool _customDirectionalLight = false;
    std::unique_ptr<DirectionalLightSwitcher> _directionalLightSwitcher;
};

// A location's alias is its template's file name, and matches in any letter case.
class LocationFactory : public Component, public ILocationFactory {
public:
    std::unique_ptr<IBattleBackground> CreateBackgroundChanger() override;

    // Null for an unknown alias, and from a disabled factory.
    Location* CreateLocation(std::string_view alias);
    // These go round the list. With an empty one they give back what they got.
    Location* CreateNextLocation(Location* currentLocation) { return CreateNeighbour(currentLocation, 1); }
    Location* CreatePrevLocation(Location* currentLocation) { return CreateNeighbour(currentLocation, -1); }

private:
    // -1 if there is none.
    int IndexOf(std::string_view alias) const;
    Location* CreateNeighbour(Location* currentLocation, int step);
    Location& Create(const Template& location);

    Handle<SceneObject> _instantiationRoot;
    std::vector<Template> _locationsAR;
    bool _disabled = false;
};

}  // namespace mg::battle

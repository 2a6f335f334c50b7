// The scenery behind the board, and the factory that makes it by alias.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "engine/scene/component.hpp"
#include "ui/windows/asset_reference.hpp"

namespace mg::battle {

// Marks a wash of light that falls over the whole scenery.
class DirectionalLight : public Component {};

class DirectionalLightSwitcher {
public:
    DirectionalLightSwitcher() = default;
    explicit DirectionalLightSwitcher(const SceneObject& directionalLightRoot);

    void SetLightEnabled(bool isEnabled) const;

private:
    std::vector<Handle<DirectionalLight>> _directionalLightList;
};

class Location : public Component {
public:
    // Comes before it wakes. A location with a light of its own keeps those below the root off while it is shown.
    void Init(std::string alias, const SceneObject& sceneLightRoot);
    const std::string& Alias() const { return _alias; }

private:
    void OnEnable() override { _directionalLightSwitcher.SetLightEnabled(false); }
    void OnDisable() override { _directionalLightSwitcher.SetLightEnabled(true); }

    bool _customDirectionalLight = false;
    std::string _alias;
    DirectionalLightSwitcher _directionalLightSwitcher;
};

// A location's alias is its template's file name, and matches in any letter case.
class LocationFactory : public Component, public ILocationFactory {
public:
    using LocationAssetReference = ui::AssetReferenceGeneric<Location>;

    std::unique_ptr<IBattleBackground> CreateBackgroundChanger() override;

    // Null for an unknown alias, and from a disabled factory.
    Location* CreateLocation(std::string_view alias);
    // These go round the list. With an empty one they give back what they got.
    Location* CreateNextLocation(Location* currentLocation) { return CreateNeighbour(currentLocation, 1); }
    Location* CreatePrevLocation(Location* currentLocation) { return CreateNeighbour(currentLocation, -1); }
    Location& CreateLocationFromAssetReference(const LocationAssetReference& locationReference);

private:
    // -1 if there is none.
    int IndexOf(std::string_view alias) const;
    Location* CreateNeighbour(Location* currentLocation, int step);

    Handle<SceneObject> _instantiationRoot;
    Handle<SceneObject> _lightRoot;
    std::vector<LocationAssetReference> _locationsAR;
    bool _disabled = false;
};

}  // namespace mg::battle

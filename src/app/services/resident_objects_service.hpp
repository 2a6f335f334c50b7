// Keeps scene objects alive across scene loads.
#pragma once

#include "app/services/all_services.hpp"
#include "engine/scene/scene_object.hpp"

namespace mg::app {

class IResidentObjectsService : public IService {
public:
    // The object keeps its place in the world.
    virtual void RegisterObject(SceneObject& object) = 0;
};

class ResidentObjectsService : public IResidentObjectsService {
public:
    ResidentObjectsService();

    void RegisterObject(SceneObject& object) override { object.SetParent(_root, Keep::World); }

private:
    Handle<SceneObject> _root;
};

}  // namespace mg::app

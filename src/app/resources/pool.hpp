// Keeps copies of one template for reuse.
#pragma once

#include <vector>

#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::app {

class PoolableObject : public Component {
public:
    virtual void Activate() {}
    virtual void Deactivate() {}
};

class Pool : public Component {
public:
    // An object that has been in the pool before comes back inactive.
    SceneObject& GetObject(SceneObject& parent);
    void ReturnToPool(PoolableObject& item);

private:
    Template _poolableObject;
    std::vector<Handle<SceneObject>> _pool;
};

}  // namespace mg::app

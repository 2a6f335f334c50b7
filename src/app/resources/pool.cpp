/*
 * Hands out copies of a template and takes them back, reusing the one returned last. Waiting
 * objects are kept inactive under the pool's own object.
 */
#include "app/resources/pool.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::app {

MG_COMPONENT(PoolableObject, Component);
MG_COMPONENT(Pool, Component, _poolableObject);

SceneObject& Pool::GetObject(SceneObject& parent) {
    // Drops handles whose objects are gone, so the back one can be used.
    std::erase_if(_pool, [](const SceneObject* pooled) { return !pooled; });
    if (_pool.empty()) {
        return _poolableObject.Instantiate(&parent, [](SceneObject& copy) {
            // ReturnToPool takes a PoolableObject, so a copy without one receives it here.
            if (!copy.Find<PoolableObject>()) copy.Add<PoolableObject>();
        });
    }
    SceneObject& object = *_pool.back();
    _pool.pop_back();
    object.SetParent(&parent);
    return object;
}

void Pool::ReturnToPool(PoolableObject& item) {
    item.Object().SetParent(&Object());
    item.Object().SetActive(false);
    _pool.emplace_back(&item.Object());
}

}  // namespace mg::app

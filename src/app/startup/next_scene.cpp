// Lets a scene that has nothing to wait for pass straight on.
#include "app/startup/scene_loading_manager.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::app {
namespace {

class NextScene : public Component {
    enum class Scene { Loading, Main };

    void OnStart() override {
        if (_scene == Scene::Main) return SceneLoadingManager::LoadMainScene();
        SceneLoadingManager::LoadLoadingScene();
    }

    Scene _scene = Scene::Main;
};

}  // namespace

MG_COMPONENT(NextScene, Component, _scene);

}  // namespace mg::app

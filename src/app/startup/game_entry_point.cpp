// Where the first scene begins: the entry point, and the runner that it starts before any other initializer.
#include <algorithm>
#include <cstdlib>

#include "app/startup/bootstrap_initializer.hpp"
#include "app/startup/game_bootstrapper.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "core/logging/log_service.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::app {
namespace {

const core::LogService kRunnerLog("GAME_RUNNER");

// Runs the initializers in order of priority and, once they have settled, moves on to the loading
// scene.
class GameEntryPoint : public Component {
    void OnStart() override {
        BootstrapInitializeService(CollectBootstrapInitializers()).Init(Bound(this, [this] {
            // A runner that could not create the game has asked to quit, yet it still counts as
            // finished, so this callback runs all the same. Going on would look up services that
            // may never have been registered.
            if (World::Current().ExitCode()) return;
            _sceneLoadingManager->RegisterAsResident();
            SceneLoadingManager::LoadLoadingScene();
        }));
    }

    static std::vector<IBootstrapInitializer*> CollectBootstrapInitializers() {
        auto initializers = World::Current().FindAll<IBootstrapInitializer>();
        // Ascending, so the game runner, with the lowest value, makes the local services before
        // the others start. The sort is stable: equal priorities keep the order in which the world
        // listed them.
        std::ranges::stable_sort(initializers, {}, &IBootstrapInitializer::Priority);
        return initializers;
    }

    Handle<SceneLoadingManager> _sceneLoadingManager;
};

class GameRunner : public SimpleBootstrapInitializer {
    BootstrapInitializePriority InitPriority() const override { return BootstrapInitializePriority::GameRunner; }

    // All the work is done before the empty routine is returned, with nothing left to wait for.
    // Initializers started later can therefore rely on the local services.
    Routine InitAsync() override {
        Init();
        return {};
    }

    void OnAwake() override {
        // When this has already made the bootstrapper, the later start through InitAsync finds it
        // and destroys the runner instead of making another.
        if (_initOnAwake) Init();
    }

    void Init() {
        // Keeps a second set of services from being made. The runner's whole object goes, which
        // the waiting service accepts as finished.
        if (World::Current().Find<GameBootstrapper>()) return Object().Destroy();
        try {
            CreateGameBootstrapper();
        } catch (const std::exception& error) {
            // Caught here and not left to the base class, which would only log the error and let
            // start-up continue without services.
            kRunnerLog.LogError("The game cannot start: {}", error.what());
            World::Current().Quit(EXIT_FAILURE);
        }
    }

    void CreateGameBootstrapper() {
        kRunnerLog.LogDebug("Instantiating GameBootstrapper");
        auto& bootstrapper = _gameBootstrapperPrefab.Instantiate<GameBootstrapper>();
        kRunnerLog.LogDebug("Instantiating GameBootstrapper complete");
        kRunnerLog.LogDebug("Initializing GameBootstrapper");
        bootstrapper.Init();
        kRunnerLog.LogDebug("Initializing GameBootstrapper complete {} (GameRunner)", Name());
    }

    Template _gameBootstrapperPrefab;
    bool _initOnAwake = false;
};

}  // namespace

MG_COMPONENT(GameEntryPoint, Component, _sceneLoadingManager);
MG_COMPONENT(GameRunner, SimpleBootstrapInitializer, _gameBootstrapperPrefab, _initOnAwake);

}  // namespace mg::app

/*
 * Creates the game, enters its first state, and then announces that the local services can be
 * used. The answer and the event are kept with the current world, where the static accessors find
 * them without a bootstrapper at hand.
 */
#include "app/startup/game_bootstrapper.hpp"

#include "app/services/resident_objects_service.hpp"
#include "app/startup/game.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::app {
namespace {

struct Readiness {
    bool isInitialized = false;
    Event<> onInitialized;
};

}  // namespace

MG_RECORD(LocalizationServiceSettings, LocalizationDataPath, LocalizationDataFileFormat);
MG_RECORD(GameData, soundServiceSettingsPrefab, localizationServiceSettings);
MG_COMPONENT(GameBootstrapper, Component, _gameData);

bool GameBootstrapper::IsInitialized() {
    return World::Current().Local<Readiness>().isInitialized;
}

Event<>& GameBootstrapper::OnInitialized() {
    return World::Current().Local<Readiness>().onInitialized;
}

// Both are defined here because the header only declares Game, and destroying the unique pointer
// needs the complete type.
GameBootstrapper::GameBootstrapper() = default;
GameBootstrapper::~GameBootstrapper() = default;

void GameBootstrapper::Init() {
    // Must come first, since the resident objects service looked up below is registered by this
    // construction. The flag is set before the event is raised, so a listener that asks already
    // finds the services ready. If anything here throws, neither happens.
    _game = std::make_unique<Game>(_gameData, *this);
    _game->StateMachine.Enter<BootstrapState>();
    AllServices::Get<IResidentObjectsService>().RegisterObject(Object());
    World::Current().Local<Readiness>().isInitialized = true;
    OnInitialized().Raise();
}

}  // namespace mg::app

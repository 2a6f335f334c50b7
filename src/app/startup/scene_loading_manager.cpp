/*
 * Turns the names in the game's configuration into scene loads, and watches each load so that a
 * failure quits the game. Every loader goes through LoadSceneAsync, which is what starts that
 * watch. Whether the main scene was last loaded for a change of language is remembered with the
 * world, so that the new scene can ask.
 */
#include "app/startup/scene_loading_manager.hpp"

#include <cstdlib>

#include "app/services/resident_objects_service.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "engine/assets/data_asset.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::app {
namespace {

struct LastMainSceneLoad {
    bool isForNewLanguage = false;
};

// The world has said why by then.
Routine QuitIfFailed(std::shared_ptr<SceneLoad> load) {
    // The routine and the condition each hold a share of the load, so it stays valid even if the
    // caller drops the returned pointer.
    co_await Until([load] { return load->state != SceneLoad::State::Requested; });
    if (load->state == SceneLoad::State::Failed) World::Current().Quit(EXIT_FAILURE);
}

}  // namespace

MG_COMPONENT(SceneLoadingManager, Component);
MG_RECORD(GameConfig, LoadingSceneName, TrailerSceneName, mainSceneName, customMainSceneName, loadCustomMainScene);

void SceneLoadingManager::LoadLoadingScene() {
    LoadSceneAsync(GameConfig::Instance().LoadingSceneName);
}

void SceneLoadingManager::LoadMainScene() {
    World::Current().Local<LastMainSceneLoad>().isForNewLanguage = false;
    LoadSceneAsync(GameConfig::Instance().MainSceneName());
}

// The flag is set last because LoadMainScene clears it. That is still in time, as the load itself
// does not happen inside the call.
void SceneLoadingManager::LoadMainSceneInNewLanguage() {
    LoadMainScene();
    World::Current().Local<LastMainSceneLoad>().isForNewLanguage = true;
}

bool SceneLoadingManager::IsMainSceneInNewLanguage() {
    // Null until a main scene has been asked for in this world, which counts as no.
    const auto* last = World::Current().FindLocal<LastMainSceneLoad>();
    return last && last->isForNewLanguage;
}

void SceneLoadingManager::LoadTrailerScene() {
    LoadSceneAsync(GameConfig::Instance().TrailerSceneName);
}

std::shared_ptr<SceneLoad> SceneLoadingManager::LoadSceneAsync(std::string name, bool activateOnLoad) {
    auto load = World::Current().LoadScene(std::move(name), activateOnLoad);
    StartTask(QuitIfFailed(load));
    return load;
}

void SceneLoadingManager::RegisterAsResident() {
    AllServices::Get<IResidentObjectsService>().RegisterObject(Object());
}

const GameConfig& GameConfig::Instance() {
    // Static, because the caller receives a reference that must outlive the call.
    static const GameConfig defaults;
    if (!AssetExists(std::string(GameConfigAssetPath) + ".xml")) return defaults;
    return *DataAsset<GameConfig>::Load(GameConfigAssetPath);
}

bool GameConfig::LoadCustomMainScene() const {
    // A stored choice wins, and the configuration's own value only serves when none is stored.
    // With the defaults and nothing stored the main scene is "MainScene"; once true is stored it
    // is "New UI".
    return PreferenceStorageService().GetBool(PREFS_KEY_LOAD_CUSTOM_MAIN_SCENE, loadCustomMainScene);
}

void GameConfig::SetLoadCustomMainScene(bool load) {
    PreferenceStorageService().SetBool(PREFS_KEY_LOAD_CUSTOM_MAIN_SCENE, load);
}

}  // namespace mg::app

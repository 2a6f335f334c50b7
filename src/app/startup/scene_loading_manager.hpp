// Loads whole scenes. A load never happens inside the call, and one that fails ends the game with a failure code.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/world.hpp"

namespace mg::app {

class SceneLoadingManager : public Component {
public:
    static void LoadLoadingScene();
    static void LoadMainScene();
    // For a change of language, which builds every window anew, although the player has not come in again.
    static void LoadMainSceneInNewLanguage();
    // Whether the main scene was loaded last for a change of language.
    static bool IsMainSceneInNewLanguage();
    static void LoadTrailerScene();
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name, bool activateOnLoad = true);

    void RegisterAsResident();
};

// The names of the scenes.
struct GameConfig {
    static constexpr std::string_view GameConfigAssetPath = "config/GameConfig";
    static constexpr std::string_view PREFS_KEY_LOAD_CUSTOM_MAIN_SCENE = "LoadCustomMainScene";

    // The defaults, if the asset is missing.
    static const GameConfig& Instance();

    const std::string& MainSceneName() const { return LoadCustomMainScene() ? customMainSceneName : mainSceneName; }
    // The developer menu's switch, which is kept in the preferences.
    bool LoadCustomMainScene() const;
    static void SetLoadCustomMainScene(bool load);

    std::string LoadingSceneName = "LoadingScene";
    std::string TrailerSceneName = "TrailerScene";
    std::string mainSceneName = "MainScene";
    std::string customMainSceneName = "New UI";
    bool loadCustomMainScene = false;
};

}  // namespace mg::app

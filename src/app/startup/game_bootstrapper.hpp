// The resident object that makes the local services and runs their routines.
#pragma once

#include <memory>

#include "app/localization/localization_service.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::app {

class Game;

struct GameData {
    Template soundServiceSettingsPrefab;
    LocalizationServiceSettings localizationServiceSettings;
};

class GameBootstrapper : public Component {
public:
    // Whether the local services exist. The event is raised once, so test this before subscribing.
    static bool IsInitialized();
    static Event<>& OnInitialized();

    GameBootstrapper();
    ~GameBootstrapper() override;

    void Init();

private:
    GameData _gameData;
    std::unique_ptr<Game> _game;
};

}  // namespace mg::app

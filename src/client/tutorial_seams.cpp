/*
 * Connects the battle and the shell to the tutorial code through function slots. One slot belongs
 * to the current World and builds a battle's tutorial controller; two more are feature hooks that
 * query or reset the tutorials. The lambdas capture nothing and find their services when called,
 * so those may appear, change or go after the binding.
 */
#include "client/tutorial_seams.hpp"

#include <memory>

#include "app/services/feature_hooks.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "battle/engine/battle_controller.hpp"
#include "engine/scene/world.hpp"
#include "flow/tutorial/battle/battle_tutorial_controller.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::client {

// The factory is set on the World that is current at this call; a World made later needs a binding
// of its own.
void BindTutorialSeams() {
    World::Current().Local<battle::BattleTutorialFactory>().create = [](battle::BattleController& controller,
                                                                        battle::EndMoveButton* endMoveButton) {
        auto* hub = net::AppService::FindCurrent();
        // Without a hub the adventure service is passed as null.
        return std::make_unique<flow::BattleTutorialController>(
            controller, controller.BattleLogic(), hub ? hub->Find<modes::GameAdventureService>() : nullptr,
            endMoveButton, app::AllServices::Find<ui::WindowsManager>(), app::Settings());
    };

    auto& hooks = app::FeatureHooks::Current();
    hooks.tutorialCommandIndex = [](app::TutorialType type, app::TutorialCommandType command) {
        const auto* tutorials = flow::TutorialController::Instance();
        const flow::Tutorial* tutorial = tutorials ? tutorials->GetTutorial(type) : nullptr;
        return tutorial ? tutorial->GetCommandIndex(command) : -1;
    };
    hooks.resetAllTutorials = [] {
        auto* tutorials = flow::TutorialController::Instance();
        // False tells the shell that there was no controller and nothing was reset.
        if (!tutorials) return false;
        tutorials->ResetAll();
        return true;
    };
}

}  // namespace mg::client

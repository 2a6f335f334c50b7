// Tells the human whose move it is, what to pick next, and why a choice was refused.
#pragma once

#include <string_view>

#include "app/settings/tutorial_types.hpp"
#include "battle/engine/services/battle_hint_service.hpp"
#include "battle/view/players/move_controller.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::battle {

// It listens for as long as it lives; to the tutorials too, when there are any, which hide the hints during their
// steps.
class PlayerAssistant : public Tracked, public ui::ITutorialLifecycleListener {
public:
    PlayerAssistant(MoveController& moveController, BattleLogic& battleLogic, BattleHintService& battleHintService);
    ~PlayerAssistant();

    // A lesson's step speaks for itself, except while it waits for the battle to be played out.
    void OnCommandStarted(app::TutorialCommandType command) override;
    void OnCommandActivated(app::TutorialCommandType) override {}
    void OnCommandDeactivated(app::TutorialCommandType) override {}
    void OnCommandFinished(app::TutorialCommandType command) override;

    static bool CanShowHintsDuringTutorialCommand(app::TutorialCommandType command);

private:
    void HandleSelectedTargetsChanged(const Move* move, const PlaceNumbers& targets);
    void HandleHumanPossibleMovesChanged(const IPlayer& human);

    void ShowHint(std::string_view key, BattleHintType hintType = BattleHintType::Simple);
    // Shows or hides it.
    void SetHint(std::string_view key, BattleHintType hintType, bool isShown);

    Handle<BattleHintService> _battleHintService;
};

}  // namespace mg::battle

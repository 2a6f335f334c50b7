/*
 * Turns events of the move controller, the battle logic and the tutorials into calls on the hint
 * service. The constructor makes the subscriptions, and from then on everything runs from their
 * callbacks. Hints are shown and hidden by type, so handlers for different events can work on the
 * same one: the hint to select a unit, for example, follows both the selection and the possible
 * moves. Tutorial commands switch the visibility of hints as a whole.
 */
#include "battle/view/players/player_assistant.hpp"

#include "app/localization/l10n.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/view/units/unit.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::battle {

PlayerAssistant::PlayerAssistant(MoveController& moveController, BattleLogic& battleLogic,
                                 BattleHintService& battleHintService)
    : _battleHintService(&battleHintService) {
    moveController.OnSelectTargetFailed.Subscribe(this, [this](bool isAttack) {
        ShowHint(isAttack ? "player_hint_can_not_attack_this_target"
                          : "player_hint_can_not_apply_ability_to_this_target");
    });
    moveController.OnSelectedTargetsChanged.Subscribe(
        this,
        [this](const Move* move, const PlaceNumbers& targets, bool) { HandleSelectedTargetsChanged(move, targets); });
    moveController.OnHeroAbilityApplyFailed.Subscribe(
        this, [this] { ShowHint("player_hint_can_not_apply_hero_ability_to_this_target"); });
    // A unit that cannot act for any other reason than having moved in this round gets no hint.
    moveController.OnSelectUnitNotAbleToMove.Subscribe(this, [this](Unit& unit) {
        if (unit.UnitCardStateModel()->IsMovedInRound()) ShowHint("player_hint_unit_already_moved_in_round");
    });
    // The request for a unit is answered, so it makes way for the request for a target;
    // deselecting the unit brings the first one back.
    moveController.OnUnitSelected.Subscribe(this, [this](Unit&) {
        _battleHintService->HideHint(BattleHintType::SelectUnit);
        ShowHint("player_hint_select_target_unit", BattleHintType::SelectTarget);
    });
    moveController.OnUnitDeselected.Subscribe(
        this, [this](Unit&) { ShowHint("player_hint_select_unit", BattleHintType::SelectUnit); });

    battleLogic.OnPlayerMoveReset.Subscribe(this, [this] { _battleHintService->HideAllHints(); });
    battleLogic.OnPlayerTurnStarted.Subscribe(this, [this](IPlayer& player) {
        if (player.PlayerModel().IsHuman()) {
            ShowHint("player_hint_your_move", BattleHintType::YourMove);
        } else {
            ShowHint("player_hint_opponent_move", BattleHintType::OpponentMove);
        }
    });
    battleLogic.OnHumanPossibleMovesChanged.Subscribe(this, &PlayerAssistant::HandleHumanPossibleMovesChanged);

    // There may be no tutorial controller, in which case the hints are never hidden for a lesson.
    // A registration made here has to be undone in the destructor.
    if (auto* tutorials = ui::ITutorialController::Instance()) tutorials->AddTutorialCommandLifecycleListener(*this);
}

PlayerAssistant::~PlayerAssistant() {
    // The controller is looked up anew, since it may have gone since the constructor ran.
    if (auto* tutorials = ui::ITutorialController::Instance()) tutorials->RemoveTutorialCommandLifecycleListener(*this);
}

void PlayerAssistant::OnCommandStarted(app::TutorialCommandType command) {
    // OnCommandFinished makes the same test, so each hiding is matched by a showing. Commands that
    // allow hints leave the visibility as it is.
    if (!CanShowHintsDuringTutorialCommand(command)) _battleHintService->SetHintsVisible(false);
}

void PlayerAssistant::OnCommandFinished(app::TutorialCommandType command) {
    if (!CanShowHintsDuringTutorialCommand(command)) _battleHintService->SetHintsVisible(true);
}

bool PlayerAssistant::CanShowHintsDuringTutorialCommand(ui::TutorialCommandType command) {
    return command == ui::TutorialCommandType::WaitForTutorialResult ||
           command == ui::TutorialCommandType::WaitForAdventureWin;
}

// Shows at most one of the three hints, according to how many targets are still to be chosen. For
// a move with two targets, none chosen asks for the first, one chosen asks for the second, and two
// chosen hides all three. A null move counts as needing none, so a cleared selection hides them as
// well.
void PlayerAssistant::HandleSelectedTargetsChanged(const Move* move, const PlaceNumbers& targets) {
    const int needed = move ? move->numberOfTargets : 0;
    const auto chosen = int(targets.size());
    SetHint("player_hint_select_target_unit", BattleHintType::SelectTarget, needed >= 1 && chosen == 0);
    SetHint("player_hint_select_second_target", BattleHintType::SelectSecondTarget, needed >= 2 && chosen == 1);
    SetHint("player_hint_select_third_target", BattleHintType::SelectThirdTarget, needed >= 3 && chosen == 2);
}

// While the game plays for the human, no unit glows and nothing waits for a click: the hints that ask for one go.
void PlayerAssistant::HandleHumanPossibleMovesChanged(const IPlayer& human) {
    const PossibleMovesPtr& moves = human.PlayerModel().PossibleMoves();
    // Without possible moves both hints stay as they are.
    if (!moves) return;
    const bool asks = !human.AutoMove();
    // The two hints are independent, so both are shown when a unit can move and the turn can be
    // ended.
    SetHint("player_hint_end_move", BattleHintType::EndMove, asks && moves->isEndTurnAvailable);
    SetHint("player_hint_select_unit", BattleHintType::SelectUnit, asks && !moves->unitsCanMove.empty());
}

void PlayerAssistant::ShowHint(std::string_view key, BattleHintType hintType) {
    _battleHintService->ShowHint(hintType, app::L10n(key));
}

// Hiding goes by type alone: the key plays no part then, and a hint of that type goes whatever its
// text.
void PlayerAssistant::SetHint(std::string_view key, BattleHintType hintType, bool isShown) {
    if (isShown) return ShowHint(key, hintType);
    _battleHintService->HideHint(hintType);
}

}  // namespace mg::battle

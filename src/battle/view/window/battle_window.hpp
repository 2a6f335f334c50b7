// The window in which one battle is played. Its template holds the whole scene; this class puts the battle together,
// keeps the controls in step with it, and closes once the result has been seen.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "battle/view/pictures_ahead.hpp"
#include "battle/view/window/battle_window_parameters.hpp"
#include "battle/view/window/results/mode_results.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class ToggleButton;
}

namespace mg::battle {

class AttackTypePlate;
class AutoMoveChangeService;
class BattleMenu;
class BattleSounds;
class GameSpeedChangeService;
class MoveController;
class Player;
class ResultWindowPresenter;
class Unit;

// The card info window, which the collection brings (World::Provide): the parameters with which it shows a unit of
// the board, its challenge bonuses included, and nothing to buy or train. Without one a long press shows nothing.
class IUnitInfoWindow {
public:
    virtual ~IUnitInfoWindow() = default;
    virtual std::any CreateParameters(const Unit& unit, int attackBuff, int maxHealthBuff) = 0;
};

class BattleWindow : public ui::WindowWithParams<BattleWindowParameters>, public IBattleWindow, public ITableWindow {
public:
    BattleWindow();
    ~BattleWindow() override;

    bool DisableWhenClose() const override { return false; }
    void Close() override;
    // Closes the menu, never the battle.
    void OnBackButtonPressed() override;
    void ShowHintLocalized(const std::string& localizationKey) override;

    std::int64_t TableId() const override;
    void RestoreGameState(const TableInfo& tableInfo, const GameStateInfo* gameStateInfo) override;

    BattleController& Controller() const { return *_battleController; }
    battle::BattleLogic& BattleLogic() const;
    MoveController& MoveInput() const { return *_moveController; }
    EndMoveButton& EndMove() const { return *_endMoveButton; }

    // The end of the human's move.
    void SetEndMoveBtnActive(bool isEndTurnAvailable) override;
    void PerformEndTurnAction() override;
    void OnTurnPlayerChanged(int currentPlayerTurnPlace) { UpdateEndMoveButtonState(currentPlayerTurnPlace); }
    void OnGiveUpButtonClicked();

    // For the move input.
    void OnUnitSelected() { SetDeselectBtnActive(true); }
    void SetDeselectBtnActive(bool isActive);
    // Its plate keeps clear of the units that it may target now.
    void ShowUnitAttackType(const Unit& unit, const std::vector<const Unit*>& targets = {});
    void ShowHeroAbilityDescription(const Player& player);
    void HideUnitAttackType();

    // What the challenge's deck adds to a unit; nothing for one that is not in it, or outside a challenge.
    IChallengeBonuses::Bonus ChallengeBonus(const Unit& unit) const;

private:
    void OnAwake() override;
    void OnDestroy() override;
    Routine InitCoroutine(WindowParameters parameters) override;

    void Construct();
    void SubscribeToGameEvents();
    void InitGameState(const GameStateInfo* gameStateInfo, const TableInfo& tableInfo);
    void InitEndMoveButton();
    void InitAutoMove();
    void InitGameSpeed();
    void HandleGameStateRestoreReady(const TableInfo& tableInfo, const GameStateInfo& gameStateInfo);
    // Waits for the table's answer to a move, and asks for the battle's state if none comes.
    void AwaitAnswer();
    std::vector<std::string> EffectKeys(const GameStateInfo& gameStateInfo) const;
    Routine PrefetchEffects(std::vector<std::string> keys);

    void HandleUnitLongClick(Unit& unit) { ShowUnitInformation(unit); }
    void ShowUnitInformation(const Unit& unit);

    void UpdateEndMoveButtonState(int place);
    void VisualizeStartRound();
    Routine PlayRoundClip(int place);
    void UpdateRoundNumberHint();

    void OnAnimationUpdateRoundNumberHint() { UpdateRoundNumberHint(); }
    void OnEndTurnBtnClicked();
    void OnSettingBtnClicked();
    void OnDeselectUnitBtnClick();

    Handle<SceneObject> _deselectUnitBtn;
    Handle<EndMoveButton> _endMoveButton;
    Handle<BattleMenu> _battleMenu;
    Handle<Text> _battleId;
    Handle<AttackTypePlate> _attackTypePlate;
    Handle<Text> _roundNumber;
    Handle<Text> _roundNumberHint;
    Handle<BattleController> _battleController;
    Handle<MoveController> _moveController;
    Handle<ui::ToggleButton> _autoMoveButton;
    Handle<ui::ToggleButton> _x2GameSpeedButton;

    std::shared_ptr<BattleModel> _battleModel;
    std::unique_ptr<ResultWindowPresenter> _resultWindowPresenter;
    std::unique_ptr<AutoMoveChangeService> _autoMoveChangeService;
    std::unique_ptr<GameSpeedChangeService> _gameSpeedChangeService;
    std::unique_ptr<BattleSounds> _battleSounds;
    RoutineHandle _roundStart;
    RoutineHandle _prefetch;
    RoutineHandle _answer;
    Subscription _resumed;
    PicturesAhead _pictures;
};

}  // namespace mg::battle

// Wires one battle together, plays the presenters' share of each step, and decides what concerns the human's turn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/pipeline/battle.hpp"
#include "battle/engine/services/micro_services_resolver.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Group;
class Text;
}  // namespace mg::inline engine

namespace mg::battle {

class BattleGameEventsProcessorMicroService;
class BattleHint;
class GameplayFinishedNotificator;

class BattleController final : public Component, public IBattle, public IMicroServicesResolver {
public:
    BattleController();
    ~BattleController() override;

    Event<> OnPlayerReceivedTurnAndCanMakeMoves;

    // The window calls this when it wakes, which is before the controller does. By then the move input is on the
    // controller's object, and every unit place is active and below it.
    void Construct(std::shared_ptr<BattleModel> battleModel, battle::GameService& gameService,
                   EndMoveButton* endMoveButton);
    // Builds the battle, at first and after every restore. A state that cannot be built invalidates the battle and
    // gives false.
    bool InitGameState(const GameStateInfo& gameStateInfo, const TableInfo& tableInfo);
    void DestroyMicroServices() { _microServicesContainer.DestroyMicroServices(); }

    battle::BattleLogic& BattleLogic() const override;
    BattleModel& Model() const;
    battle::GameService& GameService() const;

    // The human and the opponent.
    IPlayerPresenter& FirstPlayer() const { return *_firstPlayer; }
    IPlayerPresenter& SecondPlayer() const { return *_secondPlayer; }
    // Look-ups give null for what is not there.
    IPlayerPresenter* GetPlayer(int place) const;
    const std::vector<Handle<IUnitPlace>>& Places() const { return _places; }
    IUnitPlace* GetUnitPlace(int unitPlaceNumber) const;
    IUnitPresenter* GetUnitPresenter(int unitPlaceNumber) const override;
    std::vector<IUnitPresenter*> GetUnitPresenters() const override;

    // A presenter holds the battle back by closing the gate. It is a flag: the first release undoes every lock.
    void LockGameActionProcessing();
    void ReleaseGameActionProcessing();
    bool CanProcessNextGameAction() const override { return _canProcessNextGameAction; }

    // These prepare the effect that the running step will play.
    void PresentUseHeroAbility(const IPlayer& player, Vec2 spellVfxPosition, const PlaceNumbers& targets);
    void PresentApplySpellEffect(Vec2 spellVfxPosition, const std::string& spellCardName, SpellEffectType effectType,
                                 int spellNumber, const PlaceNumbers& targets);
    static std::string CreateSpellEffectKey(const std::string& spellCardName, SpellEffectType effectType,
                                            bool hasTargets);
    void PushUnitOverTop(const IUnitPresenter* unit) const;
    // Whether the running step leads to an ability of this unit.
    bool HasRecentAbility(int unitPlaceNumber) const;

    // The human's turn.
    bool IsUnitsCanMove() const;
    void OnEndTurnBtnClicked();
    void CancelMove();
    void RequestHumanAutoMoveChange(bool isAutoMoveEnabled) { _firstPlayer->SetAutoMove(isAutoMoveEnabled); }
    void RequestBotSpeedChange(bool isEnabled) { _firstPlayer->SetBotSpeed(isEnabled); }

    // For the tutorials.
    void OnUnitSelected(IUnitPresenter* unit) { _battleTutorialController->HandleUnitSelected(unit); }
    void OnUnitDeselected(IUnitPresenter* unit) { _battleTutorialController->HandleUnitDeselected(unit); }
    void OnIdleCardClicked() { _battleTutorialController->HandleIdleCardClicked(); }
    bool NeedHideAutoMoveButton() const { return _battleTutorialController->NeedHideAutoMoveButton(); }

    void SetNextBackground();
    void SetPrevBackground();
    void OnNextBackgroundButtonClicked() { SetNextBackground(); }
    void OnPrevBackgroundButtonClicked() { SetPrevBackground(); }

    // Stops every effect and every routine on the controller, without calling their completions.
    void ClearAllActions();

    RoutineHandle StartCoroutine(Routine routine) override;
    void FinishUnitAction(int unitPlace, Completion onComplete) override;
    void FinishSpellAction(int spellNumber, Completion onComplete) override;
    void StartProcessGameActionCommand(const IPendingGameEvent& command) override;
    void OnPossibleMovesInternalGameAction(const GameAction& gameAction, bool isMovePerHuman) override;
    void PlayerReceivedTurnAndCanMakeMoves() override { OnPlayerReceivedTurnAndCanMakeMoves.Raise(); }
    void ServerMadeMoveForHuman() override;

private:
    void OnAwake() override;
    void OnDestroy() override;

    void RegisterMicroServices();
    void InitBackground(const protocol::table::Profile& profile);
    void SetCanProcessNextGameAction(bool canProcess);
    void HandlePossibleMoves(PossibleMovesPtr possibleMoves, IPlayer& player, bool isMovePerHuman, bool autoEndTurn);
    bool IsOnlyEndTurnAvailable(const PossibleMoves& possibleMoves) const;
    void HandleGameEventsQueueEmpty(const IPendingGameEvent& lastExecuted);
    void ApplyMovedInRound() const;
    IBattleEffect& PrepareSpellVfx(const std::string& key, int spellNumber, const PlaceNumbers& targets, Vec2 position);
    Routine RestoreOnError(Routine routine);
    Routine PlayUnitAction(int unitPlace, Completion onComplete);

    Handle<IPlayerPresenter> _firstPlayer;
    Handle<IPlayerPresenter> _secondPlayer;
    Handle<SceneObject> _background;  // a placeholder for whoever edits the scene
    Handle<ILocationFactory> _locationFactory;
    Handle<IShaker> _shaker;
    Handle<Text> _locationAlias;
    Handle<Group> _hintsVisibilityContainer;
    std::vector<Handle<BattleHint>> _hints;

    Handle<battle::GameService> _gameService;
    Handle<IMoveInput> _moveController;
    Handle<IBattleEffects> _vfxEffectController;
    Handle<IBattleWindow> _battleWindow;
    std::vector<Handle<IUnitPlace>> _places;

    std::shared_ptr<BattleModel> _battleModel;
    std::unique_ptr<battle::BattleLogic> _battleLogic;
    std::unique_ptr<BattleTutorial> _battleTutorialController;
    std::unique_ptr<IBattleBackground> _battleBackgroundChanger;
    // Kept beyond their unregistration, which may come from within one of their own calls.
    std::shared_ptr<BattleSendGameMoveMicroService> _sender;
    std::shared_ptr<BattleGameStateRestoreMicroService> _restorer;
    std::shared_ptr<BattleGameEventsProcessorMicroService> _processor;
    std::unique_ptr<GameplayFinishedNotificator> _gameplayFinishedNotificator;
    bool _canProcessNextGameAction = false;
};

}  // namespace mg::battle

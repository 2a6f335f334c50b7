/*
 * Joins one battle's model and rules to its players, units, effects and server messages. Construct
 * must run before the component wakes: it builds the logic and the micro services, and OnAwake
 * then subscribes to their events. InitGameState fills the model from a server state, both at the
 * start and after a restore. Game actions then come in through the processor, while a flag here
 * says whether the next one may begin. Animations run as routines that report back through a
 * completion, and an exception in one fails the current game event.
 */
#include "battle/engine/battle_controller.hpp"

#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/gameplay_finished_notificator.hpp"
#include "battle/engine/pipeline/atomic_game_action.hpp"
#include "battle/engine/pipeline/game_actions.hpp"
#include "battle/engine/services/battle_game_events_processor_micro_service.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/engine/services/battle_hint_service.hpp"
#include "battle/engine/services/battle_profiler_micro_service.hpp"
#include "battle/engine/services/battle_send_game_move_micro_service.hpp"
#include "battle/engine/services/battle_shake_micro_service.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "protocol/codec/proto_helper.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/CONTROLLER");

// The effect of a hero's ability has no card to be numbered after.
constexpr int kHeroAbilitySource = 0;

// Searches outward, because a battle that is closing and the next one can be in the scene together.
template <class T>
T* FindNearest(const SceneObject& from) {
    // Each round searches the whole subtree of one ancestor, beginning with the object itself, so
    // a match in this battle's own branch is found before one in another battle. The whole world
    // is searched only when no ancestor has a match.
    for (const SceneObject* scope = &from; scope; scope = scope->Parent()) {
        if (T* found = scope->FindInChildren<T>(Inactive::Include)) return found;
    }
    return World::Current().Find<T>();
}

}  // namespace

MG_COMPONENT(BattleController, Component, _firstPlayer, _secondPlayer, _background, _locationFactory, _shaker,
             _locationAlias, _hintsVisibilityContainer, _hints, OnIdleCardClicked, SetNextBackground, SetPrevBackground,
             OnNextBackgroundButtonClicked, OnPrevBackgroundButtonClicked);

// Defined in this file, where the headers for the types held by the unique pointers are included.
BattleController::BattleController() = default;
BattleController::~BattleController() = default;

void BattleController::Construct(std::shared_ptr<BattleModel> battleModel, battle::GameService& gameService,
                                 EndMoveButton* endMoveButton) {
    if (_battleModel || Woken()) throw std::logic_error("A battle controller is constructed once, before it wakes");
    _battleModel = std::move(battleModel);
    _battleLogic = std::make_unique<battle::BattleLogic>(*_battleModel);
    _gameService = &gameService;

    const auto& createTutorial = World::Current().Local<BattleTutorialFactory>().create;
    // Without a factory a plain BattleTutorial stands in, so the calls made on the tutorial after
    // Construct need no null check.
    _battleTutorialController =
        createTutorial ? createTutorial(*this, endMoveButton) : std::make_unique<BattleTutorial>();

    _vfxEffectController = FindNearest<IBattleEffects>(Object());
    _firstPlayer->Construct(*this);
    _secondPlayer->Construct(*this);
    // The places are gathered once, here. Units are looked up through their places at each call,
    // so units that come and go need no bookkeeping.
    for (IUnitPlace* place : Object().FindAllInChildren<IUnitPlace>()) _places.emplace_back(place);
    if (_locationFactory) _battleBackgroundChanger = _locationFactory->CreateBackgroundChanger();
    if (_background) _background->Destroy();

    // Must come before the lines below, which hand out references to the sender, the restorer and
    // the processor.
    RegisterMicroServices();
    _moveController = &Object().Get<IMoveInput>();
    _moveController->Construct(*_battleModel, *_battleLogic, *_sender, *_restorer);
    // Created last, so that its presence proves to OnAwake that Construct ran to the end.
    _gameplayFinishedNotificator = std::make_unique<GameplayFinishedNotificator>(*this, *_processor);
}

void BattleController::RegisterMicroServices() {
    // The order matters: the restorer takes the sender, and the processor takes the restorer.
    _sender = std::make_shared<BattleSendGameMoveMicroService>(*_firstPlayer, *_gameService);
    _restorer = std::make_shared<BattleGameStateRestoreMicroService>(*_gameService, *_sender);
    _processor = std::make_shared<BattleGameEventsProcessorMicroService>(*_gameService, *this, *_restorer);

    _microServicesContainer.RegisterMicroService(_sender);
    _microServicesContainer.RegisterMicroService(_restorer);
    _microServicesContainer.RegisterMicroService(_processor);
    _microServicesContainer.RegisterMicroService<BattleShakeMicroService>(_shaker);
    _microServicesContainer.RegisterMicroService<BattleProfilerMicroService>(*_gameService, *_sender);
    _microServicesContainer.RegisterMicroService<BattleHintService>(_hintsVisibilityContainer, _hints);
}

void BattleController::OnAwake() {
    if (!_gameplayFinishedNotificator)
        throw std::logic_error("A battle controller must be constructed before it wakes");
    _battleWindow = FindNearest<IBattleWindow>(Object());
    _battleTutorialController->SubscribeToGameEvents();

    _battleModel->battleState.OnPlayerMoveCompleted.Subscribe(this,
                                                              [this] { _firstPlayer->PlayerModel().SetActive(false); });
    _battleLogic->OnHumanPossibleMovesRestored.Subscribe(this, [this] {
        // Passes false for autoEndTurn, so that moves coming back after a restore do not end the
        // human's turn on their own.
        HandlePossibleMoves(_firstPlayer->PlayerModel().PossibleMoves(), *_firstPlayer, false, false);
    });
    // Drops the player's half-made move and stops the running animations, which belong to the
    // state about to be replaced.
    _restorer->OnPreGameStateRestore.Subscribe(this, [this] {
        CancelMove();
        ClearAllActions();
    });
    _battleLogic->OnPartyFinished.Subscribe(this, &BattleController::CancelMove);
    _battleLogic->OnRoundStarted.Subscribe(this, &BattleController::ApplyMovedInRound);
    _battleLogic->OnPlayerEndTurn.Subscribe(this, &BattleController::ApplyMovedInRound);
    _processor->OnGameEventsQueueEmpty.Subscribe(this, &BattleController::HandleGameEventsQueueEmpty);
}

void BattleController::OnDestroy() {
    DestroyMicroServices();
    _gameplayFinishedNotificator.reset();
    // The tutorial is null if the controller is destroyed without having been constructed.
    if (_battleTutorialController) _battleTutorialController->UnsubscribeFromGameEvents();
}

// Returns false if the state is missing or cannot be built. The battle is then invalidated, and
// the gate, the background and the micro services are left as they were.
bool BattleController::InitGameState(const GameStateInfo& gameStateInfo, const TableInfo& tableInfo) {
    LogInfo("InitGameState:\n{}", core::ProtoToString(tableInfo));
    try {
        if (!gameStateInfo.partyState) throw std::runtime_error("the party state is missing");
        const auto gameState = protocol::ProtoHelper::Deserialize<GameState>(*gameStateInfo.partyState);
        const bool isAdventureTutorialStarted = _battleTutorialController->IsAdventureTutorialStarted();
        _battleLogic->InitGameState(gameStateInfo, gameState, tableInfo);
        // Merged with |=, so a tutorial that has started marks the battle as one, and a flag that
        // is already set stays set.
        _battleModel->isTutorial |= isAdventureTutorialStarted;
    } catch (const std::exception& error) {
        kLog.LogError("The battle on table {} cannot be built: {}", tableInfo.tableId, error.what());
        _battleLogic->InvalidateBattle();
        return false;
    }

    // A state just built has no game action in hand, so nothing may hold the next one back; a restore may have
    // stopped what was holding the gate before it could open it.
    SetCanProcessNextGameAction(true);
    if (tableInfo.tableProfile) InitBackground(*tableInfo.tableProfile);
    // Comes after the state is built, because the ids are read from the model and not from the
    // arguments.
    for (auto* service : GetMicroServices<SimpleBattleMicroService>()) {
        service->Init(_battleModel->tableId, _battleModel->partyId);
    }
    _battleTutorialController->ResumeTutorial();
    return true;
}

// A battle can be played without its scenery.
void BattleController::InitBackground(const protocol::table::Profile& profile) {
    if (!_battleBackgroundChanger) return;
    try {
        const std::string alias = _battleBackgroundChanger->InitBackground(profile);
        if (_locationAlias) _locationAlias->SetLiteral(alias);
    } catch (const std::exception& error) {
        kLog.LogError("The battle has no background: {}", error.what());
    }
}

void BattleController::SetNextBackground() {
    if (_battleBackgroundChanger) _battleBackgroundChanger->SetNextBackground();
}

void BattleController::SetPrevBackground() {
    if (_battleBackgroundChanger) _battleBackgroundChanger->SetPrevBackground();
}

BattleLogic& BattleController::BattleLogic() const {
    if (!_battleLogic) throw std::logic_error("The battle controller has not been constructed");
    return *_battleLogic;
}

BattleModel& BattleController::Model() const {
    if (!_battleModel) throw std::logic_error("The battle controller has not been constructed");
    return *_battleModel;
}

// Needs Construct to have run, since that sets the pointer.
GameService& BattleController::GameService() const {
    return *_gameService;
}

IPlayerPresenter* BattleController::GetPlayer(int place) const {
    for (IPlayerPresenter* player : {&FirstPlayer(), &SecondPlayer()}) {
        // A player may not have a model yet, and asking for its place needs one. The result is
        // therefore null for an unknown place and also for a player who is not set up.
        if (player->HasPlayerModel() && player->PlayerModel().placeNumber == place) return player;
    }
    return nullptr;
}

IUnitPlace* BattleController::GetUnitPlace(int unitPlaceNumber) const {
    for (IUnitPlace* place : _places) {
        if (place && place->Place() == unitPlaceNumber) return place;
    }
    return nullptr;
}

IUnitPresenter* BattleController::GetUnitPresenter(int unitPlaceNumber) const {
    const IUnitPlace* place = GetUnitPlace(unitPlaceNumber);
    // Null when there is no such place, and otherwise whatever the place holds.
    return place ? place->UnitPresenter() : nullptr;
}

// Places without a unit are left out, so an index in the result is not a place number.
std::vector<IUnitPresenter*> BattleController::GetUnitPresenters() const {
    std::vector<IUnitPresenter*> units;
    units.reserve(_places.size());
    for (const IUnitPlace* place : _places) {
        if (IUnitPresenter* unit = place ? place->UnitPresenter() : nullptr) units.push_back(unit);
    }
    return units;
}

void BattleController::StartProcessGameActionCommand(const IPendingGameEvent& command) {
    kLog.LogDebug("StartProcessGameActionCommand: {}", command.ToString());
    // Opens the gate as a command starts, so that a lock left by an earlier one does not carry
    // over.
    SetCanProcessNextGameAction(true);
}

void BattleController::LockGameActionProcessing() {
    kLog.LogDebug("LockGameActionProcessing");
    SetCanProcessNextGameAction(false);
}

void BattleController::ReleaseGameActionProcessing() {
    kLog.LogDebug("ReleaseGameActionProcessing");
    SetCanProcessNextGameAction(true);
}

// A plain flag and not a counter: one release undoes any number of locks.
void BattleController::SetCanProcessNextGameAction(bool canProcess) {
    kLog.LogDebug("CanProcessNextGameAction: {} -> {}", core::ToText(_canProcessNextGameAction),
                  core::ToText(canProcess));
    _canProcessNextGameAction = canProcess;
}

// Wraps the routine, so that an exception leaving it fails the current game event. Routines that
// play game actions should start through here and not through StartRoutine.
RoutineHandle BattleController::StartCoroutine(Routine routine) {
    return StartRoutine(RestoreOnError(std::move(routine)));
}

Routine BattleController::RestoreOnError(Routine routine) {
    try {
        // Awaited inside the try, so that an exception thrown many frames later is still caught
        // here.
        co_await routine;
    } catch (...) {
        LogException();
        _processor->FailCurrentGameEvent();
    }
}

void BattleController::ClearAllActions() {
    _vfxEffectController->ResetAll();
    // A routine stopped here does not get to call its completion, so whoever waits for one must be
    // reset as well. InitGameState does that for the gate.
    StopAllRoutines();
    _battleModel->battleState.cardsInUse.clear();
}

void BattleController::FinishUnitAction(int unitPlace, Completion onComplete) {
    StartCoroutine(PlayUnitAction(unitPlace, std::move(onComplete)));
}

Routine BattleController::PlayUnitAction(int unitPlace, Completion onComplete) {
    // Held as a handle, because the unit may be destroyed during the frames of waiting. The loop
    // checks it again each frame and ends if it is gone.
    const Handle<IUnitPresenter> unit = GetUnitPresenter(unitPlace);
    PushUnitOverTop(unit);
    if (unit && unit->FinishAction()) {
        while (unit && unit->IsPlaying()) co_await NextFrame();
    }
    // Reached as well when there is no unit or it has no action to finish, so the caller is not
    // left waiting.
    onComplete();
}

void BattleController::PushUnitOverTop(const IUnitPresenter* unit) const {
    // Exactly one unit gets order 1, and the rest go back to 0. A null unit puts them all at 0.
    for (IUnitPresenter* each : GetUnitPresenters()) each->SetSortingOrder(each == unit ? 1 : 0);
}

void BattleController::FinishSpellAction(int spellNumber, Completion onComplete) {
    if (IBattleEffect* effect = _vfxEffectController->GetActiveVFX(spellNumber, true)) {
        effect->Play(std::move(onComplete), {});
    } else {
        // With no active effect under this number there is nothing to wait for, so the action
        // completes inside the call.
        onComplete();
    }
}

void BattleController::PresentUseHeroAbility(const IPlayer& player, Vec2 spellVfxPosition,
                                             const PlaceNumbers& targets) {
    const PlayerModel& model = player.PlayerModel();
    // The effect goes by the name of the hero's class. A scale of -1 in x mirrors it for the
    // player who is not human.
    PrepareSpellVfx(NameOf(model.heroModel.heroClass), kHeroAbilitySource, targets, spellVfxPosition)
        .SetLocalScale({model.IsHuman() ? 1 : -1, 1});
}

void BattleController::PresentApplySpellEffect(Vec2 spellVfxPosition, const std::string& spellCardName,
                                               SpellEffectType effectType, int spellNumber,
                                               const PlaceNumbers& targets) {
    LogInfo("ApplySpellEffect {}({}) targets {}", spellCardName, effectType, fmt::join(targets, " _ "));
    // An effect without a card name has no key to look up, so it is only logged.
    if (spellCardName.empty()) return;
    PrepareSpellVfx(CreateSpellEffectKey(spellCardName, effectType, !targets.empty()), spellNumber, targets,
                    spellVfxPosition);
}

std::string BattleController::CreateSpellEffectKey(const std::string& spellCardName, SpellEffectType effectType,
                                                   bool hasTargets) {
    // A card named "Storm" gives "Storm", the effect type in brackets and, when there are no
    // targets, "-NT". The effects must be registered under exactly this form.
    return fmt::format("{}({}){}", spellCardName, effectType, hasTargets ? "" : "-NT");
}

IBattleEffect& BattleController::PrepareSpellVfx(const std::string& key, int spellNumber, const PlaceNumbers& targets,
                                                 Vec2 position) {
    IBattleEffect& effect = _vfxEffectController->PrepareVFX(key, spellNumber, true, position);
    if (!targets.empty()) {
        std::vector<IUnitPresenter*> units;
        // A target place without a unit adds a null, so the list keeps the length and order of the
        // targets, and SetTargets has to accept nulls.
        for (const int place : targets) units.push_back(GetUnitPresenter(place));
        effect.SetTargets(units);
    }
    return effect;
}

bool BattleController::HasRecentAbility(int unitPlaceNumber) const {
    // The cast gives null both when no action is running and when the running one is not atomic.
    // The answer is then false.
    const auto* step = dynamic_cast<const AtomicGameAction*>(_processor->DebugGetCurrentlyExecutingGameAction());
    return step && std::ranges::any_of(step->GetChildrenActions(), [&](const GameAction* child) {
               return child->actionType == GameActionType::UNIT_ABILITY && child->selectedUnitPlace == unitPlaceNumber;
           });
}

void BattleController::ApplyMovedInRound() const {
    // Clears the mark on the units of both players, at the start of a round and at the end of a
    // turn.
    for (IUnitPresenter* unit : GetUnitPresenters()) unit->ApplyMovedInRound(false);
}

void BattleController::OnPossibleMovesInternalGameAction(const GameAction& gameAction, bool isMovePerHuman) {
    IPlayerPresenter* player = GetPlayer(gameAction.playerPlace);
    if (!player)
        throw std::runtime_error(fmt::format("Possible moves for the unknown place {}", gameAction.playerPlace));
    // Moves sent for a human in automatic mode mean that the server has played for them. Input is
    // cancelled and the turn is marked as completed before the moves are passed on.
    if (gameAction.possibleMoves && player->PlayerModel().IsHuman() && player->AutoMove()) {
        ServerMadeMoveForHuman();
        // Without this, HandlePossibleMoves would take the human's branch, find the turn just
        // marked as completed, and return without storing the moves.
        isMovePerHuman = true;
    }
    HandlePossibleMoves(gameAction.possibleMoves.Share(), *player, isMovePerHuman, true);
}

void BattleController::HandlePossibleMoves(PossibleMovesPtr possibleMoves, IPlayer& player, bool isMovePerHuman,
                                           bool autoEndTurn) {
    // Only the human's own moves touch the window. The opponent's, and those the server made for
    // the human, go straight to the logic and may be null here.
    if (player.PlayerModel().IsHuman() && !isMovePerHuman) {
        // Moves can arrive after the turn was ended. Storing them would offer the player moves in
        // a turn that is over.
        if (_battleModel->battleState.IsPlayerMoveCompleted()) {
            return LogInfo("*** (END_TURN) Skipping update of possible moves, cuz player's turn is already ended");
        }
        if (!possibleMoves) throw std::runtime_error("The human is to move, but the possible moves are missing");
        _battleWindow->SetEndMoveBtnActive(possibleMoves->isEndTurnAvailable);
        if (autoEndTurn && IsOnlyEndTurnAvailable(*possibleMoves)) {
            LogInfo("*** (END_TURN) Only END_TURN move available - finishing player move");
            // Returns before the moves are stored, because the turn ends here and they would not
            // be used.
            return _battleWindow->PerformEndTurnAction();
        }
    }
    // Resets the first player whichever player the moves belong to, so no started move outlives a
    // change of possible moves.
    _battleLogic->ResetPlayerMove(*_firstPlayer);
    _battleLogic->SetPlayerPossibleMoves(player.PlayerModel().placeNumber, std::move(possibleMoves));
}

bool BattleController::IsOnlyEndTurnAvailable(const PossibleMoves& moves) const {
    // A tutorial does not end the turn by itself, even when nothing else can be done.
    if (_battleModel->isTutorial || !moves.isEndTurnAvailable) return false;
    if (!moves.unitAttackMoves.empty() || !moves.unitAbilityMoves.empty() || !moves.spellMoves.empty()) return false;
    // The assassin's ability sharpens an attack, and none is left to come.
    return !moves.heroMove || _firstPlayer->PlayerModel().heroModel.heroClass == HeroClass::ASSASSIN;
}

bool BattleController::IsUnitsCanMove() const {
    // Without a model, or before any moves have arrived, the answer is false.
    if (!_firstPlayer->HasPlayerModel()) return false;
    const PossibleMovesPtr& moves = _firstPlayer->PlayerModel().PossibleMoves();
    return moves && !moves->unitsCanMove.empty();
}

void BattleController::OnEndTurnBtnClicked() {
    // Set before the message is sent, so that possible moves arriving from now on are skipped by
    // HandlePossibleMoves.
    _battleModel->battleState.SetPlayerMoveCompleted(true);
    _sender->SendEndTurnGameMove();
}

void BattleController::ServerMadeMoveForHuman() {
    LogInfo("OnServerMadeMoveForHuman()");
    CancelMove();
    // Marks the turn as completed in the same way as the button does, but sends nothing, since the
    // server made the move itself.
    _battleModel->battleState.SetPlayerMoveCompleted(true);
}

void BattleController::CancelMove() {
    // Both are told, because the presenter and the move input each take part in a move under way.
    _firstPlayer->OnMoveCanceled();
    _moveController->OnMoveCanceled();
}

// The server paces automatic moves by this notice.
void BattleController::HandleGameEventsQueueEmpty(const IPendingGameEvent& lastExecuted) {
    // The queue can also run empty after other events. Only one that ends a game move, and only in
    // automatic mode, sends the notice.
    if (_firstPlayer->AutoMove() && dynamic_cast<const GameMoveTerminatorInternalGameAction*>(&lastExecuted)) {
        _sender->SendAnimationFinishedGameMove();
    }
}

}  // namespace mg::battle

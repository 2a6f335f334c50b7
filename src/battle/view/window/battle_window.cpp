/*
 * Puts one battle together and steers its controls by the game's events. Waking builds the model
 * from the two players, hands it to the controller, creates the helpers and subscribes to their
 * events. The game state comes in on opening through InitCoroutine and after a restore through
 * HandleGameStateRestoreReady, and both end in InitGameState. From there the logic's events drive
 * the end-move button, while presses go to the controller, the move input or the micro services.
 * One routine waits for the table's answer to a move, another holds game actions back during the
 * round's banner, and a restore stops both.
 */
#include "battle/view/window/battle_window.hpp"

#include <algorithm>
#include <set>

#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/engine/services/battle_hint_service.hpp"
#include "battle/engine/services/battle_send_game_move_micro_service.hpp"
#include "battle/engine/table/game_service.hpp"
#include "battle/view/effects/ability_vfx_effect.hpp"
#include "battle/view/effects/projectiles/projectile.hpp"
#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/players/hand/card.hpp"
#include "battle/view/players/move_controller.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/units/kinds/melee_unit.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/window/battle_sounds.hpp"
#include "battle/view/window/controls/attack_type_plate.hpp"
#include "battle/view/window/controls/battle_menu.hpp"
#include "battle/view/window/controls/battle_toggles.hpp"
#include "battle/view/window/controls/end_move_button.hpp"
#include "battle/view/window/result_window_presenter.hpp"
#include "battle/view/window/results/mode_results.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "net/socket/connection.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "ui/kit/toggle_button.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

using State = EndMoveButton::State;

const core::LogService kLog("BATTLE/BATTLE_WINDOW");

// Every move that the player makes is answered by the table. One that is lost on the way, or that the server never
// carries out, would leave the battle waiting for ever: after this long without a word from the table, the battle asks
// for its state.
constexpr double kUnansweredMoveSeconds = 20;

}  // namespace

// The code below uses the handles listed here without ever assigning them. The menu, the plate,
// the labels and the deselect button may be absent and are tested before use. The end-move button,
// the controller, the move input and the two toggles are used untested, so a template has to
// supply them.
MG_COMPONENT(BattleWindow, ui::Window, _deselectUnitBtn, _endMoveButton, _battleMenu, _battleId, _attackTypePlate,
             _roundNumber, _roundNumberHint, _battleController, _moveController, _autoMoveButton, _x2GameSpeedButton,
             OnAnimationUpdateRoundNumberHint, OnEndTurnBtnClicked, OnSettingBtnClicked, OnDeselectUnitBtnClick,
             OnGiveUpButtonClicked);

// Both are defined here and not in the header, which only forward-declares the helpers held by
// unique_ptr: destroying those needs their complete types.
BattleWindow::BattleWindow() = default;
BattleWindow::~BattleWindow() = default;

// The window wakes before the controller, the players and the move input, which the set-up constructs.
void BattleWindow::OnAwake() {
    // Construct has to come before the subscriptions below, since they can lead to calls on the
    // controller and its micro services.
    Window::OnAwake();
    Construct();
    for (IPlayerPresenter* presenter : {&_battleController->FirstPlayer(), &_battleController->SecondPlayer()}) {
        Player::Of(*presenter).OnUnitCreatedAtPlace.Subscribe(this, [this](UnitPlace&, Unit& unit) {
            unit.OnUnitLongClick.Subscribe(this, &BattleWindow::HandleUnitLongClick);
        });
    }
    // Without a connection in the world the battle simply does not listen for a resume. This
    // subscription is not bound to the window as the others are: it is kept in _resumed and lasts
    // as long as that member.
    if (auto* connection = World::Current().Find<net::Connection>()) {
        _resumed = connection->Resumed.Subscribe([this] {
            kLog.LogInfo("[BattleWindow]: OnResumed...");
            _battleController->GetMicroService<BattleGameStateRestoreMicroService>()->RestoreGameState();
        });
    }
}

// Keeps the wait in _answer, so that a word from the table or the start of a restore can stop it.
// When the time runs out, the restore is given this same method as its callback, which lets the
// wait be armed again and the request be repeated instead of being made only once.
void BattleWindow::AwaitAnswer() {
    core::ExecuteDelayedRealtime(
        *this, kUnansweredMoveSeconds,
        [this] {
            kLog.LogWarning("The table has not answered the move for {} s: the battle asks for its state",
                            kUnansweredMoveSeconds);
            _battleController->GetMicroService<BattleGameStateRestoreMicroService>()->RestoreGameState(
                [this] { AwaitAnswer(); });
        },
        _answer);
}

void BattleWindow::Construct() {
    // The order matters: the model needs the two players, the controller needs the model, and the
    // helpers after it take the controller or its logic. The subscriptions come last because they
    // reach into the result presenter, the model and the micro services.
    const PlayerFactory players{&_battleController->FirstPlayer(), &_battleController->SecondPlayer()};
    _battleModel = std::make_shared<BattleModel>(players, true);
    _battleController->Construct(_battleModel, _appService->Get<GameService>(), _endMoveButton);
    _resultWindowPresenter =
        std::make_unique<ResultWindowPresenter>(*_windowsManager, _battleController->BattleLogic());
    _autoMoveChangeService = std::make_unique<AutoMoveChangeService>(*_battleController, *_autoMoveButton);
    _gameSpeedChangeService = std::make_unique<GameSpeedChangeService>(*_battleController, *_x2GameSpeedButton);
    // Without a sound service no sounds object is made, and the battle runs silent. Inactive
    // places are included, so that a place which is switched off now is still followed when it
    // receives a unit later.
    if (_soundService) {
        _battleSounds = std::make_unique<BattleSounds>(
            *_soundService, _battleController->Object().FindAllInChildren<UnitPlace>(Inactive::Include), BattleLogic(),
            *_autoMoveButton, *_x2GameSpeedButton);
    }
    SubscribeToGameEvents();
}

void BattleWindow::SubscribeToGameEvents() {
    _resultWindowPresenter->OnShowResultWindow.Subscribe(this, [this] {
        if (_battleMenu) _battleMenu->Close();
        // Nobody's turn is left once the result is up, and the button would still say that ours is ending.
        _endMoveButton->ChangeState(State::Idle);
    });
    _resultWindowPresenter->OnCompleted.Subscribe(this, &BattleWindow::Close);
    auto* restorer = _battleController->GetMicroService<BattleGameStateRestoreMicroService>();
    restorer->OnGameStateRestoreReady.Subscribe(this, &BattleWindow::HandleGameStateRestoreReady);
    // A restore brings the round's state with it, and the gate is the restore's to open.
    restorer->OnPreGameStateRestore.Subscribe(this, [this] {
        if (_roundStart.Running()) _roundStart.Stop();
    });
    _battleController->GetMicroService<BattleSendGameMoveMicroService>()->OnGameMoveSent.Subscribe(
        this, [this](const GameMove& move) {
            // Once a move is sent there is nothing left to deselect. A move flagged
            // isAnimationFinished starts no wait for an answer.
            SetDeselectBtnActive(false);
            if (!move.isAnimationFinished) AwaitAnswer();
        });
    // This covers a restore that begins for another reason, such as a resumed connection: the wait
    // for a move's answer must not run out in the middle of it and ask for the state a second
    // time.
    restorer->OnPreGameStateRestore.Subscribe(this, [this] { _answer.Stop(); });
    _appService->Get<GameService>().GameEventReceived.Subscribe(this, [this, restorer](const GameEvent& event) {
        // Any event of this table counts as the answer, whatever it contains. Events of other
        // tables pass through the same service and must not end the wait.
        if (event.tableId == restorer->TableId()) _answer.Stop();
    });

    // Inside the class the plain name BattleLogic means the method, so the type has to be written
    // with its namespace.
    battle::BattleLogic& logic = BattleLogic();
    logic.OnPlayerTurnStarted.Subscribe(
        this, [this](IPlayer& player) { UpdateEndMoveButtonState(player.PlayerModel().placeNumber); });
    logic.OnHumanPossibleMovesRestored.Subscribe(
        this, [this](IPlayer& player) { UpdateEndMoveButtonState(player.PlayerModel().placeNumber); });
    logic.OnPlayerEndTurn.Subscribe(this, [this] { _endMoveButton->HideTimer(); });
    logic.OnPlayerMoveTimerStarted.Subscribe(this, [this](IPlayer& player) {
        // The timer tells the time that is left.
        _endMoveButton->StartTimer(player.PlayerModel().moveTimer.ElapsedTimeMs());
    });
    logic.OnPlayerMoveTimerStopped.Subscribe(this, [this] { _endMoveButton->StopTimer(); });
    logic.OnPartyFinished.Subscribe(this, [this] { _endMoveButton->StopTimer(); });
    // The completed move and the next turn are separate steps. The button stays in the waiting
    // state in between, until a turn start, restored moves or a new round sets it again.
    _battleModel->battleState.OnPlayerMoveCompleted.Subscribe(this, [this] {
        _endMoveButton->StopTimer();
        _endMoveButton->ChangeState(State::EndMoveWaitingCompletion);
    });
    logic.OnRoundStarted.Subscribe(this, &BattleWindow::VisualizeStartRound);
}

// The helpers go first, while the toggles, the places and the controller they were given still
// belong to a window that has not been torn down. The presenter exists only after Construct, hence
// the test.
void BattleWindow::OnDestroy() {
    _battleSounds.reset();
    _autoMoveChangeService.reset();
    _gameSpeedChangeService.reset();  // the game goes back to its own speed
    if (_resultWindowPresenter) _resultWindowPresenter->Dispose();
    Window::OnDestroy();
}

Routine BattleWindow::InitCoroutine(WindowParameters parameters) {
    InitGameState(parameters.gameStateInfo.get(), parameters.tableInfo);
    co_return;
}

// Runs on opening and again after a restore, so whatever it starts must bear being started twice.
// The controls are set up only if there is a state and the controller accepts it, because they
// read the model that the controller has just filled. Without a state the first block is skipped,
// and the id and the timer are still set up if the table has a profile.
void BattleWindow::InitGameState(const GameStateInfo* gameStateInfo, const TableInfo& tableInfo) {
    if (gameStateInfo && _battleController->InitGameState(*gameStateInfo, tableInfo)) {
        InitEndMoveButton();
        InitAutoMove();
        InitGameSpeed();
        UpdateRoundNumberHint();
        // The board and the hands are up now, with every picture that this battle can show.
        _pictures.Add(Object());
        // The keys are worked out before the routine starts, so the routine does not depend on
        // gameStateInfo, which is only borrowed for this call.
        _prefetch = StartRoutine(PrefetchEffects(EffectKeys(*gameStateInfo)));
    }
    // A missing profile holds back only the id label and the timer; the board above has been set
    // up by then.
    if (!tableInfo.tableProfile) {
        kLog.LogDebug("TableInfo={} or tableProfile={} is null, skipping game state init",
                      core::ProtoToString(tableInfo), "");
        return;
    }
    if (_battleId) _battleId->SetLiteral(fmt::format("{}", tableInfo.tableId));
    _endMoveButton->InitTimer();
}

// What this battle may play: the effects of both sides' spells and heroes as the come-up deals them, of the units'
// blows, shots and abilities, and of the cards as they leave the hand.
std::vector<std::string> BattleWindow::EffectKeys(const GameStateInfo& gameStateInfo) const {
    // A set, because the same spell or kind of unit can occur many times, while its effect needs
    // loading once.
    std::set<std::string> keys;
    const auto gameState = protocol::ProtoHelper::Deserialize<protocol::battle::GameState>(*gameStateInfo.partyState);
    for (const protocol::battle::PlayerState& player : gameState.playerStates) {
        for (const auto* cards : {&player.spellHandStates, &player.spellDeckStates, &player.spellSecretStates}) {
            for (const protocol::battle::SpellCardState& card : *cards) {
                if (!card.spellCard) continue;
                for (const protocol::card::SpellCardEffect& effect : card.spellCard->effects) {
                    // Whether a spell will find targets is not known yet, so the keys for both
                    // cases are taken: a card with two effects asks for four keys, fewer if some
                    // coincide.
                    for (const bool hasTargets : {true, false}) {
                        keys.insert(BattleController::CreateSpellEffectKey(card.spellCard->name, effect.effectType,
                                                                           hasTargets));
                    }
                }
            }
        }
    }
    // The hero classes are read from the players' models and not from the state deserialized
    // above, so the controller must have taken the state in first.
    for (IPlayerPresenter* presenter : {&_battleController->FirstPlayer(), &_battleController->SecondPlayer()}) {
        keys.insert(std::string(NameOf(Player::Of(*presenter).PlayerModel().heroModel.heroClass)));
    }
    const SceneObject& board = Object();
    for (const MeleeUnit* unit : board.FindAllInChildren<MeleeUnit>(Inactive::Include)) {
        keys.insert(unit->ImpactTargetVFX());
    }
    for (const Projectile* shot : board.FindAllInChildren<Projectile>(Inactive::Include)) {
        keys.insert(shot->ImpactEffectKey);
    }
    for (const AbilityVFXEffect* ability : board.FindAllInChildren<AbilityVFXEffect>(Inactive::Include)) {
        keys.insert(ability->TargetVFXKey);
    }
    for (std::string& key : Card::DeactivationKeys()) keys.insert(std::move(key));
    keys.erase("");
    return {keys.begin(), keys.end()};
}

// One a frame, so that the opening stays quick.
Routine BattleWindow::PrefetchEffects(std::vector<std::string> keys) {
    auto* effects = Object().FindInChildren<VFXEffectsController>(Inactive::Include);
    if (!effects) co_return;
    for (const std::string& key : keys) {
        co_await NextFrame();
        effects->Prefetch(key);
    }
}

// Sets the button for a battle that is entered in the middle of a turn, when no turn start will
// announce it. With nobody active, or with the human on auto move, the button keeps its state. On
// the human's turn it offers the end of the move only if the possible moves are known and allow
// it.
void BattleWindow::InitEndMoveButton() {
    IPlayer* active = BattleLogic().ActivePlayer();
    if (!active) return;
    const PlayerModel& model = active->PlayerModel();
    if (model.IsHuman() && active->AutoMove()) return;
    if (!model.IsHuman()) return _endMoveButton->ChangeState(State::EnemyMove);
    const PossibleMovesPtr& moves = model.PossibleMoves();
    _endMoveButton->ChangeState(moves && moves->isEndTurnAvailable ? State::EndMove : State::YourMove);
}

void BattleWindow::InitAutoMove() {
    if (!_battleModel->IsAutoMoveAvailable()) return;
    _autoMoveButton->Object().SetActive(!_battleController->NeedHideAutoMoveButton());
    _autoMoveChangeService->Start();
}

void BattleWindow::InitGameSpeed() {
    _x2GameSpeedButton->Object().SetActive(!_battleModel->isTutorial);
    if (!_battleModel->isTutorial) _gameSpeedChangeService->Start();
}

void BattleWindow::HandleGameStateRestoreReady(const TableInfo& tableInfo, const GameStateInfo& gameStateInfo) {
    kLog.LogDebug("Initializing game state: gameState={} tableInfo={}", core::ProtoToString(gameStateInfo),
                  core::ProtoToString(tableInfo));
    InitGameState(&gameStateInfo, tableInfo);
    _windowsManager->ShowToast(app::L10n("battle_window_game_state_restored_toast"));
}

void BattleWindow::RestoreGameState(const TableInfo& tableInfo, const GameStateInfo* gameStateInfo) {
    _battleController->GetMicroService<BattleGameStateRestoreMicroService>()->RestoreGameState(&tableInfo,
                                                                                               gameStateInfo);
}

// Before the model is made the answer is 0 instead of a crash.
std::int64_t BattleWindow::TableId() const {
    return _battleModel ? _battleModel->tableId : 0;
}

battle::BattleLogic& BattleWindow::BattleLogic() const {
    return _battleController->BattleLogic();
}

void BattleWindow::Close() {
    kLog.LogInfo("Closing BattleWindow");
    Window::Close();
}

void BattleWindow::OnBackButtonPressed() {
    if (_battleMenu && _battleMenu->IsShown()) _battleMenu->Close();
}

void BattleWindow::ShowHintLocalized(const std::string& localizationKey) {
    if (auto* hints = _battleController->GetMicroService<BattleHintService>()) {
        hints->ShowHint(BattleHintType::Simple, app::L10n(localizationKey));
    }
}

// Only true has an effect: false leaves the button as it is. The way back from EndMove goes
// through the turn and move events.
void BattleWindow::SetEndMoveBtnActive(bool isEndTurnAvailable) {
    kLog.LogDebug("*** SetEndMoveBtnActive {}", isEndTurnAvailable);
    if (isEndTurnAvailable) _endMoveButton->ChangeState(State::EndMove);
}

void BattleWindow::PerformEndTurnAction() {
    // A second press after the move is completed stops here, and so does a press while the button
    // is in a state that does not allow the end of the move.
    if (_battleModel->battleState.IsPlayerMoveCompleted() || !_endMoveButton->IsEligibleForEndMove()) return;
    _battleController->OnEndTurnBtnClicked();
}

void BattleWindow::OnEndTurnBtnClicked() {
    // The click sounds even if the press is then refused.
    if (_soundService) _soundService->PlaySound(app::SoundId::GameplayEndMoveButtonClick);
    PerformEndTurnAction();
}

void BattleWindow::OnSettingBtnClicked() {
    if (_battleMenu) _battleMenu->Show(_battleModel->isTutorial);
}

void BattleWindow::OnDeselectUnitBtnClick() {
    _moveController->DeselectUnit();
    HideUnitAttackType();
}

void BattleWindow::OnGiveUpButtonClicked() {
    _battleController->GetMicroService<BattleSendGameMoveMicroService>()->SendGiveUpGameMove();
}

void BattleWindow::SetDeselectBtnActive(bool isActive) {
    if (_deselectUnitBtn) _deselectUnitBtn->SetActive(isActive);
}

void BattleWindow::ShowUnitAttackType(const Unit& unit, const std::vector<const Unit*>& targets) {
    // For a hidden unit nothing changes: a plate that is already up keeps its earlier text.
    if (_attackTypePlate && !unit.IsHidden()) _attackTypePlate->Show(unit, targets);
}

void BattleWindow::ShowHeroAbilityDescription(const Player& player) {
    if (_attackTypePlate) _attackTypePlate->Show(player.PlayerModel().heroModel);
}

void BattleWindow::HideUnitAttackType() {
    if (_attackTypePlate) _attackTypePlate->Hide();
}

// In a lesson's battle too, as the first one's narrator tells the player: a step's sheet keeps the press from the unit
// where the step needs the board, and a page opened meanwhile lies over what the tutorial draws.
void BattleWindow::ShowUnitInformation(const Unit& unit) {
    auto* infoWindow = World::Current().FindLocal<IUnitInfoWindow>();
    if (!infoWindow) return kLog.LogDebug("No card info window for {}", unit.Alias());
    const IChallengeBonuses::Bonus bonus = ChallengeBonus(unit);
    _windowsManager->OpenWindow(ui::WindowType::Info,
                                infoWindow->CreateParameters(unit, bonus.Attack, bonus.MaxHealth));
}

IChallengeBonuses::Bonus BattleWindow::ChallengeBonus(const Unit& unit) const {
    if (!_battleModel->isChallenge) return {};
    const auto* bonuses = World::Current().FindLocal<IChallengeBonuses>();
    if (!bonuses) return {};
    // The first argument tells the side: true if the unit belongs to the player of this window,
    // false for the enemy's.
    return bonuses->Of(unit.UnitCardStateModel()->PlayerPlaceNumber() == _battleModel->playerPlace, unit.Alias());
}

void BattleWindow::UpdateEndMoveButtonState(int place) {
    // With playerPlace 1, place 1 gives YourMove and place 2 gives EnemyMove. EndMove is never set
    // here; SetEndMoveBtnActive does that once the turn may be ended.
    _endMoveButton->ChangeState(place == _battleModel->playerPlace ? State::YourMove : State::EnemyMove);
}

// The round's banner holds the next step back until it has been shown.
void BattleWindow::VisualizeStartRound() {
    // The lock is taken before anything else and released at the end of PlayRoundClip. The routine
    // is kept in _roundStart so that a restore can stop it, in which case that release does not
    // run.
    _battleController->LockGameActionProcessing();
    const int place = _battleModel->battleState.CurrentTurnPlace();
    if (_soundService) _soundService->PlaySound(app::SoundId::GameplayNewRound);
    if (_roundNumber) {
        _roundNumber->SetText(
            app::L10n("battle_window_round_number_message", _battleModel->roundNumber, _battleModel->maxRoundCount));
    }
    _roundStart = StartRoutine(PlayRoundClip(place));
}

Routine BattleWindow::PlayRoundClip(int place) {
    // Without an animation, or if the clip does not start, the wait is skipped and the release
    // still follows. An early return added here would leave the game actions locked.
    if (_animation && _animation->Play("NewRound")) {
        while (_animation->IsPlaying("NewRound")) co_await NextFrame();
    }
    UpdateEndMoveButtonState(place);
    _battleController->ReleaseGameActionProcessing();
}

void BattleWindow::UpdateRoundNumberHint() {
    if (!_roundNumberHint) return;
    // Before the first round the model's number can be 0, and the hint then shows 1; a 3 stays 3.
    _roundNumberHint->SetText(app::L10n("battle_window_round_number_hint", std::max(_battleModel->roundNumber, 1)));
}

}  // namespace mg::battle

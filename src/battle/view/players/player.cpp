/*
 * Shows one player's name, cards, hero and units, passing most of the work to PlayerUI, the unit
 * places and the battle controller. OnAwake collects the places that unit creation later searches
 * by number. InitState fills the interface and, given place info, builds the session parameters;
 * until then AutoMove and BotSpeed read as false and their setters do nothing. A thrown or
 * revealed card locks the controller's action processing, and the completion handed along with the
 * card unlocks it.
 */
#include "battle/view/players/player.hpp"

#include <fmt/ranges.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/engine/services/battle_hint_service.hpp"
#include "battle/engine/table/player_session_parameters.hpp"
#include "battle/view/players/hand/card.hpp"
#include "battle/view/players/interface/player_ui.hpp"
#include "battle/view/players/move_controller.hpp"
#include "battle/view/players/player_assistant.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit_factory.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::battle {
namespace {

}  // namespace

MG_COMPONENT(Player, Component, _isHuman, _ui);

// Both are defined here because the header only forward-declares PlayerAssistant and
// PlayerSessionParameters, and a unique_ptr needs the complete type to destroy what it owns.
Player::Player() = default;
Player::~Player() = default;

void Player::Construct(BattleController& controller) {
    _battleController = &controller;
}

void Player::OnAwake() {
    // The parents are searched only if Construct has not supplied a controller already.
    if (!_battleController) _battleController = Object().FindInParents<BattleController>();
    _unitFactory = Object().FindInParents<UnitFactory>();
    // Inactive places are collected too; otherwise GetUnitPlace would not find them and a unit for
    // one of them would throw.
    for (UnitPlace* place : Object().FindAllInChildren<UnitPlace>(Inactive::Include)) _unitsPlaces.emplace_back(place);
    // A card that waits to be thrown belongs to the state that a restore replaces.
    if (auto* restorer = _battleController->GetMicroService<BattleGameStateRestoreMicroService>()) {
        restorer->OnPreGameStateRestore.Subscribe(this, [this] { StopAllRoutines(); });
    }
    // Only the human's side gets hints and follows the profile's nickname. The assistant needs
    // both the move controller and the hint service, and without either the player simply has
    // none.
    if (_isHuman) {
        auto* moveController = Object().FindInParents<MoveController>();
        auto* hints = _battleController->GetMicroService<BattleHintService>();
        if (moveController && hints) {
            _playerAssistant =
                std::make_unique<PlayerAssistant>(*moveController, _battleController->BattleLogic(), *hints);
        }
        account::UserProfile::Instance().Nickname.OnValueChanged.Subscribe(this, &Player::UpdateNick);
        // A nick that the server held already, as after a restart in the nick step, is no change: the step's passing
        // shows it.
        app::Settings().CurrentTutorialCommandType.ValueChanged.Subscribe(this, [this](app::TutorialCommandType) {
            // The setting can change before this player has a model, and IsNamelessTutorial reads
            // the model, so its presence is tested first.
            if (HasPlayerModel() && !IsNamelessTutorial())
                UpdateNick(account::UserProfile::Instance().Nickname.Value());
        });
    }
}

void Player::OnDestroy() {
    // The parameters were given this player when they were built, so they are unbound before it
    // goes.
    if (_playerSessionParameters) _playerSessionParameters->Unbind();
}

void Player::UpdateNick(const std::string& nickname) {
    _ui->SetPlayerName(nickname);
}

Vec2 Player::HeroPosition() const {
    return _ui->HeroPosition();
}

Vec2 Player::GetHeroAbilityPosition() const {
    return _ui->GetHeroAbilityPosition();
}

bool Player::AutoMove() const {
    return _playerSessionParameters && _playerSessionParameters->AutoMove().Value();
}

bool Player::BotSpeed() const {
    return _playerSessionParameters && _playerSessionParameters->BotSpeed().Value();
}

void Player::SetAutoMove(bool isEnabled) {
    if (_playerSessionParameters) _playerSessionParameters->AutoMove().RequestChangeValue(isEnabled);
}

void Player::SetBotSpeed(bool isEnabled) {
    if (_playerSessionParameters) _playerSessionParameters->BotSpeed().RequestChangeValue(isEnabled);
}

SessionParameterAutoMove* Player::GetAutoMoveSessionParameter() const {
    // The pointer leads into an object that this player owns, so it must not be used after the
    // player is gone.
    return _playerSessionParameters ? &_playerSessionParameters->AutoMove() : nullptr;
}

void Player::InitState(const PlayerState&, const PlaceInfo* placeInfo, const GameState&) {
    _ui->ResetAll();
    _ui->Construct(PlayerModel());
    // Without place info the interface is still reset and rebuilt, but the session parameters and
    // the shown name are left alone.
    if (!placeInfo) return;

    BattleModel& battleModel = _battleController->Model();
    // Built once and then only initialised again with each later state, so a pointer from
    // GetAutoMoveSessionParameter survives a new game state.
    if (!_playerSessionParameters) {
        _playerSessionParameters = std::make_unique<PlayerSessionParameters>(
            _battleController->GameService(), battleModel.tableId, _battleController->BattleLogic(), *this);
    }
    _playerSessionParameters->InitSessionParameters(placeInfo->playerSessionParameters);
    // The localized name goes into the model itself, and must do so before InitName reads it from
    // there.
    if (battleModel.isAdventure && !PlayerModel().IsHuman()) {
        PlayerModel().name = app::L10n("game_type_adventure_opponent_name");
    }
    InitName();
}

// Early in the battle tutorial the human has no name yet: the tutorial asks for one, and the nickname brings it.
bool Player::IsNamelessTutorial() const {
    // The test relies on the order of the command enum: a command listed before
    // BattleWelcomeWithNick counts as nameless, that one and later ones do not.
    return PlayerModel().IsHuman() && ui::Tutorials::IsTutorialStarted(ui::TutorialType::Battle) &&
           app::Settings().CurrentTutorialCommandType.GetValue() < app::TutorialCommandType::BattleWelcomeWithNick;
}

void Player::InitName() {
    if (!IsNamelessTutorial()) _ui->SetPlayerName(PlayerModel().name);
}

std::vector<IUnit*> Player::CreateUnits(const std::vector<UnitStatePtr>& models) {
    const battle::PlayerModel& model = PlayerModel();
    // The order is normal for a human on place 1 and for an opponent on another place. With the
    // human on place 2 and the opponent on place 1 it is false for both, so the two sides always
    // agree.
    const bool isNormalOrder = (model.placeNumber == 1) == model.IsHuman();
    // All places are reset before the first unit is made, including those for which no model
    // follows.
    for (UnitPlace* place : _unitsPlaces) {
        if (!place) continue;
        place->ResetAll();
        place->UpdatePlace(isNormalOrder);
    }
    std::vector<IUnit*> units;
    for (const UnitStatePtr& state : models) {
        // A unit with no health left gets no view unless it is hidden. The result can therefore be
        // shorter than the models, and its indexes need not match theirs.
        if (state->currentHealthValue == 0 && !state->isHide) continue;
        UnitPlace* place = GetUnitPlace(state->PlaceNumber());
        if (!place) {
            // By now the places have been reset, and units made for earlier models stay on theirs.
            throw std::runtime_error(fmt::format("Player {} has no place {}", model.placeNumber, state->PlaceNumber()));
        }
        units.push_back(&CreateUnitAtPlace(*place, state));
    }
    return units;
}

// Unlike CreateUnits, this neither resets the place nor skips a unit without health; it creates
// the unit and refreshes its stats at once.
IUnit& Player::ShowUnit(const UnitStatePtr& model) {
    UnitPlace* place = GetUnitPlace(model->PlaceNumber());
    if (!place) throw std::runtime_error(fmt::format("No place {} to show a unit on", model->PlaceNumber()));
    Unit& unit = CreateUnitAtPlace(*place, model);
    unit.PerformUpdateStats(true);
    return unit;
}

// Gives null for a number that none of this player's places has, so callers must check before they
// use it.
UnitPlace* Player::GetUnitPlace(int placeNumber) const {
    for (UnitPlace* place : _unitsPlaces) {
        if (place && place->Place() == placeNumber) return place;
    }
    return nullptr;
}

Unit& Player::CreateUnitAtPlace(UnitPlace& unitPlace, const UnitStatePtr& model) {
    Unit& unit = _unitFactory->CreateUnit(model, unitPlace);
    // Set before the event is raised, so that its subscribers find the place with its hidden state
    // already applied.
    unitPlace.SetHideActive(model->isHide);
    OnUnitCreatedAtPlace.Raise(unitPlace, unit);
    return unit;
}

void Player::DestroyUnitAtPlace(UnitPlace& unitPlace) {
    unitPlace.DestroyUnit();
}

ISpellCard* Player::GetCard(int cardNumber) const {
    return _ui->GetCard(cardNumber);
}

bool Player::CanUseCard() const {
    return !_ui->HasCardInPreview();
}

void Player::AddCardToHand(const SpellStatePtr& card, bool isDealingInStartTurn) {
    _ui->AddNewCard(card, PlayerModel().cardBackId, isDealingInStartTurn);
}

void Player::SetActiveHeroAbility(bool isActive) {
    LogInfo("SetActiveHeroAbility \"{}\": {}", PlayerModel().name, isActive);
    _ui->SetActiveHeroAbility(isActive);
}

void Player::UseHeroAbility(const PlaceNumbers& targetUnitPlaceNumbers) {
    _battleController->PresentUseHeroAbility(*this, GetHeroAbilityPosition(), targetUnitPlaceNumbers);
}

void Player::ApplySpellEffect(const std::string& spellCardName, SpellEffectType effectType, int ownerNumber,
                              const PlaceNumbers& targets) {
    // An effect without targets is presented from the zero point instead of the hero's position.
    const Vec2 position = targets.empty() ? Vec2{} : HeroPosition();
    _battleController->PresentApplySpellEffect(position, spellCardName, effectType, ownerNumber, targets);
}

// Locks at once and returns the completion that unlocks. Each call of that completion releases, so
// whoever might call it twice has to guard it, as PresentThrow does. It holds the controller's
// handle rather than this player, and does nothing if the controller is gone.
Completion Player::CloseGate() {
    _battleController->LockGameActionProcessing();
    return [controller = _battleController] {
        if (controller) controller->ReleaseGameActionProcessing();
    };
}

void Player::ThrowSpellCard(const SpellStatePtr& card, bool addSpellToSecret) {
    // The gate closes before the routine starts, so the battle is already held back while the card
    // still waits for its turn.
    Completion release = CloseGate();
    StartRoutine(ThrowWhenCardsAreReady(card, addSpellToSecret, std::move(release)));
}

// The card and the completion are taken by value because the routine can outlive the caller's
// references. It checks once a frame until no card is being played and none is in preview; if that
// holds from the start, the card is thrown without waiting a frame.
Routine Player::ThrowWhenCardsAreReady(SpellStatePtr card, bool addSpellToSecret, Completion onComplete) {
    LogInfo(">>> Waiting when all cards are ready to play");
    while (_battleController->Model().battleState.IsPlayingCard() || !CanUseCard()) co_await NextFrame();
    PresentThrow(card, addSpellToSecret, onComplete);
    LogInfo("<<< Waiting when all cards are ready to play");
}

void Player::PresentThrow(const SpellStatePtr& card, bool addSpellToSecret, const Completion& release) {
    // A secret that loses its icon opens the gate at once and is then played on; the end of that play must not open
    // the gate again once another step has closed it.
    const Completion onComplete = [pending = std::make_shared<Completion>(release)] {
        // All copies of onComplete share one pending completion. It is emptied before it is
        // called, so a second call finds null and does nothing.
        if (const Completion once = std::exchange(*pending, nullptr)) once();
    };
    const bool isHuman = PlayerModel().IsHuman();
    // A card of the human's that is not being added as a secret but still has a secret icon loses
    // that icon here. The method then goes on to the cases below.
    if (isHuman && !addSpellToSecret && _ui->HasSecretIcon(*card)) _ui->CancelHumanSecretCard(*card, onComplete);
    // The opponent's cards, and the human's under auto move, are always played here.
    if (!isHuman || AutoMove()) return _ui->PresentThrowSpellCard(card, isHuman, addSpellToSecret, onComplete);

    // The human's own card was played as the move went out; one that the server played for it is played now.
    Card* inHand = _ui->GetCard(card->cardNumber);
    // A card still unused in the hand is played now. One that is used or no longer there has
    // nothing left to show.
    if (inHand && !inHand->IsUsed()) return _ui->PresentThrowSpellCard(card, isHuman, addSpellToSecret, onComplete);
    LogInfo("OnUseSpell skip card.Use()");
    // Nothing will be played that could call this later, so the gate has to open here or the
    // battle would stay locked.
    onComplete();
}

// Calling this for the opponent throws, while a card that is missing from the hand is only logged.
// No gate is closed, so the completion has nothing to release.
void Player::ThrowHumanSpellCard(int cardNumber) {
    if (!PlayerModel().IsHuman()) throw std::logic_error("Player is not a human");
    Card* card = _ui->GetCard(cardNumber);
    if (!card) return LogError("Can't find card {} in player {}", cardNumber, PlayerModel().placeNumber);
    const SpellStatePtr state = card->SpellCardStateModel();
    _ui->PresentThrowSpellCard(state, true, state->IsSecret(), [] { LogInfo("UseCard complete"); });
}

void Player::RevealSecretSpellCard(const SpellStatePtr& secretCard) {
    // The gate is closed while the arguments are evaluated, hence before the reveal begins; the
    // interface gets the completion that opens it.
    _ui->PresentRevealSecretSpellCard(secretCard, PlayerModel().IsHuman(), PlayerModel().cardBackId, CloseGate());
}

void Player::CancelSecretSpellCard(const SpellStatePtr& secretCard) {
    _ui->CancelSecret(*secretCard);
}

void Player::OnMoveCanceled() {
    _ui->OnMoveCanceled();
}

}  // namespace mg::battle

/*
 * Applies the steps of a battle to the shared BattleModel and passes them on to players, unit
 * presenters and event subscribers. The usual order is model first, then presenter, then event, so
 * that whoever is told finds the new state already in place. InitGameState has to run before the
 * other steps, because they look players and units up in the model by place number. A turn opens
 * with StartRound or StartTurn and closes with EndTurn. A player place that nobody holds throws,
 * while a step for a place without a unit is skipped, except that ChangeUnitState can bring a unit
 * back.
 */
#include "battle/engine/core/battle_logic.hpp"

#include <algorithm>
#include <stdexcept>

#include "battle/engine/core/health.hpp"
#include "battle/engine/core/unit_effect_decorators.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::battle {
namespace {

// Gives an iterator into player.units, or its end if no unit stands there. Callers assign through
// it to replace the entry, and it must not be used after units has grown or shrunk.
auto FindOnField(PlayerModel& player, int unitPlaceNumber) {
    return std::ranges::find(player.units, unitPlaceNumber,
                             [](const FieldUnit& unit) { return unit.model->PlaceNumber(); });
}

}  // namespace

void BattleLogic::InitGameState(const GameStateInfo& gameStateInfo, const GameState& gameState,
                                const TableInfo& tableInfo) {
    // The model is filled first, since the GetPlayer calls below search its players.
    _battleModel.InitFromGameState(gameStateInfo, tableInfo, gameState);

    for (const PlayerState& playerState : gameState.playerStates) {
        IPlayer& player = GetPlayer(playerState.playerPlace);
        player.InitState(playerState, FindPlaceInfo(tableInfo, playerState.playerPlace), gameState);
        if (player.PlayerModel().IsActive() && gameState.possibleMoves) {
            // Offered for the active player whoever that is; the opponent's moves are dropped
            // inside the call.
            SetPlayerPossibleMoves(playerState.playerPlace, gameState.possibleMoves.Share());
        }
    }

    // FindPlayer rather than GetPlayer: a state in which it is nobody's turn gives null here
    // instead of throwing.
    IPlayer* current = FindPlayer(gameState.currentTurnPlace);
    _battleModel.battleState.SetCurrentPlayer(current);
    // Completed from the start only if it is the human's turn and auto move is on, for then no
    // input is expected.
    _battleModel.battleState.SetPlayerMoveCompleted(current && current->PlayerModel().IsHuman() && current->AutoMove());

    // Added once more, so that the decorators and the presenters see each effect.
    for (const FieldUnit& unit : _battleModel.AllUnits()) {
        // The exchange empties the list before the loop. ChangeUnitEffect appends to that same
        // list, so looping over it directly would disturb the iteration and leave each effect in
        // it twice.
        for (const UnitEffect& effect : std::exchange(unit.model->activeEffects, {})) {
            ChangeUnitEffect(unit.model->PlaceNumber(), GameActionType::ADD_UNIT_EFFECT, effect, true);
        }
    }
    OnGameStateInitialized.Raise();
}

// Also opens the turn of the given player, but without a change of mana and without
// OnPlayerTurnStarted. The moved marks are cleared on both sides before the event.
void BattleLogic::StartRound(int roundNumber, int currentPlayerTurnPlace) {
    IPlayer& player = GetPlayer(currentPlayerTurnPlace);
    _battleModel.roundNumber = roundNumber;
    _battleModel.battleState.SetCurrentPlayer(&player);
    ActivatePlayer(player);
    for (const FieldUnit& unit : _battleModel.AllUnits()) unit.model->SetMovedInRound(false);
    OnRoundStarted.Raise();
}

void BattleLogic::StartTurn(int currentPlayerTurnPlace, int playerMana) {
    IPlayer& player = GetPlayer(currentPlayerTurnPlace);
    _battleModel.battleState.SetCurrentPlayer(&player);
    // The mana is the new total, not an amount to add.
    player.PlayerModel().SetMana(playerMana);
    ActivatePlayer(player);
    OnPlayerTurnStarted.Raise(player);
}

// The completed flag is about the human alone. When the opponent becomes active it keeps its
// value, which is true after EndTurn.
void BattleLogic::ActivatePlayer(IPlayer& player) {
    player.PlayerModel().SetActive(true);
    if (player.PlayerModel().IsHuman()) _battleModel.battleState.SetPlayerMoveCompleted(false);
}

void BattleLogic::EndTurn() {
    IPlayer* player = ActivePlayer();
    if (!player) throw std::runtime_error("A turn ended that had not begun");

    // Comes while the round's moved marks and the current player still stand.
    ApplyFirstRoundRule(player->PlayerModel());
    ResetPlayerMove(*player);
    player->PlayerModel().SetActive(false);
    _battleModel.battleState.ClearCurrentPlayer();
    _battleModel.battleState.SetPlayerMoveCompleted(true);
    // The player was fetched before ClearCurrentPlayer, so subscribers still learn whose turn
    // ended.
    OnPlayerEndTurn.Raise(*player);
}

// Going first costs the last move of round 1. The server does not report that, so it is marked here.
void BattleLogic::ApplyFirstRoundRule(const PlayerModel& player) const {
    if (_battleModel.isTutorial && !_battleModel.isAdventure) return;
    if (_battleModel.roundNumber != 1 || !player.isFirstMovingPlayer) return;
    const auto unmoved = [](const FieldUnit& unit) { return !unit.model->IsMovedInRound(); };
    // Acts on exactly one unmoved unit. With three units of which two have moved, the third is
    // marked too; with two still unmoved, or none, nothing changes.
    if (std::ranges::count_if(player.units, unmoved) != 1) return;
    std::ranges::find_if(player.units, unmoved)->model->SetMovedInRound(true);
}

// Withdraws the permission to act from the units of both sides, but from the cards and hero
// ability of this player only. What was possible stays in the model's possible moves.
void BattleLogic::ResetPlayerMove(IPlayer& player) {
    for (const FieldUnit& unit : _battleModel.AllUnits()) unit.model->SetCanMove(false);
    for (const SpellStatePtr& card : player.PlayerModel().spellHand) card->SetCanUse(false);
    player.SetActiveHeroAbility(false);
    OnPlayerMoveReset.Raise(player);
}

void BattleLogic::SetPlayerPossibleMoves(int playerPlaceNumber, PossibleMovesPtr possibleMoves) {
    IPlayer& player = GetPlayer(playerPlaceNumber);
    PlayerModel& model = player.PlayerModel();
    LogInfo("*** SetPlayerPossibleMoves: player={} moves={}", model.name, core::ProtoToString(possibleMoves));
    // The opponent's moves are logged and then ignored.
    if (!model.IsHuman()) return;

    // Null is allowed: it replaces the stored moves, while the permission to give up keeps its
    // last value.
    if (possibleMoves) {
        model.SetGiveUpAllowedForHuman(_battleModel.playerPlace == 1 ? possibleMoves->isAllowGiveUpP1
                                                                     : possibleMoves->isAllowGiveUpP2);
    }
    // Comes after the flags are read, since the move empties the pointer.
    model.SetPossibleMoves(std::move(possibleMoves));
    OnHumanPossibleMovesChanged.Raise(player);
}

// Reopens the human's turn from the moves already stored: the completed flag is cleared, the old
// permissions are withdrawn, and subscribers are told to offer the moves again. Does nothing in
// the opponent's turn or between turns.
void BattleLogic::RestoreHumanPossibleMoves() {
    IPlayer* player = ActivePlayer();
    if (!player || !player->PlayerModel().IsHuman()) return;
    ActivatePlayer(*player);
    ResetPlayerMove(*player);
    OnHumanPossibleMovesRestored.Raise(*player);
}

void BattleLogic::StartTimer(int playerPlaceNumber, GameEvent::Timer timerType, std::int64_t duration,
                             std::int64_t elapsedTimeMs) {
    // Other timers are left out before the player is looked up, so their place number is not
    // checked.
    if (timerType != GameEvent::Timer::MOVE) return;
    IPlayer& player = GetPlayer(playerPlaceNumber);
    player.PlayerModel().moveTimer.Start(duration, elapsedTimeMs);
    OnPlayerMoveTimerStarted.Raise(player);
}

void BattleLogic::StopTimer(int playerPlaceNumber, GameEvent::Timer timerType) {
    if (timerType != GameEvent::Timer::MOVE) return;
    IPlayer& player = GetPlayer(playerPlaceNumber);
    player.PlayerModel().moveTimer.Stop();
    OnPlayerMoveTimerStopped.Raise(player);
}

void BattleLogic::AddSpellCardToHand(int playerPlaceNumber, const SpellStatePtr& card, bool isDealingInStartTurn) {
    IPlayer& player = GetPlayer(playerPlaceNumber);
    player.PlayerModel().spellHand.push_back(card);
    player.AddCardToHand(card, isDealingInStartTurn);
}

void BattleLogic::ThrowSpellCard(int playerPlaceNumber, const SpellStatePtr& card, bool addSpellToSecret,
                                 int playerMana) {
    IPlayer& player = GetPlayer(playerPlaceNumber);
    PlayerModel& model = player.PlayerModel();
    const SpellStatePtr thrown = card;  // the argument may be the very entry that leaves the hand
    // Matched by card number, so the argument may be another object than the one in the hand. It
    // is the argument that goes on to the secrets, the player and the event.
    const auto inHand = std::ranges::find(model.spellHand, thrown->cardNumber, &SpellCardStateModel::cardNumber);
    if (inHand == model.spellHand.end()) {
        // Thrown before hand, mana or secrets have changed.
        throw std::runtime_error(fmt::format(
            "Can't find the given card in hand: player={} spellCardStateModel={} addSpellToSecret={} playerMana={}",
            player.ToString(), thrown->ToString(), core::ToText(addSpellToSecret), playerMana));
    }

    model.spellHand.erase(inHand);
    model.SetMana(playerMana);
    if (addSpellToSecret) model.AddSecret(thrown);
    player.ThrowSpellCard(thrown, addSpellToSecret);
    OnThrowSpellCard.Raise(player, thrown, addSpellToSecret, playerMana);
}

void BattleLogic::RevealSecretSpellCard(int playerPlaceNumber, const SpellStatePtr& card) {
    IPlayer& player = GetPlayer(playerPlaceNumber);
    player.PlayerModel().RemoveSecret(card);
    player.RevealSecretSpellCard(card);
}

void BattleLogic::ApplySpellEffect(int playerPlaceNumber, const std::string& spellCardName, SpellEffectType effectType,
                                   int ownerNumber, const PlaceNumbers& targets) {
    IPlayer& caster = GetPlayer(playerPlaceNumber);
    // Enemy secrets go before the caster's effect is applied; the caster's own secrets stay.
    if (effectType == SpellEffectType::SE_CANCEL_ENEMY_SECRETS) {
        for (const Handle<IPlayer>& player : _battleModel.Players()) {
            if (player.Get() != &caster) CancelAllPlayerSecrets(*player);
        }
    }
    caster.ApplySpellEffect(spellCardName, effectType, ownerNumber, targets);
    OnApplySpellEffect.Raise(caster, spellCardName, effectType, ownerNumber, targets);
}

void BattleLogic::CancelAllPlayerSecrets(IPlayer& player) {
    // A copy, because RemoveSecret changes the player's list during the loop.
    const std::vector<SpellStatePtr> secrets = player.PlayerModel().ActiveSpellSecrets();
    for (const SpellStatePtr& secret : secrets) {
        player.PlayerModel().RemoveSecret(secret);
        player.CancelSecretSpellCard(secret);
    }
}

void BattleLogic::UseHeroAbility(int playerPlaceNumber, int playerMana, const PlaceNumbers& targets) {
    IPlayer& player = GetPlayer(playerPlaceNumber);
    player.PlayerModel().SetMana(playerMana);
    player.UseHeroAbility(targets);
    OnUseHeroAbility.Raise(player, targets);
}

void BattleLogic::UseUnitAbility(int unitPlaceNumber, const PlaceNumbers& targets, bool isClientAction) {
    const auto unit = GetUnit(unitPlaceNumber);
    if (!unit) return;
    // The mark counts in ApplyFirstRoundRule, so a use without isClientAction leaves the unit
    // among the unmoved.
    if (isClientAction) unit->model->SetMovedInRound(true);
    if (unit->presenter) unit->presenter->UseAbility(targets);
    OnUseUnitAbility.Raise(*unit, targets);
}

void BattleLogic::PerformUnitAttack(int unitPlaceNumber, const PlaceNumbers& targets, bool isClientAction) {
    const auto unit = GetUnit(unitPlaceNumber);
    if (!unit) return;
    if (isClientAction) unit->model->SetMovedInRound(true);
    if (unit->presenter) unit->presenter->PerformAttack(targets);
    OnPerformUnitAttack.Raise(*unit, targets);
}

void BattleLogic::ShowUnit(int playerPlaceNumber, const UnitCardState& unitState) {
    IPlayer& player = GetPlayer(playerPlaceNumber);
    // Only the opponent's units are shown this way.
    if (player.PlayerModel().IsHuman()) return;

    const auto unit = FindOnField(player.PlayerModel(), unitState.placeNum);
    if (unit == player.PlayerModel().units.end()) throw std::runtime_error("Unit is not in the PlayerModel's list");
    // Keeps hold of the model, because the field entry is replaced as a whole below.
    const UnitStatePtr model = unit->model;
    model->MergeFrom(unitState);
    // Tested after the merge, so it is the resulting health that must not be 0.
    if (model->currentHealthValue == 0) {
        throw std::runtime_error(fmt::format("Can't show unit {} at place {}, health value: {}",
                                             unitState.unitCard.OrDefault().name, playerPlaceNumber,
                                             model->currentHealthValue));
    }
    *unit = FieldUnit(player.ShowUnit(model));
}

// Without a unitState only the numbers change. With one, the unit is merged or brought back first,
// so that ChangeUnitStats finds it on the field and its numbers have the last word.
void BattleLogic::ChangeUnitState(int unitPlaceNumber, UnitStats stats, const UnitCardState* unitState) {
    if (unitState) {
        if (const auto unit = GetUnit(unitPlaceNumber)) {
            unit->model->MergeFrom(*unitState);
        } else {
            ResurrectUnit(*unitState);
        }
    }
    ChangeUnitStats(unitPlaceNumber, stats);
}

void BattleLogic::ResurrectUnit(const UnitCardState& unitState) {
    for (const Handle<IPlayer>& player : _battleModel.Players()) {
        PlayerModel& owner = player->PlayerModel();
        // Searches unitCardStateModels, not units, because RemoveDeadUnits takes a unit off the
        // field but leaves its model here.
        const auto model =
            std::ranges::find(owner.unitCardStateModels, unitState.placeNum, &UnitCardStateModel::PlaceNumber);
        if (model == owner.unitCardStateModels.end()) continue;

        (*model)->MergeFrom(unitState);
        const FieldUnit unit(player->ShowUnit(*model));
        // A dead unit that has not been removed yet still has its entry, which is then replaced
        // rather than doubled.
        const auto entry = FindOnField(owner, unitState.placeNum);
        const bool isNew = entry == owner.units.end();
        LogInfo("Unit resurrected: {} unitIdx={}", unit.alias, isNew ? -1 : entry - owner.units.begin());
        if (isNew) {
            owner.units.push_back(unit);
        } else {
            *entry = unit;
        }
        return;
    }
    throw std::runtime_error(fmt::format("No unit can come back at place {}, which nobody owns", unitState.placeNum));
}

void BattleLogic::ChangeUnitStats(int unitPlaceNumber, UnitStats stats) {
    const auto unit = GetUnit(unitPlaceNumber);
    if (!unit) return;
    UnitCardStateModel& model = *unit->model;
    model.currentAttackValue = stats.attackValue;
    model.currentMaxHealthValue = stats.maxHealthValue;
    // A delta other than 0 wins over healthValue: at health 5, a delta of -2 gives AddHealth(5,
    // -2) and healthValue is not read. With delta 0 and healthValue 4, health becomes 4.
    model.currentHealthValue =
        stats.healthDelta == 0 ? stats.healthValue : AddHealth(model.currentHealthValue, stats.healthDelta);
    // Stored even when 0, which wipes an earlier delta. The presenter is not told here.
    model.healthDelta = stats.healthDelta;
}

void BattleLogic::UpdateUnitEffect(int unitPlaceNumber, UnitStats stats, GameActionType effectActionType,
                                   const UnitEffect& effect) {
    // Stats come first, so decorators and presenter meet the unit with its new numbers.
    ChangeUnitStats(unitPlaceNumber, stats);
    ChangeUnitEffect(unitPlaceNumber, effectActionType, effect, false);
}

void BattleLogic::ChangeUnitEffect(int unitPlaceNumber, GameActionType effectActionType, const UnitEffect& effect,
                                   bool isInitState) {
    const auto unit = GetUnit(unitPlaceNumber);
    if (!unit) return;
    const auto decorators = UnitEffectDecoratorsRegistry::GetUnitEffectDecorators(effect.effectType);
    std::vector<UnitEffect>& effects = unit->model->activeEffects;
    const auto known = std::ranges::find(effects, effect.id, &UnitEffect::id);

    if (effectActionType == GameActionType::ADD_UNIT_EFFECT) {
        // No check for a known id: adding the same one twice stores it twice, and a later change
        // or removal reaches the first. The push may invalidate the iterator found above, which
        // this branch does not use.
        effects.push_back(effect);
        for (const auto* decorator : decorators) decorator->HandleEffectAdd(effect, *unit);
        if (unit->presenter) unit->presenter->AddEffect(effect, isInitState);
    } else if (known == effects.end()) {
        LogWarning("{} names effect {}, which {} does not have", effectActionType, effect.id, unit->alias);
    } else if (effectActionType == GameActionType::CHANGE_UNIT_EFFECT) {
        *known = effect;
        for (const auto* decorator : decorators) decorator->HandleEffectChange(effect, *unit);
        if (unit->presenter) unit->presenter->ChangeEffect(effect);
    } else if (effectActionType == GameActionType::REMOVE_UNIT_EFFECT) {
        // Erased before the decorators run, so they see the unit without the effect.
        effects.erase(known);
        for (const auto* decorator : decorators) decorator->HandleEffectRemove(effect, *unit);
        if (unit->presenter) unit->presenter->RemoveEffect(effect);
    }
}

void BattleLogic::ChangeUnitHealth(int unitPlaceNumber, int healthValue, int healthDelta, int ownerNumber,
                                   bool isOwnerSpell) {
    const auto unit = GetUnit(unitPlaceNumber);
    if (!unit) return;
    // Here the value is final and the delta is only recorded: 7 with a delta of -3 leaves health
    // at 7, not 4.
    unit->model->currentHealthValue = healthValue;
    unit->model->healthDelta = healthDelta;
    if (unit->presenter) unit->presenter->ChangeHealth(healthValue, healthDelta, ownerNumber, isOwnerSpell);
}

void BattleLogic::ResetUnitHealthDelta(int unitPlaceNumber) {
    if (const auto unit = GetUnit(unitPlaceNumber)) unit->model->healthDelta = 0;
}

// Until this runs, dead units stay on the field and GetUnit still finds them.
void BattleLogic::RemoveDeadUnits() {
    for (const Handle<IPlayer>& player : _battleModel.Players()) {
        std::erase_if(player->PlayerModel().units, [](const FieldUnit& unit) {
            if (unit.model->IsDead()) LogInfo("Removing dead unit {}", unit.alias);
            return unit.model->IsDead();
        });
    }
}

IPlayer* BattleLogic::FindPlayer(int playerPlaceNumber) const {
    for (const Handle<IPlayer>& player : _battleModel.Players()) {
        if (player->PlayerModel().placeNumber == playerPlaceNumber) return player;
    }
    return nullptr;
}

IPlayer& BattleLogic::GetPlayer(int playerPlaceNumber) const {
    if (IPlayer* player = FindPlayer(playerPlaceNumber)) return *player;
    throw std::runtime_error(fmt::format("No player sits at place {}", playerPlaceNumber));
}

// Returns a copy of the entry. Changes through its model pointer reach the real unit, but
// replacing the entry needs FindOnField, as in ShowUnit and ResurrectUnit.
std::optional<FieldUnit> BattleLogic::GetUnit(int unitPlaceNumber) const {
    for (const Handle<IPlayer>& player : _battleModel.Players()) {
        const auto unit = FindOnField(player->PlayerModel(), unitPlaceNumber);
        if (unit != player->PlayerModel().units.end()) return *unit;
    }
    return std::nullopt;
}

}  // namespace mg::battle

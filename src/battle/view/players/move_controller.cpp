/*
 * Turns the human's clicks and drags on units, cards and the hero's ability into game moves. The
 * possible moves come from the player model and are painted on the board as selections. The first
 * movable unit picked becomes the acting one, and later picks toggle its targets until their
 * number is complete and the move is sent. Drags just repaint the marks, while a drop can send.
 * _currentMoveUnit, _attackTargets and _abilityTargets hold the unfinished choice, and ClearMoves
 * empties them after a send. Construct has to run before a move can be sent, as it supplies the
 * sender and the logic.
 */
#include "battle/view/players/move_controller.hpp"

#include <algorithm>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/engine/services/battle_send_game_move_micro_service.hpp"
#include "battle/view/players/hand/card.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/window/battle_window.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/input/collider.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {
namespace {

using Selection = Platform::Selection;

bool Contains(const auto& places, int place) {
    return std::ranges::find(places, place) != places.end();
}

// Takes the place out if it is there, else puts it at the end, and tells which.
bool Toggle(PlaceNumbers& places, int place) {
    if (const auto found = std::ranges::find(places, place); found != places.end()) {
        places.erase(found);
        return false;
    }
    places.push_back(place);
    return true;
}

}  // namespace

MG_COMPONENT(MoveController, Component, OnCardMoveCanceled, OnHeroMoveCanceled, DeselectUnit, UpdateActivePlayerMoves,
             OnUnitActionDrag, OnUnitAction, OnCardDrag, OnUseCard, OnHeroAbilityDrag, OnHeroAbilityUse);

void MoveController::OnAwake() {
    _battleController = Object().FindInParents<BattleController>();
    if (!_battleController) return;
    // Both sides are watched, because the opponent's units have to be clickable as targets too.
    for (IPlayerPresenter* presenter : {&_battleController->FirstPlayer(), &_battleController->SecondPlayer()}) {
        Player::Of(*presenter).OnUnitCreatedAtPlace.Subscribe(this, &MoveController::HandleUnitCreatedAtPlace);
    }
}

void MoveController::Construct(BattleModel& battleModel, BattleLogic& battleLogic,
                               BattleSendGameMoveMicroService& sender, BattleGameStateRestoreMicroService& restorer) {
    _battleModel = &battleModel;
    _battleLogic = &battleLogic;
    _battleSendGameMoveMicroService = &sender;
    _battleWindow = Object().FindInParents<BattleWindow>();

    // A completed move drops the unfinished choice but keeps the possible moves, while the end of
    // the turn drops the possible moves. The end of the party clears both.
    battleModel.battleState.OnPlayerMoveCompleted.Subscribe(this, [this] { ClearMoves(false); });
    battleLogic.OnPlayerEndTurn.Subscribe(this, [this] { ClearPossibleMoves(); });
    battleLogic.OnHumanPossibleMovesChanged.Subscribe(this, [this](IPlayer& human) {
        // While the human's moves are made automatically, nothing is painted for them to pick.
        if (!human.AutoMove()) UpdatePlayerPossibleMovesVisuals(human);
    });
    battleLogic.OnPartyFinished.Subscribe(this, [this] { ClearMoves(true); });
    // DeselectUnit has to come first: it needs the acting unit to take back its ready state and
    // hide the deselect button, and ClearMoves forgets that unit.
    restorer.OnPreGameStateRestore.Subscribe(this, [this] {
        DeselectUnit();
        ClearMoves(true);
    });
}

void MoveController::HandleUnitCreatedAtPlace(UnitPlace&, Unit& unit) {
    unit.OnUnitClick.Subscribe(this, &MoveController::SelectUnit);
    // A drag from a movable unit makes it the acting one. If one is already chosen, the start of a
    // drag changes nothing, so it neither swaps the acting unit nor toggles a target.
    unit.OnUnitCanDrag.Subscribe(this, [this](Unit& dragged, Vec2) {
        if (!dragged.CanMove() || _currentMoveUnit) return;
        _battleController->CancelMove();
        SelectUnit(dragged);
    });
}

// The first player is taken to be the human. Null means there is no controller, no model or no set
// of moves yet, and callers treat these alike.
PossibleMovesPtr MoveController::HumanPossibleMoves() const {
    if (!_battleController || !_battleController->FirstPlayer().HasPlayerModel()) return nullptr;
    return _battleController->FirstPlayer().PlayerModel().PossibleMoves();
}

// Relies on the battle's unit presenters being Units. The result is null for a place without a
// unit, so callers test it.
Unit* MoveController::UnitAt(int placeNumber) const {
    return static_cast<Unit*>(_battleController->GetUnitPresenter(placeNumber));
}

// The result points into the given list, so it is valid only while the caller keeps that list
// alive. It is null if no move starts from this place or card number.
const Move* MoveController::GetMove(int placeOrSpellNumber, const protocol::List<Move>& moves) {
    const auto found = std::ranges::find(moves, placeOrSpellNumber, &Move::placeOrNumber);
    return found == moves.end() ? nullptr : &*found;
}

Unit* MoveController::GetUnitAtCoords(Vec2 position) {
    const Collider* collider = Collider::At(position, "Unit");
    return collider ? collider->Object().Find<Unit>() : nullptr;
}

// Choosing the same unit again raises nothing. The field changes before the events, so listeners
// already see the new state. Going straight from one unit to another reports the new selection
// without a deselection of the old one.
void MoveController::SetCurrentMoveUnit(Unit* unit) {
    if (unit == _currentMoveUnit.Get()) return;
    const Handle<Unit> old = _currentMoveUnit;
    _currentMoveUnit = unit;
    if (unit) {
        OnUnitSelected.Raise(*unit);
        _battleController->OnUnitSelected(unit);
    } else if (old) {
        OnUnitDeselected.Raise(*old);
        _battleController->OnUnitDeselected(old);
    }
}

void MoveController::UpdateActivePlayerMoves() {
    if (!_battleModel) return;
    IPlayer* active = _battleModel->battleState.ActivePlayer();
    if (active && active->PlayerModel().IsHuman() && !active->AutoMove()) UpdatePlayerPossibleMovesVisuals(*active);
}

void MoveController::UpdatePlayerPossibleMovesVisuals(IPlayer& player) {
    const PossibleMovesPtr moves = player.PlayerModel().PossibleMoves();
    LogInfo("*** UpdatePlayerPossibleMovesVisuals: player={} moves={}", player.PlayerModel().name,
             core::ProtoToString(moves.get()));
    // Without moves the marks on the board stay as they are.
    if (!moves) return;
    DeselectAllUnits();
    const bool isHuman = player.PlayerModel().IsHuman();
    for (const int place : moves->unitsCanMove) {
        Unit* unit = UnitAt(place);
        if (!unit) continue;
        // Only the human's units are marked as choices. Another player's units merely have their
        // moved state taken back.
        if (isHuman) {
            unit->SetCanMove(true);
            unit->SetSelection(Selection::PossibleMove);
        } else {
            unit->UnitCardStateModel()->SetMovedInRound(false);
        }
    }
    for (const Move& move : moves->spellMoves) {
        ISpellCard* card = player.GetCard(move.placeOrNumber);
        if (!card) continue;
        const SpellStatePtr& state = card->SpellCardStateModel();
        state->SetCombo(move.isComboEffect);
        state->targetType = move.targetType;
        state->SetCanUse(true);
    }
    // Set on every update, so the ability is locked again once the hero's move is no longer
    // offered.
    player.SetActiveHeroAbility(bool(moves->heroMove));

    // The acting unit is taken out without a deselection event and then selected afresh. With the
    // field empty, SelectUnit takes the path for an acting unit and repaints its targets;
    // otherwise it would treat the unit as a target of itself.
    Unit* selected = std::exchange(_currentMoveUnit, nullptr);
    if (isHuman && selected) SelectUnit(*selected);
}

// One entry for clicks, drag starts and drops: the unit becomes the acting one if there is none,
// else it is tried as a target. Without possible moves it just shows its attack type.
void MoveController::SelectUnit(Unit& unit) {
    const PossibleMovesPtr moves = HumanPossibleMoves();
    if (!moves) {
        if (_battleWindow) _battleWindow->ShowUnitAttackType(unit);
        return;
    }
    if (!_currentMoveUnit) return SelectActingUnit(unit, *moves);
    SelectTargetUnit(unit, *moves);
}

void MoveController::SelectActingUnit(Unit& unit, const PossibleMoves& moves) {
    if (!unit.CanMove()) {
        if (_battleWindow) _battleWindow->ShowUnitAttackType(unit);
        return OnSelectUnitNotAbleToMove.Raise(unit);
    }

    if (_battleWindow) _battleWindow->OnUnitSelected();
    SetCurrentMoveUnit(&unit);
    // Clears the marks of the other movable units before the acting unit and its targets get
    // theirs.
    DeselectAllUnits();
    unit.SetSelection(Selection::Move);
    std::vector<const Unit*> targets;
    if (const Move* attack = GetMove(unit.PlaceNumber(), moves.unitAttackMoves)) {
        for (const int place : attack->targetPlaces) {
            Unit* target = UnitAt(place);
            if (!target) continue;
            target->SetSelection(Selection::PossibleAttackTarget);
            // killedTargets names the targets this attack would kill, and they get the kill icon
            // besides their mark.
            if (Contains(attack->killedTargets, place)) target->GetUnitPlace()->SetKillIconActive(true);
            targets.push_back(target);
        }
    }
    // Runs after the attack, so a unit that both can reach ends up with the ability's mark and
    // stands in targets twice.
    if (const Move* ability = GetMove(unit.PlaceNumber(), moves.unitAbilityMoves)) {
        for (const int place : ability->targetPlaces) {
            Unit* target = UnitAt(place);
            if (!target) continue;
            target->SetSelection(Selection::PossibleAbilityTarget);
            targets.push_back(target);
        }
    }
    if (_battleWindow) _battleWindow->ShowUnitAttackType(unit, targets);
}

void MoveController::SelectTargetUnit(const Unit& unit, const PossibleMoves& moves) {
    const Handle<Unit> acting = _currentMoveUnit;
    const int actingPlace = acting->PlaceNumber();
    const int place = unit.PlaceNumber();
    const Move* attack = GetMove(actingPlace, moves.unitAttackMoves);
    // Attack and ability targets never mix: a chosen target of one kind rules out the other. Say
    // the attack reaches 7 and 8 and needs both, and the ability reaches 3. After a click on 7, a
    // click on 3 is not tried as an ability and is reported as a failed attack target.
    const bool attackConsidered = attack && _abilityTargets.empty();
    if (attackConsidered && ToggleTarget(*attack, true, actingPlace, place)) return;
    const Move* ability = GetMove(actingPlace, moves.unitAbilityMoves);
    const bool abilityConsidered = ability && _attackTargets.empty();
    if (abilityConsidered && ToggleTarget(*ability, false, actingPlace, place)) return;
    if (!_currentMoveUnit) return;
    if (attackConsidered && _abilityTargets.empty()) {
        NotifySelectTargetFailed(true);
    } else if (abilityConsidered && _attackTargets.empty()) {
        NotifySelectTargetFailed(false);
    }
}

// Returns false, with nothing changed, if the move can't reach the place. With numberOfTargets 2,
// a click on 7 leaves {7} and waits, a second click on 7 empties the list again, and a click on 8
// instead gives {7, 8} and sends the move.
bool MoveController::ToggleTarget(const Move& move, bool isAttack, int actingPlace, int place) {
    if (!Contains(move.targetPlaces, place)) return false;
    PlaceNumbers& chosen = isAttack ? _attackTargets : _abilityTargets;
    const bool added = Toggle(chosen, place);
    if (Unit* target = UnitAt(place)) {
        target->SetSelection(isAttack ? (added ? Selection::AttackTarget : Selection::PossibleAttackTarget)
                                      : (added ? Selection::AbilityTarget : Selection::PossibleAbilityTarget));
    }
    // Listeners hear of the full choice before the send, as ClearMoves then reports an empty one.
    NotifySelectedTargetsChanged(&move, chosen, isAttack);
    SelectTargets(move, isAttack);
    if (int(chosen.size()) == move.numberOfTargets) {
        // A copy, because chosen refers to the member list, and ClearMoves would empty that if the
        // send led to a completed move straight away.
        const PlaceNumbers targets = chosen;
        if (isAttack) {
            _battleSendGameMoveMicroService->SendAttackTargetsGameMove(actingPlace, targets);
        } else {
            _battleSendGameMoveMicroService->SendUseUnitAbilityGameMove(actingPlace, targets);
        }
        ClearMoves(true);
    }
    return true;
}

// Repaints after a toggle. The acting unit keeps its mark, and so do chosen targets, which
// ToggleTarget has just painted; other reachable units show as possible, and the rest show
// nothing.
void MoveController::SelectTargets(const Move& move, bool isAttack) {
    const PlaceNumbers& chosen = isAttack ? _attackTargets : _abilityTargets;
    for (IUnitPresenter* presenter : _battleController->GetUnitPresenters()) {
        auto* unit = static_cast<Unit*>(presenter);
        if (unit == _currentMoveUnit.Get()) continue;
        const int place = unit->PlaceNumber();
        if (!Contains(move.targetPlaces, place)) {
            unit->SetSelection(Selection::None);
        } else if (!Contains(chosen, place)) {
            unit->SetSelection(isAttack ? Selection::PossibleAttackTarget : Selection::PossibleAbilityTarget);
        }
    }
}

// The preview while dragging: the unit under the pointer looks chosen, though it is not added to
// the list. Targets already chosen keep their look. Tells whether the pointer is over a target of
// this move. Cards share the ability's marks and list, since anything but an attack counts as an
// ability here.
bool MoveController::SelectTargets(Vec2 position, const Move& move, MoveType moveType) {
    const Unit* pointed = GetUnitAtCoords(position);
    const bool isAttack = moveType == MoveType::Attack;
    const PlaceNumbers& chosen = isAttack ? _attackTargets : _abilityTargets;
    bool isOverTarget = false;
    for (const int place : move.targetPlaces) {
        Unit* unit = UnitAt(place);
        if (!unit) continue;
        const bool isPointed = unit == pointed;
        isOverTarget |= isPointed;
        if (isPointed || Contains(chosen, place)) {
            unit->SetSelection(isAttack ? Selection::AttackTarget : Selection::AbilityTarget);
        } else {
            unit->SetSelection(isAttack ? Selection::PossibleAttackTarget : Selection::PossibleAbilityTarget);
        }
    }
    return isOverTarget;
}

void MoveController::DeselectUnit() {
    if (!_currentMoveUnit) return;
    _attackTargets.clear();
    _abilityTargets.clear();
    _battleLogic->ResetPlayerMove(_battleController->FirstPlayer());
    // Has to precede SetCurrentMoveUnit, which empties the handle used here. The update after that
    // then finds no acting unit to select again and paints the plain choices.
    _currentMoveUnit->SetReadyToAction(false);
    SetCurrentMoveUnit(nullptr);
    UpdateActivePlayerMoves();
    if (_battleWindow) {
        _battleWindow->SetDeselectBtnActive(false);
        _battleWindow->HideUnitAttackType();
    }
}

void MoveController::OnMoveCanceled() {
    OnHeroMoveCanceled.Raise();
    DeselectUnit();
    // DeselectUnit returns early without an acting unit, so this repaint also covers a dropped aim
    // of a card or of the hero's ability.
    UpdateActivePlayerMoves();
}

// With true, both players' possible moves go as well, so nothing more can be picked until new ones
// arrive. This is used after a send to keep a second move from being made out of the old set.
void MoveController::ClearMoves(bool clearPossibleMoves) {
    if (clearPossibleMoves) ClearPossibleMoves();
    SetCurrentMoveUnit(nullptr);
    _attackTargets.clear();
    _abilityTargets.clear();
    // A null move tells listeners that no choice is under way; the attack flag says nothing then.
    NotifySelectedTargetsChanged(nullptr, PlaceNumbers{}, true);
    if (_battleLogic && _battleController->FirstPlayer().HasPlayerModel()) {
        _battleLogic->ResetPlayerMove(_battleController->FirstPlayer());
    }
    if (_battleWindow) _battleWindow->HideUnitAttackType();
}

void MoveController::ClearPossibleMoves() {
    for (IPlayerPresenter* player : {&_battleController->FirstPlayer(), &_battleController->SecondPlayer()}) {
        if (player->HasPlayerModel()) player->PlayerModel().SetPossibleMoves(nullptr);
    }
}

void MoveController::DeselectAllUnits() {
    for (IUnitPresenter* unit : _battleController->GetUnitPresenters()) {
        static_cast<Unit*>(unit)->SetSelection(Selection::None);
    }
}

void MoveController::NotifySelectedTargetsChanged(const Move* move, const PlaceNumbers& selectedPlaces, bool isAttack) {
    OnSelectedTargetsChanged.Raise(move, selectedPlaces, isAttack);
}

void MoveController::NotifySelectTargetFailed(bool isAttack) {
    OnSelectTargetFailed.Raise(isAttack);
}

void MoveController::OnUnitActionDrag(UnitPlace& unitPlace, Vec2 position) {
    const PossibleMovesPtr moves = HumanPossibleMoves();
    if (!moves) return;
    // The ability is previewed first, and the attack only if the pointer is over none of the
    // ability's targets. Each is skipped once a target of the other kind has been chosen.
    if (_attackTargets.empty()) {
        if (const Move* ability = GetMove(unitPlace.Place(), moves->unitAbilityMoves)) {
            if (SelectTargets(position, *ability, MoveType::Ability)) return;
        }
    }
    if (_abilityTargets.empty()) {
        if (const Move* attack = GetMove(unitPlace.Place(), moves->unitAttackMoves)) {
            SelectTargets(position, *attack, MoveType::Attack);
        }
    }
}

void MoveController::OnUnitAction(UnitPlace&, Vec2 targetPos) {
    // The unit was made the acting one when the drag began, so SelectUnit takes the one under the
    // drop as its target. A drop on empty ground keeps the choice open.
    if (Unit* unit = GetUnitAtCoords(targetPos)) SelectUnit(*unit);
}

void MoveController::OnCardDrag(Vec2 position, Card& card) {
    const PossibleMovesPtr moves = HumanPossibleMoves();
    if (!moves || moves->spellMoves.empty()) return;
    const Move* move = GetMove(card.CardNumber(), moves->spellMoves);
    if (move && move->targetType == TargetType::UNITS) SelectTargets(position, *move, MoveType::Card);
}

// A card for units needs a drop on one of its targets, while a card for the field is sent from any
// drop point with no targets. Other cases send nothing and just clear the marks.
void MoveController::OnUseCard(Card& card, Vec2 position) {
    const PossibleMovesPtr moves = HumanPossibleMoves();
    if (!moves || moves->spellMoves.empty()) return;
    const Move* move = GetMove(card.CardNumber(), moves->spellMoves);
    if (move && move->targetType == TargetType::UNITS) {
        const Unit* unit = GetUnitAtCoords(position);
        if (!unit || !Contains(move->targetPlaces, unit->PlaceNumber())) {
            // A missed drop gets the possible moves painted again and returns, so that the
            // clearing at the end doesn't wipe them.
            UpdateActivePlayerMoves();
            return OnCardMoveCanceled.Raise(card);
        }
        _battleSendGameMoveMicroService->SendUseCardGameMove(card.CardNumber(), {unit->PlaceNumber()});
        ClearMoves(true);
    } else if (move && move->targetType == TargetType::FIELD) {
        _battleSendGameMoveMicroService->SendUseCardGameMove(card.CardNumber(), {});
        ClearMoves(true);
    }
    DeselectAllUnits();
}

// Applies the same test as the drop in OnUseCard, but neither paints nor sends. A card for the
// field has no target, so the answer for it is false.
bool MoveController::IsCardTargetAt(const Card& card, Vec2 position) const {
    const PossibleMovesPtr moves = HumanPossibleMoves();
    const Move* move = moves ? GetMove(card.CardNumber(), moves->spellMoves) : nullptr;
    if (!move || move->targetType != TargetType::UNITS) return false;
    const Unit* unit = GetUnitAtCoords(position);
    return unit && Contains(move->targetPlaces, unit->PlaceNumber());
}

void MoveController::OnHeroAbilityDrag(Vec2 position) {
    const PossibleMovesPtr moves = HumanPossibleMoves();
    // The point form of SelectTargets keeps units outside the move's targets as they were painted
    // before.
    if (moves && moves->heroMove) SelectTargets(position, *moves->heroMove, MoveType::Ability);
}

void MoveController::OnHeroAbilityUse(Vec2 position) {
    const PossibleMovesPtr moves = HumanPossibleMoves();
    if (!moves || !moves->heroMove) return;
    const Unit* unit = GetUnitAtCoords(position);
    if (unit && Contains(moves->heroMove->targetPlaces, unit->PlaceNumber())) {
        _battleSendGameMoveMicroService->SendUseHeroAbilityGameMove({unit->PlaceNumber()});
        ClearMoves(true);
    } else {
        // A drop on a unit that is no target reports a failed use and then the cancel; a drop on
        // empty ground reports just the cancel.
        if (unit) OnHeroAbilityApplyFailed.Raise();
        OnHeroMoveCanceled.Raise();
    }
    // After a miss the update paints the possible moves again. After a send ClearMoves has already
    // dropped them, so the update finds none and the board stays unmarked until new moves come.
    DeselectAllUnits();
    UpdateActivePlayerMoves();
}

}  // namespace mg::battle

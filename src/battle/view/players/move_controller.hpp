// Turns the human's clicks and drags into moves, and marks on the board what the server's possible moves allow.
#pragma once

#include "battle/view/players/hand/card_place.hpp"
#include "battle/view/units/unit_seams.hpp"
#include "engine/scene/component.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {

using protocol::battle::Move;

class BattleWindow;
class Card;
class UnitPlace;

class MoveController : public Component, public IMoveInput, public IUnitSelection, public ICardTargets {
public:
    enum class MoveType { Ability, Attack, Card };

    using CardMoveCanceledEvent = Event<Card&>;
    using HeroMoveCanceledEvent = Event<>;

    // A card that aims at units was released past them.
    CardMoveCanceledEvent OnCardMoveCanceled;
    // A move with the hero's ability ended unsent, or any move was cancelled.
    HeroMoveCanceledEvent OnHeroMoveCanceled;

    // The move is null once the selection has been cleared.
    Event<const Move*, const PlaceNumbers&, bool /*isAttack*/> OnSelectedTargetsChanged;
    Event<bool /*isAttack*/> OnSelectTargetFailed;
    Event<> OnHeroAbilityApplyFailed;
    Event<Unit&> OnSelectUnitNotAbleToMove;
    Event<Unit&> OnUnitSelected;
    Event<Unit&> OnUnitDeselected;

    void Construct(BattleModel& battleModel, BattleLogic& battleLogic, BattleSendGameMoveMicroService& sender,
                   BattleGameStateRestoreMicroService& restorer) override;

    bool CanDragUnits() const override { return _canDragUnits; }
    void SetCanDragUnits(bool canDrag) { _canDragUnits = canDrag; }
    Unit* CurrentMoveUnit() const override { return _currentMoveUnit; }
    // Null while the human has nothing to decide.
    PossibleMovesPtr HumanPossibleMoves() const;

    // Chooses the unit to act or, once there is one, toggles it as a target. The last target sends the move.
    void SelectUnit(Unit& unit);
    void DeselectUnit();
    void OnMoveCanceled() override;
    // Marks the possible moves anew, if it is the human who is to decide.
    void UpdateActivePlayerMoves();
    void ClearMoves(bool clearPossibleMoves);
    void ClearPossibleMoves();
    void DeselectAllUnits();
    void NotifySelectedTargetsChanged(const Move* move, const PlaceNumbers& selectedPlaces, bool isAttack);
    void NotifySelectTargetFailed(bool isAttack);

    // Both give null if there is none.
    static const Move* GetMove(int placeOrSpellNumber, const protocol::List<Move>& moves);
    static Unit* GetUnitAtCoords(Vec2 position);

    // Drags and their releases, with points in the world.
    void OnUnitActionDrag(UnitPlace& unitPlace, Vec2 position);
    void OnUnitAction(UnitPlace& fromPlace, Vec2 targetPos);
    void OnCardDrag(Vec2 position, Card& card);
    void OnUseCard(Card& card, Vec2 position);
    bool IsCardTargetAt(const Card& card, Vec2 position) const override;
    void OnHeroAbilityDrag(Vec2 position);
    void OnHeroAbilityUse(Vec2 position);

private:
    void OnAwake() override;
    void HandleUnitCreatedAtPlace(UnitPlace& unitPlace, Unit& unit);

    Unit* UnitAt(int placeNumber) const;
    void SetCurrentMoveUnit(Unit* unit);
    void UpdatePlayerPossibleMovesVisuals(IPlayer& player);
    void SelectActingUnit(Unit& unit, const PossibleMoves& moves);
    void SelectTargetUnit(const Unit& unit, const PossibleMoves& moves);
    // After a toggle: units that the move cannot reach lose their marks, the others show whether they are chosen.
    // Adds a unit to the targets of the attack or the ability, or takes it away; a full set is sent at once.
    bool ToggleTarget(const Move& move, bool isAttack, int actingPlace, int place);
    void SelectTargets(const Move& move, bool isAttack);
    // Marks the move's targets; the chosen ones, and the one under the pointer, stand out.
    bool SelectTargets(Vec2 position, const Move& move, MoveType moveType);

    bool _canDragUnits = true;
    BattleModel* _battleModel = nullptr;
    BattleLogic* _battleLogic = nullptr;
    Handle<BattleController> _battleController;
    Handle<BattleWindow> _battleWindow;
    Handle<BattleSendGameMoveMicroService> _battleSendGameMoveMicroService;
    Handle<Unit> _currentMoveUnit;
    // In the order of choosing. At most one of the two holds any.
    PlaceNumbers _attackTargets;
    PlaceNumbers _abilityTargets;
};

}  // namespace mg::battle

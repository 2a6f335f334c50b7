// The protocol's words for a battle under their short names, and the names of the battle's own classes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "protocol/table/battle_fwd.hpp"
#include "protocol/table/card_model_fwd.hpp"
#include "protocol/table/parameter_fwd.hpp"
#include "protocol/table/table_fwd.hpp"

namespace mg::battle {

using protocol::battle::GameAction;
using protocol::battle::GameActionType;
using protocol::battle::GameMove;
using protocol::battle::GameState;
using protocol::battle::HeroCardState;
using protocol::battle::PlayerState;
using protocol::battle::PossibleMoves;
using protocol::battle::SpellCardState;
using protocol::battle::TargetType;
using protocol::battle::UnitCardState;
using protocol::battle::UnitEffect;
using protocol::battle::UnitEffectType;
using protocol::card::HeroAbilityType;
using protocol::card::HeroClass;
using protocol::card::SpellCardEffect;
using protocol::card::SpellCardUseCondition;
using protocol::card::SpellEffectType;
using protocol::card::UnitAbilityType;
using protocol::card::UnitAttackType;
using protocol::parameter::Parameter;
using protocol::table::GameEvent;
using protocol::table::GameStateInfo;
using protocol::table::PlaceInfo;
using protocol::table::TableInfo;

class BattleController;
class BattleLogic;
class BattleModel;
class GameService;
class IPlayer;
class ISpellCard;
class IUnit;
class PlayerModel;
class SpellCardStateModel;
class UnitCardStateModel;

// Places on the board. They are numbered across both sides, so a number names at most one unit.
using PlaceNumbers = std::vector<int>;
using Completion = std::function<void()>;

// The model and its presenters share these, so that either may outlive the other.
using PlayerModelPtr = std::shared_ptr<PlayerModel>;
using SpellStatePtr = std::shared_ptr<SpellCardStateModel>;
using UnitStatePtr = std::shared_ptr<UnitCardStateModel>;
using PossibleMovesPtr = std::shared_ptr<const PossibleMoves>;

}  // namespace mg::battle

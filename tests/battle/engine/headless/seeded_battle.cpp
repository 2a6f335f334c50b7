#include "battle/engine/headless/seeded_battle.hpp"

#include <fmt/ranges.h>

#include <map>

#include "protocol/codec/proto_helper.hpp"
#include "server/catalogue/shipped_data.hpp"
#include "server/rules/opponent.hpp"
#include "server/rules/wire.hpp"

namespace mg::battle {
namespace {

namespace rules = server::rules;
using protocol::battle::Move;

std::string DescribeCards(const std::vector<SpellStatePtr>& cards) {
    std::string text;
    for (const SpellStatePtr& card : cards) {
        text += fmt::format(" {}:{}", card->cardNumber, card->SpellCard() ? card->SpellCard()->name : "?");
    }
    return text;
}

std::string DescribeSide(int mana, const std::vector<SpellStatePtr>& hand, const std::vector<SpellStatePtr>& secrets,
                         std::vector<UnitStatePtr> units) {
    std::string text = fmt::format("mana {}, hand{}, secrets{}\n", mana, DescribeCards(hand), DescribeCards(secrets));
    std::ranges::sort(units, {}, &UnitCardStateModel::PlaceNumber);
    for (const UnitStatePtr& unit : units) {
        text +=
            fmt::format("  {} {} attack {}, health {}/{}{}", unit->PlaceNumber(),
                        unit->isHide ? "Hidden" : unit->unitCardModel.value().name, unit->currentAttackValue,
                        unit->currentHealthValue, unit->currentMaxHealthValue, unit->IsMovedInRound() ? ", moved" : "");
        for (const UnitEffect& effect : unit->activeEffects) {
            text += fmt::format(", {}#{} {} for {}", effect.effectType, effect.id, effect.effectValue, effect.duration);
        }
        text += '\n';
    }
    return text;
}

std::vector<SpellStatePtr> ToModels(const protocol::List<SpellCardState>& cards) {
    std::vector<SpellStatePtr> models;
    for (const SpellCardState& card : cards) models.push_back(ToModel(card));
    return models;
}

rules::BattleState RandomBattle(rules::Dice& dice) {
    const server::Catalogue& catalogue = server::ShippedCatalogue();
    rules::BattleSetup setup{.firstSeat = 1 + int(dice.Below(2)), .seed = dice.state};
    const int level = 1 + int(dice.Below(server::kMaxCardLevel));
    for (server::Team& team : setup.teams) {
        team = rules::RandomTeam(catalogue, level, dice);
        for (server::TeamCard& unit : team.units) unit.hidden = dice.Below(6) == 0;
    }
    return rules::NewBattle(catalogue, setup);
}

}  // namespace

std::string Describe(const BattleModel& model) {
    std::string text = fmt::format("round {}\n", model.roundNumber);
    for (const IPlayer* player : model.Players()) {
        const PlayerModel& side = player->PlayerModel();
        std::vector<UnitStatePtr> units;
        for (const FieldUnit& unit : side.units) units.push_back(unit.model);
        text += DescribeSide(side.Mana(), side.spellHand, side.ActiveSpellSecrets(), units);
    }
    return text;
}

std::string Describe(const GameState& state) {
    std::string text = fmt::format("round {}\n", state.roundNumber);
    for (const PlayerState& side : state.playerStates) {
        std::vector<UnitStatePtr> units;
        for (const UnitCardState& unit : side.unitStates) {
            if (unit.currHealthValue > 0 || unit.isHide) units.push_back(std::make_shared<UnitCardStateModel>(0, unit));
        }
        text += DescribeSide(side.mana, ToModels(side.spellHandStates), ToModels(side.spellSecretStates), units);
    }
    return text;
}

void SendRandomMove(StandInWindow& window, rules::Dice& dice) {
    const PossibleMovesPtr offered = window.offered;
    if (!offered) throw std::runtime_error("The human is to move, but is offered nothing");

    BattleSendGameMoveMicroService& sender = window.Sender();
    const auto aim = [&](const Move& move) {
        PlaceNumbers targets = move.targetPlaces;
        dice.Shuffle(targets);
        targets.resize(std::size_t(move.numberOfTargets));
        return targets;
    };
    std::vector<std::function<void()>> choices;
    for (const Move& move : offered->unitAttackMoves) {
        choices.emplace_back([&] { sender.SendAttackTargetsGameMove(move.placeOrNumber, aim(move)); });
    }
    for (const Move& move : offered->unitAbilityMoves) {
        choices.emplace_back([&] { sender.SendUseUnitAbilityGameMove(move.placeOrNumber, aim(move)); });
    }
    for (const Move& move : offered->spellMoves) {
        choices.emplace_back([&] { sender.SendUseCardGameMove(move.placeOrNumber, aim(move)); });
    }
    if (offered->heroMove) choices.emplace_back([&] { sender.SendUseHeroAbilityGameMove(aim(*offered->heroMove)); });
    if (offered->isEndTurnAvailable) choices.emplace_back([&] { window.Controller().OnEndTurnBtnClicked(); });
    dice.Pick(choices)();
}

SeededBattle::SeededBattle(ScriptedTable& table, std::uint64_t seed)
    : _table(table),
      _dice{seed},
      _givesUp(seed % 50 == 1),
      _seat(1 + int(_dice.Below(2))),
      _state(RandomBattle(_dice)),
      _window(StandInWindow::Open()) {
    const auto comeUp = ComeUp();
    _window.Controller().InitGameState(*comeUp.gameState, *comeUp.table);
    _table.PushEvent({.eventType = GameEvent::EventType::PARTY_STARTED});
}

SeededBattle::~SeededBattle() {
    _window.Object().DestroyNow();
}

table::ComeUpSpectatorResponse SeededBattle::ComeUp() const {
    return ScriptedTable::ComeUp(rules::StateSeenFrom(_state, _seat), _seat);
}

void SeededBattle::PlayToTheEnd(bool compareAfterEveryMove) {
    while (!IsOver()) {
        const bool isHumansTurn = _state.phase == rules::Phase::Turn && _state.turnSeat == _seat;
        _table.PushMove(isHumansTurn ? HumanMove() : NextMove());
        Settle();
        if (compareAfterEveryMove) Compare();
    }
    _table.PushEvent({.eventType = GameEvent::EventType::PARTY_FINISHED});
    ScriptedTable::StepUntil([this] { return _window.shown.back() == "result"; });
    Compare();
}

GameMove SeededBattle::NextMove() {
    if (_state.phase != rules::Phase::Turn) return Commit(rules::Advance(_state));
    const auto commands = rules::LegalCommands(_state);
    return Commit(rules::Play(_state, _state.turnSeat, _dice.Pick(commands)).value());
}

GameMove SeededBattle::HumanMove() {
    // The client may have ended the turn by itself.
    if (_table.Requests().empty()) {
        const std::size_t luck = _dice.Below(40);
        if (luck == 0) {
            GameMove move = Commit(rules::TimeOut(_state));
            move.isMovePerHuman = true;
            return move;
        }
        if (luck == 1) RefuseAMove();
        _givesUp&& _state.round > 1 ? _window.Sender().SendGiveUpGameMove() : SendRandomMove(_window, _dice);
    }
    const auto sent = protocol::ProtoHelper::Deserialize<GameMove>(_table.Take<table::GameMove>().moveData.value());
    auto outcome = rules::Play(_state, _seat, rules::CommandFrom(sent).value());
    if (!outcome) throw std::runtime_error("The server refuses a move that the client offered");
    return Commit(std::move(*outcome));
}

void SeededBattle::RefuseAMove() {
    _window.Sender().SendAttackTargetsGameMove(0, {});
    _table.Take<table::GameMove>();
    _table.Push(
        table::GameMoveError{table::OperationResult{table::ResultCode::GAME_MOVE_INVALID}, ScriptedTable::kTableId});
    Settle();
    _table.Take<table::ComeUpSpectatorRequest>();
    _table.Push(ComeUp());
    Settle();
}

GameMove SeededBattle::Commit(rules::Outcome outcome) {
    GameMove move = rules::MoveSeenFrom(outcome, _seat);
    for (const GameAction& action : move.gameActions) actionTypes.insert(action.actionType);
    _state = std::move(outcome.state);
    return move;
}

void SeededBattle::Settle() const {
    ScriptedTable::StepUntil([this] { return _table.IsDelivered() && _window.IsAtRest(); });
}

void SeededBattle::Compare() const {
    const std::string client = Describe(_window.Model());
    const std::string server = Describe(rules::StateSeenFrom(_state, _seat));
    if (client == server && _window.unshownHealthChanges == 0) return;
    const auto latest = std::span(_window.shown).last(std::min<std::size_t>(_window.shown.size(), 12));
    throw std::runtime_error(fmt::format("After: {}\nUnshown changes of health: {}\nClient: {}Server: {}",
                                         fmt::join(latest, "; "), _window.unshownHealthChanges, client, server));
}

}  // namespace mg::battle

// Runs a player's battle against the computer. Every move is saved, and the battle stands still while its player is
// away.
#include "server/services/table_service.hpp"

#include <algorithm>

#include "protocol/table/battle.hpp"
#include "server/frame/routes.hpp"
#include "server/rules/opponent.hpp"
#include "server/rules/wire.hpp"
#include "server/services/quest_service.hpp"
#include "server/services/services.hpp"
#include "server/services/table_pacing.hpp"
#include "server/services/table_records.hpp"

namespace mg::server {
namespace {

using namespace std::chrono_literals;
using namespace protocol::table;
namespace ProtoHelper = protocol::ProtoHelper;
using rules::Phase;

constexpr Duration kWindowOpening = 1s;
// The tutorial battle goes the same way every time, so that its lessons fit what happens.
constexpr std::uint64_t kLessonSeed = 1;
// Whoever comes back to a battle gets at least this long for the turn.
constexpr Duration kTimeAfterReturn = 30s;
// On auto move, how much longer than expected the client may take to say that it has shown a move.
constexpr Duration kAutoMovePatience = 3s;

void ForgetEnding(Call& call) {
    call.store.RemoveEnding(call.session.player);
}

// One call's work on one table.
class Dealer {
public:
    Dealer(Call& call, Table table) : _call(call), _table(std::move(table)) {}

    // The client has just been sent the whole state.
    void Welcome() {
        Session& session = _call.session;
        if (!std::exchange(session.isAtTable, true))
            _table.turnEndsAt = std::max(_table.turnEndsAt, _call.now + kTimeAfterReturn);
        session.animatingUntil = _call.now + Paced(kWindowOpening);
        if (_table.battle.phase == Phase::Turn) StartTimer();
        SaveAndWait(false);
    }

    void SetParameter(std::string_view name, bool Table::* flag, bool value) {
        const bool changesAutoMove = flag == &Table::autoMove && _table.autoMove != value;
        _table.*flag = value;
        Tell({.eventType = EventType::PLAYER_SESSION_PARAMETER_CHANGED,
              .placeNumber = _table.terms.seat,
              .playerSessionParameter = FlagParameter(name, value)});
        if (changesAutoMove) {
            SaveAndWait(false);
        } else {
            _call.store.Save(_table);
        }
    }

    void PlayForHuman(const protocol::battle::GameMove& move) {
        const auto command = rules::CommandFrom(move);
        auto outcome = command ? rules::Play(_table.battle, _table.terms.seat, *command) : std::nullopt;
        if (!outcome) throw Refusal(ResultCode::GAME_MOVE_INVALID, "That move is not allowed now.");
        // The player could not have moved if the screen were still busy.
        _call.session.animatingUntil = _call.now;
        Deal(*std::move(outcome), false);
    }

    void OnShown() {
        if (!_table.autoMove) return;
        _call.session.animatingUntil = _call.now;
        GoOn();
    }

    // The next move that the human does not make: the computer's, the game's own, an automatic one or a time-out.
    void GoOn() {
        const bool forHuman = IsHumansTurn();
        Deal(forHuman && !_table.autoMove ? rules::TimeOut(_table.battle) : rules::PlayNext(_table.battle), forHuman);
    }

    void Decide(int winner) {
        _table.battle.phase = Phase::Over;
        _table.battle.winner = winner;
        Finish();
    }

    void Tell(GameEvent event) {
        event.tableId = _table.id;
        _call.Send(std::move(event));
    }

private:
    bool IsHumansTurn() const {
        return _table.battle.phase == Phase::Turn && _table.battle.turnSeat == _table.terms.seat;
    }

    Duration Paced(Duration time) const {
        if (!_call.switches.paceBattles) return {};
        return _table.doubleSpeed ? time / 2 : time;
    }

    void Deal(rules::Outcome outcome, bool onHumansBehalf) {
        protocol::battle::GameMove move = rules::MoveSeenFrom(outcome, _table.terms.seat);
        move.isMovePerHuman = onHumansBehalf;
        CountSpells(outcome.actions);
        const rules::BattleState before = std::exchange(_table.battle, std::move(outcome.state));
        const Phase phase = _table.battle.phase;
        const bool endsTurn = before.phase == Phase::Turn && phase != Phase::Turn;
        const bool startsTurn = before.phase != Phase::Turn && phase == Phase::Turn;

        Time& shownAt = _call.session.animatingUntil;
        shownAt = std::max(shownAt, _call.now) + Paced(TimeToShow(outcome.actions));
        if (startsTurn) _table.turnEndsAt = _call.now + kTurnTime;

        // On auto move the client reports a move as shown only if nothing has come after it.
        if (endsTurn && phase != Phase::Over) StopTimer(before.turnSeat);
        if (startsTurn && _table.autoMove) StartTimer();
        Tell({.eventType = EventType::GAME_MOVE, .gameMoveData = ProtoHelper::Serialize(move)});
        if (startsTurn && !_table.autoMove) StartTimer();

        phase == Phase::Over ? Finish() : SaveAndWait(true);
    }

    void CountSpells(const rules::Actions& actions) {
        for (const rules::Action& action : actions) {
            if (action.type == rules::GameActionType::USE_SPELL && action.seat == _table.terms.seat)
                ++_table.tally.spellsCast;
            CountSpells(action.children);
        }
    }

    void StartTimer() {
        if (!_table.terms.timed) return;
        Tell({.eventType = EventType::TIMER_STARTED,
              .placeNumber = _table.battle.turnSeat,
              .timeValue = TimeUntil(_table.turnEndsAt, _call.now).count()});
    }

    void StopTimer(int seat) {
        if (_table.terms.timed) Tell({.eventType = EventType::TIMER_STOPED, .placeNumber = seat});
    }

    void SaveAndWait(bool afterMove) {
        _call.store.Save(_table);
        Session& session = _call.session;
        if (!session.isAtTable) return;
        if (_table.autoMove && afterMove) {
            session.alarm = session.animatingUntil + kAutoMovePatience;
        } else if (_table.autoMove || !IsHumansTurn()) {
            session.alarm = session.animatingUntil;
        } else {
            session.alarm = _table.terms.timed ? std::optional(_table.turnEndsAt) : std::nullopt;
        }
    }

    void Finish() {
        StopTimer(_table.battle.turnSeat);
        Tell({.eventType = EventType::PARTY_FINISHED});
        _call.store.RemoveTable(_call.session.player);
        _call.session.isAtTable = false;
        _call.session.alarm.reset();

        Score& score = _call.Me().scores[_table.terms.gameType];
        ++score.played;
        score.won += _table.battle.winner == _table.terms.seat;
        score.lost += _table.battle.winner == rules::OtherSeat(_table.terms.seat);
        _call.routes.referees.at(_table.terms.gameType)(_call, _table);
        AdvanceQuests(_call, EventsOf(_table));
        KeepEnding();
    }

    // Until the client has been sent the result: a server that dies first tells it at the next come-up.
    void KeepEnding() {
        const auto& result = _call.Result();
        if (!result) return;
        _call.store.Save(_call.session.player, Ending{.table = _table,
                                                      .serviceId = result->serviceId,
                                                      .message = std::string(result->type->name),
                                                      .container = result->container});
        _call.AfterSent(ForgetEnding);
    }

    Call& _call;
    Table _table;
};

std::optional<Ending> FindEnding(Call& call, std::int64_t id) {
    auto ending = call.store.FindEnding(call.session.player);
    return ending && ending->table.id == id ? std::move(ending) : std::nullopt;
}

// The result as it was encoded, if its service still carries a message of that name.
std::optional<Letter> ResultOf(const Call& call, const Ending& ending) {
    const auto service = call.routes.services.find(ending.serviceId);
    if (service == call.routes.services.end()) return std::nullopt;
    for (const protocol::FieldInfo& field : service->second.container->fields) {
        if (field.kind == protocol::FieldKind::Message && field.type().name == ending.message)
            return Letter{ending.serviceId, static_cast<const protocol::MessageType*>(&field.type()), ending.container};
    }
    return std::nullopt;
}

std::optional<Table> FindTable(Call& call, std::int64_t id) {
    auto table = call.store.FindTable(call.session.player);
    return table && table->id == id ? std::move(table) : std::nullopt;
}

Table RequireTable(Call& call, std::int64_t id) {
    if (auto table = FindTable(call, id)) return *std::move(table);
    throw Refusal(ResultCode::TABLE_NOT_FOUND, "That battle is over.");
}

AuthorizationResponse Authorize(Call&, const AuthorizationRequest& request) {
    if (request.gameModuleId != kBattleModuleId)
        throw Refusal(ResultCode::GAME_MODULE_NOT_FOUND, "There is no such game.");
    return {};
}

// A battle that ended without a word to its player is still listed, so that the client comes up on it and hears how.
PlayerTablesResponse ListTables(Call& call, const PlayerTablesRequest&) {
    PlayerTablesResponse answer;
    if (const auto table = call.store.FindTable(call.session.player)) {
        answer.tableIds.push_back(table->id);
    } else if (const auto ending = call.store.FindEnding(call.session.player)) {
        answer.tableIds.push_back(ending->table.id);
    }
    return answer;
}

// The ended battle comes up as it ended, and then ends again: the client shows its result as if it had just come.
void ComeUpOnEnding(Call& call, const Ending& ending) {
    call.Send(ComeUpRecord(ending.table, call.Me(), call.Words()));
    call.Send(GameEvent{.eventType = EventType::PARTY_FINISHED, .tableId = ending.table.id});
    if (auto result = ResultOf(call, ending)) call.Post(*std::move(result));
    call.AfterSent(ForgetEnding);
}

void ComeUp(Call& call, const ComeUpSpectatorRequest& request) {
    if (auto table = FindTable(call, request.tableId)) {
        call.Send(ComeUpRecord(*table, call.Me(), call.Words()));
        return Dealer(call, *std::move(table)).Welcome();
    }
    if (const auto ending = FindEnding(call, request.tableId)) return ComeUpOnEnding(call, *ending);
    throw Refusal(ResultCode::TABLE_NOT_FOUND, "That battle is over.");
}

// The change comes back as an event. The client awaits no answer, and would log one as unhandled.
void SetParameter(Call& call, const SetPlayerSessionParameterRequest& request) {
    auto table = FindTable(call, request.tableId);
    if (!table) return;
    const auto& parameter = request.sessionParameter.OrDefault();
    Dealer dealer(call, *std::move(table));
    for (const auto& [name, flag] : kSessionParameters) {
        if (name == parameter.name) dealer.SetParameter(name, flag, parameter.value.OrDefault().boolVal);
    }
}

protocol::battle::GameMove Decode(const GameMove& request) try {
    return ProtoHelper::Deserialize<protocol::battle::GameMove>(request.moveData.value_or(""));
} catch (const protocol::DecodeError&) {
    throw Refusal(ResultCode::GAME_MOVE_INVALID, "That move cannot be read.");
}

void Move(Call& call, const GameMove& request) {
    if (!request.isAnimationFinished)
        return Dealer(call, RequireTable(call, request.tableId)).PlayForHuman(Decode(request));
    if (auto table = FindTable(call, request.tableId)) Dealer(call, *std::move(table)).OnShown();
}

void OnAlarm(Call& call) {
    if (auto table = call.store.FindTable(call.session.player)) Dealer(call, *std::move(table)).GoOn();
}

}  // namespace

void StartBattle(Call& call, const Match& match) {
    const int seat = match.terms.seat;
    rules::BattleSetup setup{.firstSeat = match.humanMovesFirst ? seat : rules::OtherSeat(seat),
                             .seed = match.tutorial ? kLessonSeed : call.dice.Below(SIZE_MAX),
                             .tutorial = match.tutorial};
    setup.teams.at(seat - 1) = match.human;
    setup.teams.at(rules::OtherSeat(seat) - 1) = match.computer;

    // The player has gone on from a battle whose end it may not have heard of.
    call.store.RemoveEnding(call.session.player);
    Table table{.terms = match.terms, .battle = rules::NewBattle(call.content.catalogue, setup)};
    table.id = call.store.Add(call.session.player, table);
    call.Send(ComeUpRecord(table, call.Me(), call.Words()));
    Dealer dealer(call, std::move(table));
    dealer.Tell({.eventType = EventType::PARTY_STARTED});
    dealer.Welcome();
}

void DecideBattle(Call& call, bool humanWins) {
    auto table = call.store.FindTable(call.session.player);
    if (!table) throw Refusal(ResultCode::TABLE_NOT_FOUND, "no battle is running");
    const int winner = humanWins ? table->terms.seat : rules::OtherSeat(table->terms.seat);
    Dealer(call, *std::move(table)).Decide(winner);
}

void AddTableService(Routes& routes) {
    routes.Serve<GameServiceMessage>("table");
    routes.Add(Authorize);
    routes.Add(ListTables);
    routes.Add<ComeUpSpectatorResponse>(ComeUp);
    routes.Add(SetParameter);
    routes.Add<GameMoveError>(Move);
    routes.onAlarm = OnAlarm;
}

}  // namespace mg::server

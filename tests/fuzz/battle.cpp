// Feeds a running battle the moves of a real one, damaged at will, and arbitrary events. It must come to rest.
#include <fuzzer/FuzzedDataProvider.h>

#include "battle/engine/headless/headless_game.hpp"
#include "battle/engine/headless/seeded_battle.hpp"
#include "engine/async/clock.hpp"

namespace mg::battle {
namespace {

// Bounds the length of one run, however much input there is.
constexpr int kMostEvents = 24;

template <class Enum>
Enum Any(FuzzedDataProvider& input) {
    const auto members = protocol::MembersOf<Enum>();
    return Enum(members[input.ConsumeIntegralInRange<std::size_t>(0, members.size() - 1)]);
}

// Mostly numbers that mean something in a battle.
int Number(FuzzedDataProvider& input) {
    // The range gives -1 to 11 as they are, and a 12 is swapped for an int from the full range, so
    // huge and negative numbers turn up too.
    const int small = input.ConsumeIntegralInRange(-1, 12);
    return small == 12 ? input.ConsumeIntegral<int>() : small;
}

void Damage(GameMove& move, FuzzedDataProvider& input) {
    using A = GameAction;
    // A move with no actions gets a default one, since size() - 1 on an empty list would wrap to a
    // huge upper bound.
    if (move.gameActions.empty()) move.gameActions.emplace_back();
    GameAction& action = move.gameActions[input.ConsumeIntegralInRange<std::size_t>(0, move.gameActions.size() - 1)];
    // Both 6 and 7 fall to the default branch, so overwriting a number is twice as likely as any
    // other damage.
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0: action.actionType = Any<GameActionType>(input); break;
    case 1: action.targetUnitPlaces.push_back(Number(input)); break;
    // Keeps the type and the two node links and resets every other field to its default.
    case 2:
        action = {.actionType = action.actionType, .currentNode = action.currentNode, .parentNode = action.parentNode};
        break;
    case 3: action.unitState = UnitCardState{.placeNum = Number(input), .currHealthValue = Number(input)}; break;
    case 4: move.gameActions.push_back(GameAction(action)); break;
    case 5: move.isMovePerHuman = true; break;
    default:
        const auto field = input.PickValueInArray({&A::selectedUnitPlace, &A::unitDamage, &A::unitHeal,
                                                   &A::unitCurrHealth, &A::playerPlace, &A::currentTurnPlace,
                                                   &A::ownerNumber, &A::currentNode, &A::parentNode});
        action.*field = Number(input);
    }
}

// Kinds 0 to 2 send the next move whole, 3 to 5 damage it one to three times, 6 sends an arbitrary
// event and 7 sends random bytes as a move. Once the battle is over there is no next move to take,
// so 0 to 5 act like 6.
void PushEvent(ScriptedTable& table, SeededBattle& battle, FuzzedDataProvider& input) {
    const int kind = input.ConsumeIntegralInRange(0, 7);
    if (kind == 7) {
        table.PushEvent(
            {.eventType = GameEvent::EventType::GAME_MOVE, .gameMoveData = input.ConsumeRandomLengthString()});
    } else if (kind == 6 || battle.IsOver()) {
        const Parameter autoMove{"player_automove", protocol::parameter::TypeValue{.boolVal = input.ConsumeBool()},
                                 protocol::parameter::ParamType::BOOLEAN};
        table.PushEvent({.eventType = Any<GameEvent::EventType>(input),
                         .placeNumber = Number(input),
                         .timeValue = input.ConsumeIntegral<std::int64_t>(),
                         .playerSessionParameter = autoMove});
    } else {
        GameMove move = battle.NextMove();
        for (int times = kind - 2; times > 0; --times) Damage(move, input);
        table.PushMove(move);
    }
}

void AnswerRestores(ScriptedTable& table, const SeededBattle& battle, FuzzedDataProvider& input) {
    // The exchange empties the table's list, so no request is answered twice.
    for (const auto& request : std::exchange(table.Requests(), {})) {
        if (!request.comeUpSpectatorRequest) continue;
        auto answer = battle.ComeUp();
        // Values 0 to 4 leave the answer whole. Spent input yields the lowest value, 0, so answers
        // are then undamaged.
        const int flaw = input.ConsumeIntegralInRange(0, 7);
        if (flaw == 5) answer.table = nullptr;
        if (flaw == 6) answer.gameState = nullptr;
        if (flaw == 7) answer.gameState->partyState->resize(input.ConsumeIntegral<std::uint8_t>());
        table.Push(answer);
    }
}

void Fuzz(FuzzedDataProvider input) {
    // The game and the table are static and serve all inputs of the process; only the battle is
    // new for each.
    static const HeadlessGame game;
    static ScriptedTable table;
    Clock::Current().SetTimeScale(100);  // deals take no time

    SeededBattle battle(table, input.ConsumeIntegral<std::uint8_t>());
    for (int events = 0; events < kMostEvents && input.remaining_bytes() > 0; ++events) {
        PushEvent(table, battle, input);
        ScriptedTable::Step(input.ConsumeIntegralInRange(0, 7));
        AnswerRestores(table, battle, input);
    }
    // The condition also answers restores, because a battle may ask for one while it is waited
    // for.
    ScriptedTable::StepUntil([&] {
        AnswerRestores(table, battle, input);
        return table.IsDelivered() && battle.Window().IsAtRest();
    });
}

}  // namespace
}  // namespace mg::battle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mg::battle::Fuzz({data, size});
    return 0;
}

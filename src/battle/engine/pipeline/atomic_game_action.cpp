/*
 * Plays one step of a move as a chain of routines run by the battle. The relatives go first, one
 * after another, then the root; then the closing animation of the root's owner plays, the units
 * are waited for and their stats are refreshed, and last of all the caller's completion is called.
 * Actions and closing animations report through a Pending that a routine polls frame by frame,
 * while the units are asked directly whether they are still in action.
 */
#include "battle/engine/pipeline/atomic_game_action.hpp"

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/pipeline/game_actions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"

namespace mg::battle {
namespace {

constexpr double kWatchdogSeconds = 10;

std::uint64_t Frame() {
    return Clock::Current().Frame();
}

// Asks every frame, which also keeps the loop from sleeping between two steps.
Routine Arrival(Pending<> pending) {
    while (!pending.Arrived()) co_await NextFrame();
}

std::vector<IUnitPresenter*> UnitsInAction(const IBattle& battle) {
    std::vector<IUnitPresenter*> units = battle.GetUnitPresenters();
    std::erase_if(units, [](const IUnitPresenter* unit) { return !unit->IsInAction(); });
    return units;
}

}  // namespace

AtomicGameAction::AtomicGameAction(GameActionPtr root, std::vector<GameActionPtr> relatives,
                                   MoveActionsPtr allMoveGameActions, IBattle& battle)
    : _root(std::move(root)),
      _relativeGameActions(std::move(relatives)),
      _allMoveGameActions(std::move(allMoveGameActions)),
      _battle(battle) {}

// Decides which closing call FinishGameAction makes. A hero's ability ends like a spell effect,
// while USE_SPELL falls under OTHER and has no closing animation to wait for.
AtomicGameAction::EOwnerType AtomicGameAction::OwnerType() const {
    switch (ActionType()) {
    case GameActionType::UNIT_ATTACK:
    case GameActionType::UNIT_ABILITY: return EOwnerType::UNIT;
    case GameActionType::HERO_ABILITY:
    case GameActionType::SPELL_EFFECT: return EOwnerType::SPELL;
    default: return EOwnerType::OTHER;
    }
}

std::string AtomicGameAction::ToString() const {
    const auto typeName = [](const GameActionPtr& action) { return NameOf(action->actionType); };
    return fmt::format("AtomicGameAction({}): {}", ActionType(),
                       core::ToStringAllSimple(_relativeGameActions, typeName, " -> "));
}

void AtomicGameAction::Execute(Completion onComplete) {
    _battle.StartCoroutine(ProcessAtomicGameAction(shared_from_this(), std::move(onComplete)));
}

// A member coroutine keeps only a bare this, so keepAlive is what holds the step in memory if its
// other owners let go of it during a wait.
Routine AtomicGameAction::ProcessAtomicGameAction([[maybe_unused]] PendingGameEventPtr keepAlive,
                                                  Completion onComplete) const {
    const std::string_view owner = EnumName(OwnerType());
    LogInfo(">> ProcessAtomicGameAction: {} @{}", ToString(), Frame());
    co_await ProcessRelativeGameActions();
    co_await ProcessRootGameAction();
    co_await FinishGameAction();
    LogInfo("Finishing AtomicGameAction {} owner={} @{}", ActionType(), owner, Frame());
    co_await WaitForAllUnitsPlayed();
    LogInfo("AtomicGameAction {} is finished owner={} @{}", ActionType(), owner, Frame());
    // Comes after the units are at rest and before onComplete, so whatever the caller starts next
    // finds the stats already refreshed.
    UpdateUnitsStats();
    LogInfo("<< ProcessAtomicGameAction: {} @{}", ToString(), Frame());
    onComplete();
}

// The copy given to Execute and the one returned share one state, so the caller sees the arrival
// that the action signals, even if it came before Execute returned. The whole move goes along
// because some actions look up their parent in it.
Pending<> AtomicGameAction::Start(const GameActionPtr& action) const {
    const Pending<> completed;
    GameActionFactory::Create(_battle, action, *_allMoveGameActions)->Execute(completed);
    return completed;
}

Routine AtomicGameAction::ProcessRelativeGameActions() const {
    for (const GameActionPtr& relative : _relativeGameActions) {
        // The check comes before the first wait, so a relative that completes at once costs no
        // frame. One that never completes holds back the later relatives and the root.
        for (const Pending<> completed = Start(relative); !completed.Arrived();) {
            LogInfo("Waiting for action {} completion @{}", relative->actionType, Frame());
            co_await NextFrame();
        }
    }
}

Routine AtomicGameAction::ProcessRootGameAction() const {
    const Pending<> completed = Start(_root);
    LogInfo("Waiting for root action {} completion @{}", ActionType(), Frame());
    co_await Arrival(completed);
    LogInfo("{} is completed @{}", ToString(), Frame());
}

Routine AtomicGameAction::FinishGameAction() const {
    const Pending<> finished;
    // Captures copies and not this, as the battle may call it within the Finish call below or many
    // frames later.
    const auto onFinished = [finished, type = ActionType()] {
        LogInfo("OnGameActionFinished() is called {} @{}", type, Frame());
        finished();
    };
    switch (OwnerType()) {
    case EOwnerType::UNIT:
        LogInfo("--> ProcessAtomicGameAction: FinishUnitAction @{}", Frame());
        _battle.FinishUnitAction(_root->selectedUnitPlace, onFinished);
        LogInfo("<-- ProcessAtomicGameAction: FinishUnitAction @{}", Frame());
        break;
    case EOwnerType::SPELL:
        LogInfo("--> ProcessAtomicGameAction: FinishSpellAction @{}", Frame());
        // A spell is addressed by the action's ownerNumber, a unit by the place it stands on.
        _battle.FinishSpellAction(_root->ownerNumber, onFinished);
        LogInfo("<-- ProcessAtomicGameAction: FinishSpellAction @{}", Frame());
        break;
    case EOwnerType::OTHER:
        LogInfo("<--> ProcessAtomicGameAction: OTHER=immediate @{}", Frame());
        onFinished();
        break;
    }
    LogInfo("Waiting for {} is finished @{}", ActionType(), Frame());
    co_await Arrival(finished);
    LogInfo("{} is finished @{}", ActionType(), Frame());
}

Routine AtomicGameAction::WaitForAllUnitsPlayed() const {
    LogInfo("Waiting until all units are not in action ({}) @{}", ActionType(), Frame());
    const Clock& clock = Clock::Current();
    double watchdogStart = clock.RealTime();
    // The list is built anew each frame, since units may enter or leave action during the wait.
    for (auto busy = UnitsInAction(_battle); !busy.empty(); busy = UnitsInAction(_battle)) {
        // When no busy unit is playing anything, each is told to show the health change it still
        // holds. While even one plays, all are left alone.
        if (std::ranges::none_of(busy, &IUnitPresenter::IsPlaying)) {
            for (IUnitPresenter* unit : busy) unit->ShowPendingHealthChange();
        }
        // Only reports, and then counts afresh: units stuck for 25 seconds give one error just
        // after 10 seconds and another just after 20, and the wait goes on.
        if (clock.RealTime() - watchdogStart > kWatchdogSeconds) {
            LogError("Waiting until all units are not in action freeze, units in action: {} ({}) @{}",
                     core::ToStringAllSimple(busy, std::mem_fn(&IUnit::Alias), ","), ActionType(), Frame());
            watchdogStart = clock.RealTime();
        }
        co_await NextFrame();
    }
    LogInfo("All units are not InAction state ({}) @{}", ActionType(), Frame());
}

// Refreshes the unit each relative names, skipping places without a presenter. The root's own unit
// is included only for a state change, so an attacker is not refreshed just for having attacked.
void AtomicGameAction::UpdateUnitsStats() const {
    LogInfo("UpdateUnitsStats() is called {} @{}", ActionType(), Frame());
    const auto update = [this](const GameAction& action) {
        if (IUnitPresenter* unit = _battle.GetUnitPresenter(action.selectedUnitPlace)) unit->UpdateStats();
    };
    for (const GameActionPtr& relative : _relativeGameActions) update(*relative);
    if (ActionType() == GameActionType::UNIT_CHANGE_STATE) update(*_root);
}

}  // namespace mg::battle

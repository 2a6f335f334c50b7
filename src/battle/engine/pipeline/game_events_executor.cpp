/*
 * Starts the front item of the queue when nothing is running, hands it a completion, and moves on
 * when that completion is called. An item that completes inside its own Execute is followed by the
 * loop already on the stack; one that completes later starts the loop again. Clear forgets the
 * running item without stopping it, so a late completion is recognised by comparing addresses with
 * the current item.
 */
#include "battle/engine/pipeline/game_events_executor.hpp"

#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/async/clock.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/GAME_EVENTS_EXECUTOR");

std::string Describe(const IPendingGameEvent& gameEvent) {
    return core::SimplifiedTypeName(typeid(gameEvent)) + " " + gameEvent.ToString();
}

}  // namespace

void GameEventsExecutor::Enqueue(PendingGameEventPtr gameEvent) {
    if (!Alive()) return;
    // Stamped before the chain is tried, since the item may play inside this very call and read
    // the time.
    gameEvent->when = Clock::Current().RealTime();
    _pendingGameEventsQueue.push_back(std::move(gameEvent));
    TryExecuteEventsChain();
}

void GameEventsExecutor::Enqueue(const std::vector<PendingGameEventPtr>& gameEvents) {
    // Items are queued one by one, so the first may run and even complete before the second has
    // been added.
    for (const PendingGameEventPtr& gameEvent : gameEvents) Enqueue(gameEvent);
}

void GameEventsExecutor::Clear() {
    kLog.LogDebug("_currentlyExecutingGameEvent={} pending list before Clear: {} ",
                  IsBusy() ? _currentlyExecutingGameEvent->ToString() : "", PendingList());
    _currentlyExecutingGameEvent.reset();
    // A queued timer start goes, for example, while a queued end of party stays. The cast works
    // sideways, from the item to a marker that is no base of IPendingGameEvent, which is possible
    // because the item is polymorphic.
    std::erase_if(_pendingGameEventsQueue, [](const PendingGameEventPtr& gameEvent) {
        return !dynamic_cast<const INotClearableGameEvent*>(gameEvent.get());
    });
    kLog.LogDebug("Pending list after Clear: {}", PendingList());
    TryExecuteEventsChain();
}

void GameEventsExecutor::Shutdown() {
    // Expiring first makes Enqueue refuse anything that arrives while the items are being
    // released.
    Expire();
    _currentlyExecutingGameEvent.reset();
    _pendingGameEventsQueue.clear();
}

void GameEventsExecutor::FailCurrent() {
    if (IsBusy()) OnGameEventFailed.Raise(CompletionOf(_currentlyExecutingGameEvent));
}

// A loop, so that a long run of items that complete at once does not deepen the stack.
void GameEventsExecutor::TryExecuteEventsChain() {
    if (!NeedProcessNextEvent()) return;
    int count = 0;
    for (; NeedProcessNextEvent(); ++count) {
        // The local pointer keeps the item alive through Execute, even if Clear or Complete resets
        // the member meanwhile.
        const PendingGameEventPtr gameEvent = _currentlyExecutingGameEvent = _pendingGameEventsQueue.front();
        _pendingGameEventsQueue.pop_front();
        kLog.LogDebug("ExecuteEventsChain: executing game event {}", Describe(*gameEvent));

        // Saved and put back below, because an Execute that leads to Clear can run a nested chain
        // with items of its own.
        const IPendingGameEvent* outer = std::exchange(_startingGameEvent, gameEvent.get());
        const bool started = Guarded([&] { gameEvent->Execute(CompletionOf(gameEvent)); });
        // An item that completed before it threw, or that Clear has dropped, no longer holds the
        // queue and needs no restore.
        if (!started && gameEvent == _currentlyExecutingGameEvent) Guarded([&] { FailCurrent(); });
        _startingGameEvent = outer;
    }
    kLog.LogDebug("ExecuteEventsChain: executed game events count={}", count);
}

// The item stores its completion, so that must not own the item.
Completion GameEventsExecutor::CompletionOf(const PendingGameEventPtr& gameEvent) {
    return Bound(this, [this, weak = std::weak_ptr(gameEvent)] {
        if (const PendingGameEventPtr completed = weak.lock()) Complete(*completed);
    });
}

void GameEventsExecutor::Complete(const IPendingGameEvent& gameEvent) {
    if (&gameEvent == _currentlyExecutingGameEvent.get()) {
        // Listeners are told while the item is still current, so what they enqueue waits. The
        // empty-queue event comes after the reset, when nothing counts as running.
        _pendingGameEventExecutedMulticaster.NotifyEventListeners(gameEvent);
        _currentlyExecutingGameEvent.reset();
        if (_pendingGameEventsQueue.empty()) OnGameEventsQueueEmpty.Raise(gameEvent);
    }
    const bool isImmediate = &gameEvent == _startingGameEvent;
    kLog.LogDebug("ExecuteEventsChain: {} {}", isImmediate ? "IMMEDIATE" : "LONG-TIME", Describe(gameEvent));
    if (!isImmediate) TryExecuteEventsChain();
}

std::string GameEventsExecutor::PendingList() const {
    return core::ToStringAllSimple(_pendingGameEventsQueue, [](const auto& item) { return item->ToString(); }, ",");
}

}  // namespace mg::battle

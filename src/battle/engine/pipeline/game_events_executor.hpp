// Runs a battle's items in the order of their arrival, strictly one at a time.
#pragma once

#include <deque>
#include <vector>

#include "battle/engine/pipeline/event_by_type_multicaster.hpp"
#include "battle/engine/pipeline/pending_game_event.hpp"

namespace mg::battle {

class GameEventsExecutor : public Tracked {
public:
    // With the item whose completion left the queue empty.
    Event<const IPendingGameEvent&> OnGameEventsQueueEmpty;
    // The current item has failed. It holds the queue until Clear, or until the completion given here is called.
    Event<const Completion&> OnGameEventFailed;

    void Enqueue(PendingGameEventPtr gameEvent);
    void Enqueue(const std::vector<PendingGameEventPtr>& gameEvents);
    // Forgets the current item, without stopping it, and drops the queued ones that are clearable.
    void Clear();
    // Drops everything, for good.
    void Shutdown();
    // For an error that the current item met after its Execute had returned.
    void FailCurrent();

    bool IsBusy() const { return _currentlyExecutingGameEvent != nullptr; }
    bool IsBypassing() const { return !IsBusy() && _pendingGameEventsQueue.empty(); }
    const IPendingGameEvent* CurrentlyExecutingGameEvent() const { return _currentlyExecutingGameEvent.get(); }

    template <class T>
    Subscription SubscribeToOnGameEventExecuted(std::function<void()> gameEventListener) {
        return _pendingGameEventExecutedMulticaster.Subscribe<T>(std::move(gameEventListener));
    }

private:
    bool NeedProcessNextEvent() const { return !IsBusy() && !_pendingGameEventsQueue.empty(); }
    void TryExecuteEventsChain();
    Completion CompletionOf(const PendingGameEventPtr& gameEvent);
    void Complete(const IPendingGameEvent& gameEvent);
    std::string PendingList() const;

    std::deque<PendingGameEventPtr> _pendingGameEventsQueue;
    PendingGameEventPtr _currentlyExecutingGameEvent;
    const IPendingGameEvent* _startingGameEvent = nullptr;  // the one whose Execute is on the stack
    EventByTypeMulticaster<IPendingGameEvent> _pendingGameEventExecutedMulticaster;
};

}  // namespace mg::battle

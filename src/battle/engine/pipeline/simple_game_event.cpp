/*
 * Makes the item's call into the battle, then holds the queue until the battle's gate is open.
 * Without a delay an open gate completes the item at once; otherwise a coroutine waits and looks
 * again each frame.
 */
#include "battle/engine/pipeline/simple_game_event.hpp"

#include <stdexcept>

namespace mg::battle {

void SimpleGameEvent::Execute(Completion onComplete) {
    if (_onCompleteAction) throw std::logic_error("CompleteAction was not called for GetType");
    _onCompleteAction = std::move(onComplete);
    _battle->StartProcessGameActionCommand(*this);
    Play();

    // The wait belongs to no object: it survives a restore, and may outlive the battle.
    const std::chrono::milliseconds delay = Delay();
    // The handle is tested again, because Play may have ended the battle.
    if (delay.count() <= 0 && _battle && _battle->CanProcessNextGameAction()) return Complete();
    StartTask(CompleteAction(shared_from_this(), delay));
}

Routine SimpleGameEvent::CompleteAction([[maybe_unused]] PendingGameEventPtr keepAlive,
                                        std::chrono::milliseconds delay) {
    if (delay.count() > 0) co_await RealTime(delay);
    while (_battle && !_battle->CanProcessNextGameAction()) co_await NextFrame();
    if (_battle) Complete();
}

void SimpleGameEvent::Complete() {
    // Emptied before the call, so the completion runs once and the item can be executed again from
    // inside it.
    if (const Completion onComplete = std::exchange(_onCompleteAction, {})) onComplete();
}

}  // namespace mg::battle

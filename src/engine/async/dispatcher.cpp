/*
 * Queues actions under a mutex for RunPending to execute on the loop, until Close ends the queue
 * for good.
 */
#include "engine/async/dispatcher.hpp"

#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

std::shared_ptr<Dispatcher> Dispatcher::Current() {
    return World::Current()._dispatcher;
}

void Dispatcher::Post(std::function<void()> action) {
    const std::lock_guard lock(_mutex);
    if (_closed) return;
    _pending.push_back(std::move(action));
    // Called with the mutex held, so the waker must not call back into this dispatcher.
    if (_waker) _waker();
}

bool Dispatcher::HasPending() const {
    const std::lock_guard lock(_mutex);
    return !_pending.empty();
}

void Dispatcher::SetWaker(std::function<void()> waker) {
    const std::lock_guard lock(_mutex);
    _waker = std::move(waker);
}

void Dispatcher::RunPending() {
    std::unique_lock lock(_mutex);
    // Taken out and run without the lock, so that an action may post. What it posts waits for the
    // next call.
    const auto actions = std::exchange(_pending, {});
    lock.unlock();
    for (const auto& action : actions) Guarded(action);
}

void Dispatcher::Close() {
    std::unique_lock lock(_mutex);
    _closed = true;
    const auto dropped = std::exchange(_pending, {});
    // Unlocked before the dropped actions are destroyed, as their destructors may post.
    lock.unlock();
}

}  // namespace mg::inline engine

#include "core/tasks/sequel_task_processor.hpp"

#include <exception>

#include "engine/device/log.hpp"

namespace mg::core {

void SequelTaskProcessor::EnqueueTask(SequelTask sequelTask) {
    if (!_isStopped) _pendingRequestsQueue.push_back(std::move(sequelTask));
}

void SequelTaskProcessor::TryProcessNextTask() {
    // Tasks that complete at once are followed up by this loop, so that a long run of them does not nest.
    if (_isInsideTask) return;
    const Handle self(this);
    std::exception_ptr failure;
    while (self && !_isProcessingRequest && !_pendingRequestsQueue.empty()) {
        const SequelTask task = std::move(_pendingRequestsQueue.front());
        _pendingRequestsQueue.pop_front();
        _isProcessingRequest = _isInsideTask = true;
        try {
            task(Bound(this, [this] {
                _isProcessingRequest = false;
                TryProcessNextTask();
            }));
        } catch (...) {
            if (const auto earlier = std::exchange(failure, std::current_exception())) LogException(earlier);
        }
        if (self) _isInsideTask = false;
    }
    if (failure) std::rethrow_exception(failure);
}

void SequelTaskProcessor::Stop() {
    _isStopped = true;
    _pendingRequestsQueue.clear();
}

}  // namespace mg::core

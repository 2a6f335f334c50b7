// Runs tasks strictly one after another: each starts when the one before has called its completion.
#pragma once

#include <deque>
#include <functional>

#include "engine/scene/handle.hpp"

namespace mg::core {

// Starts its work, and calls onComplete once, at once or later. That is harmless after the processor has gone.
using SequelTask = std::function<void(std::function<void()> onComplete)>;

class SequelTaskProcessor : public Tracked {
public:
    // Starts nothing by itself.
    void EnqueueTask(SequelTask sequelTask);
    void TryProcessNextTask();
    // For good: waiting and later tasks are dropped.
    void Stop();

private:
    std::deque<SequelTask> _pendingRequestsQueue;
    bool _isProcessingRequest = false;
    bool _isInsideTask = false;
    bool _isStopped = false;
};

}  // namespace mg::core

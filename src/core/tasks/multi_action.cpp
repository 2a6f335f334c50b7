#include "core/tasks/multi_action.hpp"

#include "engine/device/log.hpp"

namespace mg::core {

struct MultiAction::Join {
    int outstanding = 0;
    bool waiting = false;
    std::function<void()> onComplete;

    void CheckCompleted() {
        if (outstanding > 0 || !std::exchange(waiting, false)) return;
        if (const auto callback = std::exchange(onComplete, nullptr)) callback();
    }
};

MultiAction::MultiAction() : _join(std::make_shared<Join>()) {}

std::function<void()> MultiAction::CreateCounter() {
    ++_join->outstanding;
    return [join = _join, isFired = std::make_shared<bool>()] {
        if (std::exchange(*isFired, true)) return;
        --join->outstanding;
        join->CheckCompleted();
    };
}

void MultiAction::WaitForCompletion(std::function<void()> onComplete) {
    if (std::exchange(_join->waiting, true))
        return LogError("Illegal state, we are already waiting for actions completion");
    _join->onComplete = std::move(onComplete);
    _join->CheckCompleted();
}

Wait MultiAction::WaitForCompletion() const {
    return Until([join = _join] { return join->outstanding == 0; });
}

}  // namespace mg::core

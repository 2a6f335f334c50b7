#include "battle/view/window/controls/progress_bar_with_animation.hpp"

#include <stdexcept>

#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(ProgressBarWithAnimation, Component, _animation, _animationName);

void ProgressBarWithAnimation::Init(int maxProgress, int curProgress) {
    LogInfo("ProgressBarWithAnimation.Init: maxProgress={} curProgress={}", maxProgress, curProgress);
    if (maxProgress == 0) throw std::invalid_argument("Max progress can't be 0");
    _maxProgress = maxProgress;
    UpdateProgress(curProgress);
}

// The clip is not played: it is sampled once at the fraction, which costs nothing in the frames between.
void ProgressBarWithAnimation::UpdateProgress(int progress) {
    if (_maxProgress == 0) throw std::invalid_argument("You can`t update progress, because max progress == 0");
    if (_animation) _animation->SampleAt(_animationName, float(progress) / float(_maxProgress));
}

}  // namespace mg::battle

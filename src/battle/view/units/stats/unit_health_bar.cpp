/*
 * Turns health and poison into shares of the maximum, then sets both fills at once or leaves
 * OnUpdate to move them there.
 */
#include "battle/view/units/stats/unit_health_bar.hpp"

#include <algorithm>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"

namespace mg::battle {

MG_COMPONENT(UnitHealthBar, Component, fullHealthBar, poisonBar);

namespace {

constexpr float kFillPerSecond = 0.4f;

}  // namespace

void UnitHealthBar::UpdateStats(int heal, int maxHeal, int poison, bool instantly) {
    // The test avoids a division by 0, and the clamp keeps 15 of 10 at a full bar.
    const auto share = [&](int value) { return maxHeal > 0 ? std::clamp(float(value) / float(maxHeal), 0.f, 1.f) : 0; };
    _fullHealthFill = share(heal);
    _poisonFill = share(poison);
    _needUpdate = !instantly;
    if (!instantly) return;
    fullHealthBar->fillAmount = _fullHealthFill;
    poisonBar->fillAmount = _poisonFill;
}

void UnitHealthBar::OnUpdate() {
    if (!_needUpdate) return;
    const float step = kFillPerSecond * Clock::Current().Delta();
    // Clamping the target to one step around the fill prevents overshooting. At 0.4 a second, a
    // frame of 0.1 s takes a fill from 1 towards 0.5 as far as 0.96.
    const auto ease = [&](float& fill, float target) { fill = std::clamp(target, fill - step, fill + step); };
    ease(fullHealthBar->fillAmount, _fullHealthFill);
    ease(poisonBar->fillAmount, _poisonFill);
}

}  // namespace mg::battle

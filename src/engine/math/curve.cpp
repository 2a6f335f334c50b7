/*
 * Parses keys in time order and evaluates them by finding the two around a time, easing the
 * progress between them and blending their values. The ease belongs to the later key of the pair.
 */
#include "engine/math/curve.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/reflection/enum_names.hpp"
#include "engine/reflection/parsing.hpp"

namespace mg::inline engine {
namespace {

// Four pieces of one parabola, each raised so that they meet at 1. At t = 1 / 2.75 the first gives
// 1 * 1 and the second 0.5 * 0.5 + 0.75.
float Bounce(float t) {
    constexpr float kSpan = 2.75f;
    const auto arc = [&](float center, float height) { return std::pow(t * kSpan - center, 2.f) + height; };
    if (t < 1 / kSpan) return arc(0, 0);
    if (t < 2 / kSpan) return arc(1.5f, 0.75f);
    if (t < 2.5f / kSpan) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

}  // namespace

float Eased(Ease ease, float t) {
    // The ends are exact for every ease. Step relies on this, as it only becomes 1 here.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float kOvershoot = 1.70158f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::Step: return 0;
    case Ease::Smooth: return t * t * (3 - 2 * t);
    case Ease::In: return t * t;
    // The Out kinds are the In kinds turned around: at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
    case Ease::Out: return 1 - Eased(Ease::In, 1 - t);
    case Ease::InOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - Eased(Ease::InCubic, 1 - t);
    case Ease::InBack: return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Ease::OutBack: return 1 - Eased(Ease::InBack, 1 - t);
    case Ease::OutBounce: return Bounce(t);
    // Swings around 1 as it settles: about 1.35 at 0.15, then 0.875 at 0.3.
    case Ease::OutElastic: return 1 - std::exp2(-10 * t) * std::cos(t * 20 * std::numbers::pi_v<float> / 3);
    }
    return t;
}

Curve Curve::Parse(std::string_view text) {
    if (text.find(':') == text.npos) return {{{.value = ParseNumber<float>(text)}}};
    Curve curve;
    for (const auto key : SplitList(text, ';')) {
        const auto sides = SplitList(key, ':');
        const auto when = sides.size() == 2 ? SplitList(sides[0], ' ') : std::vector<std::string_view>{};
        if (when.empty() || when.size() > 2) throw std::invalid_argument("a key reads 'time [ease]: value'");
        const float time = ParseNumber<float>(when[0]);
        // Equal times are allowed and make a jump. With "0: 0; 1: 5; 1: 8" the value climbs
        // towards 5 and is 8 from time 1 on.
        if (!curve.keys.empty() && time < curve.Duration()) throw std::invalid_argument("keys must be in time order");
        curve.keys.push_back(
            {time, ParseNumber<float>(sides[1]), when.size() == 2 ? ParseEnum<Ease>(when[1]) : Ease::Linear});
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Finds the first key strictly later than the time, so the division below never has a zero
    // span, and the last of several keys at one time wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& last = next[-1];
    return std::lerp(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

}  // namespace mg::inline engine

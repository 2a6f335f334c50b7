// Easing functions, and a number that follows eased keys over time.
#pragma once

#include <string_view>
#include <vector>

namespace mg::inline engine {

enum class Ease { Linear, Step, Smooth, In, Out, InOut, InCubic, OutCubic, InBack, OutBack, OutBounce, OutElastic };

// Maps progress from 0 to 1 onto eased progress, which may overshoot in between.
float Eased(Ease ease, float t);

struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;  // of the stretch that leads up to this key
    };
    std::vector<Key> keys;

    // "0: 0; 0.5 smooth: 1; 1 smooth: 0", or a single number for a constant.
    static Curve Parse(std::string_view text);

    // Holds the first and the last value outside the keys, and is 0 without any.
    float Evaluate(float time) const;
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace mg::inline engine

// The short form in which every animated value is written: "0: 0.8; 0.2 outBack: 1".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"

namespace mg::inline engine {

// Keys whose values are still text, because their type is that of the field they will drive.
struct Keys {
    struct Key {
        float time = 0;
        Ease ease = Ease::Linear;
        std::string value;
    };
    std::vector<Key> keys;  // never empty once parsed

    // A bare value is a constant.
    static Keys Parse(std::string_view text, Ease defaultEase = Ease::Linear);

    float Duration() const { return keys.back().time; }
    // The value of the last key reached, for what cannot be blended.
    const std::string& TextAt(float time) const;

    // One curve for each number in the value. These throw std::invalid_argument for values of another type.
    std::vector<Curve> Numbers() const;
    std::vector<Curve> Vectors() const;
    std::vector<Curve> Colors() const;
    // 1 for true and 0 for false, changing in steps.
    std::vector<Curve> Flags() const;
};

// A colour that follows keys. White without any.
class Gradient {
public:
    static Gradient Parse(std::string_view text);

    Color Evaluate(float time) const;

private:
    std::vector<Curve> _channels;
};

}  // namespace mg::inline engine

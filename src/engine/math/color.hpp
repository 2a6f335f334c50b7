// A colour with straight alpha, each channel from 0 to 1.
#pragma once

#include <string_view>

namespace mg::inline engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // "#rgb", "#rrggbb", "#rrggbbaa" or a name from the game's palette; "/0.5" after any of them scales the alpha.
    static Color Parse(std::string_view text);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color&) const = default;
};

}  // namespace mg::inline engine

// Arcs and arrival tests for things that move across the board.
#pragma once

#include <algorithm>

#include "engine/math/geometry.hpp"

namespace mg::core {

// The pixels in one unit of the board, in which speeds and arrival precisions are given.
constexpr float kWorldUnit = 100;

// The point at t, clamped to [0, 1], on the arc from a to c that bends towards b.
inline Vec2 QuadraticCurve(Vec2 a, Vec2 b, Vec2 c, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return glm::mix(glm::mix(a, b, t), glm::mix(b, c, t), t);
}

// Unlike std::clamp it allows min to exceed max, and then gives min.
constexpr int Clamp(int number, int min, int max) {
    return std::max(std::min(number, max), min);
}

// The precision is compared with the squared distance, in the unit of the points.
inline bool EqualsWithPrecision(Vec2 a, Vec2 b, float precision) {
    return glm::dot(a - b, a - b) <= precision;
}

inline bool InDistance(Vec2 distance, float maxDistance) {
    return glm::dot(distance, distance) <= maxDistance * maxDistance;
}

}  // namespace mg::core

/*
 * Parses insets, and builds, inverts and takes apart plane transforms held as two axis vectors and
 * an origin.
 */
#include "engine/math/geometry.hpp"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <stdexcept>

#include "engine/reflection/parsing.hpp"

namespace mg::inline engine {

Insets Insets::Parse(std::string_view text) {
    const auto n = ParseFloats(text);
    switch (n.size()) {
    case 1: return {n[0], n[0], n[0], n[0]};
    // "8 4" means 8 at the left and right, 4 at the top and bottom.
    case 2: return {n[0], n[1], n[0], n[1]};
    case 4: return {n[0], n[1], n[2], n[3]};
    default: throw std::invalid_argument("expected one, two or four numbers");
    }
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float sin = std::sin(glm::radians(degrees));
    const float cos = std::cos(glm::radians(degrees));
    return {Vec2(cos, sin) * scale.x, Vec2(-sin, cos) * scale.y, position};
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    if (determinant == 0) return {Vec2(0), Vec2(0), Vec2(0)};
    Affine inverse{Vec2(y.y, -x.y) / determinant, Vec2(-y.x, x.x) / determinant};
    // Needs the inverted axes, so it comes after them.
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

Vec2 Affine::Scale() const {
    // The y scale is never negative, so a flip in y reads back as a flip in x with a half turn.
    // The angle is therefore taken from the y axis.
    return {std::copysign(glm::length(x), Determinant() < 0 ? -1.f : 1.f), glm::length(y)};
}

float Affine::Degrees() const {
    return glm::degrees(std::atan2(-y.x, y.y));
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 size = rect.Size();
    // A 4 by 2 rectangle turned by 90 degrees gets a box of 2 by 4.
    return Rect::Around(*this * rect.Center(), glm::abs(x * size.x) + glm::abs(y * size.y));
}

Vec2 MoveTowards(Vec2 from, Vec2 target, float maxDistance) {
    const float distance = glm::distance(from, target);
    return distance <= maxDistance || distance == 0 ? target : from + (target - from) * (maxDistance / distance);
}

}  // namespace mg::inline engine

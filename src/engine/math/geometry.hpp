// Points, rectangles and transforms in the plane. X runs to the right and y upward.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string_view>

namespace mg::inline engine {

using Vec2 = glm::vec2;

struct Rect {
    Vec2 min{};
    Vec2 max{};

    static Rect Around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.f; }
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& other) const { return !Intersection(other).Empty(); }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

// Distances from the four sides. Written as "all", "horizontal vertical" or "left top right bottom".
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    static Insets Parse(std::string_view text);

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
    bool operator==(const Insets&) const = default;
};

// Scale, rotation and translation in one. (a * b) applies b first.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{};

    // Positive degrees turn counter-clockwise.
    static Affine From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1});

    Vec2 Direction(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
    Vec2 operator*(Vec2 point) const { return Direction(point) + origin; }
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.x), Direction(inner.y), *this * inner.origin};
    }

    float Determinant() const { return x.x * y.y - x.y * y.x; }
    // A collapsed transform has no inverse, and gives one that maps everything to the origin.
    Affine Inverse() const;
    // A mirroring transform reports it as a negative x scale.
    Vec2 Scale() const;
    float Degrees() const;
    // The upright box around the transformed rectangle.
    Rect Bounds(const Rect& rect) const;
    bool operator==(const Affine&) const = default;
};

// One straight step that stops exactly on the target.
Vec2 MoveTowards(Vec2 from, Vec2 target, float maxDistance);

}  // namespace mg::inline engine

/*
 * Turns a list of points into a ribbon of textured or plain quads. JointsOf first reduces the
 * points to joints that carry a running distance and a sideways direction. Draw then walks the
 * segments between them, cutting each at tile ends, and hands the quads to the painter. Width,
 * tint and texture position all follow from the distance along the whole ribbon, so they run on
 * smoothly across joints.
 */
#include "engine/render/polyline.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"
#include "engine/render/painter.hpp"

namespace mg::inline engine {

MG_COMPONENT(Polyline, Graphic, points, worldSpace, width, endWidth, endColor, sprite, tileLength, blend);

namespace {

constexpr float kShortestSegment = 0.01f;
constexpr float kMostTiles = 1000;

struct Joint {
    Vec2 point;
    float distance = 0;
    Vec2 side{};  // to the left edge of a ribbon two units wide
};

// Needs at least one point. A point that is not finite or lies too near the last kept joint is
// dropped, which also spares the division by length; a single joint may remain, and then nothing
// is drawn.
std::vector<Joint> JointsOf(const std::vector<Vec2>& points) {
    std::vector<Joint> joints{{points.front()}};
    for (const Vec2 point : points) {
        Joint& last = joints.back();
        const float length = glm::distance(last.point, point);
        if (!std::isfinite(length) || length < kShortestSegment) continue;
        const Vec2 normal = Vec2(last.point.y - point.y, point.x - last.point.x) / length;
        // A mitre, blunted at sharp turns, where it would shoot far out.
        last.side =
            joints.size() == 1 ? normal : (last.side + normal) / std::max(1 + glm::dot(last.side, normal), 0.5f);
        // The new joint holds this segment's plain normal until a next segment turns it into a
        // mitre, so the ribbon's last end stays square.
        joints.push_back({point, last.distance + length, normal});
    }
    return joints;
}

}  // namespace

void Polyline::Draw(Painter& painter) const {
    if (points.size() < 2) return;
    // Comes before the feather is worked out, since that reads ToPixels.
    if (worldSpace) painter.SetToPixels(painter.WorldToPixels());
    const std::vector<Joint> joints = JointsOf(points);
    const float length = joints.back().distance;
    // A length of 5000 with a tile length of 2 gives tiles of 5, which bounds the number of quads.
    const float tile = sprite && tileLength > 0 ? std::max(tileLength, length / kMostTiles) : length;
    const TextureRegion region = painter.Prepare(sprite, {tile, std::max(width, endWidth.value_or(0))});
    // A sprite brings its own soft edge; plain colour gets one that is a pixel wide.
    const float feather = sprite ? 0 : 0.5f / glm::length(painter.ToPixels().x);

    int tileIndex = 0;
    for (std::size_t i = 1; i < joints.size(); ++i) {
        const Joint &a = joints[i - 1], &b = joints[i];
        const auto corner = [&](float distance, float side, bool outer) {
            const float t = (distance - a.distance) / (b.distance - a.distance), along = distance / length;
            const float half = glm::mix(width, endWidth.value_or(width), along) / 2;
            const float reach = std::max(half + (outer ? feather : -feather), 0.f);
            const Color tint = color * (Color() + (endColor - Color()) * along);
            return Corner{glm::mix(a.point, b.point, t) + glm::mix(a.side, b.side, t) * (side * reach),
                          {distance / tile - static_cast<float>(tileIndex), (side + 1) / 2},
                          outer ? tint.WithAlpha(0) : tint};
        };
        for (float from = a.distance; from < b.distance;) {
            const float tileEnd = static_cast<float>(tileIndex + 1) * tile, to = std::min(b.distance, tileEnd);
            painter.Draw(region,
                         {corner(from, -1, false), corner(to, -1, false), corner(to, 1, false), corner(from, 1, false)},
                         blend);
            for (const float side : {-1.f, 1.f}) {
                if (sprite) break;
                painter.Draw(region,
                             {corner(from, side, false), corner(to, side, false), corner(to, side, true),
                              corner(from, side, true)},
                             blend);
            }
            // Raised only after drawing, so that a tile's end gets 1 rather than 0. With tiles of
            // 10, a segment of 25 is cut at 10 and 20, and the next one starts at 0.5.
            if (to == tileEnd) ++tileIndex;
            from = to;
        }
    }
}

}  // namespace mg::inline engine

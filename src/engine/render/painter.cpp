/*
 * Turns the placements of a draw order into shaded, clipped quads in pixels and hands them to a
 * draw list. For each enabled graphic, Paint calls Enter to set the matrix, rectangle, state and
 * clip, and then lets the graphic call back into the Draw methods. These choose a texture through
 * Prepare and Use, colour the corners with Shade, and gather quads in _run. Flush passes the run
 * on when the texture changes and after each graphic, so a run has one texture and one state.
 */
#include "engine/render/painter.hpp"

#include <algorithm>
#include <boost/container/static_vector.hpp>
#include <utility>

#include "engine/device/log.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/graphic.hpp"
#include "engine/render/texture_cache.hpp"

namespace mg::inline engine {
namespace {

// Each halving applies to both sides, so the smallest variant has an eighth of the width and
// height.
constexpr int kMostHalvings = 3;
// How far ahead painting asks for the graphics that it will draw, and how much of each.
constexpr std::array<std::size_t, 3> kGraphicsAhead{12, 6, 3};
constexpr std::size_t kGraphicLines = 5;
constexpr Rect kWhole{{0, 0}, {1, 1}};

// Room for a quad cut by eight lines, even one that is folded over.
using Polygon = boost::container::static_vector<Vertex, 32>;

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    // The added half rounds to the nearest level, since the cast drops the fraction.
    const auto mix = [t](float from, float to) { return static_cast<std::uint8_t>(from + (to - from) * t + 0.5f); };
    return {
        glm::mix(a.position, b.position, t),
        glm::mix(a.uv, b.uv, t),
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)}};
}

// Keeps the side of a line that the direction points to.
void Cut(Polygon& polygon, Vec2 pointOnLine, Vec2 inward) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        // Distances from the line, positive on the side to keep. The edge crosses at a / (a - b):
        // 3 and -1 give 0.75 of the way. A vertex right on the line is kept and adds no crossing.
        const float a = glm::dot(from.position - pointOnLine, inward), b = glm::dot(to.position - pointOnLine, inward);
        if (a >= 0) kept.push_back(from);
        if ((a < 0 && b > 0) || (a > 0 && b < 0)) kept.push_back(Between(from, to, a / (a - b)));
    }
    polygon = kept;
}

}  // namespace

Painter::Painter(TextureCache& textures, DrawList& list, const Rect& view, Purpose purpose)
    : _textures(textures), _list(list), _purpose(purpose) {
    const Vec2 scale = Vec2(list.TargetSize()) / view.Size();
    // The world's y points up and the target's down, hence the minus. A view from (0, 0) to (100,
    // 50) on 200 by 100 pixels has a scale of 2, so (0, 50) lands on (0, 0) and (0, 0) on (0,
    // 100).
    _worldToPixels = {{scale.x, 0}, {0, -scale.y}, {-view.min.x * scale.x, view.max.y * scale.y}};
}

void Painter::Paint(const DrawOrder& order) {
    // A later Collect may put a new state at an old address, so the pointer left from the last
    // call must not make Enter keep its clip.
    _state = nullptr;
    // The graphics lie all over the memory, and so does what they point to. While some are drawn, those a little
    // further on are asked for, and what they point to once they have come, a link at a time.
    const std::span<const Graphic* const> graphics = order.Graphics();
    std::array<std::size_t, kGraphicsAhead.size()> fetched{};
    const auto fetch = [&](std::size_t stage, std::size_t upTo) {
        for (upTo = std::min(upTo, graphics.size()); fetched[stage] < upTo; ++fetched[stage]) {
            const Graphic& graphic = *graphics[fetched[stage]];
            if (stage == 0) {
                const auto* bytes = reinterpret_cast<const char*>(&graphic);
                for (std::size_t line = 0; line < kGraphicLines; ++line) __builtin_prefetch(bytes + 64 * line);
            } else {
                graphic.Prefetch(int(stage) - 1);
            }
        }
    };
    for (const Placement& placement : order) {
        // With firstGraphic at 10, the stages reach up to graphics 21, 15 and 12. The counters
        // only move forward, so no stage asks for a graphic twice, and the max skips those that
        // were passed over.
        for (std::size_t stage = 0; stage < kGraphicsAhead.size(); ++stage) {
            fetched[stage] = std::max(fetched[stage], std::size_t(placement.firstGraphic));
            fetch(stage, std::size_t(placement.firstGraphic) + kGraphicsAhead[stage]);
        }
        // Besides fully faded objects this skips matrices that flatten the object to nothing or
        // hold infinities or NaN, as isnormal is false for 0 as well.
        if (placement.state->tint.a <= 0 || !std::isnormal(placement.toWorld.Determinant())) continue;
        for (const Graphic* graphic : order.GraphicsOf(placement)) {
            if (!graphic->Enabled()) continue;
            Enter(placement);
            _grey = _state->grey || graphic->grey;
            Guarded([&] { graphic->Draw(*this); });
            Flush();
        }
    }
}

// The matrix and rectangle change with each placement, but the clip depends on the state alone and
// is worked out again only when that pointer differs.
void Painter::Enter(const Placement& placement) {
    _toPixels = _worldToPixels * placement.toWorld;
    _rect = placement.rect;
    if (std::exchange(_state, placement.state) == placement.state) return;
    _clip = {{0, 0}, _list.TargetSize()};
    if (_state->clip) _clip = _state->clip->Empty() ? Rect{} : _clip.Intersection(_worldToPixels.Bounds(*_state->clip));
}

// Compares upright bounds and ignores a turned mask, so it may say yes to something that is then
// cut away entirely, but not no to something visible.
bool Painter::CanShow(const Rect& rect) const {
    return _clip.Overlaps(_toPixels.Bounds(rect));
}

TextureRegion Painter::Prepare(Sprite sprite, Vec2 size) {
    return Prepare(_textures.RegionOf(sprite), size);
}

TextureRegion Painter::Prepare(TextureRegion region, Vec2 size) {
    if (!region.texture) return region;
    // Linear filtering reads two texels each way, and skips the others of a picture shown at less than half its size.
    const Vec2 pixels = glm::abs(size) * Vec2(glm::length(_toPixels.x), glm::length(_toPixels.y));
    int halvings = 0;
    for (Vec2 half = Vec2(region.rect.width, region.rect.height) / 2.f;
         halvings < kMostHalvings && pixels.x < half.x && pixels.y < half.y; half /= 2.f) {
        ++halvings;
    }
    if (halvings > 0 || _grey) return _textures.Variant(region, halvings, _grey);
    _textures.WillDraw(region);
    return region;
}

void Painter::Draw(Sprite sprite, const Rect& rect, Color color, Blend blend) {
    Draw(Prepare(sprite, rect.Size()), rect, kWhole, color, blend);
}

void Painter::Draw(Sprite sprite, const Affine& placement, Color color, Blend blend) {
    // The matrix is swapped for this one call and put back after it. The rectangle below puts the
    // sprite's pivot at the origin of the placement.
    const Affine toPixels = std::exchange(_toPixels, _toPixels * placement);
    Draw(sprite, Rect{-sprite.Pivot() * sprite.Size(), (1.f - sprite.Pivot()) * sprite.Size()}, color, blend);
    _toPixels = toPixels;
}

void Painter::Draw(const TextureRegion& region, const std::array<Corner, 4>& corners, Blend blend) {
    const Rect place = Use(region);
    Quad quad;
    std::ranges::transform(corners, quad.begin(), [&](const Corner& corner) {
        return Vertex{_toPixels * corner.position, place.At(corner.uv), Shade(corner.color, blend)};
    });
    Add(quad);
}

void Painter::DrawGradient(const TextureRegion& region, const Rect& rect, const Rect& uv, Color top, Color bottom,
                           Blend blend) {
    if (top.a <= 0 && bottom.a <= 0) return;
    const Rect place = Use(region);
    const Vec2 from = place.At(uv.min), to = place.At(uv.max);
    const Pixel upper = Shade(top, blend), lower = top == bottom ? upper : Shade(bottom, blend);
    Add({{{_toPixels * rect.min, from, lower},
          {_toPixels * Vec2(rect.max.x, rect.min.y), {to.x, from.y}, lower},
          {_toPixels * rect.max, to, upper},
          {_toPixels * Vec2(rect.min.x, rect.max.y), {from.x, to.y}, upper}}});
}

// Grey is applied before the tint, so a tint still colours a greyed graphic. The channels come out
// multiplied by alpha: red at alpha 0.5 becomes (128, 0, 0, 128).
Pixel Painter::Shade(Color color, Blend blend) const {
    if (_grey) color.r = color.g = color.b = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    color = color * _state->tint;
    // Written so that a channel which is not a number counts as 0.
    const auto unit = [](float channel) { return std::min(1.f, std::max(0.f, channel)); };
    const float alpha = unit(color.a) * 255;
    const auto level = [&](float channel) { return static_cast<std::uint8_t>(unit(channel) * alpha + 0.5f); };
    // An additive pixel keeps its colour but gets alpha 0, so with premultiplied blending it adds
    // light without covering what is beneath. The choice lives in the vertex, and both kinds can
    // share a batch.
    return {level(color.r), level(color.g), level(color.b), level(blend == Blend::Additive ? 0 : 1)};
}

// Returns the region's place in the texture from 0 to 1. Texture rows run downwards, so min takes
// the region's lower edge and a uv with y at 0 means the bottom of the picture.
Rect Painter::Use(const TextureRegion& region) {
    if (!region.texture) {
        // Without a texture, all corners sample one point in the middle of the white region, and
        // only the vertex colours show.
        const Vec2 centre = Use(_textures.White()).Center();
        return {centre, centre};
    }
    // The gathered quads belong to the old texture, so they have to go out before _texture
    // changes.
    if (region.texture != _texture) Flush();
    _texture = region.texture;
    const PixelRect& rect = region.rect;
    const Vec2 size = _texture->Size();
    return {Vec2(rect.x, rect.y + rect.height) / size, Vec2(rect.x + rect.width, rect.y) / size};
}

void Painter::Add(const Quad& quad) {
    Rect bounds{quad[0].position, quad[0].position};
    for (const Vertex& vertex : quad) bounds = bounds.Union({vertex.position, vertex.position});
    const Rect visible = bounds.Intersection(_clip);
    // Written as a negated test so that bounds with NaN are dropped too, along with quads of no
    // width or height.
    if (!(visible.min.x < visible.max.x && visible.min.y < visible.max.y)) return;

    _runBounds = _run.empty() ? visible : _runBounds.Union(visible);
    // A quad that only hangs over the target's edge, with no mask on it, is passed on uncut. A
    // turned mask always needs the cut, since the upright bounds cannot tell whether it crosses
    // the quad.
    if (_state->clip && (visible != bounds || _state->turnedClip)) {
        AddClipped(quad);
    } else {
        _run.push_back(quad);
    }
}

// Cutting the geometry, unlike a scissor rectangle, lets masked and unmasked quads share a draw call.
void Painter::AddClipped(const Quad& quad) {
    Polygon polygon(quad.begin(), quad.end());
    Cut(polygon, _clip.min, {1, 0});
    Cut(polygon, _clip.min, {0, 1});
    Cut(polygon, _clip.max, {-1, 0});
    Cut(polygon, _clip.max, {0, -1});
    if (const auto& corners = _state->turnedClip) {
        for (std::size_t i = 0; i < corners->size(); ++i) {
            const Vec2 corner = _worldToPixels * (*corners)[i];
            const Vec2 edge = _worldToPixels * (*corners)[(i + 1) % corners->size()] - corner;
            // The inward side has the opposite sign from the one in DrawState::Shows, because the
            // step to pixels mirrors y.
            Cut(polygon, corner, {edge.y, -edge.x});
        }
    }
    // Cuts the polygon into a fan of quads around its first vertex. Five vertices give 0-1-2-3 and
    // 0-3-4-4, and fewer than three give nothing.
    for (std::size_t i = 1; i + 1 < polygon.size(); i += 2) {
        _run.push_back({polygon[0], polygon[i], polygon[i + 1], polygon[std::min(i + 2, polygon.size() - 1)]});
    }
}

void Painter::Flush() {
    if (_run.empty()) return;
    _list.Add(*_texture, _run, _runBounds.min, _runBounds.max);
    _run.clear();
}

}  // namespace mg::inline engine

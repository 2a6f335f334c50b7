/*
 * Draws a sprite or a plain rectangle: whole, partly filled, cut in nine or swept around its
 * middle. Draw lets Area settle the rectangle, then goes to DrawSweep for an unfinished clockwise
 * or counter-clockwise fill and to DrawSlices for the rest. Both work out texture coordinates as
 * if unflipped and pass them through Flipped at the end.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <glm/trigonometric.hpp>

#include "engine/reflection/describe.hpp"
#include "engine/render/painter.hpp"

namespace mg::inline engine {

MG_COMPONENT(Image, Graphic, sprite, overrideSprite, blend, flipX, flipY, preserveAspect, borderScale, fill, fillAmount,
             fillStart, SetFillAmount);

namespace {

Rect FilledPart(const Rect& area, Fill fill, float amount) {
    switch (fill) {
    case Fill::Left: return {area.min, area.At({amount, 1})};
    case Fill::Right: return {area.At({1 - amount, 0}), area.max};
    case Fill::Bottom: return {area.min, area.At({1, amount})};
    case Fill::Top: return {area.At({0, 1 - amount}), area.max};
    default: return area;
    }
}

// Where a ray from the middle of the unit square leaves it.
Vec2 OnSquare(float degrees) {
    const Vec2 direction(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    // Dividing by the larger component pushes the direction out to the edge: 45 degrees gives the
    // corner (1, 1), and 0 degrees gives (1, 0.5).
    return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void Image::SetNativeSize() {
    Object().SetSize(Shown().Size());
}

void Image::Draw(Painter& painter) const {
    const Rect area = Area(painter.LocalRect());
    if (color.a <= 0 || area.Empty() || !painter.CanShow(area)) return;
    if ((fill == Fill::Clockwise || fill == Fill::CounterClockwise) && fillAmount < 1) {
        DrawSweep(painter, area);
    } else {
        DrawSlices(painter, area);
    }
}

Rect Image::Area(const Rect& objectRect) const {
    const Sprite shown = Shown();
    if (!shown) return objectRect;
    if (objectRect.Size() == Vec2(0)) {
        // A pivot of exactly 0.5 on both axes gives way to the sprite's own. With a pivot of (0.5,
        // 0), a sprite of 100 by 200 reaches from (-50, 0) to (50, 200).
        const Vec2 pivot = Object().pivot == Vec2(0.5f) ? Flipped(shown.Pivot()) : Object().pivot;
        return {-pivot * shown.Size(), (1.f - pivot) * shown.Size()};
    }
    if (!preserveAspect) return objectRect;
    // The tighter axis decides: a square sprite of 100 in a room of 200 by 100 has ratios 2 and 1,
    // and stays at 100.
    const Vec2 room = objectRect.Size() / shown.Size();
    return Rect::Around(objectRect.Center(), shown.Size() * std::min(room.x, room.y));
}

void Image::DrawSlices(Painter& painter, const Rect& area) const {
    const Sprite shown = Shown();
    const Rect filled = FilledPart(area, fill, std::clamp(fillAmount, 0.f, 1.f));
    // Cuts a part to the filled area and its texture coordinates with it, so that a fill uncovers
    // the picture instead of squeezing it. Empty parts leave before uvAt would divide by their
    // size.
    const auto drawPart = [&](const TextureRegion& region, const Rect& rect, const Rect& uv) {
        const Rect part = rect.Intersection(filled);
        if (part.Empty()) return;
        const auto uvAt = [&](Vec2 point) { return Flipped(uv.At((point - rect.min) / rect.Size())); };
        painter.Draw(region, part, {uvAt(part.min), uvAt(part.max)}, color, blend);
    };

    const SpriteBorder border = shown.Border();
    if (!border.Any() || borderScale <= 0 || preserveAspect) {
        drawPart(painter.Prepare(shown, area.Size()), area, {{0, 0}, {1, 1}});
        return;
    }

    Vec2 low(border.left, border.bottom), high(border.right, border.top);
    // The cuts are laid out as seen on screen, where a flip has put the right border on the left.
    if (flipX) std::swap(low.x, high.x);
    if (flipY) std::swap(low.y, high.y);
    // Borders that do not fit shrink on both axes alike, so that round corners stay round.
    const Vec2 room = area.Size() / glm::max(low + high, 0.001f);
    // Borders of 10 and 10 in a width of 15 have room for 0.75, so each takes 7.5 and the middle
    // column vanishes.
    const float scale = std::min({borderScale, room.x, room.y});
    const std::array<Vec2, 4> cuts{area.min, area.min + low * scale, area.max - high * scale, area.max};
    const std::array<Vec2, 4> uvs{Vec2(0), low / shown.Size(), 1.f - high / shown.Size(), Vec2(1)};
    // The detail follows the scale of the borders, not how far the middle is stretched.
    const TextureRegion region = painter.Prepare(shown, shown.Size() * scale);
    for (std::size_t y = 0; y < 3; ++y) {
        for (std::size_t x = 0; x < 3; ++x) {
            drawPart(region, {{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}},
                     {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}});
        }
    }
}

void Image::DrawSweep(Painter& painter, const Rect& area) const {
    const TextureRegion region = painter.Prepare(Shown(), area.Size());
    const auto corner = [&](Vec2 fraction) { return Corner{area.At(fraction), Flipped(fraction), color}; };
    const float sweep = 360 * std::max(fillAmount, 0.f);
    // A clockwise sweep is drawn counter-clockwise from its far end. A quarter that starts at 90
    // runs from 0 to 90, split at 45 into two triangles.
    float from = std::fmod(fillStart, 360.f) - (fill == Fill::Clockwise ? sweep : 0);
    const float end = from + sweep;
    // One triangle for each side of the square that the sweep passes.
    for (float squareCorner = std::floor((from - 45) / 90) * 90 + 135; from < end; squareCorner += 90) {
        const float to = std::min(end, squareCorner);
        const Corner last = corner(OnSquare(to));
        painter.Draw(region, {corner(Vec2(0.5f)), corner(OnSquare(from)), last, last}, blend);
        from = to;
    }
}

}  // namespace mg::inline engine

/*
 * Draws the whole texture through the painter, either stretched over the graphic's rectangle or
 * centred in it at its own proportions.
 */
#include "engine/render/raw_image.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"
#include "engine/render/painter.hpp"

namespace mg::inline engine {

MG_COMPONENT(RawImage, Graphic, preserveAspect);

void RawImage::Draw(Painter& painter) const {
    Rect area = painter.LocalRect();
    if (!texture || area.Empty()) return;
    const glm::ivec2 size = texture->Size();
    if (preserveAspect) {
        // The smaller ratio lets both sides fit: a 200 by 100 picture in a 100 by 100 area is
        // scaled by 0.5.
        const Vec2 room = area.Size() / Vec2(size);
        area = Rect::Around(area.Center(), Vec2(size) * std::min(room.x, room.y));
    }
    const TextureRegion region = painter.Prepare({texture.get(), {0, 0, size.x, size.y}}, area.Size());
    painter.Draw(region, area, {{0, 0}, {1, 1}}, color);
}

Vec2 RawImage::PreferredSize(float) const {
    return texture ? Vec2(texture->Size()) : Vec2(0);
}

}  // namespace mg::inline engine

#pragma once

#include <array>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"
#include "engine/render/blend.hpp"
#include "engine/render/draw_list.hpp"

namespace mg::inline engine {

class DrawOrder;
class TextureCache;
struct DrawState;
struct Placement;

struct Corner {
    Vec2 position;
    Vec2 uv;  // a fraction of the region, from its lower left corner
    Color color;
};

// What a graphic draws with, in its object's local space. The painter applies the groups and masks over the object, but
// not the graphic's own colour. An empty sprite or region is plain colour.
class Painter {
public:
    // A still is a lone picture; a frame has others just before and after it.
    enum class Purpose { Still, Frame };

    // The view is the part of the world that fills the list's target.
    Painter(TextureCache& textures, DrawList& list, const Rect& view, Purpose purpose);

    // Has every enabled graphic draw itself.
    void Paint(const DrawOrder& order);

    // The rectangle of the object that is being drawn.
    const Rect& LocalRect() const { return _rect; }

    void Draw(Sprite sprite, const Rect& rect, Color color, Blend blend = Blend::Normal);
    // The sprite at its own size, with its pivot on the placement's origin.
    void Draw(Sprite sprite, const Affine& placement, Color color, Blend blend = Blend::Normal);

    // The form of a picture that suits the size at which all of it would appear, and the grey look.
    TextureRegion Prepare(Sprite sprite, Vec2 size);
    TextureRegion Prepare(TextureRegion region, Vec2 size);
    // These take a prepared region. The corners go round a convex shape; a triangle repeats its last one.
    void Draw(const TextureRegion& region, const std::array<Corner, 4>& corners, Blend blend = Blend::Normal);
    void Draw(const TextureRegion& region, const Rect& rect, const Rect& uv, Color color, Blend blend = Blend::Normal) {
        DrawGradient(region, rect, uv, color, color, blend);
    }
    void DrawGradient(const TextureRegion& region, const Rect& rect, const Rect& uv, Color top, Color bottom,
                      Blend blend = Blend::Normal);

    // For a graphic that minds the pixel grid or has a space of its own. A change lasts until its Draw returns.
    const Affine& ToPixels() const { return _toPixels; }
    void SetToPixels(const Affine& toPixels) { _toPixels = toPixels; }
    const Affine& WorldToPixels() const { return _worldToPixels; }
    Purpose GetPurpose() const { return _purpose; }
    TextureCache& Textures() const { return _textures; }
    // Whether anything within this rectangle could be seen.
    bool CanShow(const Rect& rect) const;

private:
    void Enter(const Placement& placement);
    Pixel Shade(Color color, Blend blend) const;
    // Makes the region's texture the current one, and gives the region's place in it.
    Rect Use(const TextureRegion& region);
    void Add(const Quad& quad);
    void AddClipped(const Quad& quad);
    void Flush();

    TextureCache& _textures;
    DrawList& _list;
    Purpose _purpose;
    Affine _worldToPixels;

    const DrawState* _state = nullptr;
    Affine _toPixels;
    Rect _rect;
    Rect _clip;  // in pixels
    bool _grey = false;

    // The run of quads with one texture that is not in the list yet.
    Texture* _texture = nullptr;
    std::vector<Quad> _run;
    Rect _runBounds;
};

}  // namespace mg::inline engine

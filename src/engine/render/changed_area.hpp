// What of the picture has to be drawn again: the tiles of a frame whose quads differ from those of the frame shown
// last.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/render/draw_list.hpp"

namespace mg::inline engine {

class ChangedArea {
public:
    // Few rectangles so that the window's work stays small: more than this are joined where that adds least.
    static constexpr int kMostRects = 8;
    // Past this share of the target, one rectangle covers all of it.
    static constexpr float kMostShare = 0.6f;

    // Target pixels that cover every tile whose quads changed since the list passed last, and that list is now the
    // one to compare with. The whole target the first time, after Forget and when the size changes; nothing when
    // nothing changed. The rectangles may overlap.
    std::vector<PixelRect> Since(const DrawList& list);
    // The next list is drawn whole, as when the window's picture was lost.
    void Forget() { _tiles.clear(); }

private:
    glm::ivec2 _targetSize{};
    glm::ivec2 _tileCount{};
    std::vector<std::uint64_t> _tiles;
};

}  // namespace mg::inline engine

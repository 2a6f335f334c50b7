// The scenery under all that moves: the quads that a frame draws first and that have stayed as they were for a while.
// Kept drawn in a picture of their own, they let a changed rectangle start from a copy of that picture and draw only
// what lies above it, instead of every layer from the ground up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace mg::inline engine {

class Underlay {
public:
    // Drawn frames in a row over which quads must have stayed the same before they are kept. A layer that changes now
    // and then is kept again only after as many frames, so that it is not drawn anew every few frames.
    static constexpr int kSettleFrames = 8;

    struct Plan {
        // The quads before this are in the kept picture, and those from here on are drawn over it. At the start, there
        // is no kept picture, and an area starts from the background.
        DrawPosition from;
        // The kept picture is to be drawn anew, of the quads before `from`, before it is used.
        bool redraw = false;
    };

    // For a list that is about to be drawn; every drawn list passes here in turn.
    Plan Next(const DrawList& list);
    // No picture is kept any longer, as when the window let it go.
    void Forget();

private:
    glm::ivec2 _targetSize{};
    // A word for each quad of the last list, with its texture, in drawing order.
    std::vector<std::uint64_t> _words, _previous;
    // How many quads each of the last lists had in common with the one before it.
    std::array<std::size_t, kSettleFrames> _common{};
    int _frames = 0;
    std::size_t _kept = 0;
};

}  // namespace mg::inline engine

#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/bitmap.hpp"

namespace mg::inline engine {

// A picture that can be drawn. Labels, draw lists and caches share it, so it is always held by a shared pointer.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Bitmap pixels);
    // A texture whose pixels are made when it is first drawn, which without a window may be never. If they can be made
    // again at will, as from a file, they are let go whenever the window holds its own copy.
    enum class Remake { Never, AtWill };
    Texture(glm::ivec2 size, std::function<Bitmap()> produce, Remake remake = Remake::Never);

    // A PNG or JPEG from memory, or null if Bitmap::Decode refuses it.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes);
    // Left to itself, the allocator serves a picture from the heap once one of that size has been freed, and keeps
    // tens of megabytes of freed pictures, most of all in the arenas of the threads that made them. From this call on,
    // blocks of a megabyte and more get pages of their own, which go back to the system as soon as they are freed.
    // Called by the window and before any picture is made on another thread; later calls do nothing.
    static void GiveLargeBlocksBack();
    // Smaller blocks that were freed stay with the allocator, in its heap and in the arenas of other threads, and are
    // kept for what comes. This gives every page of them back, for when a screen has gone and the next one has settled.
    static void GiveFreedMemoryBack();

    // Unlike its address, never used again for another texture.
    std::uint64_t Id() const { return _id; }
    glm::ivec2 Size() const { return _size; }
    // Good until the next call of Uploaded. Throws std::logic_error once only the window holds what was written.
    const Bitmap& Pixels();
    // Begins making the pixels on another thread, so that Pixels waits less or not at all. Does nothing once the window
    // holds a copy, which it keeps for as long as the texture lives.
    void MakeAhead();
    // Says that the window holds a copy of the pixels as they are now. True if that let them go. Written pixels are the
    // only copy there is, and are let go only for a window that takes later writes piece by piece and never needs the
    // whole picture again.
    bool Uploaded(bool piecewise = false);
    // Lets go of pixels that can be made again, such as those read for smaller copies while the window holds its own.
    // True if it did.
    bool LetGo();

    void Write(glm::ivec2 position, const Bitmap& pixels);
    // What was written since the last call: the rows of Pixels() as [first, end), or, once written pixels have been
    // let go, the pieces themselves.
    std::pair<int, int> TakeWrittenRows();
    struct Piece {
        glm::ivec2 position;
        Bitmap pixels;
    };
    std::vector<Piece> TakeWrittenPieces();

private:
    std::uint64_t _id;
    glm::ivec2 _size;
    std::function<Bitmap()> _produce;
    Bitmap _pixels;
    std::future<Bitmap> _making;
    bool _made = true;
    bool _remakeAtWill = false;
    bool _held = false;
    bool _written = false;
    bool _onlyInWindow = false;
    std::pair<int, int> _writtenRows{};
    std::vector<Piece> _pieces;
};

// A part of a texture. Without a texture it stands for plain colour.
struct TextureRegion {
    Texture* texture = nullptr;
    PixelRect rect;
};

}  // namespace mg::inline engine

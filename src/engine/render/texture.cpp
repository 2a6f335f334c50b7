/*
 * Holds pixels that were given, or makes them on first use or ahead on another thread. Pixels
 * collects them, and Write calls it first so that a piece lands on a complete picture. Once
 * Uploaded has let written pixels go, Pixels throws and Write queues pieces for TakeWrittenPieces
 * instead. No lock guards this state, so calls on one texture must not overlap.
 */
#include "engine/render/texture.hpp"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace mg::inline engine {
namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> last = 0;
    // The first id is 1, which leaves 0 for cache keys that come from no texture.
    return ++last;
}

}  // namespace

Texture::Texture(Bitmap pixels) : _id(NextId()), _size(pixels.Size()), _pixels(std::move(pixels)) {}

Texture::Texture(glm::ivec2 size, std::function<Bitmap()> produce, Remake remake)
    : _id(NextId()), _size(size), _produce(std::move(produce)), _made(false), _remakeAtWill(remake == Remake::AtWill) {}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
    auto pixels = Bitmap::Decode(bytes);
    return pixels ? std::make_shared<Texture>(std::move(*pixels)) : nullptr;
}

void Texture::GiveLargeBlocksBack() {
    [[maybe_unused]] static const bool mapped = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
}

void Texture::GiveFreedMemoryBack() {
    malloc_trim(0);
}

const Bitmap& Texture::Pixels() {
    if (_onlyInWindow) throw std::logic_error("Only the window holds what was written on this texture");
    if (!_made) {
        // Taking the result empties the future, so MakeAhead can start again after a LetGo. A
        // producer for one use is moved out, which frees what it captured.
        _pixels = _making.valid() ? _making.get() : _remakeAtWill ? _produce() : std::exchange(_produce, nullptr)();
        _made = true;
    }
    return _pixels;
}

void Texture::MakeAhead() {
    if (_made || _held || _making.valid()) return;
    // Pixels made on another thread are given back on this one, to the other thread's allocator, which would keep them
    // for good. Without a window, as in the driver, a hold still reads ahead.
    GiveLargeBlocksBack();
    _making = std::async(std::launch::async, _remakeAtWill ? _produce : std::exchange(_produce, nullptr));
}

bool Texture::Uploaded(bool piecewise) {
    _held = true;
    if (_written) {
        if (!piecewise || _onlyInWindow) return false;
        _onlyInWindow = true;
    } else if (!_remakeAtWill || !_made) {
        return false;
    }
    _pixels = Bitmap();
    _made = false;
    return true;
}

bool Texture::LetGo() {
    if (!_remakeAtWill || !_made) return false;
    _pixels = Bitmap();
    _made = false;
    return true;
}

void Texture::Write(glm::ivec2 position, const Bitmap& pixels) {
    if (_onlyInWindow) {
        _pieces.push_back({position, pixels});
        return;
    }
    // This must come before the producer is dropped, as it may still need it. Making the picture
    // again later would lose the write.
    Pixels();
    _written = true;
    _remakeAtWill = false;
    _produce = nullptr;
    const glm::ivec2 size = pixels.Size();
    for (int y = 0; y < size.y; ++y) std::copy_n(&pixels.At(0, y), size.x, &_pixels.At(position.x, position.y + y));
    auto& [first, end] = _writtenRows;
    // Equal ends mean no rows yet, so the old start is ignored. Writing rows 10 to 13, then 30 to
    // 34, gives [10, 35).
    first = first == end ? position.y : std::min(first, position.y);
    end = std::max(end, position.y + size.y);
}

std::pair<int, int> Texture::TakeWrittenRows() {
    return std::exchange(_writtenRows, {});
}

std::vector<Texture::Piece> Texture::TakeWrittenPieces() {
    return std::exchange(_pieces, {});
}

}  // namespace mg::inline engine

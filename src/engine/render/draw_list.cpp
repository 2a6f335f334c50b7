/*
 * Gathers quads into batches by texture while keeping the drawing order of those that may overlap,
 * and digests them so that pictures can be compared without their quads. Reset sizes the grid and
 * the tiles that Add indexes, so it comes first for each picture. Add picks a batch through the
 * grid, then feeds the quads to that batch's digest and to the digests of the tiles they touch.
 * Fingerprint folds the batch digests into one word.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include <glm/common.hpp>

namespace mg::inline engine {
namespace {

constexpr int kGridSide = 96;
// Odd, so multiplying by it modulo 2^64 can be undone. Step relies on this, and so does QuadWord,
// whose kMix + 2 * i stays odd.
constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15;

// Each step can be undone, so a change of any single word always shows; the turn carries high bits into low ones.
std::uint64_t Step(std::uint64_t digest, std::uint64_t word) {
    return std::rotl((digest ^ word) * kMix, 29);
}

// Four independent lanes, so that the multiplications overlap.
void Digest(std::array<std::uint64_t, 4>& digest, std::span<const Quad> quads) {
    static_assert(sizeof(Vertex) == 2 * sizeof(glm::vec2) + sizeof(Pixel), "padding would spoil the digest");
    static_assert(sizeof(Quad) % sizeof(std::uint64_t) == 0);
    constexpr std::size_t kWords = sizeof(Quad) / sizeof(std::uint64_t);
    auto [a, b, c, d] = digest;
    for (const Quad& quad : quads) {
        std::array<std::uint64_t, kWords> words;
        std::memcpy(words.data(), quad.data(), sizeof(Quad));
        std::size_t i = 0;
        for (; i + 4 <= kWords; i += 4) {
            a = Step(a, words[i]), b = Step(b, words[i + 1]), c = Step(c, words[i + 2]), d = Step(d, words[i + 3]);
        }
        for (; i < kWords; ++i) a = Step(a, words[i]);
    }
    digest = {a, b, c, d};
}

// One word for a quad, in which a change of any single word of the quad always shows. The products are independent, so
// they overlap.
std::uint64_t QuadWord(const Quad& quad) {
    constexpr std::size_t kWords = sizeof(Quad) / sizeof(std::uint64_t);
    std::array<std::uint64_t, kWords> words;
    std::memcpy(words.data(), quad.data(), sizeof(Quad));
    std::uint64_t sum = 0;
    // The multipliers differ by place, since with a single one two words could trade places and
    // leave the sum unchanged.
    for (std::size_t i = 0; i < kWords; ++i) sum += words[i] * (kMix + 2 * i);
    return sum;
}

}  // namespace

void DrawList::Reset(glm::ivec2 targetSize) {
    _targetSize = targetSize;
    // Emptied batches stay in the list for Add to take up again. Letting go of the texture here
    // ends the list's share in it.
    for (Batch& batch : std::span(_batches).first(_used)) {
        batch.texture.reset();
        batch.quads.clear();
        batch.digest = {};
    }
    _used = 0;
    _topBatch.assign(kGridSide * kGridSide, 0);
    // One scale for both axes, set by the longer side: at 1280x720 it is 0.075, so the point (640,
    // 360) falls in cell (48, 27).
    _cellsPerPixel = static_cast<float>(kGridSide) / static_cast<float>(std::max({targetSize.x, targetSize.y, 1}));
    _tileCount = (glm::max(targetSize, 1) + kTileSide - 1) / kTileSide;
    _tiles.assign(static_cast<std::size_t>(_tileCount.x) * _tileCount.y, 0);
}

// min and max must enclose the quads, or the grid misses an overlap. The search starts at the
// highest batch in the cells covered, as an earlier one would be drawn beneath it. With A in batch
// 0 and B over it in batch 1, another A clear of B's cells joins batch 0, but one that shares a
// cell with B opens batch 2.
void DrawList::Add(Texture& texture, std::span<const Quad> quads, glm::vec2 min, glm::vec2 max) {
    const auto cell = [&](glm::vec2 point) {
        return glm::ivec2(glm::clamp(point * _cellsPerPixel, 0.f, kGridSide - 1.f));
    };
    const glm::ivec2 first = cell(min), last = cell(max);
    const auto row = [&](int y) { return std::span(&_topBatch[y * kGridSide + first.x], last.x - first.x + 1); };

    std::uint16_t index = 0;
    for (int y = first.y; y <= last.y; ++y) {
        for (const std::uint16_t top : row(y)) index = std::max(index, top);
    }
    while (index < _used && _batches[index].texture.get() != &texture) ++index;
    if (index == _used) {
        if (++_used > _batches.size()) _batches.emplace_back();
        _batches[index].texture = texture.shared_from_this();
    }
    // The index is no lower than any it replaces, so a cell's value never falls before the next
    // Reset.
    for (int y = first.y; y <= last.y; ++y) std::ranges::fill(row(y), index);

    Batch& target = _batches[index];
    target.quads.insert(target.quads.end(), quads.begin(), quads.end());
    Digest(target.digest, quads);
    MarkTiles(texture.Id(), quads);
}

void DrawList::MarkTiles(std::uint64_t texture, std::span<const Quad> quads) {
    const glm::ivec2 last = _tileCount - 1;
    const auto tile = [&](float pixels, int limit) {
        return std::clamp(static_cast<int>(pixels) / kTileSide, 0, limit);
    };
    const std::uint64_t seed = texture * kMix;
    for (const Quad& quad : quads) {
        glm::vec2 min = quad[0].position, max = min;
        for (const Vertex& vertex : std::span(quad).subspan(1)) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        // A pixel is drawn when its centre is covered, so a quad reaches no further than the pixels that it touches.
        if (!(min.x < max.x && min.y < max.y) || max.x <= 0 || max.y <= 0) continue;
        if (min.x >= static_cast<float>(_targetSize.x) || min.y >= static_cast<float>(_targetSize.y)) continue;
        const std::uint64_t word = QuadWord(quad) ^ seed;
        // A quad from x = -5 to exactly kTileSide marks columns 0 and 1 where both exist: an edge
        // on a border counts the next tile too, which marks too much rather than too little.
        const int left = tile(std::max(min.x, 0.f), last.x), right = tile(std::max(max.x, 0.f), last.x);
        for (int y = tile(std::max(min.y, 0.f), last.y), bottom = tile(std::max(max.y, 0.f), last.y); y <= bottom;
             ++y) {
            for (std::uint64_t& digest : std::span(&_tiles[y * _tileCount.x + left], right - left + 1)) {
                digest = Step(digest, word);
            }
        }
    }
}

// Batch order counts here, whereas tiles follow the order of the Add calls, so this can change
// while every tile stays the same.
std::uint64_t DrawList::Fingerprint() const {
    std::uint64_t result =
        Step(Step(0, static_cast<std::uint32_t>(_targetSize.x)), static_cast<std::uint32_t>(_targetSize.y));
    for (const Batch& batch : Batches()) {
        result = Step(Step(result, batch.texture->Id()), batch.quads.size());
        for (const std::uint64_t lane : batch.digest) result = Step(result, lane);
    }
    return result;
}

}  // namespace mg::inline engine

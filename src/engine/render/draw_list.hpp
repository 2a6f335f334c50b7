#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/texture.hpp"

namespace mg::inline engine {

struct Vertex {
    glm::vec2 position;  // Pixels from the target's upper left corner.
    glm::vec2 uv;
    Pixel color;
};

// The triangles 0-1-2 and 0-2-3. A lone triangle repeats its last vertex.
using Quad = std::array<Vertex, 4>;

// One draw call.
struct Batch {
    std::shared_ptr<Texture> texture;
    std::vector<Quad> quads;
    // A digest of the quads, taken as they come in, while they are still in the processor's cache.
    std::array<std::uint64_t, 4> digest{};
};

// A place in a list's drawing order: before this quad of this batch.
struct DrawPosition {
    std::size_t batch = 0, quad = 0;

    bool AtStart() const { return batch == 0 && quad == 0; }
};

// Everything that one frame draws, in as few batches as the overlaps allow: quads join the earliest batch of their
// texture that leaves them above all that they cover. So fifty buttons with their labels are two batches, not a
// hundred.
class DrawList {
public:
    // Empties the list, keeping its memory.
    void Reset(glm::ivec2 targetSize);
    // Adds quads that lie close together, within the given corners.
    void Add(Texture& texture, std::span<const Quad> quads, glm::vec2 min, glm::vec2 max);

    glm::ivec2 TargetSize() const { return _targetSize; }
    std::span<const Batch> Batches() const { return std::span(_batches).first(_used); }

    // Equal for lists that give the same picture, and in all likelihood different for any others. It spares a frame
    // keeping the last one's quads to compare with.
    std::uint64_t Fingerprint() const;

    // The target cut into square tiles, rows from the top, with a digest each of the quads that reach into it, in the
    // order in which they are drawn. A tile whose digest is as it was shows what it showed.
    static constexpr int kTileSide = 32;
    glm::ivec2 TileCount() const { return _tileCount; }
    std::span<const std::uint64_t> Tiles() const { return _tiles; }

private:
    void MarkTiles(std::uint64_t texture, std::span<const Quad> quads);

    glm::ivec2 _targetSize{};
    std::vector<Batch> _batches;
    std::size_t _used = 0;
    // A coarse grid over the target: in each cell, the last batch that draws there.
    std::vector<std::uint16_t> _topBatch;
    float _cellsPerPixel = 0;
    glm::ivec2 _tileCount{};
    std::vector<std::uint64_t> _tiles;
};

}  // namespace mg::inline engine

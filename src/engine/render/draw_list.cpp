#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

namespace mg::inline engine {
namespace {

constexpr int kGridSide = 96;

}  // namespace

void DrawList::Reset(glm::ivec2 targetSize) {
    _targetSize = targetSize;
    for (Batch& batch : std::span(_batches).first(_used)) {
        batch.texture.reset();
        batch.quads.clear();
    }
    _used = 0;
    _topBatch.assign(kGridSide * kGridSide, 0);
    _cellsPerPixel = static_cast<float>(kGridSide) / static_cast<float>(std::max({targetSize.x, targetSize.y, 1}));
}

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
    for (int y = first.y; y <= last.y; ++y) std::ranges::fill(row(y), index);

    std::vector<Quad>& target = _batches[index].quads;
    target.insert(target.end(), quads.begin(), quads.end());
}

bool DrawList::operator==(const DrawList& other) const {
    static_assert(sizeof(Vertex) == 2 * sizeof(glm::vec2) + sizeof(Pixel), "padding would spoil the comparison");
    const auto same = [](const Batch& a, const Batch& b) {
        return a.texture == b.texture && a.quads.size() == b.quads.size() &&
               std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(Quad)) == 0;
    };
    return _targetSize == other._targetSize && std::ranges::equal(Batches(), other.Batches(), same);
}

}  // namespace mg::inline engine

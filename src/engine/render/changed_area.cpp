/*
 * Compares a draw list's tile values with those kept from the previous list and turns the
 * differences into pixel rectangles. Changed tiles are first gathered into spans, then joined
 * until few remain, and finally scaled to pixels and cut at the target's edge. The kept values are
 * replaced on each call, so every list passed becomes the base for the next.
 */
#include "engine/render/changed_area.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace mg::inline engine {
namespace {

// In tiles, from the upper left, excluding max.
struct Span {
    glm::ivec2 min, max;

    long Area() const { return long(max.x - min.x) * (max.y - min.y); }
    Span Union(const Span& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

// Runs of changed tiles along each row, and a run that lies just below one of the same width lengthens it.
std::vector<Span> ChangedSpans(glm::ivec2 count, std::span<const std::uint64_t> now,
                               std::span<const std::uint64_t> before) {
    std::vector<Span> spans;
    // Indices of the spans that reach the row above and the current row. Indices stay valid when
    // the vector of spans grows, where pointers would not.
    std::vector<std::size_t> open, stillOpen;
    for (int y = 0; y < count.y; ++y) {
        stillOpen.clear();
        for (int x = 0; x < count.x;) {
            const auto changed = [&](int at) { return now[y * count.x + at] != before[y * count.x + at]; };
            if (!changed(x)) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < count.x && changed(x)) ++x;
            // Both ends must match: a run over columns 2 to 4 below one over 2 to 5 starts a span
            // of its own.
            const auto above = std::ranges::find_if(
                open, [&](std::size_t index) { return spans[index].min.x == first && spans[index].max.x == x; });
            if (above != open.end()) {
                spans[*above].max.y = y + 1;
                stillOpen.push_back(*above);
            } else {
                spans.push_back({{first, y}, {x, y + 1}});
                stillOpen.push_back(spans.size() - 1);
            }
        }
        std::swap(open, stillOpen);
    }
    return spans;
}

// Joins the two whose union adds the least area that did not change, until few are left.
void Join(std::vector<Span>& spans, std::size_t most) {
    while (spans.size() > most) {
        std::size_t bestA = 0, bestB = 1;
        long leastWaste = std::numeric_limits<long>::max();
        for (std::size_t a = 0; a < spans.size(); ++a) {
            for (std::size_t b = a + 1; b < spans.size(); ++b) {
                // Two single tiles touching at a corner have a union of 4 and waste 2, while two
                // side by side waste 0. Spans that overlap after earlier joins can make this
                // negative.
                const long waste = spans[a].Union(spans[b]).Area() - spans[a].Area() - spans[b].Area();
                if (waste < leastWaste) leastWaste = waste, bestA = a, bestB = b;
            }
        }
        spans[bestA] = spans[bestA].Union(spans[bestB]);
        // The second index is always the larger, so erasing it leaves the joined span in place.
        spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}  // namespace

std::vector<PixelRect> ChangedArea::Since(const DrawList& list) {
    const glm::ivec2 size = list.TargetSize();
    const std::span<const std::uint64_t> tiles = list.Tiles();
    const PixelRect whole{0, 0, size.x, size.y};
    // Forget empties the kept tiles, so their count no longer matches that of a list with tiles.
    const bool comparable = size == _targetSize && list.TileCount() == _tileCount && tiles.size() == _tiles.size();
    std::vector<Span> spans;
    // Must run before the kept tiles are overwritten below, or nothing would ever differ.
    if (comparable) spans = ChangedSpans(_tileCount, tiles, _tiles);
    _targetSize = size, _tileCount = list.TileCount();
    _tiles.assign(tiles.begin(), tiles.end());
    if (!comparable) return {whole};
    if (spans.empty()) return {};

    // Joining many takes long, and their bounds would hardly be smaller than the target.
    constexpr std::size_t kMostToJoin = 64;
    if (spans.size() > kMostToJoin) {
        spans = {std::accumulate(spans.begin(), spans.end(), spans.front(),
                                 [](const Span& a, const Span& b) { return a.Union(b); })};
    }
    Join(spans, kMostRects);

    std::vector<PixelRect> rects;
    long area = 0;
    for (const Span& span : spans) {
        // Tiles in the last row or column may reach past the target, so both corners are limited
        // to its size.
        const glm::ivec2 min = glm::min(span.min * DrawList::kTileSide, size);
        const glm::ivec2 max = glm::min(span.max * DrawList::kTileSide, size);
        rects.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
        // Overlaps count twice, so the whole target may be chosen a little early.
        area += long(rects.back().width) * rects.back().height;
    }
    if (static_cast<float>(area) > kMostShare * static_cast<float>(size.x) * static_cast<float>(size.y)) return {whole};
    return rects;
}

}  // namespace mg::inline engine

/*
 * Places images in rows on atlas pages, then paints them. Pack goes through the images from
 * tallest to lowest and asks Shelves for a place for each distinct one; Shelves enlarges the page
 * sizes in Pack's own vector as it goes. Pages are created and pasted into only once those sizes
 * are final. StandsAlone is asked while measuring, placing and pasting, and the three must agree,
 * since such an image gets no padding.
 */
#include "bake/packer.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/common.hpp>

namespace mg::bake {
namespace {

constexpr int kPageSide = 2048;
// Compared with the padded area: an image of 596 by 596 comes to exactly 600 by 600 and still
// shares a page, while 597 by 597 does not.
constexpr int kBigArea = 600 * 600;
// Filtering reads just beyond a sprite's edge, and must find the sprite there and not its neighbour.
constexpr int kExtrusion = 2;

glm::ivec2 Padded(const Image& image) {
    return image.Size() + 2 * kExtrusion;
}

bool StandsAlone(const Image& image) {
    const glm::ivec2 size = Padded(image);
    return size.x * size.y > kBigArea || std::max(size.x, size.y) > kPageSide;
}

// Wide enough for every image, and for a page that is about square.
int PageWidth(const std::vector<const Image*>& images) {
    int widest = 0;
    double area = 0;
    for (const Image* image : images) {
        if (StandsAlone(*image)) continue;
        widest = std::max(widest, Padded(*image).x);
        area += Padded(*image).x * Padded(*image).y;
    }
    // The factor leaves room for what the rows waste: a padded area of 1,000,000 gives a width of
    // 1200. StandsAlone keeps widest within kPageSide, as clamp requires.
    return std::clamp(int(std::sqrt(area) * 1.2), widest, kPageSide);
}

// Fills rows from left to right. Given the tallest images first, it wastes little.
class Shelves {
public:
    Shelves(int width, std::vector<glm::ivec2>& pageSizes) : _width(width), _pageSizes(pageSizes) {}

    Placement Place(const Image& image) {
        if (StandsAlone(image)) {
            _pageSizes.push_back(image.Size());
            return {_pageSizes.size() - 1, {{0, 0}, image.Size()}};
        }
        const glm::ivec2 size = Padded(image);
        // Only the width is checked. Images come in falling height, so a shelf opened earlier is
        // high enough for this one.
        auto shelf = std::ranges::find_if(_shelves, [&](const Shelf& s) { return s.free.x + size.x <= _width; });
        // New shelves go to the end, where NewShelf looks for the latest.
        if (shelf == _shelves.end()) shelf = _shelves.insert(shelf, NewShelf(size.y));

        // The box leaves out the padding: a sprite on an empty page starts at (2, 2).
        const Placement placement{shelf->page, {shelf->free + kExtrusion, image.Size()}};
        _pageSizes[shelf->page] = glm::max(_pageSizes[shelf->page], shelf->free + size);
        shelf->free.x += size.x;
        return placement;
    }

private:
    struct Shelf {
        size_t page;
        glm::ivec2 free;
    };

    Shelf NewShelf(int height) {
        if (!_shelves.empty()) {
            // The page of the last shelf need not be the last page, as big images may have added
            // their own since. Its height so far is where the next shelf begins.
            const size_t page = _shelves.back().page;
            if (_pageSizes[page].y + height <= kPageSide) return {page, {0, _pageSizes[page].y}};
        }
        _pageSizes.emplace_back(0);
        return {_pageSizes.size() - 1, {0, 0}};
    }

    int _width;
    std::vector<glm::ivec2>& _pageSizes;
    std::vector<Shelf> _shelves;
};

}  // namespace

Packing Pack(const std::vector<const Image*>& images) {
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than images, so placements can be stored in the caller's order. Being
    // stable, it gives the same layout for the same input.
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return images[index]->Size().y; });

    Packing packing{.placements = std::vector<Placement>(images.size())};
    std::vector<glm::ivec2> pageSizes;
    Shelves shelves(PageWidth(images), pageSizes);
    std::vector<size_t> placed;
    for (const size_t index : order) {
        const auto twin = std::ranges::find_if(placed, [&](size_t other) { return *images[other] == *images[index]; });
        if (twin != placed.end()) {
            packing.placements[index] = packing.placements[*twin];
        } else {
            packing.placements[index] = shelves.Place(*images[index]);
            placed.push_back(index);
        }
    }

    for (const glm::ivec2 size : pageSizes) packing.pages.emplace_back(size);
    for (const size_t index : placed) {
        const auto& [page, box] = packing.placements[index];
        // A page made for one image has exactly its size, so extruding there would write outside
        // it.
        packing.pages[page].Paste(*images[index], box.corner, StandsAlone(*images[index]) ? 0 : kExtrusion);
    }
    // Runs after all the pasting, because it takes colours from neighbouring pixels.
    for (Image& page : packing.pages) page.BleedColours();
    return packing;
}

}  // namespace mg::bake

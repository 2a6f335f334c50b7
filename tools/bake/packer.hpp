#pragma once

#include <vector>

#include "bake/image.hpp"

namespace mg::bake {

struct Placement {
    size_t page = 0;
    Box box;
};

struct Packing {
    std::vector<Image> pages;
    std::vector<Placement> placements;  // One for each image, in their order.
};

// Lays images out on as few atlas pages as it can. Equal images share a place, and a big one has a page to itself.
Packing Pack(const std::vector<const Image*>& images);

}  // namespace mg::bake

/*
 * Looks figures up by name and answers questions about their parts. A Figure is a pointer into the
 * data that ArtIndex keeps for the whole process, so copies stay valid and two lookups of one name
 * compare equal.
 */
#include "engine/assets/figure.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/art_index.hpp"
#include "engine/assets/asset_files.hpp"

namespace mg::inline engine {

// Stands in for the data of an empty Figure, so its getters need no check.
const FigureData Figure::kEmpty;

Sprite FigurePart::SpriteFor(int skin) const {
    // A part without sprites has no skin 0 to fall back on.
    if (sprites.empty()) return {};
    return sprites[skin >= 0 && skin < std::ssize(sprites) ? skin : 0];
}

Figure Figure::Find(std::string_view name) {
    const std::optional<FigureData>& data = ArtIndex::Of(fmt::format("figures/{}", name)).figure;
    return data ? Figure(&*data) : Figure();
}

Figure Figure::Parse(std::string_view name) {
    const Figure figure = Find(name);
    // An empty name is let through, so an attribute can say "no figure".
    if (!figure && !name.empty()) throw std::invalid_argument(fmt::format("unknown figure \"{}\"", name));
    return figure;
}

std::vector<std::string> Figure::Names() {
    std::vector<std::string> names;
    for (const std::filesystem::path file : ListAssets("art/figures")) {
        if (file.extension() == ".json") names.push_back(file.stem());
    }
    return names;
}

std::optional<int> Figure::IndexOf(std::string_view part) const {
    const std::vector<FigurePart>& parts = Data().parts;
    const auto found = std::ranges::find(parts, part, &FigurePart::name);
    // The first part of that name counts; an empty figure gives nullopt.
    return found == parts.end() ? std::nullopt : std::optional(int(found - parts.begin()));
}

}  // namespace mg::inline engine

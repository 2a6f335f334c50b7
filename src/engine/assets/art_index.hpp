// The lists that the asset baker writes beside its atlases. Game code reaches them through Sprite and Figure.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/figure.hpp"
#include "engine/assets/sprite.hpp"

namespace mg::inline engine {

// One folder of sprites, or one figure.
struct ArtIndex {
    // Read on first use and kept for the life of the process. A folder that does not exist is empty.
    static const ArtIndex& Of(std::string_view folder);

    std::vector<Atlas> pages;
    std::map<std::string, SpriteData, std::less<>> sprites;  // By full name.
    std::optional<FigureData> figure;
};

}  // namespace mg::inline engine

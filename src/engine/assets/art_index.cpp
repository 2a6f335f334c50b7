/*
 * Turns a folder's JSON list into an ArtIndex of atlas pages, sprites and perhaps a figure. Of
 * looks in a cache shared by all threads and has Read fill a new entry, first with sprites and
 * then with the figure, whose parts look their sprites up by name. Entries are filled in place and
 * stay in the map, because pointers into them are handed out.
 */
#include "engine/assets/art_index.hpp"

#include <mutex>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_files.hpp"
#include "engine/device/log.hpp"

namespace mg::inline engine {
namespace {

using nlohmann::json;

glm::vec2 Point(const json& pair) {
    return {pair.at(0).get<float>(), pair.at(1).get<float>()};
}

void ReadSprites(const json& list, std::string_view folder, ArtIndex& index) {
    // All pages go in before the first sprite, since sprites keep the address of their page and a
    // growing vector would move it.
    for (const json& page : list.at("pages")) index.pages.push_back({page.at("file"), Point(page.at("size"))});
    for (const auto& [shortName, sprite] : list.at("sprites").items()) {
        const std::string name = fmt::format("{}/{}", folder, shortName);
        const json &rect = sprite.at("rect"), &border = sprite.at("border");
        index.sprites[name] = {.name = name,
                               .atlas = &index.pages.at(sprite.at("page")),
                               .rect = {rect.at(0), rect.at(1), rect.at(2), rect.at(3)},
                               .size = Point(sprite.at("size")),
                               .pivot = Point(sprite.at("pivot")),
                               .border = {border.at(0), border.at(1), border.at(2), border.at(3)}};
    }
}

FigureData ReadFigure(const json& list, std::string_view folder, const ArtIndex& index) {
    // Takes what follows the last slash: "figures/hero" gives "hero". Without a slash, rfind gives
    // npos, and adding 1 wraps to 0, which keeps the whole text.
    FigureData figure{std::string(folder.substr(folder.rfind('/') + 1)), list.at("rig"), list.at("skins")};
    for (const json& part : list.at("parts")) {
        FigurePart& added = figure.parts.emplace_back(FigurePart{part.at("name"), part.at("parent")});
        added.pivot = Point(part.at("pivot"));
        for (const std::string name : part.at("sprites")) {
            // An empty name still takes a place in the list, so that the position stays equal to
            // the skin number.
            added.sprites.push_back(name.empty() ? Sprite()
                                                 : Sprite(index.sprites.at(fmt::format("{}/{}", folder, name))));
        }
    }
    // Needs a second pass, as the parent's pivot may not have been read when its child was.
    for (FigurePart& part : figure.parts) {
        part.offset = part.parent < 0 ? part.pivot : part.pivot - figure.parts.at(part.parent).pivot;
        for (const Sprite sprite : part.sprites) {
            if (!sprite) continue;
            // The sprite's pivot is a fraction of its size. With the part at (10, 50), a size of
            // (20, 40) and a pivot of (0.5, 0.5), the box runs from (0, 30) to (20, 70). The
            // bounds start at zero, so they include the feet.
            const glm::vec2 corner = part.pivot - sprite.Pivot() * sprite.Size();
            figure.boundsMin = glm::min(figure.boundsMin, corner);
            figure.boundsMax = glm::max(figure.boundsMax, corner + sprite.Size());
        }
    }
    return figure;
}

void Read(std::string_view file, std::string_view folder, ArtIndex& index) {
    try {
        const json list = json::parse(ReadAsset(file));
        ReadSprites(list, folder, index);
        if (list.contains("parts")) index.figure = ReadFigure(list, folder, index);
    } catch (const std::exception& error) {
        LogError("{} is damaged: {}", file, error.what());
        // Drops what was read before the error, so a damaged list looks like an empty folder.
        index = {};
    }
}

}  // namespace

const ArtIndex& ArtIndex::Of(std::string_view folder) {
    static const ArtIndex kNone;
    static std::mutex mutex;
    static std::map<std::string, ArtIndex, std::less<>> loaded;

    // Held while reading too, so nothing that Read calls may come back to Of: the mutex is not
    // recursive.
    const std::scoped_lock lock(mutex);
    if (const auto known = loaded.find(folder); known != loaded.end()) return known->second;
    const std::string file = fmt::format("art/{}.json", folder);
    if (!AssetExists(file)) return kNone;

    // The entry exists before it is read, so a damaged file is logged once and stays empty. A
    // missing one is not entered and is looked for again next time.
    ArtIndex& index = loaded[std::string(folder)];
    Read(file, folder, index);
    return index;
}

}  // namespace mg::inline engine

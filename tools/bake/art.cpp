/*
 * Bakes SVG art into PNG atlas pages and a JSON index for each group. FindArtGroups sorts the
 * pictures into groups, and BakeArt then bakes one group at a time, either as a folder of loose
 * sprites or as a single figure with parts. Both ways go through WriteAtlas, which writes the
 * pages and returns the index; a figure adds its own entries to it before it is saved.
 */
#include "bake/art.hpp"

#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bake/cutting.hpp"
#include "bake/packer.hpp"

namespace mg::bake {
namespace {

using nlohmann::json;

template <class Vector>
json Pair(Vector vector) {
    return json::array({vector.x, vector.y});
}

// Throws if two sprites share a name, since the index is keyed by name and the later one would
// overwrite the earlier.
std::vector<CutSprite> CutFolder(const ArtGroup& group, const Palette& palette, const Cache& cache) {
    // One slot for each file, made beforehand: the parallel jobs write only their own, and the
    // merge below follows the order of the files, not of the threads.
    std::vector<std::vector<CutSprite>> byFile(group.files.size());
    ParallelFor(byFile.size(), [&](size_t index) { byFile[index] = CutPicture(group.files[index], palette, cache); });

    std::map<std::string, fs::path> origins;
    std::vector<CutSprite> sprites;
    for (size_t index = 0; index < byFile.size(); ++index) {
        for (CutSprite& sprite : byFile[index]) {
            const auto [origin, isNew] = origins.emplace(sprite.name, group.files[index]);
            if (!isNew) {
                throw std::runtime_error(fmt::format("{}: the sprite \"{}\" is also in {}", group.files[index].string(),
                                                     sprite.name, origin->second.string()));
            }
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

// Sprites and placements are matched by position, so the images must be packed in the order of the
// sprites.
json WriteAtlas(const std::string& name, const std::vector<CutSprite>& sprites, const fs::path& output) {
    std::vector<const Image*> images;
    for (const CutSprite& sprite : sprites) images.push_back(&sprite.image);
    const Packing packing = Pack(images);

    json index = {{"pages", json::array()}, {"sprites", json::object()}};
    // Relative to the output folder, for the index as well as for saving: page 0 of "icons" is
    // art/icons.0.png.
    const auto pageFile = [&](size_t page) { return fmt::format("art/{}.{}.png", name, page); };
    ParallelFor(packing.pages.size(), [&](size_t page) { packing.pages[page].Save(output / pageFile(page)); });
    for (size_t page = 0; page < packing.pages.size(); ++page) {
        index["pages"].push_back({{"file", pageFile(page)}, {"size", Pair(packing.pages[page].Size())}});
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& [page, box] = packing.placements[i];
        index["sprites"][sprites[i].name] = {{"page", page},
                                             {"rect", {box.corner.x, box.corner.y, box.size.x, box.size.y}},
                                             {"size", Pair(sprites[i].size)},
                                             {"pivot", Pair(sprites[i].pivot)},
                                             {"border", sprites[i].border}};
    }
    return index;
}

json WriteFigure(const std::string& name, const CutFigure& figure, const fs::path& output) {
    json index = WriteAtlas(name, figure.sprites, output);
    index["rig"] = figure.rig;
    index["skins"] = figure.skinCount;
    // The "parts" array comes into being with the first push_back, so a figure without parts has
    // no such key.
    for (const CutPart& part : figure.parts) {
        index["parts"].push_back(
            {{"name", part.name}, {"parent", part.parent}, {"pivot", Pair(part.pivot)}, {"sprites", part.sprites}});
    }
    return index;
}

}  // namespace

std::vector<ArtGroup> FindArtGroups(const fs::path& artFolder) {
    std::map<std::string, ArtGroup> byName;
    for (const fs::path& file : FilesBelow(artFolder)) {
        if (file.extension() != ".svg" || file.filename().string().starts_with('_')) continue;
        const fs::path folder = file.lexically_relative(artFolder).parent_path();
        if (folder.empty()) throw std::runtime_error(fmt::format("{}: art belongs in a folder", file.string()));

        // Only files directly in figures are figures, each a group of its own: figures/knight.svg
        // gives "figures/knight". Those in figures/old share one plain atlas, "figures/old".
        const bool isFigure = folder == "figures";
        const std::string name = isFigure ? folder / file.stem() : folder;
        // The first file of a name creates the group; later ones join it. No group is ever empty,
        // which BakeArt relies on when it takes files[0].
        byName.try_emplace(name, ArtGroup{name, {}, isFigure}).first->second.files.push_back(file);
    }
    std::vector<ArtGroup> groups;
    for (auto& [name, group] : byName) groups.push_back(std::move(group));
    return groups;
}

void BakeArt(const ArtGroup& group, const Palette& palette, const Cache& cache, const fs::path& output) {
    const json index = group.isFigure ? WriteFigure(group.name, CutFigureParts(group.files[0], palette, cache), output)
                                      : WriteAtlas(group.name, CutFolder(group, palette, cache), output);
    WriteFile(output / fmt::format("art/{}.json", group.name), index.dump());
}

}  // namespace mg::bake

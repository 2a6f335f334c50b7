#pragma once

#include <string>
#include <vector>

#include "bake/files.hpp"

namespace mg::bake {

class Cache;
class Palette;

// The drawings that share an atlas: those of one folder, or one figure.
struct ArtGroup {
    std::string name;  // What its sprites' names begin with: "icons", "figures/Knight".
    std::vector<fs::path> files;
    bool isFigure = false;
};

std::vector<ArtGroup> FindArtGroups(const fs::path& artFolder);

// Writes art/<name>.json, which lists the sprites, and the pages art/<name>.<n>.png into the output folder.
void BakeArt(const ArtGroup& group, const Palette& palette, const Cache& cache, const fs::path& output);

}  // namespace mg::bake

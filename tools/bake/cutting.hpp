// Turns drawings into sprites: a single picture, a sheet, or a figure.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bake/drawing.hpp"

namespace mg::bake {

struct CutSprite {
    std::string name;
    Image image;
    glm::vec2 size{};               // In reference pixels.
    glm::vec2 pivot{0.5f};          // As a fraction of the size, y up.
    std::array<float, 4> border{};  // Left, top, right, bottom.
};

struct CutPart {
    std::string name;
    int parent = -1;
    glm::vec2 pivot{};                 // From the feet, y up.
    std::vector<std::string> sprites;  // By skin; an empty name where nothing is drawn.
};

struct CutFigure {
    std::string rig;
    int skinCount = 1;
    std::vector<CutPart> parts;
    std::vector<CutSprite> sprites;
};

// The elements with a data-sprite box, or else the whole drawing under its file's name.
std::vector<CutSprite> CutPicture(const fs::path& file, const Palette& palette, const Cache& cache);

// Every part in every skin, trimmed to what is drawn.
CutFigure CutFigureParts(const fs::path& file, const Palette& palette, const Cache& cache);

}  // namespace mg::bake

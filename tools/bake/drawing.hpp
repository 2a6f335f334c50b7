#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <pugixml.hpp>

#include "bake/cache.hpp"
#include "bake/image.hpp"

namespace mg::bake {

// The shared definitions: those of the files whose names begin with an underscore.
class Palette {
public:
    explicit Palette(const fs::path& artFolder);

    const std::vector<fs::path>& Files() const { return _files; }
    // Those that a drawing may use: from its own folder and the folders above it. A drawing outside the art folder,
    // such as one of the server's pictures, may use those at the top of it.
    std::vector<pugi::xml_node> Definitions(const fs::path& drawing) const;

private:
    fs::path _folder;
    std::vector<fs::path> _files;
    pugi::xml_document _definitions;  // One element for each file, in the same order.
};

// The figures whose portraits a drawing shows.
std::vector<fs::path> SittersOf(const fs::path& drawing);

// Throws unless rsvg-convert can draw a picture inside a picture, as portraits are. Without its image loader it draws
// nothing in their place, and says nothing. `scratch` is an empty folder to work in.
void CheckPortraitsCanBeDrawn(const fs::path& scratch);

// An SVG file, with what it uses of the palette pasted in, as it looks in one skin.
class Drawing {
public:
    // A rectangle in the drawing's own coordinates, y down.
    struct Area {
        glm::vec2 corner{}, size{};
    };

    // An element to render without its surroundings.
    struct Cutout {
        pugi::xml_node element;
        Area area;
    };

    Drawing(fs::path file, const Palette& palette, int skin = 0);

    pugi::xml_node Root() const { return _document.document_element(); }
    Area Canvas() const { return _canvas; }
    // One more than the highest skin that the file mentions.
    int SkinCount() const { return _skinCount; }
    // Reference pixels to one unit of the drawing.
    float Unit() const { return _unit; }
    // Baked pixels to one unit of the drawing. The root's data-scale asks for more or less detail than usual.
    float Resolution() const { return _resolution; }

    Image Render(const Cache& cache) const;
    std::vector<Image> Render(std::span<const Cutout> cutouts, const Cache& cache) const;

    // An attribute that holds exactly `count` numbers; nothing if the element lacks it.
    std::optional<std::vector<float>> Numbers(pugi::xml_node element, const char* attribute, size_t count) const;
    [[noreturn]] void Fail(pugi::xml_node element, std::string_view problem) const;

private:
    void Measure();
    void PastePalette(const Palette& palette);
    void ChooseSkin(int skin);
    void PastePortraits(const Palette& palette);
    std::vector<Image> RenderSideBySide(std::span<const Cutout> cutouts, const Cache& cache) const;
    Image Rasterise(const pugi::xml_document& document, glm::ivec2 size, const Cache& cache) const;

    fs::path _file;
    std::string _text;
    pugi::xml_document _document;
    Area _canvas;
    int _skinCount = 1;
    float _unit = 1;
    float _resolution = 1;
};

}  // namespace mg::bake

/*
 * Cuts drawings into named sprites, with sizes, pivots and borders converted from drawing units
 * with y down to reference pixels or fractions with y up. CutPicture renders the marked boxes of a
 * file, or its whole canvas. CutFigureParts first reads the skeleton, then loads the file again
 * for each skin and adds that skin's sprites to the same parts. The order of the root's groups
 * ties the two together: a part's index in the skeleton is its group's index in every skin.
 */
#include "bake/cutting.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace mg::bake {
namespace {

std::string IdOf(const Drawing& drawing, pugi::xml_node element) {
    if (!element.attribute("id")) drawing.Fail(element, fmt::format("this <{}> needs an id", element.name()));
    return element.attribute("id").value();
}

glm::vec2 PointOf(const Drawing& drawing, pugi::xml_node element, const char* attribute) {
    const auto numbers = drawing.Numbers(element, attribute, 2);
    if (!numbers) drawing.Fail(element, fmt::format("this <{}> needs {}", element.name(), attribute));
    return {(*numbers)[0], (*numbers)[1]};
}

// Flips y as well: in an area with corner (10, 0) and size (40, 40), the point (30, 10) becomes
// (0.5, 0.75).
glm::vec2 FractionOf(Drawing::Area area, glm::vec2 point) {
    const glm::vec2 fraction = (point - area.corner) / area.size;
    return {fraction.x, 1 - fraction.y};
}

CutSprite Describe(const Drawing& drawing, const Drawing::Cutout& cutout, std::string name, Image image) {
    const auto& [element, area] = cutout;
    CutSprite sprite{std::move(name), std::move(image), area.size * drawing.Unit()};
    if (element.attribute("data-pivot")) sprite.pivot = FractionOf(area, PointOf(drawing, element, "data-pivot"));
    // The borders are checked while still in drawing units, like the area, and only then scaled.
    // Borders that just meet are allowed.
    if (const auto border = drawing.Numbers(element, "data-border", 4)) {
        const auto& b = *border;
        if (b[0] + b[2] > area.size.x || b[1] + b[3] > area.size.y) drawing.Fail(element, "its borders overlap");
        std::ranges::transform(b, sprite.border.begin(), [&](float width) { return width * drawing.Unit(); });
    }
    return sprite;
}

// Only groups directly below the root are parts. Groups nested in them belong to the part's
// picture.
std::vector<pugi::xml_node> PartsOf(const Drawing& figure) {
    std::vector<pugi::xml_node> parts;
    for (const pugi::xpath_node& found : figure.Root().select_nodes("g")) parts.push_back(found.node());
    return parts;
}

std::vector<CutPart> ReadSkeleton(const Drawing& figure) {
    const glm::vec2 origin = PointOf(figure, figure.Root(), "data-origin");
    const std::vector elements = PartsOf(figure);
    if (elements.empty()) figure.Fail(figure.Root(), "a figure needs parts");
    const auto indexOf = [&](std::string_view id) {
        const auto found = std::ranges::find(elements, id, [&](pugi::xml_node part) { return IdOf(figure, part); });
        return found == elements.end() ? -1 : int(found - elements.begin());
    };

    std::vector<CutPart> parts;
    for (const pugi::xml_node element : elements) {
        const std::string name = IdOf(figure, element), parent = element.attribute("data-parent").value();
        // indexOf finds the first element with an id, which for a unique name is the one about to
        // be added. If "arm" stands at 1 and again at 3, the search at 3 gives 1 and fails.
        if (indexOf(name) != std::ssize(parts)) figure.Fail(element, fmt::format("a second part \"{}\"", name));
        if (!parent.empty() && indexOf(parent) < 0) figure.Fail(element, fmt::format("no part \"{}\"", parent));
        // With the origin at (50, 100), a pivot at (50, 60) and a unit of 2, the result is (0,
        // 80): 80 reference pixels above the origin.
        const glm::vec2 pivot = (PointOf(figure, element, "data-pivot") - origin) * glm::vec2(1, -1) * figure.Unit();
        parts.push_back({name, indexOf(parent), pivot});
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        size_t depth = 0;
        for (int above = parts[index].parent; above >= 0; above = parts[above].parent) {
            // Without a cycle, a chain among n parts has fewer than n steps up, so a count above n
            // proves one.
            if (++depth > parts.size()) figure.Fail(elements[index], "its parents form a cycle");
        }
    }
    return parts;
}

void CutSkin(const Drawing& drawing, int skin, const Cache& cache, CutFigure& figure) {
    const std::vector elements = PartsOf(drawing);
    std::vector<Drawing::Cutout> cutouts;
    std::vector<CutPart*> parts;
    for (size_t index = 0; index < elements.size(); ++index) {
        // Each part gets a name for this skin even if nothing is drawn, so that the skin number
        // stays a valid index into sprites.
        figure.parts[index].sprites.emplace_back();
        if (!elements[index].select_node("*")) continue;
        cutouts.push_back({elements[index], drawing.Canvas()});
        parts.push_back(&figure.parts[index]);
    }

    const std::vector images = drawing.Render(cutouts, cache);
    for (size_t index = 0; index < images.size(); ++index) {
        const Box visible = images[index].VisibleBox();
        if (visible.size.x == 0) continue;
        // A clear pixel all round keeps the edge smooth when the part turns.
        const Box box{visible.corner - 1, visible.size + 2};
        // Turns the box from pixels back into drawing units. At resolution 2, a box that begins at
        // pixel 10 begins 5 units from the canvas corner.
        const Drawing::Area area{drawing.Canvas().corner + glm::vec2(box.corner) / drawing.Resolution(),
                                 glm::vec2(box.size) / drawing.Resolution()};
        CutPart& part = *parts[index];
        // Skin 0 keeps the plain name, and later skins add their number: "arm", then "arm@1".
        part.sprites.back() = skin == 0 ? part.name : fmt::format("{}@{}", part.name, skin);
        figure.sprites.push_back(
            Describe(drawing, {cutouts[index].element, area}, part.sprites.back(), images[index].Cropped(box)));
    }
}

}  // namespace

std::vector<CutSprite> CutPicture(const fs::path& file, const Palette& palette, const Cache& cache) {
    const Drawing drawing(file, palette);
    std::vector<Drawing::Cutout> cutouts;
    for (const pugi::xpath_node& found : drawing.Root().select_nodes(".//*[@data-sprite]")) {
        // The query matched only elements that have the attribute, so Numbers returns a value here
        // or fails over a wrong count.
        const std::vector box = *drawing.Numbers(found.node(), "data-sprite", 4);
        if (box[2] <= 0 || box[3] <= 0) drawing.Fail(found.node(), "its data-sprite box is empty");
        cutouts.push_back({found.node(), {{box[0], box[1]}, {box[2], box[3]}}});
    }
    if (cutouts.empty()) {
        return {Describe(drawing, {drawing.Root(), drawing.Canvas()}, file.stem(), drawing.Render(cache))};
    }

    std::vector images = drawing.Render(cutouts, cache);
    std::vector<CutSprite> sprites;
    for (size_t i = 0; i < cutouts.size(); ++i) {
        sprites.push_back(Describe(drawing, cutouts[i], IdOf(drawing, cutouts[i].element), std::move(images[i])));
    }
    return sprites;
}

CutFigure CutFigureParts(const fs::path& file, const Palette& palette, const Cache& cache) {
    const Drawing drawing(file, palette);
    CutFigure figure{drawing.Root().attribute("data-rig").value(), drawing.SkinCount(), ReadSkeleton(drawing)};
    for (int skin = 0; skin < figure.skinCount; ++skin) CutSkin(Drawing(file, palette, skin), skin, cache, figure);
    return figure;
}

}  // namespace mg::bake

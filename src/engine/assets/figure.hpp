#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/sprite.hpp"

namespace mg::inline engine {

// A bone of a figure, and the slot that draws on it. Positions are reference pixels, y up.
struct FigurePart {
    std::string name;
    int parent = -1;     // An index into Figure::Parts(), or -1. A parent may come after its child.
    glm::vec2 pivot{};   // From the figure's feet, in the pose in which it was drawn.
    glm::vec2 offset{};  // From the parent's pivot, or from the feet.
    // By skin, each with its Pivot() on the bone. Empty for a marker bone and where a skin does not show the part.
    std::vector<Sprite> sprites;

    // A skin that the figure lacks looks like skin 0.
    Sprite SpriteFor(int skin) const;
};

struct FigureData {
    std::string name;
    std::string rig;
    int skinCount = 1;
    glm::vec2 boundsMin{}, boundsMax{};
    std::vector<FigurePart> parts;
};

// A character cut into parts, by value: as cheap to copy and compare as a pointer. An empty figure has no parts.
class Figure {
public:
    Figure() = default;

    // The figure drawn in art/figures/<name>.svg, or an empty one.
    static Figure Find(std::string_view name);
    // As Find, but an unknown name throws std::invalid_argument. The empty text is the empty figure.
    static Figure Parse(std::string_view name);
    // The names of all figures, sorted.
    static std::vector<std::string> Names();

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const Figure&) const = default;

    const std::string& Name() const { return Data().name; }
    // The skeleton whose animations fit this figure.
    const std::string& Rig() const { return Data().rig; }
    int SkinCount() const { return Data().skinCount; }
    // The corners of the box around everything drawn, from the feet.
    glm::vec2 BoundsMin() const { return Data().boundsMin; }
    glm::vec2 BoundsMax() const { return Data().boundsMax; }
    // In drawing order, back to front.
    std::span<const FigurePart> Parts() const { return Data().parts; }
    std::optional<int> IndexOf(std::string_view part) const;

private:
    explicit Figure(const FigureData* data) : _data(data) {}

    const FigureData& Data() const { return _data ? *_data : kEmpty; }

    static const FigureData kEmpty;
    const FigureData* _data = nullptr;
};

}  // namespace mg::inline engine

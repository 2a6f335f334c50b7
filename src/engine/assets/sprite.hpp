#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace mg::inline engine {

// One baked picture file, shared by the sprites in it. It lives as long as the process, so its address identifies it.
struct Atlas {
    std::string file;  // A PNG with straight alpha, relative to the assets folder.
    glm::ivec2 size{};
};

// A rectangle of an atlas, in pixels from its upper left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The edges of a nine-slice sprite that do not stretch, in reference pixels.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct SpriteData {
    std::string name;
    const Atlas* atlas = nullptr;
    PixelRect rect;
    glm::vec2 size{};
    glm::vec2 pivot{0.5f};
    SpriteBorder border;
};

// A baked picture, by value: as cheap to copy and compare as a pointer. An empty sprite has no name and no size.
class Sprite {
public:
    Sprite() = default;
    // The data must outlive the sprite.
    explicit Sprite(const SpriteData& data) : _data(&data) {}

    // The sprite called "<folder>/<name>", or an empty one.
    static Sprite Find(std::string_view name);
    // As Find, but an unknown name throws std::invalid_argument. The empty text is the empty sprite.
    static Sprite Parse(std::string_view name);
    // The sprites of one folder whose names begin with the prefix ("avatars/", "icons/spell_"), sorted by name.
    static std::vector<Sprite> WithPrefix(std::string_view prefix);

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const { return Data().name; }
    // The name without its folder.
    std::string_view ShortName() const;
    // Null for the empty sprite.
    const Atlas* GetAtlas() const { return Data().atlas; }
    PixelRect Rect() const { return Data().rect; }
    // In reference pixels; smaller than Rect() where the art was baked with extra detail.
    glm::vec2 Size() const { return Data().size; }
    // As a fraction of the size from the lower left corner, y up. A figure's part may have it outside 0..1.
    glm::vec2 Pivot() const { return Data().pivot; }
    SpriteBorder Border() const { return Data().border; }

private:
    const SpriteData& Data() const { return _data ? *_data : kEmpty; }

    static const SpriteData kEmpty;
    const SpriteData* _data = nullptr;
};

}  // namespace mg::inline engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

namespace mg::bake {

// A rectangle of pixels, y down.
struct Box {
    glm::ivec2 corner{}, size{};
};

// Pixels with straight alpha.
class Image {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    Image() = default;
    explicit Image(glm::ivec2 size) : _size(size), _pixels(size_t(size.x) * size.y) {}

    static Image Load(const std::filesystem::path& png);
    void Save(const std::filesystem::path& png) const;

    bool operator==(const Image&) const = default;
    glm::ivec2 Size() const { return _size; }
    Pixel& At(int x, int y) { return _pixels[size_t(y) * _size.x + x]; }
    Pixel At(int x, int y) const { return _pixels[size_t(y) * _size.x + x]; }

    // The smallest box around everything visible; of no size if nothing is.
    Box VisibleBox() const;
    // What the box has outside the image comes out transparent.
    Image Cropped(Box box) const;
    // Copies the other image in, and repeats its outermost pixels `extrusion` times around it.
    void Paste(const Image& other, glm::ivec2 corner, int extrusion);
    // Gives transparent pixels the colour of their visible neighbours, which filtering would otherwise darken.
    void BleedColours();

private:
    glm::ivec2 _size{};
    std::vector<Pixel> _pixels;
};

}  // namespace mg::bake

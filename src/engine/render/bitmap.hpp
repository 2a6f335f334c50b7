#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/sprite.hpp"

namespace mg::inline engine {

// A colour already multiplied by its alpha, so that filtering leaves no dark fringes and alpha 0 adds light.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

// A picture in memory, in rows from the top.
class Bitmap {
public:
    // The longest side of a picture that Decode accepts.
    static constexpr int kMaxSide = 4096;

    Bitmap() = default;
    explicit Bitmap(glm::ivec2 size, Pixel fill = {});

    // Reads a PNG or JPEG. Anything else, a damaged picture and one that is too large give nothing.
    static std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<Bitmap> Load(const std::filesystem::path& file);
    // Creates the file's folder if need be. Throws std::runtime_error if it cannot write.
    void SavePng(const std::filesystem::path& file) const;

    glm::ivec2 Size() const { return _size; }
    Pixel& At(int x, int y) { return _pixels[Index(x, y)]; }
    const Pixel& At(int x, int y) const { return _pixels[Index(x, y)]; }
    std::span<const Pixel> Pixels() const { return _pixels; }

    // A copy of an area, made smaller by a whole factor by averaging.
    Bitmap Reduced(PixelRect area, int factor) const;
    void Desaturate();
    // The pixels with their alpha divided out, as files and the window system want them.
    std::vector<Pixel> StraightPixels() const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _size.x + x; }

    glm::ivec2 _size{};
    std::vector<Pixel> _pixels;
};

}  // namespace mg::inline engine

#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <utility>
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
    // Hands out memory already cleared by the system, and leaves it so where an element is made without a value, which
    // holds only for a vector that is made at its size and never grows. The pages of a large clear picture then take
    // no memory until something is written on them: a page of glyphs that a screen fills a third of holds a third of
    // its size.
    template <class T>
    struct ClearedAllocator {
        using value_type = T;

        ClearedAllocator() = default;
        template <class U>
        ClearedAllocator(const ClearedAllocator<U>&) {}

        T* allocate(std::size_t count) {
            if (void* memory = std::calloc(count, sizeof(T))) return static_cast<T*>(memory);
            throw std::bad_alloc();
        }
        void deallocate(T* memory, std::size_t) { std::free(memory); }
        // The cleared bytes are the element already (only trivial types are kept here).
        template <class U>
        void construct(U*) {}
        template <class U, class... Values>
        void construct(U* at, Values&&... values) {
            ::new (static_cast<void*>(at)) U(std::forward<Values>(values)...);
        }

        template <class U>
        bool operator==(const ClearedAllocator<U>&) const {
            return true;
        }
    };

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _size.x + x; }

    glm::ivec2 _size{};
    std::vector<Pixel, ClearedAllocator<Pixel>> _pixels;
};

}  // namespace mg::inline engine

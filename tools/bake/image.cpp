/*
 * Reads and writes PNG files through libpng's simplified interface and does the pixel work that
 * atlas pages need. Pixels lie row by row without gaps, so the vector behind an Image goes to
 * libpng as it is. Cropped clips its box to the image, while Paste and At check no bounds: the
 * caller must make the target big enough, extrusion included.
 */
#include "bake/image.hpp"

#include <algorithm>
#include <stdexcept>

#include <png.h>
#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace mg::bake {
namespace {

// These libpng calls return zero on failure and leave the reason in the image's message.
void Check(int succeeded, const png_image& image, const std::filesystem::path& file) {
    if (!succeeded) throw std::runtime_error(file.string() + ": " + image.message);
}

}  // namespace

Image Image::Load(const std::filesystem::path& png) {
    png_image header{.version = PNG_IMAGE_VERSION};
    Check(png_image_begin_read_from_file(&header, png.c_str()), header, png);
    // Set between the two reading steps, this has libpng convert whatever the PNG holds into four
    // bytes a pixel, the layout of Pixel.
    header.format = PNG_FORMAT_RGBA;
    Image image(glm::ivec2(header.width, header.height));
    Check(png_image_finish_read(&header, nullptr, image._pixels.data(), 0, nullptr), header, png);
    return image;
}

void Image::Save(const std::filesystem::path& png) const {
    png_image header{.version = PNG_IMAGE_VERSION,
                     .width = png_uint_32(_size.x),
                     .height = png_uint_32(_size.y),
                     .format = PNG_FORMAT_RGBA,
                     .flags = PNG_IMAGE_FLAG_FAST};
    std::filesystem::create_directories(png.parent_path());
    Check(png_image_write_to_file(&header, png.c_str(), 0, _pixels.data(), 0, nullptr), header, png);
}

Box Image::VisibleBox() const {
    // Both corners start beyond the opposite edge, so the first visible pixel sets them, and
    // last.x is still -1 if there was none. Visible columns 3 to 5 give a width of 5 - 3 + 1 = 3.
    glm::ivec2 first = _size, last(-1);
    for (int y = 0; y < _size.y; ++y) {
        for (int x = 0; x < _size.x; ++x) {
            if (At(x, y).a == 0) continue;
            first = glm::min(first, {x, y});
            last = glm::max(last, {x, y});
        }
    }
    return last.x < 0 ? Box{} : Box{first, last - first + 1};
}

Image Image::Cropped(Box box) const {
    Image result(box.size);
    // The overlap of box and image, in this image's coordinates. With a corner at x = -2 and a
    // width of 5, columns 0 to 2 are read and land in columns 2 to 4 of the result.
    const glm::ivec2 begin = glm::max(box.corner, 0), end = glm::min(box.corner + box.size, _size);
    for (int y = begin.y; y < end.y; ++y) {
        for (int x = begin.x; x < end.x; ++x) result.At(x - box.corner.x, y - box.corner.y) = At(x, y);
    }
    return result;
}

void Image::Paste(const Image& other, glm::ivec2 corner, int extrusion) {
    const glm::ivec2 last = other._size - 1;
    for (int y = -extrusion; y <= last.y + extrusion; ++y) {
        for (int x = -extrusion; x <= last.x + extrusion; ++x) {
            // Clamping repeats the edge: for an image 4 wide and an extrusion of 2, x runs from -2
            // to 5 and reads columns 0 0 0 1 2 3 3 3.
            At(corner.x + x, corner.y + y) = other.At(std::clamp(x, 0, last.x), std::clamp(y, 0, last.y));
        }
    }
}

void Image::BleedColours() {
    for (int y = 0; y < _size.y; ++y) {
        for (int x = 0; x < _size.x; ++x) {
            if (At(x, y).a != 0) continue;
            glm::ivec4 sum(0);
            for (int nearY = std::max(y - 1, 0); nearY <= std::min(y + 1, _size.y - 1); ++nearY) {
                for (int nearX = std::max(x - 1, 0); nearX <= std::min(x + 1, _size.x - 1); ++nearX) {
                    const Pixel near = At(nearX, nearY);
                    // Colours are weighted by alpha: reds of 200 at alpha 255 and 100 at alpha 85
                    // give 59500 / 340 = 175.
                    sum += glm::ivec4(near.r, near.g, near.b, 1) * int(near.a);
                }
            }
            // Alpha stays 0, so a pixel filled here weighs nothing for its neighbours. That lets
            // the loop work in place, and colour spreads by one pixel only.
            if (sum.a > 0) At(x, y) = {uint8_t(sum.r / sum.a), uint8_t(sum.g / sum.a), uint8_t(sum.b / sum.a), 0};
        }
    }
}

}  // namespace mg::bake

// Everyday chores with buttons, images and colours.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/sprite.hpp"
#include "engine/math/color.hpp"

namespace mg::inline engine {
class Button;
class Image;
}  // namespace mg::inline engine

namespace mg::ui {

namespace ButtonExtension {

void SetActive(Button& button, bool isActive);
// These two take the first label or image at or below the button's object.
void SetText(Button& button, std::string title);
void SetIconColor(Button& button, Color color);

}  // namespace ButtonExtension

namespace ImageExtensions {

// Hides the image's object if the sprite is empty, and shows it otherwise.
void SetSprite(Image& image, Sprite sprite);

}  // namespace ImageExtensions

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Color32&) const = default;
};

namespace ColorExtension {

Color ToColor(Color32 color);
// Truncates, and wraps a channel that is out of range.
Color32 ToColor32(Color color);

}  // namespace ColorExtension
}  // namespace mg::ui

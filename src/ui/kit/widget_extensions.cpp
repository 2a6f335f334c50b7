/*
 * Small helpers that set the look of buttons and images, and convert colors between floats and
 * bytes.
 */
#include "ui/kit/widget_extensions.hpp"

#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"

namespace mg::ui {

void ButtonExtension::SetActive(Button& button, bool isActive) {
    button.Object().SetActive(isActive);
}

void ButtonExtension::SetText(Button& button, std::string title) {
    // Inactive children are searched too, so a label can be set while it is hidden. A button
    // without one is left as it is.
    if (auto* label = button.Object().FindInChildren<Text>(Inactive::Include)) label->SetText(std::move(title));
}

void ButtonExtension::SetIconColor(Button& button, Color color) {
    if (auto* icon = button.Object().FindInChildren<Image>(Inactive::Include)) icon->color = color;
}

void ImageExtensions::SetSprite(Image& image, Sprite sprite) {
    image.overrideSprite = sprite;
    // An empty sprite hides the whole object, and a later one brings it back.
    image.Object().SetActive(bool(sprite));
}

Color ColorExtension::ToColor(Color32 color) {
    return {color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f};
}

Color32 ColorExtension::ToColor32(Color color) {
    // The fraction is cut off and not rounded: 0.5 gives 127.5 and so 127, while 1 gives 255.
    const auto byte = [](float channel) { return std::uint8_t(int(channel * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace mg::ui

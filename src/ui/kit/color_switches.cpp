/*
 * Sets the colour of the Image or Text on the same object, from a flag or from a tag looked up in
 * a list.
 */
#include "ui/kit/color_switches.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(ColorImage, Component, _activeColor, _inactiveColor);
MG_RECORD(ColorTag, tag, color);
MG_COMPONENT(RichTextColorApplier, Component, _colorTags, _defaultColor, ApplyTextColor);

// Until the first call the image keeps its own colour, even though Active() already says false.
void ColorImage::SetActive(bool active) {
    _active = active;
    Object().Get<Image>().color = active ? _activeColor : _inactiveColor;
}

void RichTextColorApplier::ApplyTextColor(const std::string& colorTag) {
    // With duplicate tags the first one wins.
    const auto found = std::ranges::find(_colorTags, colorTag, &ColorTag::tag);
    Object().Get<Text>().color = found != _colorTags.end() ? found->color : _defaultColor;
}

}  // namespace mg::ui

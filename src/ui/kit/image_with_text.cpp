/*
 * Sets a badge's caption and picture; the label is looked up at first use, even on an inactive
 * object, and its handle is kept for later calls.
 */
#include "ui/kit/image_with_text.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(ImageWithText, Component, SetText, SetImage);

Text& ImageWithText::RichText() {
    if (!_text) _text = Object().FindInChildren<Text>(Inactive::Include);
    return *_text;
}

void ImageWithText::SetText(std::string text) {
    RichText().SetText(std::move(text));
}

void ImageWithText::SetImage(Sprite sprite) {
    Object().Get<Image>().overrideSprite = sprite;
}

}  // namespace mg::ui

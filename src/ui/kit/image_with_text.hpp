// A picture with a caption, such as a cost or a counter on its badge.
#pragma once

#include <string>

#include "engine/assets/sprite.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

class ImageWithText : public Component {
public:
    // The first label at or below the object.
    Text& RichText();
    void SetText(std::string text);
    void SetImage(Sprite sprite);

    bool Active() const { return Object().Active(); }
    void SetActive(bool active) { Object().SetActive(active); }

private:
    Handle<Text> _text;
};

}  // namespace mg::ui

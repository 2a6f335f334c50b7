// One short message at a time, over everything else.
#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

class Toast : public Component {
public:
    // Replaces the message that is showing, and starts over.
    void Show(const std::string& text);

private:
    void Hided();

    Handle<Text> _message;
};

}  // namespace mg::ui

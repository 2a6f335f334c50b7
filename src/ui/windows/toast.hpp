// One short message at a time, over everything else. It takes the first of its heights at which it covers no label or
// control of the window on top, so that it never hides what the player reads or clicks.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

class Toast : public Component {
public:
    // Replaces the message that is showing, and starts over.
    void Show(const std::string& text);
    // The same, clear of what the window shows if it can be.
    void ShowOver(const std::string& text, const SceneObject& window);

private:
    void OnAwake() override;
    void Hided();
    void PlaceClearOf(const SceneObject& window);
    int Covered(const SceneObject& window) const;

    Handle<Text> _message;
    Handle<SceneObject> _plate;
    // Where the toast may stand below its anchor, the one that it prefers first.
    std::vector<float> _heights;
    Vec2 _plateAtRest{0};
};

}  // namespace mg::ui

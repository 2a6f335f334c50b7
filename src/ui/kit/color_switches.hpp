// Pictures and labels that show a state by their colour.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

class ColorImage : public Component {
public:
    bool Active() const { return _active; }
    void SetActive(bool active);

private:
    Color _activeColor;
    Color _inactiveColor;
    bool _active = false;
};

struct ColorTag {
    std::string tag;
    Color color;
};

class RichTextColorApplier : public Component {
public:
    // Letter case matters. An unknown tag gives the default colour.
    void ApplyTextColor(const std::string& colorTag);

private:
    std::vector<ColorTag> _colorTags;
    Color _defaultColor;
};

}  // namespace mg::ui

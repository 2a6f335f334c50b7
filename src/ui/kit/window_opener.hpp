// Opens a window of one type when its button is pressed, for entries that a template places anywhere.
#pragma once

#include "engine/scene/component.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::ui {

class WindowOpener : public Component {
public:
    void Open();

private:
    WindowType _windowType = WindowType::Help;
};

}  // namespace mg::ui

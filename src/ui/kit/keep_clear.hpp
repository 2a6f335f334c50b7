// Marks what a passing banner must not lie over, such as a popup's title: while one is on the screen, banners wait.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::ui {

class KeepClear : public Component {
public:
    // Whether one is on the screen, in a window that is itself shown.
    static bool AnyShown();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mg::ui

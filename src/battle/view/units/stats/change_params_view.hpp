// The number that floats up from a unit whose health has changed. It lives for one clip.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ClipPlayer;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::battle {

class ChangeParamsView : public Component {
public:
    static constexpr char HealthIncreaseThemeId[] = "HealthIncrease";
    static constexpr char HealthDecreaseThemeId[] = "HealthDecrease";

    // A change of 0 is a blow that did nothing, and looks like a loss.
    void Show(int paramDiff);
    void OnEnded() { Object().Destroy(); }

private:
    Handle<Text> _healthIncreaseText;
    Handle<Text> _healthDecreaseText;
    Handle<app::ThemeSwitcher> _healthTextTypeThemeSwitcher;
    Handle<ClipPlayer> _animation;
};

}  // namespace mg::battle

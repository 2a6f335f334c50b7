/*
 * Shows a change of health as a number in the theme of a gain or a loss, then plays its clip.
 */
#include "battle/view/units/stats/change_params_view.hpp"

#include "app/themes/theme_switcher.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {

MG_COMPONENT(ChangeParamsView, Component, _healthIncreaseText, _healthDecreaseText, _healthTextTypeThemeSwitcher,
             _animation, OnEnded);

void ChangeParamsView::Show(int paramDiff) {
    // Only a gain needs its sign added: 3 becomes "+3", while -3 prints its own and 0 stays "0".
    if (paramDiff < 1) {
        _healthTextTypeThemeSwitcher->ApplyTheme(HealthDecreaseThemeId);
        _healthDecreaseText->SetText(fmt::format("{0}", paramDiff));
    } else {
        _healthTextTypeThemeSwitcher->ApplyTheme(HealthIncreaseThemeId);
        _healthIncreaseText->SetText(fmt::format("+{0}", paramDiff));
    }
    _animation->PlayDefault();
}

}  // namespace mg::battle

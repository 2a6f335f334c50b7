/*
 * Translates the effects quality into theme ids for the ThemeSwitcher on the same object.
 * QualityId makes its ids with the same ThemeOf that QualitySwitcher applies, so the two sides
 * match by text.
 */
#include "app/themes/quality_switcher.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::app {
namespace {

std::string ThemeOf(Quality quality, bool only) {
    return fmt::format("vfx_{}{}", core::ToStringLower(quality), only ? "_only" : "");
}

}  // namespace

MG_COMPONENT(QualityId, IThemeId, qualities);
MG_COMPONENT(QualitySwitcher, Component);

QualityId::QualityRec QualityId::QualityRec::Parse(std::string_view text) {
    constexpr std::string_view kOnly = " only";
    // "Low only" loses its last five characters and parses as Low with the flag set. The suffix
    // must match exactly, with one space and in lower case.
    const bool only = text.ends_with(kOnly);
    if (only) text.remove_suffix(kOnly.size());
    return {ParseEnum<app::Quality>(text), only};
}

std::vector<std::string> QualityId::Ids() const {
    std::vector<std::string> ids;
    for (const auto& [quality, only] : qualities) ids.push_back(ThemeOf(quality, only));
    return ids;
}

void QualitySwitcher::OnAwake() {
    auto* service = AllServices::Find<IGamePersistentPropertiesService>();
    if (!service) return OnQualityChanged(Quality::High);

    auto& setting = service->Properties().VfxQuality;
    setting.ValueChanged.Subscribe(this, &QualitySwitcher::OnQualityChanged);
    // Applies the stored value at once, without waiting for a first change.
    OnQualityChanged(setting);
}

void QualitySwitcher::OnQualityChanged(Quality quality) {
    auto* switcher = Object().Find<ThemeSwitcher>();
    if (!switcher) return;

    ThemeSwitcher::Ids ids;
    // Relies on the levels being numbered from 0 without gaps. With Low at 0 and Medium at 1,
    // Medium gives vfx_low, vfx_medium and then vfx_medium_only.
    for (int level = 0; level <= int(quality); ++level) ids.push_back(ThemeOf(Quality(level), false));
    ids.push_back(ThemeOf(quality, true));
    switcher->ApplyTheme(ids);
}

}  // namespace mg::app

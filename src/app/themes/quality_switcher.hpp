// Shows heavy effects only at the quality levels that they are tagged with.
#pragma once

#include "app/settings/quality.hpp"
#include "app/themes/theme_switcher.hpp"

namespace mg::app {

// qualities="Medium" shows its object from Medium upward, qualities="Low only" at Low alone.
class QualityId : public IThemeId {
public:
    struct QualityRec {
        app::Quality Quality{};
        bool Only = false;

        static QualityRec Parse(std::string_view text);
    };

    std::vector<QualityRec> qualities;

    std::vector<std::string> Ids() const override;
    bool ThemeActive() const override { return Object().Active(); }
    void SetThemeActive(bool active) override { Object().SetActive(active); }
};

// Makes the ThemeSwitcher on its object follow the stored quality.
class QualitySwitcher : public Component {
public:
    using Quality = app::Quality;

    void OnQualityChanged(Quality quality);

private:
    void OnAwake() override;
};

}  // namespace mg::app

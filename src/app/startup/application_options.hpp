// Sets the game up when the main scene wakes, changes its language, and carries the developer's actions.
#pragma once

#include <string>
#include <vector>

#include "app/build_constants.hpp"
#include "app/localization/locale_data.hpp"
#include "app/settings/tutorial_types.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::app {

class ApplicationOptions : public Component {
public:
    int FrameRate = 60;
    // If not, game time stands still while the window is minimised.
    bool RunInBackground = true;

    const std::vector<LocaleData>& Locales() const { return _locales; }
    // Stores it, loads its texts and reloads the main scene.
    void ChangeLocale(const LocaleData& locale);

    // The developer's actions and what they work with. They write the store behind the settings' back: no change
    // event is raised, and a value takes effect when it is next read.
    std::string ApplyLocaleName = "en";
    app::TutorialType TutorialType{};
    TutorialCommandType TutorialCommand{};
    std::string login{BuildConstants::DeveloperLogin};
    std::string password{BuildConstants::DeveloperPassword};
    float editorToggleTimeScale = 2;

    void OnApplyLocaleButtonPressed();
    void OnScheduleTutorialStartButtonPressed();
    void OnResetAllTutorialsButtonPressed();
    void OnClearImageCacheButtonPressed();
    void OnClearAllButtonPressed();
    void OnLoginToMainButtonPressed() { ChangeLoginConfiguration(BuildConstants::DefaultMainServerUri()); }
    void OnLoginToDevButtonPressed() { ChangeLoginConfiguration(BuildConstants::DevelopmentServerUri()); }
    void OnForceShowLoginToMainButtonPressed() { ForceShowLogin(BuildConstants::DefaultMainServerUri()); }
    void OnForceShowLoginToDevButtonPressed() { ForceShowLogin(BuildConstants::DevelopmentServerUri()); }
    void ToggleTimeScale();

private:
    void OnAwake() override;
    void OnPause(bool paused);
    void ChangeLoginConfiguration(const Uri& serverUri);
    static void ForceShowLogin(const Uri& serverUri);

    Template _resourceManagerPrefab;
    std::vector<LocaleData> _locales;
    std::optional<float> _timeScaleBeforePause;
};

}  // namespace mg::app

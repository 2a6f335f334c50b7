/*
 * Drives a panel of developer switches and buttons in development builds. On awakening it copies
 * the stored values into its two switches, and from then on a flipped switch writes its value
 * back. The buttons log out towards a main or development server, or log in again for the trailer.
 * They look up the authentication manager at each press, and without one they only log a warning.
 */
#include "account/windows/dev_menu.hpp"

#include "account/login/authentication_manager.hpp"
#include "account/login/authentication_service.hpp"
#include "app/build_constants.hpp"
#include "app/client_info.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/toggle_button.hpp"

namespace mg::account {

MG_COMPONENT(DevMenu, Component, _animation, loadNewUIScene, _developerOptions, SetActive, OnLogOutButtonPressed,
             OnLoginDevButtonPressed, OnLoadNewUIToggleButtonStateChanged, ScheduleTrailerStart,
             OnDeveloperOptionsToggleChanged);

namespace {

// Null when there is no current hub or the hub holds no authentication service, so each caller has
// to test the result.
AuthenticationManager* Authentication() {
    auto* hub = net::AppService::FindCurrent();
    auto* service = hub ? hub->Find<AuthenticationService>() : nullptr;
    return service ? &service->AuthenticationManager() : nullptr;
}

void Logout(const app::Uri& serverUri) {
    if (auto* authentication = Authentication()) return authentication->Logout(serverUri);
    LogWarning("There is no connection to log out of");
}

}  // namespace

void DevMenu::OnAwake() {
    AppService = net::AppService::FindCurrent();
    _serverUri = app::Settings().ServerUri.GetValue();
    // The switches show what is stored, without storing it again.
    if (loadNewUIScene) loadNewUIScene->SetActive(app::GameConfig::Instance().LoadCustomMainScene());
    if (_developerOptions) {
        _developerOptions->SetActive(
            app::PreferenceStorageService().GetBool(app::BuildConstants::PREFS_KEY_DEVELOPER_OPTIONS, false));
    }
    // Set last, because the switch handlers store nothing until it is true; a change event raised
    // by the SetActive calls above is thus ignored.
    _awake = true;
}

void DevMenu::SetActive(bool isActive) {
    if (!app::BuildConstants::IsDevelopmentBuild) return;
    // The object is switched on before the showing clip starts. For hiding it is left on, so that
    // the clip can still run.
    if (isActive) Object().SetActive(true);
    // The hiding clip switches the panel off at its end.
    if (!_animation) return Object().SetActive(isActive);
    _animation->Play(isActive ? "ShowDevMenu" : "HideDevMenu");
}

void DevMenu::OnLogOutButtonPressed() {
    // Read anew, since the setting may have changed after OnAwake.
    _serverUri = app::Settings().ServerUri.GetValue();
    // A stored main server is kept as the target; with no stored address or some other server, the
    // default main one is used.
    Logout(app::Utils::IsMainServer(_serverUri) ? *_serverUri : app::BuildConstants::DefaultMainServerUri());
}

void DevMenu::OnLoginDevButtonPressed() {
    Logout(app::BuildConstants::DevelopmentServerUri());
}

void DevMenu::OnLoadNewUIToggleButtonStateChanged(bool isActive) {
    if (_awake) app::GameConfig::SetLoadCustomMainScene(isActive);
}

void DevMenu::ScheduleTrailerStart() {
    LogInfo("ScheduleTrailerStart");
    // Stored before the relogin, and it stays set even when there is no connection to log in
    // again.
    app::Settings().ShowTrailer.SetValue(true);
    if (auto* authentication = Authentication()) return authentication->Relogin();
    LogWarning("There is no connection to log in again");
}

void DevMenu::OnDeveloperOptionsToggleChanged(bool isActive) {
    if (_awake) app::PreferenceStorageService().SetBool(app::BuildConstants::PREFS_KEY_DEVELOPER_OPTIONS, isActive);
}

}  // namespace mg::account

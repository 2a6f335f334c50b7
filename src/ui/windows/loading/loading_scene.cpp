/*
 * Runs the loading scene: two preloads, then the main scene in the background, with the bar
 * following its progress. The scene waits in the Ready state until Activate() allows it to take
 * over. A failed preload is logged and passed over, while a failed main scene leaves the player
 * here with a failure text.
 */
#include "ui/windows/loading/loading_scene.hpp"

#include <algorithm>
#include <cmath>

#include "app/client_info.hpp"
#include "app/localization/l10n.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/assets/template.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/slider.hpp"

namespace mg::ui {
namespace {

// The game may well get by without the asset, so a failure does not stop the loading.
Routine Preload(std::string key, std::string title) {
    LogInfo("Loading {}", title);
    // Lets a frame pass first, because the read below isn't awaited and holds up the frame it runs
    // in.
    co_await NextFrame();
    try {
        Template(key).Prototype();
        LogInfo("{} loading complete", title);
    } catch (const std::exception& error) {
        LogError("Can't load \"{}\": {}", key, error.what());
    }
}

// The activation destroys the loading scene, so this runs without an owner.
Routine Activate(std::shared_ptr<SceneLoad> load) {
    LogInfo("Scene loading complete, activating scene \"{}\"", load->scene);
    // From here the load moves on by itself, and the loop waits for it to leave Ready.
    load->allowActivation = true;
    while (load->state == SceneLoad::State::Ready) co_await NextFrame();
    if (load->state == SceneLoad::State::Activated) LogInfo("Scene \"{}\" has been activated", load->scene);
}

}  // namespace

MG_COMPONENT(DownloadProgressBar, Component, _slider, _percentLabel);
MG_COMPONENT(LoadingSceneTransition, Component, _headerText, _progressBar);
MG_COMPONENT(GameVersionPanel, Component, _version);
MG_COMPONENT(LoadingWindow, Window);
MG_COMPONENT(ProgressWindow, Window);

void DownloadProgressBar::OnStart() {
    SetTotalDownloadSizeInMB(0);
    SetPercentComplete(0);
}

void DownloadProgressBar::SetTotalDownloadSizeInMB(int size) {
    _totalDownloadSizeInMB = size;
    UpdatePercentDisplay();
}

void DownloadProgressBar::SetPercentComplete(float fraction) {
    _percentComplete = fraction;
    UpdatePercentDisplay();
}

void DownloadProgressBar::UpdatePercentDisplay() {
    _slider->SetValue(_percentComplete);
    // The label is optional, but the slider is not.
    if (!_percentLabel) return;
    // A fraction of 0.256 with 120 MB reads "25.6% - 120MB", and with an unknown size just
    // "25.6%".
    const std::string size = _totalDownloadSizeInMB == 0 ? "" : fmt::format(" - {}MB", _totalDownloadSizeInMB);
    _percentLabel->SetText(fmt::format("{:.1f}%{}", _percentComplete * 100, size));
}

Routine LoadingSceneTransition::Load() {
    co_await Preload("WindowsManager", "WindowsManager");
    co_await Preload("NewUnitsIntros", "New Units Intros");
    co_await LoadNextScene();
}

Routine LoadingSceneTransition::LoadNextScene() {
    // The bar continues from where it stands instead of jumping back.
    const float start = _progressBar->PercentComplete();
    const auto load = World::Current().LoadScene(app::GameConfig::Instance().MainSceneName(), false);
    while (load->state == SceneLoad::State::Requested) {
        // From a start of 0.2, a load that is half done shows 0.2 + 0.8 * 0.5 = 0.6. The clamp
        // keeps the bar between its start and 1.
        _progressBar->SetPercentComplete(std::lerp(start, 1.f, std::clamp(load->Progress(), 0.f, 1.f)));
        LogInfo("asyncOperation.progress={}", load->Progress());
        co_await NextFrame();
    }
    if (load->state == SceneLoad::State::Failed) {
        LogError("Can't load scene \"{}\"", load->scene);
        _headerText->SetKey("loading_scene_loading_label_failed");
    }
    // After a failure the bar stays where it was and nothing is activated.
    if (load->state != SceneLoad::State::Ready) co_return;

    // The loop ends on a change of state, so the last progress it showed may be short of 1.
    _progressBar->SetPercentComplete(1);
    _headerText->SetKey("loading_scene_loading_label_loading_complete");
    StartTask(Activate(load));
}

void GameVersionPanel::OnStart() {
    _version->SetText(app::L10n("loading_window_version", app::Utils::AppVersion, app::Utils::BuildNumber));
}

}  // namespace mg::ui

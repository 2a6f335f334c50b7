/*
 * Takes a window from Show to its destruction. Show either activates the object and starts
 * InitCoroutine on it, or leaves both to a routine on the manager that activates it once the init
 * has ended. Close goes through the manager, and OnDestroy stops both routines. OnAwake must run
 * before Show or Close, as it finds the manager and the sound service.
 */
#include "ui/windows/window.hpp"

#include <stdexcept>

#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "core/logging/log_service.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/raw_image.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::ui {
namespace {

const core::LogService kLog("WINDOW");

}  // namespace

MG_COMPONENT(Window, Component, isPopup, isOpaquePopup, priority, playOpenSound, playCloseSound, _snapshot, Close,
             OnBackButtonPressed, ShowHintLocalized);

void ThrowWrongParameters(const std::type_info& expected, const std::type_info& given) {
    throw std::invalid_argument(fmt::format("The window takes {}, not {}", TypeName(expected), TypeName(given)));
}

void Window::OnAwake() {
    _windowsManager = &WindowsManager::Current();
    _appService = net::AppService::FindCurrent();
    _soundService = &app::AllServices::Get<app::ISoundService>();
    _animation = Object().Find<ClipPlayer>();
}

void Window::OnDestroy() {
    // With late activation both routines run on the manager, so they would go on after this window
    // is gone.
    _init.Stop();
    _lateActivation.Stop();
    // A window destroyed during its init never reaches the line of the routine that hides the
    // overlay.
    if (ActivateWindowAfterInit() && ShowProgressDuringInit() && _windowsManager) {
        _windowsManager->HideProgressUnlessHeld();
    }
    OnWindowDestroyed.Raise(*this);
}

void Window::SetActive(bool active) {
    Object().SetActive(active);
    kLog.LogInfo("{}{}", active ? "Window activated: " : "Window deactivated ", Object().name);
    // The manager waits for this event to put a window with late activation on top.
    if (active) OnWindowActivated.Raise(*this);
}

void Window::Close() {
    if (playCloseSound) {
        kLog.LogInfo("{} playing close window sound", Object().name);
        _soundService->PlaySound(app::SoundId::WindowManagerCloseWindow);
    }
    _windowsManager->CloseWindow(*this);
}

void Window::ShowHintLocalized(const std::string& localizationKey) {
    _windowsManager->ShowToast(app::L10n(localizationKey));
}

Routine Window::InitCoroutine(std::any) {
    co_await NextFrame();
}

const RawImage* Window::BackgroundSnapshot() const {
    return _snapshot.Get();
}

void Window::OnBackgroundSnapshotTaken(std::shared_ptr<Texture> texture) {
    if (!_snapshot) throw std::logic_error("Must be overriden");
    _snapshot->texture = std::move(texture);
}

void Window::Show(std::any parameters) {
    if (ActivateWindowAfterInit()) {
        _lateActivation = _windowsManager->StartRoutine(InitCoroutineWithLateActivate(std::move(parameters)));
        return;
    }
    SetActive(true);
    // Handlers of the activation may have switched the window off or closed it, and an inactive
    // object could not run the init.
    if (!Object().Active()) return;
    _init = StartRoutine(InitCoroutine(std::move(parameters)));
    PlayOpenSound();
}

// Both routines run on the manager, because an inactive object runs none.
Routine Window::InitCoroutineWithLateActivate(std::any parameters) {
    if (ShowProgressDuringInit()) _windowsManager->SetProgressActivity(true);
    Object().SetActive(false);

    const bool started = Guarded([&] { _init = _windowsManager->StartRoutine(InitCoroutine(std::move(parameters))); });
    co_await _init;

    // This comes before both early exits, so that neither leaves the overlay up.
    if (ShowProgressDuringInit()) _windowsManager->HideProgressUnlessHeld();
    // The window may have been closed while its init was waiting, and must not be activated again.
    if (Object().Doomed()) co_return;
    if (!started || _init.Failed()) {
        kLog.LogError("{} could not be initialized, closing it", Object().name);
        Close();
        co_return;
    }
    SetActive(true);
    PlayOpenSound();
}

void Window::PlayOpenSound() {
    if (!playOpenSound) return;
    kLog.LogInfo("{} playing open window sound", Object().name);
    _soundService->PlaySound(app::SoundId::WindowManagerOpenWindow);
}

}  // namespace mg::ui

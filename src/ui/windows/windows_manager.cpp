/*
 * Keeps the open windows in one stack and the popups that wait for their turn in a queue.
 * OpenWindow decides from the template's properties whether a request opens now, replaces the
 * popups or waits; Open makes the object, and SetAsTopWindow covers the old top, pushes the new
 * window and raises the events. Closing ends in Remove, which opens the next waiting popup or
 * switches the uncovered window back on. Dialogs, the store and the start of the game are built on
 * these calls.
 */
#include "ui/windows/windows_manager.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "core/logging/log_service.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/display.hpp"
#include "engine/render/order_scope.hpp"
#include "engine/scene/world.hpp"
#include "net/hub/app_service.hpp"
#include "net/hub/network_service.hpp"
#include "net/socket/connection.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"
#include "ui/windows/dialogs/not_enough_money_dialog.hpp"
#include "ui/windows/toast.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::ui {
namespace {

const core::LogService kLog("WINDOWSMANAGER");

std::string WindowProperties(WindowType type, const Window& window) {
    const auto text = [](bool flag) { return flag ? "True" : "False"; };
    return fmt::format(
        "WindowProperties {{Type:{} IsPopup:{} Priority:{} PlayOpenSound:{} PlayCloseSound:{} "
        "IsTopPopup:{} StayInStack:{} DisableWhenClose:{} ActivateWindowAfterInit:{} "
        "ShowProgressDuringInit:{} CreateBackgroundSnapshot:{} IsOpaquePopup:{}}}",
        EnumName(type), text(window.isPopup), window.priority, text(window.playOpenSound), text(window.playCloseSound),
        text(window.IsTopPopup()), text(window.StayInStack()), text(window.DisableWhenClose()),
        text(window.ActivateWindowAfterInit()), text(window.ShowProgressDuringInit()),
        text(window.CreateBackgroundSnapshot()), text(window.isOpaquePopup));
}

void Cover(Window& window) {
    // A window that stays on is set active here, not just left alone, so the base SetActive raises
    // OnWindowActivated for it again.
    window.SetActive(!window.DisableWhenClose());
}

}  // namespace

MG_COMPONENT(WindowsManager, Component, _appService, _connection, _toast, _progress, _snapshotCameraDownScaleFactor,
             OnWindowShown, OnWindowClosed, OnServicesAvailable, OnServicesDataInitSuccess, OnServicesDataInitFailed,
             Reconnect, ExitGame);

void WindowsManager::OnAwake() {
    app::AllServices::RegisterSingle<WindowsManager>(this);
    for (const auto& [key, reference] : AssetReferenceWindow::InFolder("windows")) {
        // A template is found by the WindowType value that its key names; one that matches no
        // value is logged and stays out of the map.
        if (const auto type = FindEnum<WindowType>(key)) {
            _windowsAssetReferenceMap.emplace(*type, reference);
        } else {
            kLog.LogError("Can't parse WindowType, key={} doesn't exist", key);
        }
    }
    OnWindowShown.Subscribe(this, [this](Window& window) { OnWindowTypeShown.Raise(EnumName(window.Type())); });
    OnWindowClosed.Subscribe(this, [this](Window& window) { OnWindowTypeClosed.Raise(EnumName(window.Type())); });
    // The installer comes last, when the map is filled and the events are connected.
    if (auto* installer = Object().Find<IUiServicesInstaller>()) installer->InstallServices(*this);
}

void WindowsManager::OnStart() {
    kLog.LogInfo("WindowsManager->Start: opening Loading Window");
    OpenWindow(WindowType::Loading);
    kLog.LogInfo("WindowsManager->Start: Loading Window has been opened");
}

// The back key is held while a tutorial's step is shown, and while it is on its way, as it could take away what the
// step will point at; not while a window lies over the step's, which is that window's to close.
void WindowsManager::OnUpdate() {
    if (!Input::Current().KeyPressed(KeyCode::Escape)) return;
    if (!Tutorials::CoveredByWindow()) {
        if (Tutorials::HasActivatedCommand()) return;
        if (const auto step = Tutorials::StartedTutorialStep(); step && step->waiting) return;
    }
    // With a single window there is nothing to go back to, so the key offers to quit, even behind
    // the progress overlay. The dialog then makes two, and the next press goes to its own handler.
    if (_stack.Count() < 2) {
        OpenQuitDialog();
    } else if (!IsProgressShown()) {
        GetTopWindow()->OnBackButtonPressed();
    }
}

void WindowsManager::OnDestroy() {
    // The services go first, while AllServices still has the manager.
    _uiServices.DestroyMicroServices();
    app::AllServices::UnRegisterSingle<WindowsManager>(this);
}

void WindowsManager::OpenWindow(WindowType type, std::any parameters, WindowCallback onWindowCreatedCallback) {
    if (!HasWindow(type)) {
        kLog.LogInfo("Window with id {} not found ", EnumName(type));
        ShowToast(app::L10n("window_not_available_toast"));
        if (onWindowCreatedCallback) onWindowCreatedCallback(nullptr);
        return;
    }
    const AssetReferenceWindow& reference = _windowsAssetReferenceMap.at(type);
    // The template itself is asked, before there is an instance, so what IsTopPopup and the other
    // overrides answer here can't depend on the parameters of this opening.
    const Window& properties = reference.Asset();
    kLog.LogInfo("WindowProperties for {}: {}", reference.Key(), WindowProperties(type, properties));

    WindowMetadata request{type, std::move(parameters), std::move(onWindowCreatedCallback)};
    std::vector<WindowMetadata> dropped;
    // Over a full window a popup opens at once, and only an opaque one covers it. Over another
    // popup an ordinary one waits: if B and C are requested while A is on top, closing A opens B,
    // and closing B opens C.
    if (Window* top = GetTopWindow(); top && properties.isPopup) {
        if (!top->isPopup) {
            if (properties.isOpaquePopup) Cover(*top);
        } else if (properties.IsTopPopup()) {
            // The queue is emptied before the top popup closes, or Remove would take the next
            // waiting popup from it and open that one first.
            dropped = std::exchange(_popupQueue, {}).ToList();
            top->Close();
        } else {
            return _popupQueue.Enqueue(std::move(request));
        }
    }
    Open(reference, std::move(request));
    // The dropped requests will never get a window, so their callbacks are told so with null, once
    // the new popup has been opened.
    for (const WindowMetadata& each : dropped) {
        if (each.onWindowCreatedCallback) each.onWindowCreatedCallback(nullptr);
    }
}

void WindowsManager::Open(const AssetReferenceWindow& reference, WindowMetadata request) {
    kLog.LogInfo("Loading window {}", reference.Key());
    kLog.LogInfo("Starting async instantiation {}", reference.Key());
    Window& window = reference.Instantiate(&Object(), [&](SceneObject& object) {
        Window& made = object.Get<Window>();
        made._type = request.type;
        object.name = TypeName(typeid(made));
        object.Add<OrderScope>();
    });
    kLog.LogInfo("Waiting for async instantiation complete {} asyncOp=done", reference.Key());
    kLog.LogInfo("{} window={}", reference.Key(), window.Object().name);
    // This covers a window that is destroyed without Remove; after Remove it finds nothing left to
    // take off.
    window.OnWindowDestroyed.Subscribe(this, [this](Window& gone) {
        kLog.LogInfo("[OnWindowDestroyedCallback]: {}, Releasing Instance {}", gone.Object().name,
                     gone.Object().Path());
        _stack.Remove(&gone);
    });

    // The callback gets the window before it is shown, so a caller can set its draw order in time.
    // It may also close the window, and then nothing more is done with it.
    if (request.onWindowCreatedCallback) request.onWindowCreatedCallback(&window);
    if (window.Object().Doomed()) return;
    if (window.ActivateWindowAfterInit()) {
        ShowAfterInit(window, std::move(request.parameters));
    } else {
        SetAsTopWindow(window, [&] { window.Show(std::move(request.parameters)); });
    }
}

// Until then it is on top of the stack, but covers nothing.
void WindowsManager::ShowAfterInit(Window& window, std::any parameters) {
    window.OnWindowActivated.Subscribe(this, [this](Window& activated) {
        // Once only: the window is activated again whenever it is uncovered, and that must not
        // move it to the top.
        activated.OnWindowActivated.Unsubscribe(this);
        // It leaves the stack so that the window beneath becomes the top and gets covered. With A
        // below and B initializing, the top would otherwise be B itself, and A would stay on.
        _stack.Remove(&activated);
        SetAsTopWindow(activated);
    });
    // It is on the stack before its init starts, so that it can be found by type and closed
    // meanwhile.
    _stack.Push(&window);
    window.Show(std::move(parameters));
}

void WindowsManager::OpenWindowOnStart(WindowType type, std::any parameters) {
    // The player has asked for nothing, so there is nothing to apologise for.
    if (!HasWindow(type)) return;
    // With a launch scheduler installed the moment is left to it; otherwise the window opens now.
    if (auto* scheduler = GetUiService<ILaunchScheduler>()) {
        scheduler->ScheduleWindowShow(type, std::move(parameters));
    } else {
        OpenWindow(type, std::move(parameters));
    }
}

void WindowsManager::SetAsTopWindow(Window& newWindow, const Action& beforeOnWindowShown) {
    // The order matters: this call may close popups, which then stay out of the snapshot, and the
    // snapshot must be taken before Cover switches off the window that it should show.
    Window* covered = WindowToCover(newWindow);
    auto snapshot = newWindow.CreateBackgroundSnapshot() ? MakeSnapshot(newWindow) : nullptr;
    if (covered) Cover(*covered);

    newWindow.Object().SetAsLastSibling();
    // Later siblings are drawn on top. If a window of priority 0 covers one of priority 5, the
    // covered one is moved last again and stays in front, though the new one is the top of the
    // stack. Where nothing is covered, as with a popup, priorities are not compared.
    if (covered && newWindow.priority < covered->priority) covered->Object().SetAsLastSibling();
    // A window that is brought forward is on the stack already, and would be there twice.
    _stack.Remove(&newWindow);
    _stack.Push(&newWindow);

    // The snapshot arrives before the window is shown, so its init can already use it.
    if (snapshot) newWindow.OnBackgroundSnapshotTaken(std::move(snapshot));
    if (beforeOnWindowShown) beforeOnWindowShown();
    OnWindowShown.Raise(newWindow);
    OnShownWindowsChanged.Raise();
}

// Closes the popups that do not stay under it.
Window* WindowsManager::WindowToCover(const Window& newWindow) {
    Window* top = GetTopWindow();
    // A popup covers nothing here; OpenWindow has already covered the window below an opaque one.
    if (newWindow.isPopup || !top || top == &newWindow) return nullptr;
    if (top->StayInStack()) return top;
    // Only the popup on top is asked whether it stays. If it does not, every popup down to the
    // next full window closes. The top is read anew each time, because closing one popup may open
    // another from the queue.
    for (; top && top->isPopup; top = GetTopWindow()) CloseWindow(*top);
    // The store, brought forward from under a popup, is itself the top once that popup is closed,
    // and must not cover itself.
    return top == &newWindow ? nullptr : top;
}

std::shared_ptr<Texture> WindowsManager::MakeSnapshot(Window& newWindow) {
    // Switches the new window off so that it is not in its own picture, and restores its state on
    // leaving the scope, even by an exception.
    struct Hidden {
        SceneObject& object;
        const bool wasActive = object.Active();
        ~Hidden() { object.SetActive(wasActive); }
    };

    kLog.LogInfo("MakeSnapshot for window {}", newWindow.Object().name);
    const Hidden hidden{newWindow.Object()};
    hidden.object.SetActive(false);
    // A size of 1920x1080 with a factor of 2 gives 960x540. A factor below 1 counts as 1, which
    // also rules out a division by zero.
    return RenderToTexture(Object(), glm::ivec2(Object().Size()) / std::max(_snapshotCameraDownScaleFactor, 1));
}

void WindowsManager::CloseWindow(WindowType type) {
    // Does nothing if no such window is open. This way goes straight to Remove and raises no
    // OnWindowClosed.
    if (Window* window = GetOpenedWindow(type)) Remove(*window);
}

void WindowsManager::CloseWindow(Window& window) {
    Remove(window);
    // The window can still be passed on, as its object lives until the end of the frame.
    OnWindowClosed.Raise(window);
}

void WindowsManager::Remove(Window& window) {
    // A window that is already being destroyed has left the stack, so closing it again changes
    // nothing there.
    if (window.Object().Doomed()) return;
    // Both answers are needed from before the removal, which changes them.
    const bool wasTop = &window == GetTopWindow();
    const bool wasTopOpaque = &window == TopOpaqueWindow();

    kLog.LogInfo("Destroying window {}", window.Object().name);
    _stack.Remove(&window);
    window.Object().Destroy();
    // Destruction waits for the end of the frame, so the window is switched off to vanish at once.
    window.Object().SetActive(false);

    if (wasTop && window.isPopup && !_popupQueue.IsEmpty()) {
        auto [type, parameters, callback] = _popupQueue.Dequeue();
        OpenWindow(type, std::move(parameters), std::move(callback));
    } else if (Window* uncovered = wasTop ? GetTopWindow() : wasTopOpaque ? TopOpaqueWindow() : nullptr) {
        uncovered->SetActive(true);
    }
    OnShownWindowsChanged.Raise();
}

Window* WindowsManager::GetOpenedWindow(WindowType type) const {
    const auto& windows = _stack.Items();
    const auto found = std::ranges::find(windows, type, &Window::Type);
    return found == windows.end() ? nullptr : found->Get();
}

bool WindowsManager::IsWindowShown(WindowType type) const {
    const auto& windows = _stack.Items();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        // Goes down from the top and skips what is switched off. The first active full window or
        // opaque popup ends the search, since it hides all below: with popup P over A over B, all
        // active, P and A count as shown but B does not.
        if (!*window || !(*window)->Active()) continue;
        if ((*window)->Type() == type) return true;
        if (!(*window)->isPopup || (*window)->isOpaquePopup) return false;
    }
    return false;
}

Window* WindowsManager::TopOpaqueWindow() const {
    const auto& windows = _stack.Items();
    // Unlike IsWindowShown, this also counts windows that are switched off, so Remove can find the
    // one to switch on.
    const auto found = std::find_if(windows.rbegin(), windows.rend(),
                                    [](const auto& window) { return !window->isPopup || window->isOpaquePopup; });
    return found == windows.rend() ? nullptr : found->Get();
}

// It lies over what covers the windows, such as a tutorial's step, so that an error or a kick can always be answered.
void WindowsManager::OpenDialog(std::string title, std::string text, std::string okBtnText, std::string cancelBtnText,
                                Action okAction, Action cancelAction, bool showCloseButton) {
    OpenWindow(WindowType::Dialog,
               DialogParameters{std::move(title), std::move(text), std::move(okBtnText), std::move(cancelBtnText),
                                std::move(okAction), std::move(cancelAction), showCloseButton},
               [this](Window* dialog) {
                   // If the overlay's order is 100, this dialog gets 99 and one from
                   // OpenDialogOverAll gets 101. An overlay without an order counts as 0. The
                   // dialog is null if it could not be opened or was dropped from the queue.
                   if (dialog) dialog->Object().order = _progress->order.value_or(0) - 1;
               });
}

// It lies over the progress overlay, so that a player can leave even while the server is silent.
void WindowsManager::OpenQuitDialog() {
    OpenDialogOverAll(DialogParameters{.title = app::L10n("quit_game_dialog_title"),
                                       .message = app::L10n("quit_game_dialog_msg"),
                                       .okButtonText = app::L10n("quit_game_dialog_btn_quit"),
                                       .cancelButtonText = app::L10n("quit_game_dialog_btn_cancel"),
                                       .okAction = [this] { ExitGame(); },
                                       .showCloseButton = true});
}

void WindowsManager::OpenDialogOverAll(DialogParameters parameters) {
    OpenWindow(WindowType::Dialog, std::move(parameters), [this](Window* dialog) {
        if (dialog) dialog->Object().order = _progress->order.value_or(0) + 1;
    });
}

void WindowsManager::ShowNotEnoughMoneyDialog(protocol::money::MoneyType type, Action okAction) {
    const auto buy = [this, type, okAction = std::move(okAction)] {
        // The caller's action runs before the store opens, so it can still close its own window
        // first.
        if (okAction) okAction();
        OpenStore(std::string(EnumName(type)));
    };
    OpenWindow(WindowType::NotEnoughMoney, NotEnoughMoneyParameters{type, buy});
}

void WindowsManager::OpenStore(const std::string& contentId) {
    Window* window = GetOpenedWindow(WindowType::Store);
    // A cast of null gives null, so a store that is not open takes the same path as a window
    // without this interface.
    auto* store = dynamic_cast<IStoreWindow*>(window);
    if (!store) return OpenWindow(WindowType::Store, StoreWindowParameters{contentId});

    // It scrolls once it is active, or the scrolling could start no routine.
    SetAsTopWindow(*window, [&] {
        window->SetActive(true);
        store->ScrollToContentWithId(contentId);
    });
}

void WindowsManager::OpenMiniStore(PurchasableContentType content) {
    OpenWindow(WindowType::MiniStore, content);
}

void WindowsManager::ShowToast(const std::string& message) {
    if (const Window* top = GetTopWindow()) return _toast->ShowOver(message, top->Object());
    _toast->Show(message);
}

bool WindowsManager::IsProgressShown() const {
    return _progress && _progress->Active();
}

void WindowsManager::SetProgressActivity(bool active) {
    // Hiding it this way overrides all holds and forgets them; HideProgressUnlessHeld is the one
    // that respects them.
    if (!active) _progressHolds.clear();
    // It may be gone already while the scene is being torn down.
    if (_progress) _progress->SetActive(active);
}

void WindowsManager::HideProgressUnlessHeld() {
    if (_progressHolds.empty()) SetProgressActivity(false);
}

void WindowsManager::OnServicesAvailable() {
    const auto goOn = [this] {
        // Until the agreement is accepted, only its window opens here, and the loading window
        // stays beneath.
        if (!app::Settings().AgreementAccepted.GetValue()) return OpenWindow(WindowType::AcceptAgreement);
        // The login opens before the loading window closes, so there is a window on the stack
        // throughout.
        OpenWindow(WindowType::Login);
        CloseWindow(WindowType::Loading);
    };
    // What went wrong with the saved files comes before the agreement, the trailer and the tutorials.
    if (auto* notice = GetUiService<IStartNotice>()) return notice->TellThen(Bound(this, goOn));
    goOn();
}

void WindowsManager::Reconnect() {
    _connection->Reconnect();
}

void WindowsManager::ExitGame() {
    const auto quit = [] {
        kLog.LogInfo("ExitGame(): disconnect complete");
        kLog.LogInfo("ExitGame(): quitting the application. Goodbye!");
        World::Current().Quit();
    };
    kLog.LogInfo(">> ExitGame(): ");
    kLog.LogInfo("ExitGame(): starting disconnect");
    if (auto* network = _appService ? _appService->Find<net::NetworkService>() : nullptr) {
        // With a network service the game quits only when the disconnect reports back, which may
        // be after this method has returned. The callback captures nothing, so it does not need
        // the manager to be alive.
        network->Disconnect(quit);
    } else {
        quit();
    }
    kLog.LogInfo("<< ExitGame(): ");
}

}  // namespace mg::ui

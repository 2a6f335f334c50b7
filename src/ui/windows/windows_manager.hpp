// Opens, stacks, queues and closes the windows, and owns the toast, the progress overlay and the UI micro-services.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/all_services.hpp"
#include "app/sound/background_music_player.hpp"
#include "core/collections/editable_queue.hpp"
#include "core/tasks/micro_services_container.hpp"
#include "protocol/account/money_fwd.hpp"
#include "ui/windows/asset_reference.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/window.hpp"

namespace mg::net {
class Connection;
}

namespace mg::ui {

class Toast;
struct DialogParameters;

class WindowsManager : public Component, public app::IService, public app::IWindowTypeEvents {
public:
    // Gets null if the window is never going to open.
    using WindowCallback = std::function<void(Window*)>;
    using WindowEvent = Event<Window&>;
    using Action = std::function<void()>;

    // The main scene's. Throws if there is none.
    static WindowsManager& Current() { return app::AllServices::Get<WindowsManager>(); }

    WindowEvent OnWindowShown;
    WindowEvent OnWindowClosed;  // not for a window that is closed by its type
    // A window has opened, closed, covered another or uncovered it: what IsWindowShown answers may have changed.
    Event<> OnShownWindowsChanged;
    Event<> OnServicesDataInitializationSuccess;
    Event<> OnServicesDataInitializationFailed;

    // Unless it is a popup that has to wait, the window is open on return. The callback comes before its init routine.
    void OpenWindow(WindowType type, std::any parameters = {}, WindowCallback onWindowCreatedCallback = {});
    // Leaves it to the launch sequence.
    void OpenWindowOnStart(WindowType type, std::any parameters = {});
    // Closes the oldest of that type.
    void CloseWindow(WindowType type);
    void CloseWindow(Window& window);
    // Does not activate it.
    void SetAsTopWindow(Window& newWindow, const Action& beforeOnWindowShown = {});

    // Whether the type has a template. Opening one that has none only tells the player so.
    bool HasWindow(WindowType type) const { return _windowsAssetReferenceMap.contains(type); }
    Window* GetTopWindow() const { return _stack.Peek(); }
    // The oldest of that type, or null.
    Window* GetOpenedWindow(WindowType type) const;
    // Bottom first.
    std::vector<Handle<Window>> OpenedWindows() const { return _stack.ToList(); }
    // Whether a window of that type is on the screen: open, and covered by no full window or opaque popup. A window
    // that is closing is no longer open, and one that is still being made ready is not yet on the screen.
    bool IsWindowShown(WindowType type) const;

    // A button without a text is left out.
    void OpenDialog(std::string title, std::string text, std::string okBtnText, std::string cancelBtnText = "",
                    Action okAction = {}, Action cancelAction = {}, bool showCloseButton = false);
    void ShowNotEnoughMoneyDialog(protocol::money::MoneyType type, Action okAction = {});
    void OpenStore(const std::string& contentId = "");
    void OpenMiniStore(PurchasableContentType content);
    void ShowToast(const std::string& message);
    // Leaving the game is one question, which lies over the progress overlay.
    void OpenQuitDialog();
    // A dialog that lies over everything that lies over the windows, the tutorials' steps and their click locker too,
    // so that its buttons always answer: for what the player must be able to answer whatever else is on the screen.
    void OpenDialogOverAll(DialogParameters parameters);

    bool IsProgressShown() const;
    // A plain switch: off also overrules every ProgressHold. For a request, see WithProgress.
    void SetProgressActivity(bool active);

    // The main scene binds these three to the hub's events.
    void OnServicesAvailable();
    void OnServicesDataInitSuccess() { OnServicesDataInitializationSuccess.Raise(); }
    void OnServicesDataInitFailed() { OnServicesDataInitializationFailed.Raise(); }

    // Null in a scene without a network.
    net::AppService* AppService() const { return _appService; }
    net::Connection* Connection() const { return _connection; }
    void Reconnect();
    void ExitGame();

    void RegisterUiService(std::shared_ptr<core::ISimpleMicroService> service) {
        _uiServices.RegisterMicroService(std::move(service));
    }
    void UnregisterUiService(core::ISimpleMicroService& service) { _uiServices.UnregisterMicroService(service); }
    template <class T>
    T* GetUiService() const {
        return _uiServices.GetMicroService<T>();
    }

private:
    friend class ProgressHold;
    friend class Window;

    using AssetReferenceWindow = AssetReferenceGeneric<Window>;

    struct WindowMetadata {
        WindowType type{};
        std::any parameters;
        WindowCallback onWindowCreatedCallback;
    };

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Open(const AssetReferenceWindow& reference, WindowMetadata request);
    void ShowAfterInit(Window& window, std::any parameters);
    Window* WindowToCover(const Window& newWindow);
    std::shared_ptr<Texture> MakeSnapshot(Window& newWindow);
    void Remove(Window& window);
    Window* TopOpaqueWindow() const;
    void HideProgressUnlessHeld();

    Handle<net::AppService> _appService;
    Handle<net::Connection> _connection;
    Handle<Toast> _toast;
    Handle<SceneObject> _progress;
    int _snapshotCameraDownScaleFactor = 2;

    std::map<WindowType, AssetReferenceWindow> _windowsAssetReferenceMap;
    core::EditableStack<Handle<Window>> _stack;
    core::EditableQueue<WindowMetadata> _popupQueue;
    std::vector<const ProgressHold*> _progressHolds;
    core::MicroServicesContainer _uiServices;
};

}  // namespace mg::ui

// The base of every screen and dialog: the component on the root of a template in assets/windows/.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/scene/component.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::inline engine {
class ClipPlayer;
class RawImage;
class Texture;
}  // namespace mg::inline engine

namespace mg::app {
class ISoundService;
}

namespace mg::net {
class AppService;
}

namespace mg::ui {

class WindowsManager;

class Window : public Component {
public:
    // A popup leaves the window below it on the screen, unless it is opaque, and waits for its turn behind another
    // popup.
    bool isPopup = false;
    bool isOpaquePopup = false;
    // A window that opens over one of a higher priority is drawn below it.
    int priority = 0;
    bool playOpenSound = true;
    bool playCloseSound = true;

    Event<Window&> OnWindowActivated;
    Event<Window&> OnWindowDestroyed;

    WindowType Type() const { return _type; }

    // Replaces the popup on top, and all that wait behind it.
    virtual bool IsTopPopup() const { return false; }
    // Whether this popup outlasts a full window that opens over it.
    virtual bool StayInStack() const { return true; }
    // Whether it is switched off while another window covers it.
    virtual bool DisableWhenClose() const { return true; }
    // Stays hidden until its init routine has ended, optionally behind the progress overlay.
    virtual bool ActivateWindowAfterInit() const { return false; }
    virtual bool ShowProgressDuringInit() const { return false; }
    virtual bool CreateBackgroundSnapshot() const { return false; }

    // The picture of the screen beneath that it shows, if it took one as it opened.
    const RawImage* BackgroundSnapshot() const;

    virtual bool Active() const { return Object().Active(); }
    virtual void SetActive(bool active);

    // The object lives until the end of the frame, so a window may go on using its fields after this.
    virtual void Close();
    virtual void OnBackButtonPressed() { Close(); }
    virtual void ShowHintLocalized(const std::string& localizationKey);

protected:
    void OnAwake() override;
    void OnDestroy() override;

    // Runs up to its first wait inside OpenWindow. What comes later is lost if another window covers this one
    // meanwhile.
    virtual Routine InitCoroutine(std::any parameters);
    // Shows it in the template's `snapshot`, and throws if there is none.
    virtual void OnBackgroundSnapshotTaken(std::shared_ptr<Texture> texture);

    Handle<WindowsManager> _windowsManager;
    Handle<net::AppService> _appService;
    Handle<ClipPlayer> _animation;  // the root's, if it has one
    app::ISoundService* _soundService = nullptr;

private:
    friend class WindowsManager;

    void Show(std::any parameters);
    Routine InitCoroutineWithLateActivate(std::any parameters);
    void PlayOpenSound();

    WindowType _type{};
    Handle<RawImage> _snapshot;
    RoutineHandle _init;
    RoutineHandle _lateActivation;
};

[[noreturn]] void ThrowWrongParameters(const std::type_info& expected, const std::type_info& given);

// What a window was opened with. Nothing gives an empty record, or an empty std::optional; any other type throws.
template <class T>
T ParametersAs(std::any parameters) {
    if (T* given = std::any_cast<T>(&parameters)) return std::move(*given);
    if constexpr (requires { requires std::same_as<T, std::optional<typename T::value_type>>; }) {
        if (auto* given = std::any_cast<typename T::value_type>(&parameters)) return std::move(*given);
    }
    if constexpr (std::is_class_v<T> && std::default_initializable<T>) {
        if (!parameters.has_value()) return T();
    }
    ThrowWrongParameters(typeid(T), parameters.type());
}

// A window whose parameters have one type. Its MG_COMPONENT names Window as the base.
template <class TParams>
class WindowWithParams : public Window {
public:
    using WindowParameters = TParams;

protected:
    virtual Routine InitCoroutine(TParams) { co_await NextFrame(); }

private:
    Routine InitCoroutine(std::any parameters) final {
        co_await InitCoroutine(ParametersAs<TParams>(std::move(parameters)));
    }
};

}  // namespace mg::ui

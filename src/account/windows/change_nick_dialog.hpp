// The window that changes the nickname from the profile: free once the server's waiting time has passed, before then
// for gold, or not at all. It allows one attempt each time it opens.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
class TextField;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::account {

class ChangeNickNetworkMicroService;

// The entry, which judges what is typed.
class ChangeNickEditorPresenter : public Component {
public:
    Event<> OnNickValidChanged;

    const std::string& Nick() const;
    void SetNick(const std::string& nick);
    static std::string OriginalNick();
    bool IsNickModified() const { return Nick() != OriginalNick(); }
    bool IsCurrentNickValid() const;
    bool IsNickValid() const { return _isNickValid; }

private:
    void OnAwake() override;
    void OnNickChanged();

    Handle<TextField> _nickEditor;
    Subscription _valueChanged;
    bool _isNickValid = false;
};

// What the window shows for the terms of the next change, and the one request it sends.
class ChangeNickPresenter : public Component {
public:
    enum class ChangeNickStatus { NOT_AVAILABLE, AVAILABLE_FOR_FREE, AVAILABLE_FOR_GOLD, AVAILABLE_IN_SEVERAL_DAYS };

    Event<> OnNickSubmissionStarted;
    Event<bool, std::string> OnNickSubmissionComplete;  // success, and the server's refusal or nothing
    Event<> OnNickSubmissionIgnored;
    Event<> OnNotEnoughMoneyForNickChange;

    void SubmitUserNick();
    void UpdateVisuals();
    bool IsChangeNickAvailable() const { return _changeNickStatus != ChangeNickStatus::NOT_AVAILABLE; }
    ChangeNickStatus Status() const { return _changeNickStatus; }

private:
    void OnAwake() override;
    void OnDestroy() override;
    void UpdateStatus();
    void UpdateTheme();
    void UpdateMessage();
    void UpdateAcceptButtonVisuals();

    Handle<ChangeNickEditorPresenter> _changeNickEditorPresenter;
    Handle<ui::LockItemManager> _acceptButtonLockItemManager;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<Text> _changeNickMessage;
    Handle<Text> _changeNickForGoldButton;

    ChangeNickNetworkMicroService* _changeNickMicroService = nullptr;
    Subscription _nickValidChanged;
    bool _isChangingNick = false;
    bool _isNickChanged = false;
    ChangeNickStatus _changeNickStatus = ChangeNickStatus::NOT_AVAILABLE;
};

// A full window over a picture of the one below, so that the offer of gold opens over it as a popup and leaves it open.
class ChangeNickDialog : public ui::Window {
public:
    bool CreateBackgroundSnapshot() const override { return true; }

private:
    Routine InitCoroutine(std::any parameters) override;
    void OnDestroy() override;

    Handle<ChangeNickPresenter> _changeNickPresenter;
    std::optional<ui::ProgressHold> _progress;
    Subscription _started, _complete, _ignored, _notEnoughMoney;
};

}  // namespace mg::account

// The nick entry of the first battle's tutorial: the player may type a nickname, or confirm the one the server gave.
// It has one attempt; whatever the server answers, the tutorial hears "OnNickChanged" and goes on, and a refusal is
// told in a toast.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class TextField;
}

namespace mg::ui {
class LockItemManager;
class WindowsManager;
}  // namespace mg::ui

namespace mg::account {
class ChangeNickNetworkMicroService;
}

namespace mg::flow {

class TutorialEnterNickDialog : public Component {
public:
    static constexpr const char* kNickChangedEvent = "OnNickChanged";

    // Real seconds between the answer and the tutorial event.
    float DelayBeforeClose = 0.5f;

    static std::string CurrentUserNickInProfile();

    void SubmitUserNick();
    // None shows the profile's nickname.
    void UpdateNick(const std::optional<std::string>& nick);
    void UpdateAcceptButton(const std::string& = {});

    bool IsNickChanged() const { return isNickChanged; }

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnAnswer(bool refused);
    Routine ReportNickChanged();

    Handle<TextField> nickEditor;
    Handle<ui::LockItemManager> AcceptButtonLockItemManager;

    Handle<ui::WindowsManager> _windowsManager;
    account::ChangeNickNetworkMicroService* _changeNickMicroService = nullptr;
    Subscription _valueChanged;
    Subscription _submitted;
    RoutineHandle _report;
    bool isChangingNick = false;
    bool isNickChanged = false;
};

}  // namespace mg::flow

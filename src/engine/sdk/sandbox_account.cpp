/*
 * Answers sign-in and push requests with made-up results. SignIn takes its status from the preset
 * outcome or from a button on an instantiated screen, and Answer turns that status into the state
 * which the auth code and player id depend on. Callbacks go through the dispatcher, so none runs
 * inside the request itself.
 */
#include "engine/sdk/sandbox_account.hpp"

#include "engine/assets/template.hpp"
#include "engine/async/dispatcher.hpp"
#include "engine/device/device.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
namespace {

constexpr const char* kScreenTemplate = "sdk/SandboxSignIn";

// Captures copies, because the caller's arguments are gone by the time the posted action runs.
void AnswerLater(auto callback, auto answer) {
    Dispatcher::Current()->Post([=] { callback(answer); });
}

class SandboxSignInScreen : public Component {
public:
    Event<SignInStatus> OnChosen;

    void SignIn() { OnChosen.Raise(SignInStatus::Success); }
    void Cancel() { OnChosen.Raise(SignInStatus::Canceled); }
    void FailNetwork() { OnChosen.Raise(SignInStatus::NetworkError); }
    void RequireScreen() { OnChosen.Raise(SignInStatus::UiSignInRequired); }
};

// The device's id is a guest's only key, so no more than its beginning is given away.
std::string SandboxName(const std::string& kind) {
    // An id of "0123456789" gives "sandbox-code-01234567" for the kind "code"; a shorter id is
    // used whole.
    return "sandbox-" + kind + "-" + Device::Current().Id().substr(0, 8);
}

}  // namespace

MG_COMPONENT(SandboxSignInScreen, Component, SignIn, Cancel, FailNetwork, RequireScreen);

void SandboxGamesSignIn::SignIn(std::function<void(SignInStatus)> onResult) {
    // Comes before the preset outcome. With outcome set to Canceled, the first call answers
    // Canceled and the next UiSignInRequired, until EnableSignInScreen clears the flag.
    if (_wasDeclined) return AnswerLater(onResult, SignInStatus::UiSignInRequired);
    if (outcome) return Answer(*outcome, onResult);
    if (_screen) _screen->DestroyNow();  // a second attempt replaces the first, which stays unanswered
    auto& screen = Template(kScreenTemplate).Instantiate<SandboxSignInScreen>();
    _screen = &screen.Object();
    // Keeps a scene change from removing the screen while the request still waits for its answer.
    _screen->MakeResident();
    screen.OnChosen.Subscribe(&screen, [this, onResult](SignInStatus status) {
        std::exchange(_screen, nullptr)->Destroy();
        Answer(status, onResult);
    });
}

void SandboxGamesSignIn::Answer(SignInStatus status, const std::function<void(SignInStatus)>& onResult) {
    // Every attempt overwrites both flags, so a NetworkError also ends an earlier sign-in.
    _isSignedIn = status == SignInStatus::Success;
    _wasDeclined = status == SignInStatus::Canceled;
    AnswerLater(onResult, status);
}

void SandboxGamesSignIn::RequestServerAuthCode(std::function<void(std::string)> onCode) {
    AnswerLater(onCode, _isSignedIn ? SandboxName("code") : "");
}

std::string SandboxGamesSignIn::PlayerId() const {
    return _isSignedIn ? SandboxName("player") : "";
}

void SandboxPushMessaging::RequestToken(std::function<void(const PushTokenResult&)> onResult) {
    AnswerLater(onResult, PushTokenResult{error ? "" : SandboxName("push"), error});
}

}  // namespace mg::inline engine

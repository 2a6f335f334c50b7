#include "engine/sdk/sandbox_account.hpp"

#include "engine/async/dispatcher.hpp"
#include "engine/device/device.hpp"

namespace mg::inline engine {
namespace {

void AnswerLater(auto callback, auto answer) {
    Dispatcher::Current()->Post([=] { callback(answer); });
}

// The device's id is a guest's only key, so no more than its beginning is given away.
std::string SandboxName(const std::string& kind) {
    return "sandbox-" + kind + "-" + Device::Current().Id().substr(0, 8);
}

}  // namespace

void SandboxGamesSignIn::SignIn(std::function<void(SignInStatus)> onResult) {
    if (_wasDeclined) return AnswerLater(onResult, SignInStatus::UiSignInRequired);
    _isSignedIn = outcome == SignInStatus::Success;
    _wasDeclined = outcome == SignInStatus::Canceled;
    AnswerLater(onResult, outcome);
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

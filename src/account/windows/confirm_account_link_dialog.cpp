/*
 * Loads the profile and experience of the given account, shows them and passes the player's
 * decision to the listener. Both requests run at the same time, and the dialog fills only when
 * both have been answered. A failed load closes the dialog, which reports as unconfirmed. Close
 * and OnDestroy both lead to Report, which empties the listener as it calls it.
 */
#include "account/windows/confirm_account_link_dialog.hpp"

#include "account/profile/user_profile_service.hpp"
#include "account/windows/profile_user_info.hpp"
#include "app/localization/l10n.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/server_time.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"

namespace mg::account {
namespace {

namespace profile = protocol::profile;

// An answer, copied out of its callback, or none if the request failed.
template <class Response>
auto Keep(Pending<std::optional<Response>> pending) {
    // The response is copied because the coroutine reads it after the callback has returned. The
    // outer Pending tells whether an answer came, the inner optional whether it held anything.
    return [pending](const Response* response) { pending(response ? std::optional(*response) : std::nullopt); };
}

}  // namespace

MG_COMPONENT(ConfirmAccountLinkDialog, ui::Window, _userInfo, _registrationDateLabel, _lastLoginDateLabel,
             OnOkButtonPressed, OnCancelButtonPressed);

Routine ConfirmAccountLinkDialog::InitCoroutine(WindowParameters parameters) {
    // Taken before the first wait, so that each way out, early closes included, has a listener to
    // report to. Only OnResult is moved from; UserId is still read below.
    _onResultListener = std::move(parameters.OnResult);
    auto& service = _appService->Get<UserProfileService>();
    Pending<std::optional<profile::ProfileResponse>> profileAnswer;
    Pending<std::optional<profile::UserExperienceResponse>> experienceAnswer;
    service.UserProfileRequest(parameters.UserId, Keep(profileAnswer));
    service.UserExperienceRequest(parameters.UserId, Keep(experienceAnswer));
    co_await Until([=] { return profileAnswer.Arrived() && experienceAnswer.Arrived(); });

    const auto& profileResponse = profileAnswer.Value();
    LogInfo("userProfile: {}", profileResponse ? core::ProtoToString(*profileResponse) : "");
    // Closing here reports false with no profile, as _profile is not yet set.
    if (!profileResponse || !protocol::IsOk(*profileResponse) || !profileResponse->profile) {
        Close();
        co_return;
    }
    _profile = *profileResponse->profile;
    _userInfo->Init(*_profile, false);
    _registrationDateLabel->SetText(app::L10n("confirm_link_application_dialog_registration_date",
                                              core::DateSimpleFromTimestamp(_profile->registrationDate)));
    _lastLoginDateLabel->SetText(app::L10n("confirm_link_application_dialog_last_login_date",
                                           core::DateSimpleFromTimestamp(_profile->lastLoginDate)));

    const auto& experienceResponse = experienceAnswer.Value();
    LogInfo("exp: {}", experienceResponse ? core::ProtoToString(*experienceResponse) : "");
    // By now _profile is filled, so this exit reports false together with the profile.
    if (!experienceResponse) {
        Close();
        co_return;
    }
    // An answer without its record leaves the level as it is.
    if (experienceResponse->exp) _userInfo->SetExperience(*experienceResponse->exp);
}

void ConfirmAccountLinkDialog::OnOkButtonPressed() {
    // Must be set before Close, which reports at once with the flag's current value.
    _isConfirmed = true;
    Close();
}

// The base closes first, so the listener runs after Window::Close has returned.
void ConfirmAccountLinkDialog::Close() {
    Window::Close();
    Report();
}

// The link routine waits for the report, so even a dialog that is destroyed without closing gives one.
void ConfirmAccountLinkDialog::OnDestroy() {
    Report();
    Window::OnDestroy();
}

void ConfirmAccountLinkDialog::Report() {
    // The exchange clears the member before the call. If the listener closes the dialog again, or
    // OnDestroy follows, Report finds nothing to call; a listener that was never set is skipped in
    // the same way.
    if (auto listener = std::exchange(_onResultListener, nullptr)) listener(_isConfirmed, _profile);
}

}  // namespace mg::account

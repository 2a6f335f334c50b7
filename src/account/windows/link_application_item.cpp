/*
 * Links and unlinks one platform account, from the button click to the refreshed display. Linking
 * runs as a coroutine: the concrete item signs in to its platform, the server is asked to create
 * the link, and the player may have to confirm a conflict. Unlinking runs through callbacks: a
 * dialog, a request and its answer. Both end in a new login or in a refresh by the parent
 * fragment, which calls Init again with the server's state. The two busy flags block a repeated
 * start, so each path has to clear its flag at its end.
 */
#include "account/windows/link_application_item.hpp"

#include "account/login/authentication_manager.hpp"
#include "account/login/authentication_service.hpp"
#include "account/profile/user_profile_service.hpp"
#include "account/windows/confirm_account_link_dialog.hpp"
#include "account/windows/link_application_fragment.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

namespace profile = protocol::profile;
using profile::ResultCode;

// An answer without a result yields the enum's zero value.
ResultCode CodeOf(const auto& response) {
    return response.result ? response.result->resultCode : ResultCode{};
}

// Both codes mean that the change was made; the second also demands a new login, which the callers
// check separately.
bool IsLinkedOrRelogin(ResultCode code) {
    return code == ResultCode::OK || code == ResultCode::NEED_RELOGIN_AFTER_CHANGE_ACCOUNT_LINK;
}

}  // namespace

MG_COMPONENT(LinkApplicationItem, Component, _status, _linkThemeSwitcher, OnLinkButtonClicked);
MG_COMPONENT(LinkApplicationItemPlayGames, LinkApplicationItem);

// The template's body is visible in this source file only, so calls from other files would find no
// definition to instantiate.
template <class... Values>
void LinkApplicationItem::ShowToast(std::string_view key, bool important, const Values&... values) {
    const std::string text = app::L10nSafely(key, values...);
    LogInfo("ShowToast: {}", text);
    if (important && _windowManager) _windowManager->ShowToast(text);
}

// Called again at every refresh. It leaves the busy flags alone, so a refresh does not release a
// button whose request is still running.
void LinkApplicationItem::Init(std::optional<LinkInfo> accountLinkInfo, UserProfileService& userProfileService) {
    _accountLinkInfo = std::move(accountLinkInfo);
    _userProfileService = &userProfileService;
    _windowManager = &ui::WindowsManager::Current();
    UpdateStatus();
}

// The text depends on whether a link exists, the button theme on its date. A link with linkDate 0
// therefore shows its nickname as linked, while the button has the NotLinked theme and a click
// calls Link.
void LinkApplicationItem::UpdateStatus() {
    LogInfo("UpdateStatus() accountLinkInfo={}", _accountLinkInfo ? core::ProtoToString(*_accountLinkInfo) : "");
    if (_status) {
        _status->SetText(_accountLinkInfo
                             ? app::L10n("settings_window_link_application_link_status_linked",
                                         _accountLinkInfo->accountNickname)
                             : app::L10n("settings_window_link_application_link_status_not_linked"));
    }
    // The label says what a click does: a link without a date is linked again.
    const bool unlinks = _accountLinkInfo && _accountLinkInfo->linkDate > 0;
    if (_linkThemeSwitcher) _linkThemeSwitcher->ApplyTheme(unlinks ? LinkedThemeId : NotLinkedThemeId);
}

void LinkApplicationItem::OnLinkButtonClicked() {
    // Link and Unlink use the service and the window manager that Init sets, so a click before
    // Init stops here.
    if (!_userProfileService) return LogWarning("OnLinkButtonClicked(): not initialized yet");
    // The same test as in UpdateStatus; the two must change together, or the label would announce
    // the wrong action.
    _accountLinkInfo && _accountLinkInfo->linkDate > 0 ? Unlink() : Link();
}

std::string LinkApplicationItem::PlatformText() const {
    return std::string(protocol::NameOf(GetPlatform()));
}

// The flag is raised before the coroutine starts and lowered at each of its exits. A new early
// exit must lower it too, or later clicks would be ignored.
void LinkApplicationItem::Link() {
    if (_isLinking) return;
    _isLinking = true;
    StartRoutine(CreateLinkInternal());
}

Routine LinkApplicationItem::CreateLinkInternal() {
    LogInfo("CreateLinkInternal(): RequestPlatformAuth");
    // Copies of a Pending share one result: the copy given away as the callback fills the one
    // awaited here. The answer may already be there before the wait begins, as when
    // RequestPlatformAuth refuses at once.
    Pending<std::optional<ConnectionConfiguration>> auth;
    RequestPlatformAuth(auth);
    LogInfo("CreateLinkInternal(): waiting for RequestPlatformAuth finish");
    {
        // The block limits the progress display to the wait itself, so it is gone before a toast
        // or dialog appears.
        ui::ProgressHold progress;
        co_await auth.Arrival();
    }
    const std::optional<ConnectionConfiguration> configuration = auth.Value();
    LogInfo("CreateLinkInternal(): RequestPlatformAuth finished; conf={}",
            configuration ? "ConnectionConfiguration" : "");
    if (!configuration) {
        ShowToast("link_application_item_toast_cant_link_auth_failed", true);
        _isLinking = false;
        co_return;
    }

    LogInfo("CreateLinkInternal(): CreatePlatformAccountLinkRequest");
    Pending<std::optional<profile::CreatePlatformAccountLinkResponse>> created;
    // GetNickname is called only now, after the sign-in. The Play Games item creates its
    // authenticator during the sign-in and has an empty name before that.
    _userProfileService->CreatePlatformAccountLinkRequest(
        GetPlatform(), configuration->Token, configuration->UserId, GetNickname(),
        [created](const profile::CreatePlatformAccountLinkResponse* response) {
            // Copying the answer spares the coroutine from keeping a pointer it does not own; null
            // becomes nullopt, meaning no answer.
            created(response ? std::optional(*response) : std::nullopt);
        });
    LogInfo("CreateLinkInternal(): waiting for CreatePlatformAccountLinkRequest finish");
    {
        ui::ProgressHold progress;
        co_await created.Arrival();
    }
    LogInfo("CreateLinkInternal(): CreatePlatformAccountLinkRequest finished");
    if (!created.Value()) {
        LogWarning("CreateLinkInternal(): CreatePlatformAccountLinkRequest got no answer");
        ShowToast("link_application_item_toast_cant_link_no_answer", true);
        _isLinking = false;
        co_return;
    }
    LogInfo("CreateLinkInternal(): HandleLinkResponse");
    LogInfo("CreateLinkInternal(): waiting for HandleLinkResponse finish");
    // The item stays busy through the whole handling, including the time the confirmation dialog
    // is open.
    co_await HandleLinkResponse(configuration->UserId, std::move(*created.Value()));
    LogInfo("CreateLinkInternal(): HandleLinkResponse finished");
    _isLinking = false;
}

// Takes its parameters by value, because they must live in the coroutine's frame while it is
// suspended; references could outlive what they refer to.
Routine LinkApplicationItem::HandleLinkResponse(std::string platformAccountId,
                                                profile::CreatePlatformAccountLinkResponse response) {
    const ResultCode code = CodeOf(response);
    LogInfo(">> HandleLinkResponse({})", protocol::NameOf(code));
    if (code == ResultCode::OK) {
        // The created link needs no new login here, so a refresh is enough.
        OnLinked(false);
    } else if (code == ResultCode::NEED_CONFIRM_ACCOUNT_LINK) {
        using Decision = std::pair<bool, std::optional<profile::UserProfile>>;
        // Holds the player's choice and, if the dialog supplies it, the profile of the other game
        // account.
        Pending<Decision> decision;
        _windowManager->OpenWindow(
            ui::WindowType::ConfirmAccountLinkDialog,
            ConfirmAccountLinkDialog::WindowParameters{
                .UserId = response.linkedUserId,
                .OnResult = [decision](bool isConfirmed, const std::optional<profile::UserProfile>& other) {
                    decision({isConfirmed, other});
                }});
        co_await decision.Arrival();
        const auto& [isConfirmed, other] = decision.Value();
        LogInfo("HandleResult: isConfirmed={} profile: {}", isConfirmed, other ? core::ProtoToString(*other) : "");

        Pending<std::optional<profile::ConfirmPlatformAccountLinkResponse>> confirmed;
        if (isConfirmed) {
            // The token from the first answer ties this confirmation to the link that was asked
            // for. Without a profile the nickname is sent empty.
            _userProfileService->ConfirmPlatformAccountLinkRequest(
                GetPlatform(), response.linkToken, platformAccountId, other ? other->nick : "", false,
                [confirmed](const profile::ConfirmPlatformAccountLinkResponse* answer) {
                    confirmed(answer ? std::optional(*answer) : std::nullopt);
                });
            ui::ProgressHold progress;
            co_await confirmed.Arrival();
        } else {
            // Fills the result without a request, so that Value() below has something to read on
            // both branches.
            confirmed(std::nullopt);
        }

        // A confirmation that got no answer ends like a declined one.
        const auto& answer = confirmed.Value();
        if (!answer) {
            LogInfo("HandleLinkResponse: account confirmation canceled");
        } else if (IsLinkedOrRelogin(CodeOf(*answer))) {
            LogInfo("HandleLinkResponse: account has been confirmed");
            OnLinked(CodeOf(*answer) == ResultCode::NEED_RELOGIN_AFTER_CHANGE_ACCOUNT_LINK);
        } else {
            LogError("HandleLinkResponse: account confirmation error: {}", ui::RefusalText(*answer));
            ShowToast("link_application_item_toast_cant_link_err", true, PlatformText(), ui::RefusalText(*answer));
        }
    } else {
        ShowToast("link_application_item_toast_cant_link_err", true, PlatformText(), ui::RefusalText(response));
    }
    LogInfo("<< HandleLinkResponse({})", protocol::NameOf(code));
}

// The stored link info is not changed here: the new state arrives through the refresh. The toast
// comes before the relogin, which is the last step.
void LinkApplicationItem::OnLinked(bool needToRelogin) {
    app::Analytics::OnApplicationLinkedToSocialPlatform(GetPlatform());
    LogInfo("Application has been linked to {} needToRelogin={}", PlatformText(), needToRelogin);
    ShowToast("link_application_item_toast_linked", true, PlatformText());
    needToRelogin ? Relogin() : RefreshFragment();
}

// The flag stays up from the click until the dialog is cancelled or the request is answered, so a
// second click cannot open another dialog.
void LinkApplicationItem::Unlink() {
    if (_isUnlinking) return;
    _isUnlinking = true;
    _windowManager->OpenDialog(
        app::L10n("confirm_unlink_application_dialog_title"),
        app::L10n("confirm_unlink_application_dialog_msg", GetLinkPlatformName()),
        app::L10n("confirm_unlink_application_dialog_btn_ok"),
        app::L10n("confirm_unlink_application_dialog_btn_cancel"), Bound(this, &LinkApplicationItem::SendUnlink),
        Bound(this,
              [this] {
                  ShowToast("link_application_item_toast_unlink_canceled", true, PlatformText());
                  _isUnlinking = false;
              }),
        true);
}

void LinkApplicationItem::SendUnlink() {
    // The service is checked again because time has passed in the dialog. Lowering the flag here
    // matters, since no answer will come to do it.
    if (!_userProfileService) return void(_isUnlinking = false);
    _userProfileService->ResetPlatformAccountLinkRequest(
        GetPlatform(), ui::WithProgress(this, &LinkApplicationItem::OnUnlinkAnswer));
}

void LinkApplicationItem::OnUnlinkAnswer(const profile::ResetPlatformAccountLinkResponse* response) {
    // Lowered before any branch, so that success, refusal and a missing answer all leave the
    // button usable.
    _isUnlinking = false;
    // No answer means no reason to show, hence a different text from the refusal below, which
    // includes one.
    if (!response) return ShowToast("link_application_item_toast_cant_unlink_err2", true, PlatformText());
    const ResultCode code = CodeOf(*response);
    if (IsLinkedOrRelogin(code)) return OnUnlinked(code == ResultCode::NEED_RELOGIN_AFTER_CHANGE_ACCOUNT_LINK);
    ShowToast("link_application_item_toast_cant_unlink_err1", true, PlatformText(), ui::RefusalText(*response));
}

void LinkApplicationItem::OnUnlinked(bool needToRelogin) {
    LogInfo("Application has been unlinked from {} needToRelogin={}", PlatformText(), needToRelogin);
    // Unlike after linking, no toast is shown before a new login.
    if (needToRelogin) return Relogin();
    ShowToast("link_application_item_toast_unlinked", true, PlatformText());
    RefreshFragment();
}

void LinkApplicationItem::Relogin() {
    _userProfileService->Hub().Get<AuthenticationService>().AuthenticationManager().Relogin();
}

void LinkApplicationItem::RefreshFragment() {
    // An item outside a fragment keeps its displayed state, as nobody asks the server for it.
    if (auto* fragment = Object().FindInParents<LinkApplicationFragment>()) fragment->RefreshItems();
}

std::string LinkApplicationItemPlayGames::GetNickname() const {
    // Before the first sign-in there is no authenticator, and the nickname is empty.
    const auto data = _authenticator ? _authenticator->LoadUserData() : std::nullopt;
    return data ? data->Nickname : "";
}

std::string LinkApplicationItemPlayGames::GetLinkPlatformName() const {
    return app::L10n("account_link_platform_name_play_games");
}

void LinkApplicationItemPlayGames::RequestPlatformAuth(AuthCallback callback) {
    // Only one request can wait at a time. A second is answered at once with nullopt, and the
    // first keeps its callback.
    if (_onAuthFinishAction) {
        LogError("RequestPlatformAuth - ignore, cuz we already have listener");
        return callback(std::nullopt);
    }
    // The callback and the time limit are in place before Login, so that even an immediate answer
    // finds the callback to call and the limit to stop.
    _onAuthFinishAction = std::move(callback);
    if (!_authenticator) _authenticator = std::make_unique<GooglePlayAuthenticator>(*this);
    _signInLimit = StartRoutine(GiveUpSignIn());
    _authenticator->Login();
}

// Ends a sign-in that stays silent for 120 seconds as a failure; without it the linking coroutine
// would wait on and the button would stay busy.
Routine LinkApplicationItemPlayGames::GiveUpSignIn() {
    co_await RealSeconds(kSignInSeconds);
    LogWarning("RequestPlatformAuth: the sign-in has not answered in {} s", kSignInSeconds);
    Finish(std::nullopt);
}

void LinkApplicationItemPlayGames::OnSocialNetworkAuthSuccess(const ConnectionConfiguration& configuration) {
    Finish(configuration);
}

void LinkApplicationItemPlayGames::OnSocialNetworkAuthFail() {
    Finish(std::nullopt);
}

void LinkApplicationItemPlayGames::Finish(std::optional<ConnectionConfiguration> configuration) {
    _signInLimit.Stop();
    // The slot is emptied before the call. Success, failure and the time limit all end here, and
    // once one has been delivered, a further one for the same request finds no callback. The
    // callback itself may already start a new request.
    if (auto callback = std::exchange(_onAuthFinishAction, nullptr)) callback(std::move(configuration));
}

}  // namespace mg::account

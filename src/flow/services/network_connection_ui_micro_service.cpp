/*
 * Gathers the failure events of login, connection, service data and kicks, and leads them to one
 * function that opens a dialog to reconnect or exit. That dialog's parameters are kept until the
 * player picks an action, so it can be opened again if another dialog displaced it. A reconnect
 * stores its start time outside this service, and the next failure uses it to delay a dialog that
 * would come too soon. Available updates and an oversized news list take their own ways, a
 * separate dialog and a toast.
 */
#include "flow/services/network_connection_ui_micro_service.hpp"

#include <functional>
#include <optional>

#include "account/login/application_update_service.hpp"
#include "account/login/authentication_service.hpp"
#include "app/client_info.hpp"
#include "app/localization/l10n.hpp"
#include "core/logging/log_service.hpp"
#include "engine/async/clock.hpp"
#include "engine/async/routine.hpp"
#include "engine/scene/world.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/text/rich_text.hpp"
#include "modes/news/news_service.hpp"
#include "net/hub/network_service.hpp"
#include "net/socket/connection.hpp"
#include "protocol/net/connection.hpp"
#include "protocol/net/update.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"

namespace mg::flow {
namespace {

using app::L10n;
using Self = NetworkConnectionUiMicroService;

const core::LogService kLog("APPSERVICEUIBRIDGE");

// A server that refuses at once would bring the dialog back before the player saw that anything was tried, so the
// attempt stays on the screen this long at least.
constexpr double kShortestAttemptSeconds = 1.5;

// Of the whole run, since the main scene, and this service with it, is made anew for each attempt.
struct ReconnectAttempt {
    // Empty while no attempt is being timed.
    std::optional<double> startedAt;
};

// Waits in real time, the same clock that measures the attempt.
Routine ShowLater(double seconds, std::function<void()> show) {
    co_await RealSeconds(seconds);
    show();
}

// A dialog's action runs once the dialog has left the stack: what that action does is known by the next frame.
Routine NextFrameThen(std::function<void()> then) {
    co_await NextFrame();
    then();
}

constexpr std::size_t kMegabyte = 1 << 20;

// Rounds up, so that a small excess still shows: 1 byte gives 1, 1048576 bytes give 1 and 1048577
// give 2.
std::size_t Megabytes(std::size_t bytes) {
    return (bytes + kMegabyte - 1) / kMegabyte;
}

}  // namespace

void Self::SubscribeToEvents() {
    auto& authentication = _appService->Get<account::AuthenticationService>();
    _windowsManager.OnServicesDataInitializationFailed.Subscribe(this, [this] {
        kLog.LogInfo("On services data init failed");
        ShowConnectionErrorDialog();
    });
    _appService->GetConnection().ConnectionFailed.Subscribe(this, &Self::HandleConnectionFailed);
    authentication.UserNotAuthenticated.Subscribe(this, &Self::HandleUserNotAuthenticatedOnServer);
    authentication.OnSocialNetworkAuthFailed.Subscribe(this, [this] {
        kLog.LogInfo("On social auth failed");
        ShowConnectionErrorDialog();
    });
    _appService->Get<account::ApplicationUpdateService>().UpdateAvailable.Subscribe(this, &Self::HandleUpdateAvailable);
    _appService->Get<net::NetworkService>().Kick.Subscribe(this, &Self::HandleKick);
    // The news service is optional here, unlike the services taken with Get above.
    if (auto* news = _appService->Find<modes::NewsService>())
        news->OnNewsListTooLarge.Subscribe(this, &Self::HandleNewsListTooLarge);
    _windowsManager.OnShownWindowsChanged.Subscribe(this, [this] {
        // This only notices that no dialog is open; the decision falls a frame later, when the
        // closed dialog's action has had its chance to clear the kept parameters or open another
        // dialog.
        if (_unanswered && !_windowsManager.GetOpenedWindow(ui::WindowType::Dialog))
            _windowsManager.StartRoutine(NextFrameThen(Bound(this, &Self::BringBackUnanswered)));
    });
}

// Picks the text by precedence: a given reason first, then a skipped oversized frame, then the
// general message. Reasons are escaped so that their characters are not read as markup.
void Self::ShowConnectionErrorDialog(const std::string& errorMessage) {
    const auto& connection = _appService->GetConnection();
    // What follows a kick is its consequence, and must not cover the dialog that gives the cause.
    if (connection.Kicked()) return;
    std::string text;
    if (!errorMessage.empty()) {
        text = L10n("connection_error_message_with_reason", EscapeRichText(errorMessage));
    } else if (const auto skipped = connection.SkippedFrame()) {
        // The connection itself is fine: blaming it would send the player to look in the wrong place.
        text = L10n("connection_error_message_too_large", Megabytes(*skipped));
    } else {
        text = L10n("connection_error_message");
    }
    ShowReconnectOrExit(L10n("connection_error_title"), std::move(text), L10n("connection_error_btn_try_again"),
                        L10n("connection_error_btn_exit"));
}

void Self::HandleConnectionFailed() {
    kLog.LogInfo("On connection failed");
    ShowConnectionErrorDialog();
}

void Self::HandleUserNotAuthenticatedOnServer(const net::AuthenticationFailure& failure) {
    kLog.LogInfo("On user auth failed: {}", failure.errorText);
    // Every result but a ban may be tried again. A ban passes an empty reconnect text, which
    // leaves only the exit.
    if (failure.resultCode != protocol::auth::ResultCode::ACCOUNT_BANNED)
        return ShowConnectionErrorDialog(failure.errorText);
    ShowReconnectOrExit(L10n("connection_error_title"),
                        L10n("connection_error_message_banned", EscapeRichText(failure.errorText)), "",
                        L10n("connection_error_btn_exit"));
}

void Self::HandleKick(const protocol::connection::Kick& kick) {
    using enum protocol::connection::KickCauseType;
    // A ban or a deleted account cannot be mended by connecting again, so the reconnect text stays
    // empty for these two causes.
    const bool forGood = kick.causeType == USER_BAN || kick.causeType == DELETE_ACCOUNT;
    const std::string text = L10n("kick_window_msg", EscapeRichText(kick.cause));
    // Trimming removes the blank edges that an empty cause can leave in the formatted text.
    ShowReconnectOrExit(L10n("kick_window_title"), std::string(Trim(text)),
                        forGood ? "" : L10n("kick_window_btn_connect"), L10n("kick_window_btn_exit"));
}

void Self::HandleUpdateAvailable(const protocol::update::ApplicationUpdateResponse& update) {
    const bool critical = update.updateStatus == protocol::update::ApplicationUpdateStatus::APPLICATION_UPDATE_CRITICAL;
    std::string text = critical ? L10n("update_application_dialog_critical_message")
                                : L10n("update_application_dialog_regular_message");
    if (!update.updateChangeLog.empty()) {
        // The message chosen above becomes the first argument of the longer text, so the critical
        // or regular wording is kept when a change log is added.
        text = L10n("update_application_dialog_message_with_changelog", text, EscapeRichText(update.updateVersion),
                    EscapeRichText(update.updateChangeLog));
    }
    const auto install = [this] {
        app::Utils::OpenAppInStore();
        _windowsManager.Reconnect();
    };
    // The back key cancels too, and must not get past a critical update.
    const auto postpone = [this, critical, update] {
        if (critical) return HandleUpdateAvailable(update);
        auto& authentication = _appService->Get<account::AuthenticationService>();
        // Postponing a regular update carries the login on with the configuration already in use.
        authentication.Login(authentication.AuthenticationManager().ConnectionConfiguration());
    };
    _windowsManager.OpenDialog(critical ? L10n("update_application_dialog_critical_update_title")
                                        : L10n("update_application_dialog_regular_update_title"),
                               std::move(text), L10n("update_application_dialog_btn_update"),
                               critical ? "" : L10n("update_application_dialog_btn_later"), Bound(this, install),
                               Bound(this, postpone));
}

// The lobby does without the news, but the player hears why there is none.
void Self::HandleNewsListTooLarge() {
    const auto skipped = _appService->GetConnection().SkippedFrame();
    _windowsManager.ShowToast(L10n("connection_news_too_large_toast", Megabytes(skipped.value_or(0))));
}

// An attempt begun at 10.0 that fails at 10.4 has been shown for 0.4 seconds, so the dialog waits
// another 1.1. With no timed attempt the full 1.5 is assumed and the dialog opens at once.
void Self::ShowReconnectOrExit(std::string title, std::string text, std::string reconnectText, std::string exitText) {
    const auto& startedAt = World::Current().Local<ReconnectAttempt>().startedAt;
    const double shown = startedAt ? Clock::Current().RealTime() - *startedAt : kShortestAttemptSeconds;
    if (shown < kShortestAttemptSeconds) {
        _windowsManager.StartRoutine(ShowLater(
            kShortestAttemptSeconds - shown, Bound(this, [this, title, text, reconnectText, exitText] {
                // Cleared before the second call, which then takes the path without a timed
                // attempt and cannot be put off again by a rounding difference.
                World::Current().Local<ReconnectAttempt>().startedAt.reset();
                ShowReconnectOrExit(title, text, reconnectText, exitText);
            })));
        return;
    }
    _windowsManager.SetProgressActivity(false);
    // Stored before the dialog opens, so that a change of the shown windows already finds it. A
    // later failure replaces it, and only the latest one can come back.
    _unanswered = ui::DialogParameters{.title = std::move(title),
                                       .message = std::move(text),
                                       .okButtonText = std::move(reconnectText),
                                       .cancelButtonText = std::move(exitText),
                                       .okAction = Bound(this, &Self::PerformReconnect),
                                       .cancelAction = Bound(this, &Self::ExitGame),
                                       .showCloseButton = true};
    // Over a tutorial's step and its click locker too, which a kick leaves on the screen.
    _windowsManager.OpenDialogOverAll(*_unanswered);
}

void Self::PerformReconnect() {
    // Cleared first, or the dialog's closing would bring it back on the next frame. The start time
    // is also set before the reconnect, since a refusal may come quickly and needs it to measure
    // the attempt.
    _unanswered.reset();
    World::Current().Local<ReconnectAttempt>().startedAt = Clock::Current().RealTime();
    _windowsManager.SetProgressActivity(true);
    _windowsManager.Reconnect();
}

void Self::ExitGame() {
    _unanswered.reset();
    _windowsManager.ExitGame();
}

void Self::BringBackUnanswered() {
    // Both conditions are checked again, because during the frame in between the player's choice
    // may have been carried out or another dialog may have opened.
    if (!_unanswered || _windowsManager.GetOpenedWindow(ui::WindowType::Dialog)) return;
    kLog.LogInfo("The way on comes back, as nothing else is left to answer");
    // The progress sign goes off before the dialog returns, as it does when the dialog first
    // opens.
    _windowsManager.SetProgressActivity(false);
    _windowsManager.OpenDialogOverAll(*_unanswered);
}

}  // namespace mg::flow

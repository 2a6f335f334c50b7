/*
 * Draws what the trial service holds and turns the player's clicks into requests to it. The
 * service's events lead back here: a new standing redraws the whole board, an award notice only
 * the safe, and a stale state asks for fresh information first. The window keeps no copy of the
 * trial, so each redraw reads the service anew. Searching shows only in which of two buttons is
 * active, and the answers to the join and cancel requests switch them back.
 */
#include "modes/trials/windows/trial_window.hpp"

#include "app/localization/l10n.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "modes/trials/service/trial_service.hpp"
#include "modes/trials/windows/trial_award_window.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

MG_COMPONENT(TrialWindow, ui::Window, _status, _rules, _lifeCount, _points, _timer, _safe, _safeClosed, _safeOpened,
             _startBattleButton, _cancelSearchBattleButton, OnStartBattleClicked, OnCancelSearchBattleClicked,
             OnPickAwardClicked);

namespace wire = protocol::trial;

// The service pointer has to be set here, as InitCoroutine and the event handlers use it without a
// check.
void TrialWindow::OnAwake() {
    Window::OnAwake();
    _trialService = &net::Service<TrialService>();
    _trialService->TrialUpdated.Subscribe(this, &TrialWindow::UpdateData);
    _trialService->NeedUpdateTrial.Subscribe(this, &TrialWindow::OnNeedUpdateTrial);
    _trialService->UserAwardNotify.Subscribe(this, &TrialWindow::OnAwardNotify);
}

Routine TrialWindow::InitCoroutine(std::any parameters) {
    // Stale information is not drawn but asked for again, and the window goes on opening without
    // waiting for the answer.
    if (_trialService->NeedUpdate()) {
        OnNeedUpdateTrial();
    } else {
        UpdateData();
    }
    co_await Window::InitCoroutine(std::move(parameters));
}

namespace {

// A status other than running or finished reads as closed, including one that this switch does not
// know.
std::string StatusName(wire::TrialStatus status) {
    switch (status) {
        case wire::TrialStatus::RUNNING: return app::L10n("trial_status_running");
        case wire::TrialStatus::FINISHED: return app::L10n("trial_status_finished");
        default: return app::L10n("trial_status_closed");
    }
}

}  // namespace

// The board's four labels in the player's language; in Russian they read as the trial's own texts always did.
void TrialWindow::UpdateData() {
    // The two can be absent independently, so each label checks the one it reads and goes blank
    // without it.
    const auto& info = _trialService->TrialInfo();
    const auto& standing = _trialService->UserTrialInfo();
    _status->SetLiteral(info ? app::L10n("trial_window_status", StatusName(info->status)) : "");
    _rules->SetLiteral(info ? app::L10n("trial_window_rules", info->rule) : "");
    _lifeCount->SetLiteral(standing ? app::L10n("trial_window_lives", standing->numberLives) : "");
    _points->SetLiteral(standing ? app::L10n("trial_window_points", standing->points) : "");
    if (info && info->status == wire::TrialStatus::RUNNING) {
        _timer->localizedPrefixKey = "trial_finish_after";
        // The time-out counts from when the information came, so the time passed since then is
        // taken off. With a finishTimeout of 60000 and a delta of 5000, the countdown starts at
        // 55000 ms.
        _timer->StartTimer(info->finishTimeout - _trialService->TimerDelta());
    } else if (info && info->status == wire::TrialStatus::FINISHED) {
        _timer->localizedPrefixKey = "trial_start_after";
        _timer->StartTimer(info->startTimeout - _trialService->TimerDelta());
    }
    // The safe depends on the same standing, so a full redraw includes it.
    OnAwardNotify();
}

void TrialWindow::OnNeedUpdateTrial() {
    _trialService->TrialInfoRequest(Bound(this, [this](const wire::TrialInfoResponse* answer) {
        // After a failed request the board keeps what it showed before.
        if (answer) UpdateData();
    }));
}

// A safe that is not ready reads as opened once it has been, so as not to pass for one still to be earned.
void TrialWindow::OnAwardNotify() {
    const auto& standing = _trialService->UserTrialInfo();
    // Without a standing the safe cannot be clicked, just as when no award is ready.
    _safe->interactable = standing && standing->isAwardReady;
    const bool opened = _trialService->SafeOpened();
    // Either picture may be missing from the scene; where both exist, exactly one shows.
    if (_safeClosed) _safeClosed->SetActive(!opened);
    if (_safeOpened) _safeOpened->SetActive(opened);
}

void TrialWindow::ShowSearching(bool searching) {
    _startBattleButton->Object().SetActive(!searching);
    _cancelSearchBattleButton->Object().SetActive(searching);
}

// Whatever the answer, and also without one, the search state ends: the battle opens by itself once found.
void TrialWindow::OnStartBattleClicked() {
    const auto& info = _trialService->TrialInfo();
    // The start button does not follow the trial's state, so a click outside a running trial ends
    // here and sends nothing.
    if (!info || info->status != wire::TrialStatus::RUNNING) return;
    // Comes before the request, because a request refused at once may call back before it returns.
    // In the other order the search state would then stay on with nothing to end it.
    ShowSearching(true);
    _trialService->JoinGameTrialRequest(Bound(this, [this](const wire::JoinGameTrialResponse*) { ShowSearching(false); }),
                                        false);
}

// A refused cancel leaves the search on, as the join is still awaited.
void TrialWindow::OnCancelSearchBattleClicked() {
    _trialService->CancelJoinGameTrialRequest(
        Bound(this,
              [this](const wire::CancelJoinGameTrialResponse* answer) {
                  // No answer ends the search state just as an accepted cancel does; an answer
                  // other than OK keeps it.
                  if (!answer || protocol::IsOk(*answer)) ShowSearching(false);
              }),
        false);
}

void TrialWindow::OnPickAwardClicked() {
    _trialService->UserAwardPickupRequest(ui::WithProgress(this, [this](const wire::UserAwardPickupResponse* answer) {
        // The safe is redrawn even when the request failed. The award window needs an answer, gets
        // its own copy of it, and closes itself if the list of cards is empty.
        OnAwardNotify();
        if (answer) _windowsManager->OpenWindow(ui::WindowType::TrialAward, TrialAwardParameters{.Award = *answer});
    }));
}

battle::ModeResult TrialBattleResult(const protocol::trial::GameTrialResultNotify& result) {
    // The result is captured by value, since the returned function may run after the caller's
    // notification is gone.
    return {[result](ui::WindowsManager& windows, std::function<void()> done) {
        // Not a text of its own: the trials say it so.
        windows.ShowToast(fmt::format("Trial {}", EnumName(result.result)));
        // Called right after the toast is requested, so the battle's flow does not wait for the
        // toast to go.
        done();
    }};
}

}  // namespace mg::modes

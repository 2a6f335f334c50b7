/*
 * Moves the rating dialog through its pages by setting parameters on the animator, which reports
 * each page back through OnStateChanged. The number of hearts is kept in the animator too, so the
 * slider's handler writes it there and the review and the analytics read it back through
 * HeartsCount. Both ways of rating end in SendApplicationReviewToServer, which differs for them in
 * the progress shown and in what follows the answer.
 */
#include "account/windows/rate_app_dialog.hpp"

#include <algorithm>
#include <cmath>

#include "account/profile/user_profile_service.hpp"
#include "app/analytics/analytics.hpp"
#include "app/client_info.hpp"
#include "app/localization/l10n.hpp"
#include "engine/animation/animator.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/widgets/slider.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/text_field.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/progress.hpp"

namespace mg::account {

MG_COMPONENT(RateAppDialog, ui::Window, _stateAnimator, _heartsCountSubmitButtonLabel, _commentsEditor,
             _heartsCountCeilSlider, OnStateChanged, OnHeartsCountChanged, OnHeartsCountSubmitButtonPressed,
             OnRateWithFiveStarsOkButtonPressed, OnSubmitCommentButtonPressed, OnDismissButtonPressed,
             OnThankYouOkButtonPressed);

void RateAppDialog::OnAwake() {
    // Without a hub the handle stays empty, and a rating is then logged to analytics but not sent.
    if (auto* hub = net::AppService::FindCurrent()) _userProfileService = hub->Find<UserProfileService>();
    Window::OnAwake();
}

int RateAppDialog::HeartsCount() const {
    return _stateAnimator ? _stateAnimator->GetInteger(HEARTS_COUNT_KEY) : 0;
}

void RateAppDialog::OnStateChanged(const std::string& stateName) {
    _curStateName = stateName;
}

void RateAppDialog::OnHeartsCountChanged(float value) {
    // Rounds a slider between two hearts up, and gives one heart at the least: 3.2 becomes 4, and
    // 0 becomes 1.
    const int count = std::max(1, int(std::ceil(value)));
    _stateAnimator->SetInteger(HEARTS_COUNT_KEY, count);
    if (_heartsCountSubmitButtonLabel)
        _heartsCountSubmitButtonLabel->SetText(app::L10n(fmt::format("rate_app_dialog_hearts_{}_label", count)));
    // Snaps the slider to the whole heart without notifying, since a notification would lead back
    // into a handler of its changes.
    if (_heartsCountCeilSlider) _heartsCountCeilSlider->SetValueWithoutNotify(float(count));
}

void RateAppDialog::OnHeartsCountSubmitButtonPressed() {
    NextState();
}

void RateAppDialog::NextState() {
    _stateAnimator->SetTrigger(NEXT_STATE_TRIGGER_KEY);
}

// The store opens whether or not the server hears of the rating.
void RateAppDialog::OnRateWithFiveStarsOkButtonPressed() {
    SendApplicationReviewToServer(false, {});
    app::Utils::OpenAppInStore();
}

void RateAppDialog::OnSubmitCommentButtonPressed() {
    SendApplicationReviewToServer(true, Bound(this, &RateAppDialog::NextState));
}

void RateAppDialog::OnDismissButtonPressed() {
    // Logged with the page the player left from, as last reported by the animator.
    app::Analytics::LogRateAppDismiss(HeartsCount(), _curStateName);
    Close();
}

void RateAppDialog::OnThankYouOkButtonPressed() {
    Close();
}

// A refusal, and a request that got no answer, go on to the thank-you page too: the player has done their part.
void RateAppDialog::SendApplicationReviewToServer(bool showProgress, std::function<void()> followUp) {
    // Read now and captured by value, so that the analytics get the count that was sent even if
    // the answer comes later.
    const int count = HeartsCount();
    const auto done = [count, followUp](const protocol::profile::AddApplicationReviewResponse*) {
        app::Analytics::LogRateApp(count);
        if (followUp) followUp();
    };
    if (!_userProfileService) return done(nullptr);
    const std::string comment = _commentsEditor ? _commentsEditor->Value() : "";
    if (showProgress) return _userProfileService->SendApplicationReview(count, comment, ui::WithProgress(this, done));
    _userProfileService->SendApplicationReview(count, comment, done);
}

}  // namespace mg::account

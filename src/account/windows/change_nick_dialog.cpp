/*
 * Lets the player edit the nickname and submit it under the terms held by the nick service. The
 * editor part validates the text and signals each check; the presenter turns the terms into a
 * status that drives theme, message and button, and sends the request. The presenter reports the
 * outcome through events, and the dialog answers them with a progress hold, a toast, the gold
 * offer or by closing.
 */
#include "account/windows/change_nick_dialog.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "account/profile/change_nick_network_micro_service.hpp"
#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/text_field.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "protocol/account/profile.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {

MG_COMPONENT(ChangeNickEditorPresenter, Component, _nickEditor, OnNickValidChanged);
MG_COMPONENT(ChangeNickPresenter, Component, _changeNickEditorPresenter, _acceptButtonLockItemManager, _themeSwitcher,
             _changeNickMessage, _changeNickForGoldButton, OnNickSubmissionStarted, OnNickSubmissionComplete,
             OnNickSubmissionIgnored, OnNotEnoughMoneyForNickChange, SubmitUserNick);
MG_COMPONENT(ChangeNickDialog, ui::Window, _changeNickPresenter);

namespace {

constexpr std::int64_t kMillisInDay = 24 * 60 * 60 * 1000;

}  // namespace

const std::string& ChangeNickEditorPresenter::Nick() const {
    return _nickEditor->Value();
}

void ChangeNickEditorPresenter::SetNick(const std::string& nick) {
    _nickEditor->SetValue(nick);
}

// Read from the profile at each call, so IsNickModified compares with the nickname the profile
// holds at that moment.
std::string ChangeNickEditorPresenter::OriginalNick() {
    return UserProfile::Instance().Nickname.Value();
}

// Valid means at least one character that is not white space: " a" passes, "  " does not, and
// neither does an empty string, for which all_of is true. The parameter is unsigned char because
// isspace is undefined for negative values other than EOF.
bool ChangeNickEditorPresenter::IsCurrentNickValid() const {
    return !std::ranges::all_of(Nick(), [](unsigned char c) { return std::isspace(c); });
}

void ChangeNickEditorPresenter::OnAwake() {
    _valueChanged = _nickEditor->OnValueChanged.Subscribe([this] { OnNickChanged(); });
    SetNick(OriginalNick());
    // The profile's nickname may equal what the field held, which raises no change.
    OnNickChanged();
}

// The flag is stored before the event is raised, because the presenter's handler reads
// IsNickValid().
void ChangeNickEditorPresenter::OnNickChanged() {
    _isNickValid = IsCurrentNickValid();
    OnNickValidChanged.Raise();
}

// Works whichever component awakes first: if the editor has already raised its event,
// UpdateVisuals reads the finished flag; if not, the subscription catches the event. The service
// must be set before UpdateVisuals, which asks it for the terms.
void ChangeNickPresenter::OnAwake() {
    _changeNickMicroService = &net::Service<UserProfileService>().Nick();
    _nickValidChanged =
        _changeNickEditorPresenter->OnNickValidChanged.Subscribe([this] { UpdateAcceptButtonVisuals(); });
    UpdateVisuals();
}

void ChangeNickPresenter::OnDestroy() {
    _nickValidChanged.Reset();
}

// The status comes first, since the other three steps read it.
void ChangeNickPresenter::UpdateVisuals() {
    UpdateStatus();
    UpdateTheme();
    UpdateMessage();
    UpdateAcceptButtonVisuals();
}

// The order of the tests decides. With no wait left the change is free even if a cost of 50 is
// set; with 36 hours left that cost makes it available for gold, and a cost of 0 leaves only
// waiting. Missing or refused terms rule out all three.
void ChangeNickPresenter::UpdateStatus() {
    const auto* terms = _changeNickMicroService->ChangeNickInfo();
    if (!terms || !protocol::IsOk(*terms)) {
        _changeNickStatus = ChangeNickStatus::NOT_AVAILABLE;
    } else if (_changeNickMicroService->TimeUntilFreeChangeInMillis() <= 0) {
        _changeNickStatus = ChangeNickStatus::AVAILABLE_FOR_FREE;
    } else if (terms->changingCost > 0) {
        _changeNickStatus = ChangeNickStatus::AVAILABLE_FOR_GOLD;
    } else {
        _changeNickStatus = ChangeNickStatus::AVAILABLE_IN_SEVERAL_DAYS;
    }
}

void ChangeNickPresenter::UpdateTheme() {
    _themeSwitcher->ApplyTheme(_changeNickStatus);
}

void ChangeNickPresenter::UpdateMessage() {
    const auto* terms = _changeNickMicroService->ChangeNickInfo();
    // Whole days, with the remainder dropped: 36 hours are 129,600,000 ms, and divided by
    // 86,400,000 that gives 1.
    const std::int64_t days = terms ? _changeNickMicroService->TimeUntilFreeChangeInMillis() / kMillisInDay : 0;
    switch (_changeNickStatus) {
    case ChangeNickStatus::NOT_AVAILABLE:
        return _changeNickMessage->SetText(app::L10n("change_nick_presenter_nick_change_not_available"));
    case ChangeNickStatus::AVAILABLE_FOR_FREE: return _changeNickMessage->SetText("");
    case ChangeNickStatus::AVAILABLE_FOR_GOLD:
        return _changeNickMessage->SetText(
            app::L10n("change_nick_presenter_nick_change_available_for_gold_msg", days, terms->changingCost));
    case ChangeNickStatus::AVAILABLE_IN_SEVERAL_DAYS:
        return _changeNickMessage->SetText(
            app::L10n("change_nick_presenter_nick_change_available_in_several_days_msg", days));
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    throw std::logic_error("Unknown nick change status");
}

void ChangeNickPresenter::UpdateAcceptButtonVisuals() {
    _acceptButtonLockItemManager->SetLocked(_isChangingNick || !_changeNickEditorPresenter->IsNickValid());
    if (_changeNickStatus == ChangeNickStatus::AVAILABLE_FOR_GOLD)
        _changeNickForGoldButton->SetText(app::L10n("change_nick_presenter_btn_change_nick_for_gold",
                                                    _changeNickMicroService->ChangeNickInfo()->changingCost));
}

// The guards run in order: an attempt under way or already answered is ignored, then the means to
// pay are checked, then whether the name differs. A player who can't pay therefore gets the gold
// offer even with the name unedited.
void ChangeNickPresenter::SubmitUserNick() {
    if (_isChangingNick || _isNickChanged) return;
    if (!_changeNickMicroService->IsChangeNickForFreeAvailable() &&
        !_changeNickMicroService->EnoughMoneyForNickChange())
        return OnNotEnoughMoneyForNickChange.Raise();
    if (!_changeNickEditorPresenter->IsNickModified()) return OnNickSubmissionIgnored.Raise();

    // Set before UpdateVisuals, which locks the accept button by this flag while the request runs.
    _isChangingNick = true;
    UpdateVisuals();
    OnNickSubmissionStarted.Raise();
    _changeNickMicroService->ChangeNick(_changeNickEditorPresenter->Nick(),
                                        Bound(this, [this](const protocol::profile::ChangeNickResponse* answer) {
                                            _isChangingNick = false;
                                            // Marks the attempt as used, after a refusal or a
                                            // missing answer too, so a later submit returns at the
                                            // first guard.
                                            _isNickChanged = true;
                                            const bool success = answer && protocol::IsOk(*answer);
                                            std::string error;
                                            // Only a refusal has a text. A null answer reports
                                            // success as false with an empty error.
                                            if (answer && !success) error = ui::RefusalText(*answer);
                                            OnNickSubmissionComplete.Raise(success, error);
                                        }));
}

Routine ChangeNickDialog::InitCoroutine(std::any) {
    // Relies on the presenter having awoken, since its status is NOT_AVAILABLE until UpdateStatus
    // has run. This exit comes before the subscriptions, so none of them is made.
    if (!_changeNickPresenter->IsChangeNickAvailable()) {
        _windowsManager->ShowToast(app::L10n("change_nick_dialog_nick_change_not_available"));
        Close();
        co_return;
    }
    _started = _changeNickPresenter->OnNickSubmissionStarted.Subscribe([this] { _progress.emplace(); });
    // The progress hold is released before the toast and the close. The toast depends on the error
    // text, not on the success flag.
    _complete = _changeNickPresenter->OnNickSubmissionComplete.Subscribe([this](bool, const std::string& error) {
        _progress.reset();
        if (!error.empty()) _windowsManager->ShowToast(error);
        Close();
    });
    _ignored = _changeNickPresenter->OnNickSubmissionIgnored.Subscribe([this] { Close(); });
    // The dialog stays open here. The presenter has set neither of its flags at this point, so the
    // player can submit again.
    _notEnoughMoney = _changeNickPresenter->OnNotEnoughMoneyForNickChange.Subscribe(
        [this] { _windowsManager->ShowNotEnoughMoneyDialog(protocol::money::MoneyType::GOLD); });
    co_return;
}

// Also drops the progress hold, which is still set if the dialog is destroyed while a request is
// running.
void ChangeNickDialog::OnDestroy() {
    _started.Reset();
    _complete.Reset();
    _ignored.Reset();
    _notEnoughMoney.Reset();
    _progress.reset();
    Window::OnDestroy();
}

}  // namespace mg::account

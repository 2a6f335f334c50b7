/*
 * Sends the nickname from a text field to the profile service and lets the tutorial go on once the
 * call is answered. A submit runs from SubmitUserNick through the network call to OnAnswer, which
 * starts ReportNickChanged. Two flags guard that path: isChangingNick while a request is out, and
 * isNickChanged from the first answer on, accepted or refused.
 */
#include "flow/tutorial/tutorial_enter_nick_dialog.hpp"

#include "account/profile/change_nick_network_micro_service.hpp"
#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/widgets/text_field.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/profile.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

MG_COMPONENT(TutorialEnterNickDialog, Component, nickEditor, AcceptButtonLockItemManager, DelayBeforeClose,
             SubmitUserNick);

std::string TutorialEnterNickDialog::CurrentUserNickInProfile() {
    return account::UserProfile::Instance().Nickname.Value();
}

void TutorialEnterNickDialog::OnAwake() {
    _windowsManager = Handle(&ui::WindowsManager::Current());
    _changeNickMicroService = &net::Service<account::UserProfileService>().Nick();
    _valueChanged = nickEditor->OnValueChanged.Subscribe([this](const std::string& nick) { UpdateAcceptButton(nick); });
    _submitted = nickEditor->OnSubmit.Subscribe([this] { SubmitUserNick(); });
    // An empty string still counts as a value, so the entry starts blank; only nullopt falls back
    // to the profile's nickname.
    UpdateNick("");
    UpdateAcceptButton();
}

void TutorialEnterNickDialog::OnDestroy() {
    _valueChanged.Reset();
    _submitted.Reset();
}

void TutorialEnterNickDialog::UpdateNick(const std::optional<std::string>& nick) {
    nickEditor->SetValue(nick.value_or(CurrentUserNickInProfile()));
}

// The text passed in plays no part: the lock follows isNickChanged alone, so an empty entry can
// still be accepted.
void TutorialEnterNickDialog::UpdateAcceptButton(const std::string&) {
    if (AcceptButtonLockItemManager) AcceptButtonLockItemManager->SetLocked(isNickChanged);
}

void TutorialEnterNickDialog::SubmitUserNick() {
    if (isChangingNick || isNickChanged) return;
    isChangingNick = true;
    // An untouched entry confirms the nickname the server gave. One of only spaces goes as it is: the server judges it.
    const std::string typed = nickEditor->Value();
    _changeNickMicroService->ChangeNick(
        typed.empty() ? CurrentUserNickInProfile() : typed,
        ui::WithProgress(this, [this](const protocol::profile::ChangeNickResponse* answer) {
            // A null answer counts as a refusal but carries no reason, so it shows no toast.
            const bool refused = !answer || !protocol::IsOk(*answer);
            // The player hears why the name was not taken, and plays on with the one that holds.
            if (const std::string why = answer && refused ? ui::RefusalText(*answer) : ""; !why.empty())
                _windowsManager->ShowToast(why);
            OnAnswer(refused);
        }));
}

void TutorialEnterNickDialog::OnAnswer(bool refused) {
    isChangingNick = false;
    isNickChanged = true;
    if (refused) {
        // Everything that shows the nickname is told the one that holds, so that nothing shows the refused one.
        auto& nickname = account::UserProfile::Instance().Nickname;
        const std::string held = nickname.Value();
        // Two differing values make the second set a real change even where equal values are not
        // announced: "Ann" becomes "Ann ", then "Ann" again. The copy in held keeps the name
        // across the first set.
        nickname.SetValue(held + " ");
        nickname.SetValue(held);
    }
    // Runs after the nickname is restored, so the entry shows the name in force, not the refused
    // text.
    UpdateNick(std::nullopt);
    UpdateAcceptButton();
    _report = StartRoutine(ReportNickChanged());
}

Routine TutorialEnterNickDialog::ReportNickChanged() {
    co_await RealSeconds(DelayBeforeClose);
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Battle, kNickChangedEvent);
}

}  // namespace mg::flow

/*
 * Sends nickname changes and answers questions about their terms from the last
 * ChangeNickInfoResponse received. An answered change updates the shared profile first, then
 * informs the caller, then fetches the terms anew, since a change may alter them.
 */
#include "account/profile/change_nick_network_micro_service.hpp"

#include "account/profile/user_profile.hpp"
#include "protocol/account/profile.hpp"

namespace mg::account {

namespace profile = protocol::profile;

ChangeNickNetworkMicroService::ChangeNickNetworkMicroService(const ISendRequestProvider& service)
    : NetworkMicroService(service),
      _profile(UserProfile::Shared()),
      _terms(service, profile::ChangeNickInfoRequest{}, &Terms::timeoutUntilFreeChanging) {
    // Passes each change of the terms on as an event, so that listeners can read the getters
    // again.
    _terms.AddOnValueChangedListener(this, [this] { OnChangeNickInfoUpdated.Raise(); });
}

void ChangeNickNetworkMicroService::ChangeNick(std::string nickName,
                                               net::Callback<const profile::ChangeNickResponse*> onComplete) {
    const auto onAnswer = [=, this](const profile::ChangeNickResponse* response) {
        // A failed request leaves both the nickname and the terms untouched.
        if (!response) return onComplete(nullptr);
        // A nick in the answer is taken over even when the change was refused. The profile is set
        // before onComplete, so the caller already reads the new value there.
        if (protocol::IsOk(*response) || !response->nick.empty()) _profile->Nickname.SetValue(response->nick);
        onComplete(response);
        _terms.Update();
    };
    RequestWithDefaultErrorHandling(profile::ChangeNickRequest{.nick = std::move(nickName)}, onAnswer);
}

bool ChangeNickNetworkMicroService::IsChangeNickInfoValid() const {
    return ChangeNickInfo() && protocol::IsOk(*ChangeNickInfo());
}

bool ChangeNickNetworkMicroService::IsChangeNickForFreeAvailable() const {
    return IsChangeNickInfoValid() && TimeUntilFreeChangeInMillis() == 0;
}

bool ChangeNickNetworkMicroService::IsChangeNickForGoldAvailable() const {
    // Tells only that a price exists. The balance is checked separately by
    // EnoughMoneyForNickChange.
    return IsChangeNickInfoValid() && ChangeNickInfo()->changingCost > 0;
}

bool ChangeNickNetworkMicroService::EnoughMoneyForNickChange() const {
    // Exact gold is enough: 50 against a cost of 50 passes. Before the first answer the result is
    // false.
    return ChangeNickInfo() && _profile->Gold >= ChangeNickInfo()->changingCost;
}

}  // namespace mg::account

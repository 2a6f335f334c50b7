// Changes the nickname, and keeps the terms of the next change: when it is free, and what it costs before then.
#pragma once

#include <memory>
#include <string>

#include "net/service/app_service_reactive_property.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/account/profile_fwd.hpp"

namespace mg::account {

class UserProfile;

class ChangeNickNetworkMicroService : public net::NetworkMicroService<protocol::profile::UserProfileMessage> {
public:
    using Terms = protocol::profile::ChangeNickInfoResponse;

    explicit ChangeNickNetworkMicroService(const ISendRequestProvider& service);

    Event<> OnChangeNickInfoUpdated;

    void InitServiceData() override { _terms.Update(); }

    // Completes with null if the request failed.
    void ChangeNick(std::string nickName, net::Callback<const protocol::profile::ChangeNickResponse*> onComplete = {});

    // Null before the first answer.
    const Terms* ChangeNickInfo() const { return _terms.Value(); }
    std::int64_t TimeUntilFreeChangeInMillis() const { return _terms.TimeLeftInMillis(); }
    bool IsChangeNickInfoValid() const;
    bool IsChangeNickForFreeAvailable() const;
    bool IsChangeNickForGoldAvailable() const;
    bool EnoughMoneyForNickChange() const;

private:
    std::shared_ptr<UserProfile> _profile;
    net::AppServiceReactiveProperty<Terms> _terms;
};

}  // namespace mg::account

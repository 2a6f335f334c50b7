// Keeps the profile's three currencies in step with the server. The client never adds or subtracts by itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "net/service/base_service.hpp"
#include "protocol/account/money.hpp"

namespace mg::account {

class UserProfile;

class MoneyService : public net::BaseService<protocol::money::MoneyMessage> {
public:
    using Accounts = std::map<protocol::money::MoneyType, protocol::money::MoneyAccountRecord>;

    explicit MoneyService(net::AppService& appService);

    // "gold" or "gem" in any letter case; every other name means silver.
    static protocol::money::MoneyType GetMoneyType(std::string_view currency);

    void InitServiceData() override;

    // A refusal gives no accounts. Of two records for one currency, the later holds.
    void RequestUserCash(std::int64_t userId, net::Callback<Accounts> callback);
    void SubscribeUserCash();
    void HandleUserCashNotification(const protocol::money::UserCashNotification& notification);
    void UpdateUserMoney(const protocol::money::MoneyAccountRecord& record);

private:
    std::shared_ptr<UserProfile> _profile;
};

}  // namespace mg::account

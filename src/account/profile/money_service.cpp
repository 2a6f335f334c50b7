/*
 * Copies the server's balances into the shared profile. At start it requests all accounts and
 * subscribes to changes, and afterwards each notification brings one record. Both ways end in
 * UpdateUserMoney, which writes the balance that the server reports.
 */
#include "account/profile/money_service.hpp"

#include "account/profile/user_profile.hpp"

namespace mg::account {

using namespace protocol::money;

MoneyService::MoneyService(net::AppService& appService)
    : BaseService(appService, "Money Service"), _profile(UserProfile::Shared()) {
    Listen<UserCashNotification>(std::bind_front(&MoneyService::HandleUserCashNotification, this));
}

MoneyType MoneyService::GetMoneyType(std::string_view currency) {
    return protocol::ParseEnum<MoneyType>(core::ToUpper(currency)).value_or(MoneyType::SILVER);
}

void MoneyService::InitServiceData() {
    RequestUserCash(_profile->UserId, [this](const Accounts& accounts) {
        for (const auto& [type, record] : accounts) UpdateUserMoney(record);
        // The base initialization waits for the answer, so the balances are in the profile before
        // it runs. A refusal gives an empty map and still gets here.
        BaseService::InitServiceData();
    });
    // Sent without waiting for the answer above.
    SubscribeUserCash();
}

void MoneyService::RequestUserCash(std::int64_t userId, net::Callback<Accounts> callback) {
    const auto onAnswer = [callback](const UserCashResponse& response) {
        Accounts accounts;
        if (protocol::IsOk(response)) {
            for (const auto& record : response.accountRecord) accounts[record.moneyType] = record;
        }
        callback(accounts);
    };
    Request(UserCashRequest{.userId = userId}, onAnswer, {}, net::NO_TIMEOUT);
}

void MoneyService::SubscribeUserCash() {
    SendServiceMessage(UserCashSubscribe{.userId = _profile->UserId});
}

void MoneyService::HandleUserCashNotification(const UserCashNotification& notification) {
    if (notification.accountRecord) UpdateUserMoney(*notification.accountRecord);
}

void MoneyService::UpdateUserMoney(const MoneyAccountRecord& record) {
    // A currency number that the enum doesn't describe is skipped, so Money is never asked for an
    // unknown type.
    const bool isKnown = TypeOfEnum(record.moneyType).Find(int(record.moneyType));
    // The value replaces the old one and is no difference: a balance of 120 with a record of 100
    // becomes 100.
    if (isKnown) _profile->Money(record.moneyType).SetValue(record.cashAvailable);
}

}  // namespace mg::account

// The balances, and a push for every change of one, whichever service made it.
#include "protocol/account/money.hpp"
#include "server/frame/routes.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::money;

// Pairs each wire currency with its balance in the purse. Cash and Announce both loop over it, so
// a currency added here is listed and pushed alike.
constexpr std::pair<MoneyType, std::int64_t Purse::*> kCurrencies[] = {
    {MoneyType::SILVER, &Purse::silver}, {MoneyType::GOLD, &Purse::gold}, {MoneyType::GEM, &Purse::gems}};

UserCashResponse Cash(Call& call, const UserCashRequest& request) {
    const Player& player = call.Me();
    if (request.userId != player.id) throw Refusal(ResultCode::USER_NOT_FOUND, "That is not your purse.");
    UserCashResponse answer{.userId = player.id};
    for (const auto& [type, balance] : kCurrencies)
        answer.accountRecord.push_back(MoneyAccountRecord{.moneyType = type, .cashAvailable = player.purse.*balance});
    return answer;
}

void Subscribe(Call& call, const UserCashSubscribe&) {
    // The flag is on the session, not on the player, so it speaks for this connection alone.
    // Announce reads it.
    call.session.hearsOfMoney = true;
}

void Unsubscribe(Call& call, const UserCashUnsubscribe&) {
    call.session.hearsOfMoney = false;
}

// Compares the player as it was with the player as it is now, and sends one notification for each
// balance that differs. If silver and gems changed, two go out, in the table's order. Each carries
// the new balance, not the difference.
void Announce(Call& call, const Player& before) {
    if (!call.session.hearsOfMoney) return;
    const Purse& purse = call.Me().purse;
    for (const auto& [type, balance] : kCurrencies) {
        if (purse.*balance == before.purse.*balance) continue;
        call.Send(UserCashNotification{
            .userId = before.id,
            .accountRecord = MoneyAccountRecord{.moneyType = type, .cashAvailable = purse.*balance}});
    }
}

}  // namespace

void AddMoneyService(Routes& routes) {
    routes.Serve<MoneyMessage>("money");
    routes.Add(Cash);
    routes.Add(Subscribe);
    routes.Add(Unsubscribe);
    routes.announcers.push_back(Announce);
}

}  // namespace mg::server

// How a window pays the server for something. The purse is checked first, and a player who is short is offered the
// store and nothing is sent. The request goes under the progress overlay; a refusal is toasted in the server's words, a
// success is reported to analytics as a spend, and then the window carries on:
//
//     account::Pay(*this, account::Purchase<shop::BuySafeResponse>{
//         .price = {MoneyType::GOLD, _cost},
//         .item = app::Analytics::ITEM_NAME_SAFE(_type),
//         .send = [this](auto reply) { _storeService->BuySafeRequest(_type, std::move(reply)); },
//         .paid = [this](const shop::BuySafeResponse& answer) { OpenSafe(answer); }});
//
// The window's own callbacks run only while the window that pays still exists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/logging/proto_extensions.hpp"
#include "engine/scene/handle.hpp"
#include "protocol/account/money_fwd.hpp"
#include "protocol/codec/container.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/refusal.hpp"

namespace mg::account {

struct Price {
    protocol::money::MoneyType currency = protocol::money::MoneyType::GOLD;
    std::int64_t amount = 0;
};

// Whether the profile holds the price.
bool CanAfford(const Price& price);

// Whether the profile holds the price. If not, the not-enough-money dialog for its currency opens; its buy button runs
// beforeStore, if the owner still exists, and then opens the store.
bool Afford(Tracked& owner, const Price& price, std::function<void()> beforeStore = {});

// Whether an answer, or a bare result record, says that it went through.
template <class Answer>
bool Succeeded(const Answer& answer) {
    if constexpr (requires { answer.result->resultCode; }) {
        return protocol::IsOk(answer);
    } else {
        return answer.resultCode == decltype(answer.resultCode)::OK;
    }
}

namespace detail {

void ReportSpend(std::string_view item, const Price& price);
// Logs the refusal once, under the window's own line if it has one, and toasts its text if there is one.
void Refused(const std::string& answer, const std::string& text, const std::string& logLine);

}  // namespace detail

// One payment. Only price and send are needed; the rest says how a window differs.
template <class Answer>
struct Purchase {
    // Takes the answer, or null when none came.
    using Reply = std::function<void(const Answer*)>;

    Price price;
    // The name under which a success is reported as a spend of the price. Nothing is reported without one.
    std::string item;
    // Sends the request, with the reply as its callback.
    std::function<void(Reply)> send;
    // After a success, once the spend is reported.
    std::function<void(const Answer&)> paid;
    // After any answer, or none, once the success or the refusal is dealt with: for a window that closes whatever came.
    std::function<void(const Answer*)> settled;
    // Run by the not-enough-money dialog's buy button before the store opens.
    std::function<void()> beforeStore;
    // In place of the not-enough-money dialog.
    std::function<void()> whenShort;
    // Off for a window that locks its own controls while it waits.
    bool progress = true;
    // Off where a refusal is meant to pass without a word.
    bool toastRefusal = true;
    // The window's own error line for a refusal, which the answer's dump follows. Without one, a refusal is a warning.
    std::string refusalLog;
};

// Pays, as the header says. Gives whether the request was sent.
template <class Answer>
bool Pay(Tracked& owner, Purchase<Answer> purchase) {
    if (purchase.whenShort && !CanAfford(purchase.price)) {
        purchase.whenShort();
        return false;
    }
    if (!Afford(owner, purchase.price, std::move(purchase.beforeStore))) return false;
    auto answered = [price = purchase.price, item = std::move(purchase.item), paid = std::move(purchase.paid),
                     settled = std::move(purchase.settled), toast = purchase.toastRefusal,
                     logLine = std::move(purchase.refusalLog)](const Answer* answer) {
        if (answer && Succeeded(*answer)) {
            if (!item.empty()) detail::ReportSpend(item, price);
            if (paid) paid(*answer);
        } else if (answer) {
            detail::Refused(core::ProtoToString(*answer), toast ? ui::RefusalText(*answer) : std::string(), logLine);
        }
        if (settled) settled(answer);
    };
    if (purchase.progress) {
        purchase.send(ui::WithProgress(&owner, std::move(answered)));
    } else {
        purchase.send(Bound(&owner, std::move(answered)));
    }
    return true;
}

}  // namespace mg::account

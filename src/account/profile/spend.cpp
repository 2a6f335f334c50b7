/*
 * Checks prices against the shared profile and handles what follows: the dialog for too little
 * money, the analytics event for a spend, and the log and toast for a refusal. Nothing here
 * changes a balance.
 */
#include "account/profile/spend.hpp"

#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "protocol/account/money.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

const core::LogService kLog("MONEY");

}  // namespace

bool CanAfford(const Price& price) {
    // An amount equal to the balance is affordable: 50 of 50 passes.
    return UserProfile::Instance().Money(price.currency).Value() >= price.amount;
}

// False means that the dialog has been opened, so the caller should just stop. The optional action
// is bound to owner.
bool Afford(Tracked& owner, const Price& price, std::function<void()> beforeStore) {
    if (CanAfford(price)) return true;
    ui::WindowsManager::Current().ShowNotEnoughMoneyDialog(
        price.currency, beforeStore ? ui::WindowsManager::Action(Bound(&owner, std::move(beforeStore))) : nullptr);
    return false;
}

namespace detail {

void ReportSpend(std::string_view item, const Price& price) {
    app::Analytics::LogEventSpendVirtualCurrency(item, core::ToText(price.currency), price.amount);
}

void Refused(const std::string& answer, const std::string& text, const std::string& logLine) {
    // A caller's own log line raises the entry from warning to error. It is joined to the answer
    // without a separator, so it must end with its own.
    if (logLine.empty()) {
        kLog.LogWarning("The server refused the payment: {}", answer);
    } else {
        kLog.LogError("{}{}", logLine, answer);
    }
    if (!text.empty()) ui::WindowsManager::Current().ShowToast(text);
}

}  // namespace detail
}  // namespace mg::account

// The services that hear how the game is played, installed and paid for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mg::inline engine {

using EventParameters = std::map<std::string, std::variant<std::string, std::int64_t>>;

namespace StandardEvent {
// These names convert implicitly both to the string_view that the report calls take and to the
// std::string keys of EventParameters.
constexpr const char* kEarnCurrency = "earn_currency";
constexpr const char* kSpendCurrency = "spend_currency";
constexpr const char* kLogin = "login";
constexpr const char* kSignUp = "sign_up";
constexpr const char* kLevelUp = "level_up";
}  // namespace StandardEvent

namespace StandardParameter {
constexpr const char* kItem = "item";
constexpr const char* kCurrency = "currency";
// EventParameters holds text or 64-bit integers, so an amount with a fraction must be passed as
// text or in a smaller whole unit.
constexpr const char* kValue = "value";
constexpr const char* kLevel = "level";
constexpr const char* kCharacter = "character";
}  // namespace StandardParameter

struct Revenue {
    struct Receipt {
        std::string data;
        std::string signature;
    };

    double price = 0;
    std::string currency;
    // Left empty when there is no receipt, which keeps that case apart from a receipt with empty
    // fields.
    std::optional<Receipt> receipt;
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    // Parameters may be absent altogether; an implementation must check before reading them.
    virtual void ReportEvent(std::string_view name, const std::optional<EventParameters>& parameters) = 0;
    virtual void ReportRevenue(const Revenue& revenue) = 0;
    virtual void SetUserProfileId(std::string_view id) = 0;
};

class ICrashAnalyticsSdk {
public:
    // CheckAndFixDependencies hands over a plain int, to be compared with this.
    static constexpr int kAvailable = 0;

    virtual ~ICrashAnalyticsSdk() = default;
    // May answer on any thread.
    virtual void CheckAndFixDependencies(std::function<void(int status)> onChecked) = 0;
    virtual void SetUserId(std::string_view id) = 0;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void Connect(std::string_view apiKey) = 0;
};

}  // namespace mg::inline engine

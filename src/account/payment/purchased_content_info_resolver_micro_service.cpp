/*
 * Turns a purchase event into a description of what it gave, in two steps. The event's content
 * name is first matched to a type, then the payment system whose name the event carries works out
 * the details from the store product and the price lists. An unmatched name or system ends in the
 * same empty answer.
 */
#include "account/payment/purchased_content_info_resolver_micro_service.hpp"

#include "account/payment/payment_system.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "core/text/string_extensions.hpp"
#include "protocol/account/payment.hpp"

namespace mg::account {

using Type = PurchasedContentInfo::PurchasedContentType;

PurchasedContentInfoResolverMicroService::PurchasedContentInfoResolverMicroService(PurchasingMicroService& purchasing,
                                                                                   PurchasingPricesMicroService& prices)
    : _purchasing(&purchasing), _prices(&prices) {}

void PurchasedContentInfoResolverMicroService::ResolvePurchasedContentInfo(
    const protocol::payment::PurchaseEvent& purchaseEvent, const StoreProduct* product, Callback callback) {
    // Lets the callback be left out: the paths below call this wrapper without testing for it
    // themselves.
    const auto answer = [callback](const std::optional<PurchasedContentInfo>& info) {
        if (callback) callback(info);
    };
    const Type type = GetPurchasedContentType(purchaseEvent);
    if (type == Type::UNKNOWN) return answer(std::nullopt);
    // Either pointer can be null, so each is tested before its name is read. The active system is
    // asked first.
    for (PaymentSystem* system : {_purchasing->ActivePaymentSystem(), _purchasing->FallbackPaymentSystem()}) {
        if (system && purchaseEvent.paymentSystemName == system->Name()) {
            return system->ResolvePurchasedContentInfo(purchaseEvent, type, product, _prices.Get(), answer);
        }
    }
    answer(std::nullopt);
}

Type PurchasedContentInfoResolverMicroService::GetPurchasedContentType(const protocol::payment::PurchaseEvent& purchaseEvent) {
    static constexpr std::pair<std::string_view, Type> kNames[] = {
        {"UNKNOWN", Type::UNKNOWN}, {"GOLD", Type::GOLD}, {"GEM", Type::GEM},
        {"BEGINNER_SET", Type::BEGINNER_SET}, {"BATTLE_PASS", Type::BATTLE_PASS}};
    // The table is in upper case and the whole name must match: "battle_pass" becomes
    // "BATTLE_PASS" and is found, "battle_pass_2" falls through to UNKNOWN.
    const std::string name = core::ToUpper(purchaseEvent.contentName);
    for (const auto& [typeName, type] : kNames) {
        if (name == typeName) return type;
    }
    return Type::UNKNOWN;
}

}  // namespace mg::account

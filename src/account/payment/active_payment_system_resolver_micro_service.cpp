/*
 * Turns the server's answer about payment systems into objects. The platform name goes out in a
 * request; the name in the answer goes to the factory twice, once for the active system and once
 * for its fallback, and both are handed to the caller, who owns them from then on. The systems
 * come back uninitialized.
 */
#include "account/payment/active_payment_system_resolver_micro_service.hpp"

#include "account/payment/payment_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "net/hub/app_service.hpp"
#include "net/hub/prompt_request_micro_service.hpp"

namespace mg::account {

using namespace protocol::payment;

const core::LogService& ActivePaymentSystemResolverMicroService::Log() {
    static const core::LogService log("PAYMENT/ACTIVE_PAYMENT_SYSTEM_RESOLVER");
    return log;
}

// The service passed for sending requests and the one whose micro-services the factory looks up
// may be the same object. The prompt micro-service is taken from the hub once, here.
ActivePaymentSystemResolverMicroService::ActivePaymentSystemResolverMicroService(const ISendRequestProvider& service,
                                                                                 PaymentService& resolver)
    : NetworkMicroService(service),
      _paymentSystemFactory(resolver, resolver.Hub().GetMicroService<net::PromptRequestMicroService>()) {}

// The answer's result is not looked at: its name, or none, decides.
void ActivePaymentSystemResolverMicroService::ResolvePaymentSystemForPlatform(const std::string& platform,
                                                                              Resolved callback,
                                                                              std::function<void()> onFailed) {
    RequestAvailablePaymentSystems(
        platform,
        [this, callback](const PaymentSystemAvailabilityResponse& response) {
            // Kept before the callback runs, so that the callback can already read this answer
            // through AvailablePaymentSystemsSettings().
            _settings = response;
            Log().LogDebug("AvailablePaymentSystemsSettings: {}", core::ProtoToString(response));
            Log().LogDebug("Creating PaymentSystem {}", response.paymentSystemName);
            auto active = _paymentSystemFactory.Create(response.paymentSystemName);
            auto fallback = _paymentSystemFactory.CreateFallbackPaymentSystem(response.paymentSystemName);
            // The names are logged before the move below, which leaves both pointers null.
            Log().LogDebug("Created PaymentSystem: {} fallback PaymentSystem={}", active->Name(),
                           fallback ? fallback->Name() : "");
            if (callback) callback(std::move(active), std::move(fallback));
        },
        std::move(onFailed));
}

void ActivePaymentSystemResolverMicroService::RequestAvailablePaymentSystems(
    const std::string& platform, net::Callback<PaymentSystemAvailabilityResponse> callback,
    std::function<void()> onFailed) {
    net::ErrorCallback onError;
    // An empty onFailed leaves onError empty too, instead of wrapping a function that would throw
    // when called.
    if (onFailed) onError = [onFailed] { onFailed(); };
    Request(PaymentSystemAvailabilityRequest{.platformName = platform}, std::move(callback), std::move(onError));
}

}  // namespace mg::account

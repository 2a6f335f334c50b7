// Asks the server which payment system serves this platform, and makes it with its fallback.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "account/payment/payment_system.hpp"
#include "core/logging/log_service.hpp"
#include "net/service/network_micro_service.hpp"

namespace mg::account {

class ActivePaymentSystemResolverMicroService : public net::NetworkMicroService<protocol::payment::PaymentMessage> {
public:
    using Resolved = std::function<void(std::unique_ptr<PaymentSystem> active, std::unique_ptr<PaymentSystem> fallback)>;

    static const core::LogService& Log();

    ActivePaymentSystemResolverMicroService(const ISendRequestProvider& service, PaymentService& resolver);

    // The last answer; null before the first.
    const protocol::payment::PaymentSystemAvailabilityResponse* AvailablePaymentSystemsSettings() const {
        return _settings ? &*_settings : nullptr;
    }

    // A request that fails calls onFailed, so that the caller can count purchasing as failed.
    void ResolvePaymentSystemForPlatform(const std::string& platform, Resolved callback,
                                         std::function<void()> onFailed = {});
    void RequestAvailablePaymentSystems(const std::string& platform,
                                        net::Callback<protocol::payment::PaymentSystemAvailabilityResponse> callback,
                                        std::function<void()> onFailed = {});

private:
    std::optional<protocol::payment::PaymentSystemAvailabilityResponse> _settings;
    PaymentSystemFactory _paymentSystemFactory;
};

}  // namespace mg::account

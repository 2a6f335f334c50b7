// The client's end of the server's payment service: real-money purchases of gold, gems and offers. It makes the
// payment micro-services and hands them every purchase event that the server pushes. Windows reach payments only
// through the micro-services, by type:
//
//     auto* purchasing = hub.Get<PaymentService>().GetMicroService<PurchasingMicroService>();
#pragma once

#include "core/logging/log_service.hpp"
#include "net/service/base_service.hpp"
#include "protocol/account/payment.hpp"

namespace mg::account {

class PaymentService : public net::BaseService<protocol::payment::PaymentMessage> {
public:
    static const core::LogService& Log();

    explicit PaymentService(net::AppService& appService);

    Event<const protocol::payment::PurchaseEvent&> OnPurchaseEvent;

    void OnAllServicesRegistered() override;
    void RegisterMicroServices();

protected:
    // A purchase event is taken here, and completes no request even if the container holds an answer too.
    bool HandleServerMessage(const protocol::payment::PaymentMessage& message) override;
};

}  // namespace mg::account

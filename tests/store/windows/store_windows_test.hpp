// The game logged in on its own server, whose shop keeps silent: the test answers in its place.
#pragma once

#include "account/account_test.hpp"
#include "protocol/cards/shop.hpp"
#include "store/service/store_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

namespace shop = protocol::shop;

inline shop::OperationResult ShopResult(shop::OperationResult::ResultCode code = shop::OperationResult::ResultCode::OK,
                                    std::string errorText = "") {
    return {.resultCode = code, .errorText = std::move(errorText)};
}

class StoreWindowsTest : public account::AccountTest {
protected:
    StoreWindowsTest() {
        Do("server silence 33");
        Enter();
        if (!Service().IsServiceDataInited()) Service().InitServiceData();
        Step(2);
    }

    static StoreService& Service() { return net::Service<StoreService>(); }
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static bool IsOpen(ui::WindowType type) { return Windows().GetOpenedWindow(type) != nullptr; }

    template <class Message>
    void Answer(Message message) {
        Receive<StoreService>(protocol::Wrap(std::move(message)));
        Step(2);
    }
    void SetGold(std::int64_t gold) { Profile().Gold.SetValue(gold); }
};

}  // namespace mg::store

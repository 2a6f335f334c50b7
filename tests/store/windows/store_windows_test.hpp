// The store's windows over the game logged in, with the test answering in place of the shop service.
#pragma once

#include "store/service/store_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

inline shop::OperationResult ShopResult(shop::OperationResult::ResultCode code = shop::OperationResult::ResultCode::OK,
                                        std::string errorText = "") {
    return {.resultCode = code, .errorText = std::move(errorText)};
}

class StoreWindowsTest : public StoreTest {
protected:
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static bool IsOpen(ui::WindowType type) { return Windows().GetOpenedWindow(type) != nullptr; }

    template <class Message>
    void Answer(Message message) {
        StoreTest::Answer(std::move(message));
        Step();
    }
    void SetGold(std::int64_t gold) { Profile().Gold.SetValue(gold); }
};

}  // namespace mg::store

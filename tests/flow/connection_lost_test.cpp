#include <fmt/format.h>
#include <gtest/gtest.h>

#include "account/account_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

// A player in the lobby whose server has gone: behind the dialog that tries again, the game has nobody to talk to.
class ConnectionLost : public account::AccountTest {
protected:
    ConnectionLost() {
        Enter();
        Do("await-window Lobby\nserver stop\nawait-window Dialog\nexpect Title No way through");
    }
};

TEST_F(ConnectionLost, TheDialogThatTriesAgainComesBackOnceTheOneThatTookItsPlaceIsGone) {
    auto& windows = ui::WindowsManager::Current();
    struct Case {
        const char* what;
        std::function<void()> replace;
        const char* answer;
    };
    const Case cases[]{
        {"a feature's notice, answered", [&] { windows.OpenDialog("The store", "No purchase.", "OK"); }, "Ok"},
        {"the quit dialog, closed", [&] { windows.OpenQuitDialog(); }, "Close"},
    };
    for (const auto& [what, replace, answer] : cases) {
        SCOPED_TRACE(what);
        replace();
        Do("wait 0.5\nexpect-gone \"~No way through\"");
        Do(fmt::format("tap DialogWindow/{}\nwait 0.5\nexpect Title No way through", answer));
    }
    Do("server start\ntap Ok\nawait-window Lobby");
}

}  // namespace
}  // namespace mg::flow

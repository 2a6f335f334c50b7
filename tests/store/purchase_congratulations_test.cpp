/*
 * Opens the purchase congratulations and three payment dialogs in seven languages and runs the
 * script's expect-fit on each. The constructor plays the game from its first scene to the lobby;
 * Show then opens, checks and closes one window at a time.
 */
#include <fmt/format.h>

#include "app/localization/l10n.hpp"
#include "app/localization/locale_data.hpp"
#include "store/purchase/purchase_congratulations_window.hpp"
#include "support/game_test.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using Type = account::PurchasedContentInfo::PurchasedContentType;

class PurchaseTexts : public GameTest {
protected:
    PurchaseTexts() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby\nwait 1");
    }

    void Show(ui::WindowType type, std::any parameters) {
        Handle<ui::Window> window;
        ui::WindowsManager::Current().OpenWindow(type, std::move(parameters), [&](ui::Window* made) { window = made; });
        // The callback must have filled the handle before OpenWindow returns. A failure leaves
        // only Show, so the caller goes on with its next window.
        ASSERT_TRUE(window);
        // An empty handle ends the wait as well, so Active is not called through it.
        driver.Await([&] { return !window || window->Active(); }, "the window to show");
        Do("wait 0.5\nexpect-fit");
        ui::WindowsManager::Current().CloseWindow(*window);
        // Lets the closing run for two steps before the next window is opened.
        Step(2);
    }
};

// The longest titles, and the dialogs' sentences with a long address or reason in them, in every language.
TEST_F(PurchaseTexts, FitInEveryLanguage) {
    for (const char* language : {"English", "Russian", "German", "French", "Italian", "Portuguese", "Spanish"}) {
        // The same lines run for each language, so a failure needs the language's name beside it.
        SCOPED_TRACE(language);
        // This has to come before the parameters below are built, since L10n picks the text when
        // it is called and not when the window shows.
        app::LocalizationHelper::LoadLocale(app::LocaleData::Parse(language));
        // The spelled-out std::pair gives the list its element type; the entries in bare braces
        // are converted to it.
        for (const auto& [type, index] : {std::pair(Type::GOLD, 4), {Type::GEM, 1}, {Type::BEGINNER_SET, 0},
                                          {Type::BATTLE_PASS, 0}}) {
            Show(ui::WindowType::PurchaseCongratulations,
                 PurchaseCongratulationsParameters{{.ContentType = type, .PriceIndex = index, .TotalQuantity = 6500}});
        }
        Show(ui::WindowType::Dialog,
             ui::DialogParameters{.title = app::L10n("payment_workaround_dialog_title"),
                                  .message = app::L10n("payment_workaround_dialog_msg",
                                                       "https://shop.example.org/marrowgate/gold?pack=6500"),
                                  .okButtonText = app::L10n("payment_workaround_dialog_btn_open_url"),
                                  .showCloseButton = true});
        // The reason is put into the translated sentence as one long word, which cannot be broken
        // at a space.
        Show(ui::WindowType::Dialog,
             ui::DialogParameters{.title = app::L10n("purchase_failed_dialog_title"),
                                  .message = app::L10n("purchase_failed_dialog_msg", "ExistingPurchasePending"),
                                  .okButtonText = app::L10n("btn_ok"),
                                  .showCloseButton = true});
        Show(ui::WindowType::Dialog,
             ui::DialogParameters{.title = app::L10n("purchase_prompt_dialog_title"),
                                  .message = app::L10n("purchase_prompt_dialog_yoomoney_message"),
                                  .okButtonText = app::L10n("purchase_prompt_dialog_btn_ok"),
                                  .showCloseButton = true});
    }
}

}  // namespace
}  // namespace mg::store

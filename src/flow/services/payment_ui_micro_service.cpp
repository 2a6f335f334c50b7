/*
 * Turns the purchasing service's events into an overlay, a window or a dialog, and carries the
 * player's answer or click back out. A started purchase raises the progress overlay, and its
 * success or failure takes it down before anything else is shown. A success is resolved into its
 * contents asynchronously and then congratulated on. A failure is tried against the web shop first
 * and falls back to an error dialog or to silence. The purchasing pointers are looked up once in
 * the constructor, so they must be there before SubscribeToEvents runs.
 */
#include "flow/services/payment_ui_micro_service.hpp"

#include <fmt/format.h>

#include "account/payment/payment_service.hpp"
#include "account/payment/purchased_content_info_resolver_micro_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "account/widgets/arena_service.hpp"
#include "app/localization/l10n.hpp"
#include "core/logging/log_service.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/text/rich_text.hpp"
#include "store/purchase/purchase_congratulations_window.hpp"

namespace mg::flow {
namespace {

using account::PurchaseFailureReason;
using app::L10n;
using Self = PaymentUiMicroService;

const core::LogService kLog("PAYMENT/PAYMENT_UI_MICRO_SERVICE");

// A failure of these may mean that the store is out of reach, and the web shop is offered in its place.
bool MayBeBlocked(PurchaseFailureReason reason) {
    using enum PurchaseFailureReason;
    // The other four reasons, such as SignatureInvalid or DuplicateTransaction, say nothing about
    // the store being out of reach and so never lead to the web shop.
    return reason == PurchasingUnavailable || reason == ProductUnavailable || reason == PaymentDeclined ||
           reason == Unknown;
}

// What the failure means, as a sentence in the player's language: the store's own names for it are no news to a player.
std::string Explain(PurchaseFailureReason reason) {
    // The order must follow the values of PurchaseFailureReason, as the value is used as the
    // index. A name is also the tail of a localization key, so renaming one here needs the same
    // change in the texts.
    constexpr const char* kNames[] = {"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                      "SignatureInvalid",      "UserCancelled",           "PaymentDeclined",
                                      "DuplicateTransaction",  "Unknown"};
    const auto index = static_cast<std::size_t>(reason);
    // Index 5 gives "purchase_failed_reason_PaymentDeclined". An index of 8 or more, or a negative
    // value that the cast has made huge, gives the text for "Unknown" instead of reading past the
    // array.
    return L10n(std::string("purchase_failed_reason_") + (index < std::size(kNames) ? kNames[index] : "Unknown"));
}

// Addresses come from the server: only a web page is opened, and never through a shell.
void OpenInBrowser(const std::string& url) {
    // A refused address is only logged; the player gets no message, and the address itself stays
    // out of the log line.
    if (!UrlOpener::Current().OpenWebPage(url)) kLog.LogWarning("Not opening a payment page that is not on the web");
}

}  // namespace

Self::PaymentUiMicroService(ui::WindowsManager& windowsManager) : SimpleUiMicroService(windowsManager) {
    // Without the app service or its payment service both pointers stay null, and the later
    // methods check for that: no purchase events are heard and no web shop is offered.
    auto* payments = _appService ? _appService->Find<account::PaymentService>() : nullptr;
    if (!payments) return;
    _purchasingMicroService = payments->GetMicroService<account::PurchasingMicroService>();
    _purchasingPricesMicroService = payments->GetMicroService<account::PurchasingPricesMicroService>();
}

void Self::SubscribeToEvents() {
    if (_purchasingMicroService) {
        _purchasingMicroService->PurchaseStarted.Subscribe(this, &Self::HandlePurchaseStarted);
        _purchasingMicroService->PurchaseSuccess.Subscribe(this, &Self::HandlePurchaseSuccess);
        _purchasingMicroService->PurchaseFailed.Subscribe(this, &Self::HandlePurchaseFailed);
        _purchasingMicroService->PurchaseByUrlRequest.Subscribe(this, &Self::HandlePurchaseByUrlRequest);
    }
    if (auto* arena = _appService ? _appService->Find<account::widgets::IGameArenaService>() : nullptr)
        arena->OnPurchaseBattlePass.Subscribe(this, &Self::HandlePurchaseBattlePass);
}

void Self::HandlePurchaseStarted() {
    _windowsManager.SetProgressActivity(true);
}

void Self::HandlePurchaseSuccess(const protocol::payment::PurchaseEvent& purchaseEvent,
                                 const StoreProduct* product) {
    // Lowered before the lookups below, so that the overlay goes away even when there is no
    // resolver and the method ends early.
    _windowsManager.SetProgressActivity(false);
    auto* payments = _appService ? _appService->Find<account::PaymentService>() : nullptr;
    auto* resolver = payments ? payments->GetMicroService<account::PurchasedContentInfoResolverMicroService>() : nullptr;
    if (!resolver) return;
    // The arena's unlock of the paid track celebrates the battle pass, or hands back the gold of one bought before:
    // the store's word alone would celebrate it twice, and celebrate a refund.
    const bool arenaTellsOfPass = _appService && _appService->Find<account::widgets::IGameArenaService>();
    // The answer may come later, so the callback is bound to this object. The arena flag is
    // captured by value and tells how things stood when the purchase succeeded.
    resolver->ResolvePurchasedContentInfo(
        purchaseEvent, product,
        Bound(this, [this, arenaTellsOfPass](const std::optional<account::PurchasedContentInfo>& info) {
            using Type = account::PurchasedContentInfo::PurchasedContentType;
            // With an arena, a BATTLE_PASS stops here and HandlePurchaseBattlePass congratulates
            // when the arena reports the unlock. Without one, the same content goes on to the
            // window. Contents that could not be resolved show nothing.
            if (!info || (arenaTellsOfPass && info->ContentType == Type::BATTLE_PASS)) return;
            ShowPurchaseCongratulations(*info);
        }));
}

void Self::ShowPurchaseCongratulations(const account::PurchasedContentInfo& info) {
    _windowsManager.OpenWindowOnStart(ui::WindowType::PurchaseCongratulations,
                                      store::PurchaseCongratulationsParameters{info});
}

void Self::HandlePurchaseBattlePass() {
    // Only the content type is set; the other fields keep their defaults, as the arena's event
    // brings no product with it.
    ShowPurchaseCongratulations({.ContentType = account::PurchasedContentInfo::PurchasedContentType::BATTLE_PASS});
}

void Self::HandlePurchaseByUrlRequest(const std::string& payUrl) {
    OpenInBrowser(payUrl);
}

void Self::HandlePurchaseFailed(PurchaseFailureReason reason, const std::string& reasonMsg) {
    _windowsManager.SetProgressActivity(false);
    // The web shop comes before the silent reasons: Unknown offers the shop if there is one and is
    // passed over in silence if not, while PaymentDeclined without a shop goes on to the error
    // dialog.
    if (TryResolvePurchaseErrorOnWWW(reason)) return;
    // The player chose to stop, or the store knows no better: neither is news to the player.
    if (reason == PurchaseFailureReason::UserCancelled || reason == PurchaseFailureReason::Unknown) return;
    ShowPurchaseErrorDialog(reason, reasonMsg);
}

bool Self::TryResolvePurchaseErrorOnWWW(PurchaseFailureReason reason) {
    return MayBeBlocked(reason) && TryBuyProductOnWWW();
}

bool Self::TryBuyProductOnWWW() {
    // The app service is checked first because the prices service lives in the hub and its plain
    // pointer would not show that the hub has gone.
    if (!_appService || !_purchasingPricesMicroService || !_purchasingPricesMicroService->HasPurchaseOnWWW())
        return false;
    ShowPaymentWorkaroundDialog();
    return true;
}

void Self::ShowPaymentWorkaroundDialog() {
    // Relies on the check in TryBuyProductOnWWW that the prices service is there. The address is
    // escaped for the message, where it would be read as rich text, but is opened as it came.
    const std::string url = _purchasingPricesMicroService->PurchaseOnWWWUrl().value_or("");
    _windowsManager.OpenDialog(L10n("payment_workaround_dialog_title"),
                               L10n("payment_workaround_dialog_msg", EscapeRichText(url)),
                               L10n("payment_workaround_dialog_btn_open_url"), "", [url] { OpenInBrowser(url); }, {},
                               true);
}

void Self::ShowPurchaseErrorDialog(PurchaseFailureReason reason, const std::string& reasonMsg) {
    // A message of blanks counts as none and gets the localized explanation. Any other is shown in
    // the store's words, escaped so that its characters are not taken for formatting.
    const std::string message = Trim(reasonMsg).empty() ? Explain(reason) : EscapeRichText(reasonMsg);
    _windowsManager.OpenDialog(L10n("purchase_failed_dialog_title"), L10n("purchase_failed_dialog_msg", message),
                               L10n("btn_ok"), "", {}, {}, true);
}

void Self::HandlePromptPurchase(const std::string& message, std::function<void(bool)> callback) {
    _windowsManager.SetProgressActivity(false);
    // Makes one handler for each answer, both holding a copy of the callback, so the question can
    // outlive this call. An empty callback is allowed and the answer is then dropped.
    const auto answer = [callback = std::move(callback)](bool yes) {
        return [callback, yes] {
            if (callback) callback(yes);
        };
    };
    _windowsManager.OpenDialog(L10n("purchase_prompt_dialog_title"), message, L10n("purchase_prompt_dialog_btn_ok"), "",
                               answer(true), answer(false), true);
}

}  // namespace mg::flow

/*
 * Fills the window from the purchased content and closes it by way of an end clip. The content
 * type's name in lower case selects both the title's text and the theme, so renaming an enumerator
 * changes the keys that are looked up.
 */
#include "store/purchase/purchase_congratulations_window.hpp"

#include <fmt/format.h>

#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::store {

MG_COMPONENT(PurchaseCongratulationsWindow, ui::Window, _purchasedContentTitleLabel, _purchasedContentAmountLabel,
             _purchasedContentThemeSwitcher, _endTimeline, OnBackButtonPressed, OnEndTimelineFinished);

Routine PurchaseCongratulationsWindow::InitCoroutine(WindowParameters parameters) {
    const auto& info = parameters.PurchasedContentInfo;
    const std::string content = core::ToLower(EnumName(info.ContentType));
    _purchasedContentTitleLabel->SetText(app::L10n("purchase_congratulations_window_title_" + content));
    _purchasedContentAmountLabel->SetText(core::ToStringGrouped(info.TotalQuantity));
    // What is not counted, as the battle pass, has no amount to show.
    _purchasedContentAmountLabel->Object().SetActive(info.TotalQuantity > 0);
    // The price index lets one content type look different by price: content "gold" with index 2
    // asks for the theme "gold_2".
    _purchasedContentThemeSwitcher->ApplyTheme(core::ToLower(fmt::format("{}_{}", content, info.PriceIndex)));
    co_return;
}

void PurchaseCongratulationsWindow::OnBackButtonPressed() {
    // The first press finds false and leaves true behind; later presses return here, so the clip
    // is not started again.
    if (std::exchange(_isClosingWindow, true)) return;
    // With no clip player, or when Play gives false, the window closes at once; otherwise it stays
    // open until OnEndTimelineFinished.
    if (!_endTimeline || !_endTimeline->Play("End")) Close();
}

}  // namespace mg::store

/*
 * Opens the purchase congratulations window from the component's public fields, read at the moment
 * of the call, so a changed type, quantity or price index shows at the next call; without a
 * windows manager nothing happens.
 */
#include "store/windows/buy/test_purchase_congratulations_window.hpp"

#include "engine/reflection/describe.hpp"
#include "store/purchase/purchase_congratulations_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(TestPurchaseCongratulationsWindow, Component, PurchasedContentType, TotalContentQuantity, PriceIndex,
             OpenCongratulationsWindow);

void TestPurchaseCongratulationsWindow::OpenCongratulationsWindow() {
    auto* windows = app::AllServices::Find<ui::WindowsManager>();
    if (!windows) return;
    windows->OpenWindow(
        ui::WindowType::PurchaseCongratulations,
        PurchaseCongratulationsParameters{
            {.ContentType = PurchasedContentType, .PriceIndex = PriceIndex, .TotalQuantity = TotalContentQuantity}});
}

}  // namespace mg::store

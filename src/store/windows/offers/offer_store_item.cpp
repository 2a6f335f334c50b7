/*
 * Shows or hides a store entry as its presenter's availability event directs. Init first puts the
 * entry into the unavailable state, then subscribes and starts the presenter; its events pass
 * through one handler that sets the content and the layout and raises the entry's own event. The
 * derived classes only choose which window a press opens.
 */
#include "store/windows/offers/offer_store_item.hpp"

#include "app/services/all_services.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/widgets/layout.hpp"
#include "store/windows/offers/offer_presenter.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(OfferStoreItem, Component, _presenter, _content, _layoutElement, OnItemClick);
MG_COMPONENT(BeginnerSetOfferStoreItem, OfferStoreItem);
MG_COMPONENT(AdventureProgressOfferStoreItem, OfferStoreItem);

void OfferStoreItem::Init() {
    _windowsManager = app::AllServices::Find<ui::WindowsManager>();
    // The store may have built the entry hidden; its presenter must wake all the same.
    Object().SetActive(true);
    HandleOfferAvailableChanged(false);
    if (!_presenter) return LogWarning("An offer's store entry has no presenter");
    // Subscribed before Init, because the presenter can raise its first event within that call,
    // for example when there is no offer.
    _presenter->OnOfferAvailableChanged.Subscribe(this, &OfferStoreItem::HandleOfferAvailableChanged);
    _presenter->Init();
}

// This asks the presenter afresh, so it can be true while the entry is still hidden and waiting
// for its price.
bool OfferStoreItem::IsOfferAvailable() const {
    return _presenter && _presenter->IsOfferAvailable();
}

void OfferStoreItem::HandleOfferAvailableChanged(bool available) {
    if (_content) _content->SetActive(available);
    if (_layoutElement) _layoutElement->ignoreLayout = !available;
    _offerAvailableChanged.Raise(available);
}

void OfferStoreItem::OnItemClick() {
    if (_windowsManager) _windowsManager->OpenWindow(OfferWindowType());
}

}  // namespace mg::store

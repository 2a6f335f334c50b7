// The store's entries of the two paid offers: each shows its own presenter while the offer can be had, takes no room
// in the store while it cannot, and opens the offer's window when pressed.
#pragma once

#include "engine/scene/component.hpp"
#include "store/windows/store_special_offer.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::inline engine {
class LayoutElement;
}

namespace mg::ui {
class WindowsManager;
}

namespace mg::store {

class OfferPresenter;

class OfferStoreItem : public Component, public IStoreSpecialOffer {
public:
    // The store's offers section calls it while it fills itself. The entry reports itself unavailable at once, within
    // this call, and again when its presenter knows better.
    void Init();
    // The entry's button: the offer's window, opened so that it plays no fanfare.
    void OnItemClick();

    Event<bool>& OnOfferAvailableChanged() { return _offerAvailableChanged; }
    bool IsOfferAvailable() const;

protected:
    virtual ui::WindowType OfferWindowType() const = 0;

private:
    void HandleOfferAvailableChanged(bool available);

    Handle<OfferPresenter> _presenter;
    Handle<SceneObject> _content;
    Handle<LayoutElement> _layoutElement;

    Handle<ui::WindowsManager> _windowsManager;
    Event<bool> _offerAvailableChanged;
};

class BeginnerSetOfferStoreItem : public OfferStoreItem {
    ui::WindowType OfferWindowType() const override { return ui::WindowType::BeginnerSetOffer; }
};

class AdventureProgressOfferStoreItem : public OfferStoreItem {
    ui::WindowType OfferWindowType() const override { return ui::WindowType::AdventureProgressOffer; }
};

}  // namespace mg::store

/*
 * Writes a count, a price or a label colour onto a button, and hides the badge or the whole button
 * when its number is not above zero.
 */
#include "ui/kit/buttons.hpp"

#include "app/resources/resource_manager.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::ui {

MG_COMPONENT(ButtonWithNotification, Button, _notifications, _notificationsCount, SetNotificationsCount);
MG_COMPONENT(CustomButton, Component, _activeTextColor, _disableTextColor, SetInteractable);
MG_COMPONENT(LevelUpButton, Button, _coinIcon);

void ButtonWithNotification::SetNotificationsCount(int count) {
    _notificationsCount->SetText(std::to_string(count));
    // A count of zero or less hides the badge, though its text is still written.
    _notifications->SetActive(count > 0);
}

void CustomButton::SetInteractable(bool interactable) {
    Object().Get<Button>().interactable = interactable;
    // Inactive labels are searched too, so that one hidden now has the right colour when it
    // appears.
    if (auto* label = Object().FindInChildren<Text>(Inactive::Include)) {
        label->color = interactable ? _activeTextColor : _disableTextColor;
    }
}

void LevelUpButton::Init(std::string currency, int price) {
    _currency = std::move(currency);
    _price = price;
    ButtonExtension::SetText(*this, core::ToStringGrouped(price));
    ImageExtensions::SetSprite(*_coinIcon, app::ResourceManager::Instance().GetCoinSprite(_currency));
    // Set on each call and in both directions, so a button hidden by a price of 0 comes back with
    // a later positive price.
    Object().SetActive(price > 0);
}

}  // namespace mg::ui

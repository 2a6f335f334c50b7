/*
 * Runs the skin part of a card page, from the request for the skins to the choice sent back. Hook
 * connects the widgets, Init asks the server, and ShowSkins turns the answer into a sorted list
 * and gives it to the carousel, or draws a single figure if there is none. A move of the carousel
 * stores the new index, then updates the button and the text. _shownName ties these steps
 * together: it decides which answers still count and which card a choice is sent for.
 */
#include "cards/info/skin_choice.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::cards {

namespace {

// Heroes and units carry their skins in records of the same shape around cards of different types.
SkinChoice::Card CardOf(const auto& info, const auto& card) {
    return {.name = card.name,
            .heroClass = card.heroClass,
            .skinNumber = info.skinNumber,
            .isUserOwned = info.isUserOwned,
            .defautSkinTitle = info.defautSkinTitle,
            .additionalDesc = info.additionalDesc};
}

}  // namespace

SkinChoice::Card SkinChoice::Card::Of(const game::HeroCardInfo& info) {
    return CardOf(info, info.heroCard.OrDefault());
}

SkinChoice::Card SkinChoice::Card::Of(const game::UnitCardInfo& info) {
    return CardOf(info, info.unitCard.OrDefault());
}

// The page is kept by reference, so this object must not outlive it; being a member of the page
// ensures that. The function is called afresh for each comparison, since the record may be
// replaced while the page is open.
SkinChoice::SkinChoice(Component& page, game::CardType cardType, std::string textKeys,
                       std::function<int()> recordSkinNumber)
    : _page(page),
      _cardType(cardType),
      _textKeys(std::move(textKeys)),
      _recordSkinNumber(std::move(recordSkinNumber)) {}

void SkinChoice::Hook(Parts parts) {
    _parts = std::move(parts);
    if (!_parts.scrollView) return;
    _parts.scrollView->OnSelectionChanged(Bound(&_page, [this](int idx) { OnSelectionChanged(idx); }));
    UpdateSelectSkinButtonState();
}

std::vector<game::SkinSwitcherItemData> SkinChoice::BuildItems(const Card& card,
                                                               const protocol::List<game::CardSkinInfo>& skins,
                                                               bool canChooseSkin) {
    std::vector<game::SkinSwitcherItemData> items;
    items.push_back({game::CardSkinInfo{.skinNumber = 0,
                                  .title = card.defautSkinTitle,
                                  .isUnblocked = card.isUserOwned,
                                  .desc = card.additionalDesc}});
    for (const game::CardSkinInfo& skin : skins) {
        // The default look was added above from the card itself, so an entry numbered 0 in the
        // answer would show it twice.
        if (skin.skinNumber > 0) items.push_back({skin});
    }
    // With skins 3 and 1 in the answer the list becomes 0, 1, 3. Position and skin number part
    // ways here: index 2 holds skin 3.
    std::ranges::stable_sort(items, {},
                             [](const game::SkinSwitcherItemData& item) { return item.SkinInfo.skinNumber; });
    // Leaves the worn skin alone in the list. If the answer does not contain it, the list ends up
    // empty, which callers must allow for.
    if (!canChooseSkin) {
        std::erase_if(
            items, [&](const game::SkinSwitcherItemData& item) { return item.SkinInfo.skinNumber != card.skinNumber; });
    }
    return items;
}

void SkinChoice::Init(Card card, bool canChooseSkin, bool snapToCurrentSkin) {
    _shownName = card.name;
    // A separate copy, because the lambda below moves card away and the order in which arguments
    // are evaluated is not fixed. Passing card.name directly could send an emptied name.
    const std::string name = card.name;
    net::Service<game::GameCardService>().CardSkinRequest(
        name, _cardType,
        Bound(&_page, [this, card = std::move(card), canChooseSkin,
                       snapToCurrentSkin](const protocol::cards::CardSkinsResponse& answer) {
            // The player may have moved on to another card while the server thought.
            if (card.name != _shownName) return;
            ShowSkins(card, canChooseSkin, snapToCurrentSkin, answer);
        }));
}

void SkinChoice::ShowSkins(const Card& card, bool canChooseSkin, bool snapToCurrentSkin,
                           const protocol::cards::CardSkinsResponse& answer) {
    const auto items = BuildItems(card, answer.skins, canChooseSkin);
    const auto worn = std::ranges::find(
        items, card.skinNumber, [](const game::SkinSwitcherItemData& item) { return item.SkinInfo.skinNumber; });
    // A worn skin that is not in the list falls back to the first entry. With items 0, 1, 3 and
    // skin 3 worn, the index is 2.
    const int index = worn == items.end() ? 0 : int(worn - items.begin());
    if (auto& view = _parts.scrollView) {
        const bool draggable = canChooseSkin && items.size() > 1;
        view->UpdateData({.name = card.name, .heroClass = card.heroClass}, items);
        // Without the snap no cell is selected here, so a refresh does not pull the player away
        // from the skin being looked at.
        if (snapToCurrentSkin) view->SelectCell(index, true, true);
        view->SetDraggable(draggable);
        UpdateBackground(card.heroClass);
    } else if (!items.empty()) {
        const auto& shown = items[std::size_t(index)];
        if (_parts.unitSkeletonContainer)
            _parts.unitSkeletonContainer->Init(card.name, card.heroClass, false, shown.SkinInfo.skinNumber);
        UpdateInfoFromSkin(&shown);
    }
    UpdateSelectSkinButtonState();
}

void SkinChoice::Clear() {
    // With no name, an answer still on its way no longer matches and is dropped, and
    // SelectCurrentSkin sends nothing until the next Init.
    _shownName.clear();
    if (_parts.unitSkeletonContainer) _parts.unitSkeletonContainer->Clear();
}

void SkinChoice::OnSelectionChanged(int idx) {
    selectedSkinNumber = idx;
    UpdateSelectSkinButtonState();
    UpdateInfoFromSkin(_parts.scrollView ? _parts.scrollView->GetItem(idx) : nullptr);
}

void SkinChoice::UpdateSelectSkinButtonState() {
    auto& button = _parts.selectSkinButton;
    if (!button) return;
    const bool changed = IsSelectedSkinChanged();
    if (auto* lock = button->Object().Find<ui::LockItemManager>()) lock->SetLocked(!changed);
    // The button can be pressed only for an unblocked skin other than the worn one. Whether it is
    // visible at all is decided separately below: with a single skin to pick from there is nothing
    // to choose.
    button->interactable = changed;
    ui::ButtonExtension::SetActive(*button, _parts.scrollView && _parts.scrollView->InteractableItemsCount() > 1);
}

bool SkinChoice::IsSelectedSkinChanged() const {
    if (!_parts.scrollView) return false;
    const game::SkinSwitcherItemData* item = _parts.scrollView->GetItem(selectedSkinNumber);
    // Looks the item up by index but compares by skin number. With items 0, 1, 3 and skin 1 worn,
    // index 2 gives skin 3 and counts as changed if it is unblocked, while index 1 gives the worn
    // skin and does not. An index without an item counts as unchanged.
    return item && item->SkinInfo.isUnblocked && item->SkinInfo.skinNumber != _recordSkinNumber();
}

void SkinChoice::SelectCurrentSkinIfChanged() {
    if (IsSelectedSkinChanged()) SelectCurrentSkin(true);
}

void SkinChoice::SelectCurrentSkin(bool isQuittingWindow) {
    const game::SkinSwitcherItemData* item =
        _parts.scrollView ? _parts.scrollView->GetItem(selectedSkinNumber) : nullptr;
    if (!item || !item->SkinInfo.isUnblocked || _shownName.empty()) return;
    // The button needs updating only if the page stays; once the record carries the new skin, the
    // choice no longer counts as changed and the button is locked.
    auto onAnswer = [this, isQuittingWindow] {
        if (!isQuittingWindow) UpdateSelectSkinButtonState();
    };
    // A page that goes meanwhile leaves the answer to the service alone.
    net::Service<game::GameCardService>().SelectCardSkinRequest(_shownName, _cardType, item->SkinInfo.skinNumber,
                                                          Bound(&_page, onAnswer));
}

std::string SkinChoice::SkinText(std::string_view textKeys, const game::CardSkinInfo& skin) {
    const std::string keys(textKeys);
    // The number 0 is the default look. When blocked it is explained by its description alone,
    // whereas a blocked skin such as number 2 gets both its title and its description.
    const bool isDefault = skin.skinNumber < 1;
    if (isDefault && skin.isUnblocked) return {};
    if (isDefault) return app::L10n(keys + "_description_default_skin_blocked", skin.desc);
    if (skin.isUnblocked) return app::L10n(keys + "_description_skin_unblocked", skin.title);
    return app::L10n(keys + "_description_skin_blocked", skin.title, skin.desc);
}

void SkinChoice::UpdateInfoFromSkin(const game::SkinSwitcherItemData* skinData) {
    if (!skinData || !_parts.skinInfoText) return;
    const std::string text = SkinText(_textKeys, skinData->SkinInfo);
    _parts.skinInfoText->SetText(text);
    // An owned default look has no text, so its empty frame is hidden.
    if (_parts.skinInfoFrame) _parts.skinInfoFrame->SetActive(!text.empty());
}

void SkinChoice::UpdateBackground(game::HeroClass heroClass) {
    if (_parts.background)
        ui::ImageExtensions::SetSprite(*_parts.background, app::ResourceManager::Instance().GetInfoBackground(heroClass));
}

}  // namespace mg::cards

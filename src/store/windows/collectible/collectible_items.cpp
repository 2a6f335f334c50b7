/*
 * Draws the cells of the collectible lists and holds the lookups that the confirm dialogs share. A
 * cell gets its entry through ScrollCellContent, which unpacks it for Init; Init stores the item
 * and the click handler and then calls the virtual UpdateVisuals. The free functions turn an item
 * into titles and pictures and fall back on its raw name when the collection lacks the card. Cells
 * are reused, so drawing has to set the hidden state as well as the shown one.
 */
#include "store/windows/collectible/collectible_items.hpp"

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "protocol/cards/cards.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"

namespace mg::store {

MG_COMPONENT(CollectibleItemBase, Component, _cost, _costTemplate, _themeSwitcher, OnItemClick);
MG_COMPONENT(CollectibleSkinItemBase, CollectibleItemBase, _cardName, _skinName, _classThemeSwitcher);
MG_COMPONENT(CollectibleUnitSkinItem, CollectibleSkinItemBase, _unitAvatar, _unitSkeletonContainer);
MG_COMPONENT(CollectibleHeroSkinItem, CollectibleSkinItemBase, _heroAvatar, _heroSkeletonContainer);
MG_COMPONENT(CollectibleGoldCardItem, CollectibleItemBase, _spellCardView, _missingName);
MG_COMPONENT(CollectibleAvatarItem, CollectibleItemBase, _userAvatar);

using ItemType = shop::CollectibleStoreItemInfo::CollectibleStoreItemType;

// The item's name is the key of the card and its value the number of the skin. HERO_SKIN is looked
// up among heroes, every other type among units. For the name "knight" and value 2, with a card
// titled "Knight" but no such skin, the result has the cardTitle "Knight", an empty skinTitle and
// isKnownCard true.
CollectibleSkinLook LookOfSkin(const shop::CollectibleStoreItemInfo& item) {
    CollectibleSkinLook look{.cardTitle = item.name};
    auto* collection = app::AllServices::Find<game::CardsManager>();
    if (!collection) return look;
    std::shared_ptr<protocol::cards::CardSkinInfo> skin;
    if (item.type == ItemType::HERO_SKIN) {
        if (const auto hero = collection->GetHeroCardInfo(item.name)) {
            look = {hero->title, "", hero->heroCard.OrDefault().heroClass, true};
            skin = collection->GetHeroCardSkinInfo(item.name, item.value);
        }
    } else if (const auto unit = collection->GetUnitCardInfo(item.name)) {
        look = {unit->title, "", unit->unitCard.OrDefault().heroClass, true};
        skin = collection->GetUnitCardSkinInfo(item.name, item.value);
    }
    if (!look.isKnownCard) LogWarning("The skin {} of {} is for a card that the collection lacks", item.value, item.name);
    // The assignments above replace the whole look, including the name it started with, so a card
    // with an empty title needs the fallback again.
    if (look.cardTitle.empty()) look.cardTitle = item.name;
    if (skin) look.skinTitle = skin->title;
    return look;
}

std::string TitleOfGoldCard(const shop::CollectibleStoreItemInfo& item) {
    auto* collection = app::AllServices::Find<game::CardsManager>();
    const auto info = collection ? collection->GetSpellCardInfo(item.name) : nullptr;
    // The raw name stands in when there is no collection, no such card, or a card with an empty
    // title.
    return info && !info->title.empty() ? info->title : item.name;
}

void ShowGoldCard(ui::SpellCardView& view, Text* missingName, const shop::CollectibleStoreItemInfo& item) {
    auto* collection = app::AllServices::Find<game::CardsManager>();
    const auto info = collection ? collection->GetSpellCardInfo(item.name) : nullptr;
    if (!info) LogWarning("The gold card {} is not in the collection", item.name);
    // The card view and the name label are switched in opposition, so an unknown card shows its
    // name in place of the picture, if the label exists.
    view.Object().SetActive(info != nullptr);
    if (info) view.Init(*info, &info->spellCard.OrDefault(), true);
    if (missingName) {
        missingName->Object().SetActive(!info);
        missingName->SetLiteral(item.name);
    }
}

void ShowSkinAvatar(ui::UnitAvatar* avatar, app::ThemeSwitcher* classThemes, const CollectibleSkinLook& look,
                    const std::string& cardName, int skinNumber) {
    if (avatar) {
        avatar->SetActive(look.isKnownCard);
        if (look.isKnownCard) avatar->Init(cardName, skinNumber);
    }
    // Theme names are the lower-case names of the hero classes: a class named WARRIOR would select
    // "warrior".
    if (classThemes) classThemes->ApplyTheme(look.isKnownCard ? core::ToLower(EnumName(look.heroClass)) : "");
}

void CollectibleItemBase::ScrollCellContent(const std::any& item) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing, which lets the
    // error below name the object at fault.
    const auto* data = std::any_cast<CollectibleItemData>(&item);
    if (!data) throw std::invalid_argument(Object().Path() + " was given an entry that is no collectible");
    Init(data->ItemInfo, data->OnClickHandler);
}

void CollectibleItemBase::Init(const shop::CollectibleStoreItemInfo& itemInfo, CollectibleClickHandler onClickHandler) {
    // Both fields are set before UpdateVisuals runs, as its overrides read the item through
    // ItemInfo.
    _itemInfo = itemInfo;
    _onClickHandler = std::move(onClickHandler);
    Object().name = fmt::format("Item{}", _itemInfo.itemId);  // for the driver, as the list reuses its cells
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(_itemInfo.isInCollection ? "collected" : "can_buy");
    UpdateVisuals();
}

void CollectibleItemBase::UpdateVisuals() {
    if (_cost) _cost->SetText(app::L10n(_costTemplate, _itemInfo.price));
}

void CollectibleItemBase::OnItemClick() {
    // Owned items are reported too; it is up to the handler to ignore them.
    if (_onClickHandler) _onClickHandler(_itemInfo);
}

void CollectibleSkinItemBase::UpdateVisuals() {
    CollectibleItemBase::UpdateVisuals();
    const auto& item = ItemInfo();
    const auto look = LookOfSkin(item);
    if (_cardName) _cardName->SetLiteral("(" + look.cardTitle + ")");
    if (_skinName) _skinName->SetLiteral(look.skinTitle);
    // The avatar is drawn with skin number 0, while the skeleton below gets item.value and so
    // shows the skin on sale.
    ShowSkinAvatar(Avatar().Get(), _classThemeSwitcher.Get(), look, item.name, 0);
    if (auto& skeleton = Skeleton()) {
        // Switched on again for a known card, since the cell's previous item may have left the
        // skeleton hidden.
        skeleton->Object().SetActive(look.isKnownCard);
        if (look.isKnownCard) {
            try {
                skeleton->Init(item.name, look.heroClass, false, item.value);
            } catch (const std::invalid_argument& error) {
                LogWarning("The skin {} of {} has no figure: {}", item.value, item.name, error.what());
                // An invalid_argument costs the cell its figure only; the names, price and avatar
                // set above remain.
                skeleton->Object().SetActive(false);
            }
        }
    }
}

void CollectibleGoldCardItem::UpdateVisuals() {
    CollectibleItemBase::UpdateVisuals();
    if (_spellCardView) ShowGoldCard(*_spellCardView, _missingName.Get(), ItemInfo());
}

void CollectibleAvatarItem::Init(const shop::CollectibleStoreItemInfo& itemInfo, CollectibleClickHandler onClickHandler) {
    // Read before the base Init, because that calls UpdateVisuals, which already needs the frame.
    _avatarFrameId = account::UserProfile::Instance().AvatarFrameId.Value();
    CollectibleItemBase::Init(itemInfo, std::move(onClickHandler));
}

void CollectibleAvatarItem::UpdateVisuals() {
    CollectibleItemBase::UpdateVisuals();
    if (_userAvatar) _userAvatar->Init(ItemInfo().value, _avatarFrameId);
}

}  // namespace mg::store

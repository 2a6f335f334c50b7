/*
 * Fills the confirm dialogs for collectibles. Show stores the item before it calls ShowInternal,
 * because OnShow and the overrides read it through ItemInfo. The base OnShow sets the price and
 * the message by way of the virtual PriceKey and Message, and the derived dialogs then add their
 * own picture.
 */
#include "store/windows/collectible/collectible_dialogs.hpp"

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "store/windows/collectible/collectible_items.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/cards/spell_card_view.hpp"

namespace mg::store {

MG_COMPONENT(CollectibleItemDialog, ui::SimpleDialog, _message, _costLabel);
MG_COMPONENT(BuyCollectibleSkinDialogBase, CollectibleItemDialog, _classThemeSwitcher);
MG_COMPONENT(BuyCollectibleUnitSkinDialog, BuyCollectibleSkinDialogBase, _unitAvatar);
MG_COMPONENT(BuyCollectibleHeroSkinDialog, BuyCollectibleSkinDialogBase, _heroAvatar);
MG_COMPONENT(BuyCollectibleGoldCardDialog, CollectibleItemDialog, _spellCardView, _missingName);
MG_COMPONENT(BuyCollectibleAvatarDialog, CollectibleItemDialog, _userAvatar);

void CollectibleItemDialog::Show(const protocol::shop::CollectibleStoreItemInfo& itemInfo, CloseHandler closeHandler) {
    // The new item and its closeHandler are dropped here, so an open dialog keeps the item that it
    // is asking about.
    if (Object().Active()) return;
    _itemInfo = itemInfo;
    ShowInternal(std::move(closeHandler));
}

void CollectibleItemDialog::OnShow() {
    SimpleDialog::OnShow();
    if (_costLabel) _costLabel->SetText(app::L10n(PriceKey(), _itemInfo.price));
    if (_message) _message->SetText(Message());
}

void BuyCollectibleSkinDialogBase::OnShow() {
    CollectibleItemDialog::OnShow();
    const auto& item = ItemInfo();
    // Here item.value picks the skin, so a skin with value 3 is pictured as skin 3; the list cell
    // passes 0 to the same function.
    ShowSkinAvatar(Avatar().Get(), _classThemeSwitcher.Get(), LookOfSkin(item), item.name, item.value);
}

namespace {

// A skin that the collection does not name is called by its card.
std::string SkinTitle(const protocol::shop::CollectibleStoreItemInfo& item) {
    const auto look = LookOfSkin(item);
    // Escaped because the title is placed inside a localized message, where its markup characters
    // would otherwise be read as tags. With an empty skinTitle and the cardTitle "Knight" the
    // result is "Knight".
    return EscapeRichText(look.skinTitle.empty() ? look.cardTitle : look.skinTitle);
}

}  // namespace

std::string BuyCollectibleUnitSkinDialog::Message() const {
    return app::L10n("buy_collectible_unit_skin_dialog_msg", SkinTitle(ItemInfo()));
}

std::string BuyCollectibleHeroSkinDialog::Message() const {
    return app::L10n("buy_collectible_hero_skin_dialog_msg", SkinTitle(ItemInfo()));
}

void BuyCollectibleGoldCardDialog::OnShow() {
    CollectibleItemDialog::OnShow();
    if (_spellCardView) ShowGoldCard(*_spellCardView, _missingName.Get(), ItemInfo());
}

std::string BuyCollectibleGoldCardDialog::Message() const {
    return app::L10n("buy_collectible_gold_card_dialog_msg", EscapeRichText(TitleOfGoldCard(ItemInfo())));
}

void BuyCollectibleAvatarDialog::OnShow() {
    CollectibleItemDialog::OnShow();
    // The offered avatar is shown in the player's own current frame, read afresh at each showing.
    if (_userAvatar) _userAvatar->Init(ItemInfo().value, account::UserProfile::Instance().AvatarFrameId.Value());
}

std::string BuyCollectibleAvatarDialog::Message() const {
    return app::L10n("buy_collectible_avatar_dialog_msg");
}

}  // namespace mg::store

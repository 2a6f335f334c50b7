/*
 * Shows a spell's page in the info window and sends the player's choice between its plain and gold
 * looks to the server. Init stores the card, fills the texts and builds the carousel; the
 * carousel's selection then sets selectedSkinNumber, which the skin methods turn back into an
 * item. When the collection reports a change of the same spell, the record is replaced and the
 * looks are built again with the choice permission kept from Init.
 */
#include "game/card_views/spell_content_info.hpp"

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "ui/kit/cards/card_helper.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::game {

MG_COMPONENT(ContentInfo, Component, _levelProgress);
MG_COMPONENT(SpellContentInfo, ContentInfo, _cardView, _scrollView, _spellName, _description, _skinUnblockInfoText,
             _background, _classThemeSwitcher, RefreshSpellCardSkins);

void SpellContentInfo::OnAwake() {
    // Without a collection the page still works, but hears of no changes.
    if (auto* collection = app::AllServices::Find<CardsManager>()) {
        collection->SpellCardInfoChanged.Subscribe(this, &SpellContentInfo::HandleSpellCardInfoChanged);
    }
    if (_scrollView) _scrollView->OnSelectionChanged(Bound(this, [this](int idx) { OnSelectionChanged(idx); }));
}

void SpellContentInfo::Init(SpellCardPtr spellCardInfo, bool canChooseGoldSkin) {
    if (!spellCardInfo) throw std::invalid_argument("A spell page needs a card");
    _spellCardInfo = std::move(spellCardInfo);
    // Kept because HandleSpellCardInfoChanged rebuilds the looks later and has no such argument of
    // its own.
    _canChooseSkin = canChooseGoldSkin;
    const auto& info = *_spellCardInfo;
    const auto& card = info.spellCard.OrDefault();
    if (_levelProgress) {
        _levelProgress->SetLevel(info.level);
        _levelProgress->SetActive(info.isUserOwned);
    }
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(core::ToStringLower(card.heroClass));
    // The server's own words, never markup.
    if (_spellName) _spellName->SetLiteral(info.title);
    if (_description) _description->SetText(ui::CardHelper::GetFullSpellCardDescription(info));
    UpdateBackground(card.heroClass);
    InitSpellCardSkins(_canChooseSkin);
    CheckAndNotifyNewCardViewed(info);
}

void SpellContentInfo::Init(const ChallengeCardData& spellChallengeCardData) {
    const SpellCardPtr own = CardsManager::Current().GetSpellCardInfo(spellChallengeCardData.Name);
    if (!own)
        throw std::invalid_argument(fmt::format("The collection has no spell \"{}\"", spellChallengeCardData.Name));
    // A clone, because the challenge's level and ownership are written over it and must not reach
    // the collection's record.
    auto copy = std::make_shared<SpellCardInfo>(protocol::ProtoHelper::Clone(*own));
    copy->isUserOwned = spellChallengeCardData.IsHumanOwned;
    copy->level = spellChallengeCardData.Level;
    // A card that is not the human's appears in its plain look, whatever the player has chosen for
    // his own.
    if (!spellChallengeCardData.IsHumanOwned) copy->isGoldSkinSelected = false;
    Init(std::move(copy), false);
}

void SpellContentInfo::UpdateBackground(protocol::card::HeroClass heroClass) {
    if (_background)
        ui::ImageExtensions::SetSprite(*_background, app::ResourceManager::Instance().GetInfoBackground(heroClass));
}

void SpellContentInfo::InitSpellCardSkins(bool canChooseGoldSkin) {
    if (!_spellCardInfo) return;
    const SpellCardInfo& info = *_spellCardInfo;
    // A page without a carousel shows the card in its single view, with no gold look forced and no
    // choice.
    if (!_scrollView) {
        if (!_cardView) return;
        _cardView->cardBackId = account::UserProfile::Instance().CardBackId.Value();
        _cardView->forceGoldSkin = false;
        _cardView->Init(info);
        _cardView->SetLocked(!info.isUserOwned);
        return;
    }
    const bool isGoldSelected = info.hasGoldSkin && info.isGoldSkinSelected;
    std::vector<SpellCardSkinSwitcherItemData> items;
    // With the choice open, both looks are listed if the spell has a gold one; otherwise only the
    // one in use is. The list is never empty: the plain look is left out only when gold is
    // selected, and then the gold one is added.
    if (canChooseGoldSkin || !isGoldSelected) {
        // The plain look needs its own copy, since its gold flag is cleared while the gold item
        // shares the page's record.
        auto plain = std::make_shared<SpellCardInfo>(info);
        plain->isGoldSkinSelected = false;
        items.push_back({.SpellCardInfo = std::move(plain), .IsGoldCard = false});
    }
    if (info.hasGoldSkin && (canChooseGoldSkin || isGoldSelected))
        items.push_back({.SpellCardInfo = _spellCardInfo, .IsGoldCard = true});
    // With the choice open and gold selected, the items are plain and gold, so the index is 1 and
    // the carousel can be dragged. With the choice closed, gold stands alone at index 0 and cannot
    // be dragged.
    const auto selected = std::ranges::find(items, isGoldSelected, &SpellCardSkinSwitcherItemData::IsGoldCard);
    const int index = selected == items.end() ? 0 : int(selected - items.begin());
    // Taken before the items are moved into the carousel below.
    const bool draggable = items.size() > 1;
    _scrollView->UpdateData(_spellCardInfo, std::move(items));
    _scrollView->SelectCell(index, true, true);
    _scrollView->SetDraggable(draggable);
}

void SpellContentInfo::OnSelectionChanged(int idx) {
    // This is a place in the carousel, not a fixed look: 0 is the gold one when it stands alone.
    // The methods below therefore ask the item for IsGoldCard.
    selectedSkinNumber = idx;
    UpdateInfoFromSkin(_scrollView ? _scrollView->GetItem(idx) : nullptr);
}

void SpellContentInfo::UpdateInfoFromSkin(const SpellCardSkinSwitcherItemData* skinData) {
    if (!skinData || !_skinUnblockInfoText) return;
    const SpellCardInfo& info = *skinData->SpellCardInfo;
    std::string text;
    if (!skinData->IsUnblocked()) {
        text = skinData->IsGoldCard ? app::L10n("info_window_spell_content_description_skin_blocked", info.goldSkinInfo)
                                    : app::L10n("info_window_spell_content_description_default_skin_blocked",
                                                info.additionalDesc);
    }
    // Set for an unblocked look too, where the empty text wipes the hint of the look before.
    _skinUnblockInfoText->SetText(text);
}

bool SpellContentInfo::IsSelectedSkinChanged() const {
    if (!_scrollView || !_spellCardInfo) return false;
    const SpellCardSkinSwitcherItemData* item = _scrollView->GetItem(selectedSkinNumber);
    // Scrolling to a blocked look is no change, so it is never sent as a choice.
    return item && item->IsUnblocked() && item->IsGoldCard != _spellCardInfo->isGoldSkinSelected;
}

void SpellContentInfo::SelectCurrentSkinIfChanged() {
    if (IsSelectedSkinChanged()) SelectCurrentSkin(false);
}

// Sends the look even if it is already the chosen one; SelectCurrentSkinIfChanged makes that
// check. The page's record keeps the old choice until a fresh one replaces it.
void SpellContentInfo::SelectCurrentSkin(bool) {
    const SpellCardSkinSwitcherItemData* item = _scrollView ? _scrollView->GetItem(selectedSkinNumber) : nullptr;
    if (!item || !item->IsUnblocked() || !_spellCardInfo) return;
    net::Service<GameCardService>().SelectSpellCardSkinRequest(CardName(*_spellCardInfo), item->IsGoldCard);
}

void SpellContentInfo::CheckAndNotifyNewCardViewed(const SpellCardInfo& spellCardInfo) {
    if (!spellCardInfo.isNewCard) return;
    net::Service<GameCardService>().MarkNewCardAsShownRequest(CardName(spellCardInfo), CardType::SPELL);
}

void SpellContentInfo::HandleSpellCardInfoChanged(const std::string& spellCardName) {
    if (!_spellCardInfo || spellCardName != CardName(*_spellCardInfo)) return;
    // If the collection no longer gives the card, the page goes on with the record it has.
    if (auto fresh = CardsManager::Current().GetSpellCardInfo(spellCardName)) _spellCardInfo = std::move(fresh);
    InitSpellCardSkins(_canChooseSkin);
}

}  // namespace mg::game

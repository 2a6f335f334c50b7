/*
 * Shows a spell card from a collection record or from a card's state in a battle. The Init
 * overloads that have a spell card end in the one with the gold flag; a state without a spell card
 * shows either the secret face or the card back. The theme is worked out from the hero class and
 * the shown side, so these are set before or within SetFaceShown, which applies it. The animated
 * icon is borrowed from the scene's pool and must be released before another replaces it.
 */
#include "ui/kit/cards/spell_card_view.hpp"

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "battle/engine/core/card_models.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "protocol/cards/cards.hpp"
#include "ui/kit/cards/card_catalog.hpp"
#include "ui/kit/cards/card_helper.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/lock_items.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::ui {

MG_COMPONENT(SpellCardView, Component, _title, _description, _manaCost, _classThemeSwitcher, _spellIcon,
             _spellIconSkeletonRoot, _spellCardSkeletonLockItem, _shirt, _isFaceShown, forceGoldSkin, cardBackId,
             InitCardBackOnly, SetFaceShown, SetLocked, SetFreeze);

void SpellCardView::Init(const SpellCardInfo& info) {
    Init(info, *info.spellCard);
}

void SpellCardView::Init(const SpellCardInfo& info, const SpellCard& spellCard) {
    Init(info, &spellCard, info.isGoldSkinSelected);
}

void SpellCardView::Init(const SpellCardInfo& info, const SpellCard* spellCard, bool isGoldCard) {
    // With a null spellCard the record's own card is used, so the record must have one then.
    const SpellCard& card = spellCard ? *spellCard : *info.spellCard;
    _title->SetText(info.title);
    SetDescription(CardHelper::GetSpellCardDescription(info, &card));
    SetManaCost(std::to_string(card.cost));
    // The forced gold skin can only add gold; it does not take away a skin the player has
    // selected.
    _isGoldSkinSelected = isGoldCard || forceGoldSkin;
    _heroClass = card.heroClass;
    ShowIcon(card.name, _isGoldSkinSelected);
    SetFaceShown(true);
    SetLocked(!info.isUserOwned);
}

void SpellCardView::Init(const battle::SpellCardStateModel& cardState, bool isSecret) {
    // Removes a card back that UpdateCardTheme put here for an earlier state. If the card turns
    // out to be face down, SetFaceShown sets it again below.
    _shirt->overrideSprite = {};
    if (const SpellCard* card = cardState.SpellCard()) {
        if (const SpellCardInfo* info = ICardCatalog::Current().GetSpellCardInfo(card->name)) {
            Init(*info, card, cardState.isGoldSkinSelected);
        } else {
            LogWarning("CAN`T find card {}", card->name);
        }
        LogInfo("Init card face {}", card->name);
    } else {
        // The gold flag is kept even though the card is unknown. A secret shows its own face, and
        // any other card without a spell shows its back.
        _isGoldSkinSelected = cardState.isGoldSkinSelected;
        if (isSecret) ShowSecret();
        SetFaceShown(isSecret);
    }
    // The Init above locks a card that the player does not own, and this undoes it for cards in a
    // battle.
    SetLocked(false);
}

void SpellCardView::ShowSecret() {
    ShowIcon("secret", false);
    // Set before the caller turns the face up, so that the theme is the common one and not that of
    // an earlier card.
    _heroClass = protocol::card::HeroClass::COMMON;
    SetManaCost("?");
    _title->SetText(app::L10n("battle_window_secret_card_title"));
    SetDescription(app::L10n("battle_window_secret_card_description"));
}

void SpellCardView::ShowIcon(const std::string& spellName, bool animated) {
    // The pointer is overwritten below, so the old skeleton has to go back to its pool first.
    ReleaseSkeleton();
    // The still icon is set for animated cards too, so there is a picture when the pool gives no
    // skeleton.
    ImageExtensions::SetSprite(*_spellIcon, app::ResourceManager::Instance().GetSprite(spellName));
    if (animated) {
        _spellCardSkeletonUI = ScenePool<SpellCardSkeletonUIPool>().TryAllocateItem(spellName, _spellIconSkeletonRoot);
    }
    _spellIconSkeletonRoot->SetActive(_spellCardSkeletonUI != nullptr);
    if (_spellCardSkeletonUI && _spellCardSkeletonLockItem) {
        _spellCardSkeletonLockItem->Init(_spellCardSkeletonUI->UiSkeleton());
    }
}

void SpellCardView::InitCardBackOnly(int backId) {
    // Stored first, because SetFaceShown reads the id to choose the back's sprite.
    cardBackId = backId;
    SetFaceShown(false);
}

void SpellCardView::Clear() {
    ReleaseSkeleton();
    ImageExtensions::SetSprite(*_spellIcon, {});
    _title->SetText("");
    SetDescription("");
    SetManaCost("");
}

void SpellCardView::SetFaceShown(bool shown) {
    _isFaceShown = shown;
    UpdateCardTheme();
}

void SpellCardView::UpdateCardTheme(bool forceRefreshThemes) {
    if (!_isFaceShown) _shirt->overrideSprite = app::ResourceManager::Instance().GetCardBackSprite(cardBackId);
    if (!_classThemeSwitcher) return;
    // A common card gives "common" or "common_gold" with its face up, and "cardback" or
    // "cardback_gold" with its back up, whatever its class.
    const std::string theme = _isFaceShown ? core::ToStringLower(_heroClass) : "cardback";
    _classThemeSwitcher->ApplyTheme(IsGoldCard() ? theme + "_gold" : theme, forceRefreshThemes);
}

void SpellCardView::SetLocked(bool locked) {
    if (auto* manager = Object().Find<LockItemManager>()) manager->SetLocked(locked);
}

void SpellCardView::SetDescription(std::string description) {
    if (_description) _description->SetText(std::move(description));
}

void SpellCardView::SetManaCost(std::string manaCost) {
    if (_manaCost) _manaCost->SetText(std::move(manaCost));
}

void SpellCardView::SetFreeze(bool frozen) {
    if (_spellCardSkeletonUI) _spellCardSkeletonUI->SetFreeze(frozen);
}

void SpellCardView::ReleaseSkeleton() {
    // The member is emptied before the release, so a second call finds null and the same skeleton
    // is not released twice.
    SpellCardSkeletonUI* icon = std::exchange(_spellCardSkeletonUI, nullptr);
    if (!icon) return;
    // The lock item lets go of the skeleton before it returns to the pool, where another view may
    // take it.
    if (_spellCardSkeletonLockItem) _spellCardSkeletonLockItem->Clear();
    icon->Release();
    _spellIconSkeletonRoot->SetActive(false);
}

}  // namespace mg::ui

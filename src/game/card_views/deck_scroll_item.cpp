/*
 * Fills a deck's list item from the deck and its hero's card, and keeps the callback that a click
 * runs. Init sets each part anew, so an item can be given another deck without being cleared
 * first.
 */
#include "game/card_views/deck_scroll_item.hpp"

#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::game {

MG_COMPONENT(DeckScrollItem, Component, _deckAvatar, _deckName, _itemThemeSwitcher, _classThemeSwitcher,
             _lockItemManager, OnClick);

void DeckScrollItem::Init(const Deck& deck, std::function<void()> onClick) {
    // Players name their decks: plain text, never markup.
    _deckName->SetLiteral(deck.ShownName());
    ui::ImageExtensions::SetSprite(*_deckAvatar, app::ResourceManager::Instance().GetDeckAvatarSprite(deck.Hero));
    _onClickAction = std::move(onClick);
    // The collection may have no card for the deck's hero; the item then takes the COMMON class
    // theme, is not marked as new, and shows as locked, just as for a hero the player does not
    // own.
    const HeroCardPtr hero = CardsManager::Current().GetHeroCardInfo(deck.Hero);
    if (_itemThemeSwitcher) _itemThemeSwitcher->ApplyTheme(hero && hero->isNewCard ? "NewItem" : "");
    const HeroClass heroClass = hero ? hero->heroCard.OrDefault().heroClass : HeroClass::COMMON;
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(core::ToLower(core::ToText(heroClass)));
    if (_lockItemManager) _lockItemManager->SetLocked(!hero || !hero->isUserOwned);
}

void DeckScrollItem::OnClick() {
    if (_onClickAction) _onClickAction();
}

}  // namespace mg::game

/*
 * Turns three descriptions of a team, a stored deck, an adventure battle and a battle's player
 * state, into the same title, standing hero, unit slots and spell slots. Each source is matched to
 * the slots by place number and checked against the card collection, so an unknown card leaves its
 * slot unfilled. Filled slots remember their card and open its info window on a click, from the
 * collection or by asking the server. Where a carousel is present it follows the manager's active
 * deck, and turning it by hand sets that deck.
 */
#include "modes/preview/deck_preview.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/deck.hpp"
#include "game/cards/game_card_service.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/codec/container.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/table/battle.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/cards/unit_stats.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

game::CardsManager& Cards() {
    return game::CardsManager::Current();
}

// The collection lists every card of the game, so a name it lacks is a fault of whoever sent it.
bool IsKnown(std::string_view cardName) {
    auto& cards = Cards();
    if (cards.GetHeroCardInfo(cardName) || cards.GetUnitCardInfo(cardName)) return true;
    LogWarning("The collection has no card \"{}\", so its place stays empty", cardName);
    return false;
}

void ShowCardInfo(auto info) {
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::Info,
                                             game::InfoWindowParameters::Create(std::move(info), false));
}

// The server describes the card at the level that the previewed team has it. The record is the player's to look at,
// in the slot's skin; a unit keeps the collection's title and description.
void RequestInfoWindow(const std::string& cardName, protocol::cards::CardType type, int level, int skinNumber,
                       Component& owner) {
    using protocol::cards::CardType;
    net::Service<game::GameCardService>().CardInfoRequest(
        cardName, type, level, Bound(&owner, [type, skinNumber](const protocol::cards::CardInfoResponse& answer) {
            // A refused answer opens no window, and neither does one that lacks the record for the
            // requested type.
            if (!protocol::IsOk(answer)) return;
            if (type == CardType::UNIT && answer.unitCardInfo) {
                // The answer is const, so the changes go into a copy, which is then moved into the
                // window's parameters.
                auto info = *answer.unitCardInfo;
                info.isUserOwned = true;
                info.skinNumber = skinNumber;
                if (const auto own = Cards().GetUnitCardInfo(game::CardName(info))) {
                    info.title = own->title;
                    info.description = own->description;
                }
                ShowCardInfo(std::move(info));
            }
            if (type == CardType::HERO && answer.heroCardInfo) {
                auto info = *answer.heroCardInfo;
                info.isUserOwned = true;
                info.skinNumber = skinNumber;
                ShowCardInfo(std::move(info));
            }
            if (type == CardType::SPELL && answer.spellCardInfo) {
                auto info = *answer.spellCardInfo;
                info.isUserOwned = true;
                ShowCardInfo(std::move(info));
            }
        }));
}

// Themes are keyed by the class name in lower case, so a theme has to be named after the
// enumerator's text to be found.
std::string ClassTheme(game::HeroClass heroClass) {
    return core::ToLower(core::ToText(heroClass));
}

}  // namespace

MG_COMPONENT(UnitPreview, Component, _place, _cardType, _avatar, _level);
MG_COMPONENT(SpellPreview, Component, _place, _cardIcon, _level);
MG_COMPONENT(DeckPreview, Component, _title, _mainUnit, _unitsPreview, _spellsPreview, _classThemeSwitcher,
             _decksScrollView);
MG_COMPONENT(DeckScrollCell, ui::CarouselCell);
MG_COMPONENT(DeckScrollView, ui::Carousel);
MG_COMPONENT(UnitCardView, Component, _avatar, _unitStats, _level);

void UnitPreview::Init(const std::string& cardName, int level, int skinNumber) {
    _cardName = cardName;
    _cardLevel = level;
    _skinNumber = skinNumber;
    _avatar->Init(cardName, skinNumber);
    if (_level) _level->SetLevel(level);
}

// The empty name is what marks the slot as empty and makes it ignore clicks. Level and skin keep
// their old values, which nothing uses until the next Init overwrites them.
void UnitPreview::Clear() {
    _avatar->Clear();
    _cardName.clear();
    if (_level) _level->Clear();
}

void UnitPreview::OnPointerClick(const PointerEvent&) {
    if (_cardName.empty()) return;
    RequestInfoWindow(_cardName, _cardType, _cardLevel, _skinNumber, *this);
}

void SpellPreview::Init(const std::string& cardName, int level, bool isHumanDeck) {
    _cardName = cardName;
    _cardLevel = level;
    _isHumanDeck = isHumanDeck;
    _cardIcon->sprite = app::ResourceManager::Instance().GetSprite(cardName);
    // Clear switches the icon's object off, so filling the slot has to switch it on again.
    _cardIcon->Object().SetActive(true);
    if (_level) _level->SetLevel(level);
}

void SpellPreview::Clear() {
    _cardName.clear();
    _cardIcon->sprite = {};
    _cardIcon->Object().SetActive(false);
    if (_level) _level->Clear();
}

void SpellPreview::OnPointerClick(const PointerEvent&) {
    if (_cardName.empty()) return;
    LogInfo("Spell preview clicked {} lvl {}", _cardName, _cardLevel);
    OpenInfoWindow();
}

void SpellPreview::OpenInfoWindow() {
    // The skin is given as 0 because the spell branch of the answer does not use it.
    if (!_isHumanDeck) return RequestInfoWindow(_cardName, protocol::cards::CardType::SPELL, _cardLevel, 0, *this);
    // The player's own spell needs no request. If the collection has lost it, the click opens
    // nothing.
    if (const auto info = Cards().GetSpellCardInfo(_cardName)) ShowCardInfo(*info);
}

// Matches the place set on each slot and not its position in the list, so the slots may be listed
// in any order. If two share a place, the first one is taken.
UnitPreview* DeckPreview::SlotAt(int place) const {
    const auto slot = std::ranges::find_if(_unitsPreview, [&](const auto& each) { return each->Place() == place; });
    return slot == _unitsPreview.end() ? nullptr : slot->Get();
}

// The theme follows the hero class of whichever card stands tall, so the figure and the colours
// change together.
void DeckPreview::ShowMainUnit(const std::string& cardName, int skinNumber) {
    const auto heroClass = Cards().GetCardHeroClass(cardName);
    if (_mainUnit) _mainUnit->Init(cardName, heroClass, false, skinNumber);
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(ClassTheme(heroClass));
}

void DeckPreview::Init(const game::Deck& deck, bool isHumanOwned, const std::string& title) {
    // The deck may fill fewer slots than the one shown before. Without this, a deck of three units
    // shown after one of five would keep two of the old ones.
    Clear();
    if (!deck.IsCreated()) {
        // Writes the given title even when it is empty, since Clear does not touch the label and
        // an earlier deck's name would remain.
        if (_title) _title->SetLiteral(title);
        return;
    }
    const auto hero = Cards().GetHeroCardInfo(deck.Hero);
    // Skins come from the player's own collection, so they are applied to the player's own deck
    // only. Another's hero gets 0 even if the player owns the same card with a skin.
    const int skin = hero && isHumanOwned ? hero->skinNumber : 0;
    // Deck names are typed by players: plain text, never markup.
    if (_title) _title->SetLiteral(title.empty() ? deck.ShownName() : title);
    // An unknown hero costs only the figure, the theme and slot 0; the units and spells below are
    // still shown.
    if (!hero) {
        LogWarning("The collection has no hero \"{}\" for deck {}", deck.Hero, deck.Number);
    } else {
        ShowMainUnit(deck.Hero, skin);
        if (UnitPreview* slot = SlotAt(0)) slot->Init(deck.Hero, deck.HeroLevel, skin);
    }
    for (const auto& unit : deck.Units) {
        // Place 0 belongs to the hero. A unit that claims it is skipped, so it cannot overwrite
        // the hero put there above.
        UnitPreview* slot = unit.place == 0 ? nullptr : SlotAt(unit.place);
        if (!slot || unit.unitCardName.empty() || !IsKnown(unit.unitCardName)) continue;
        const auto info = Cards().GetUnitCardInfo(unit.unitCardName);
        slot->Init(unit.unitCardName, unit.level, info && isHumanOwned ? info->skinNumber : 0);
    }
    for (const auto& spell : deck.Spells) {
        const auto slot =
            std::ranges::find_if(_spellsPreview, [&](const auto& each) { return each->Place() == spell.index; });
        if (slot == _spellsPreview.end() || spell.spellCardName.empty()) continue;
        const auto info = Cards().GetSpellCardInfo(spell.spellCardName);
        if (!info) {
            LogWarning("The collection has no spell \"{}\", so its place stays empty", spell.spellCardName);
            continue;
        }
        // The collection's level, which is what the spell will be played at.
        (*slot)->Init(spell.spellCardName, info->level, isHumanOwned);
    }
}

void DeckPreview::Init(const BattleInfo& battleInfo) {
    if (_title) {
        if (battleInfo.title.empty()) {
            // The fallback is a localized text, while a title that came with the battle is shown
            // literally.
            _title->SetText(app::L10n("enemy_team"));
        } else {
            _title->SetLiteral(battleInfo.title);
        }
    }
    if (!battleInfo.pictureCardName.empty() && IsKnown(battleInfo.pictureCardName))
        ShowMainUnit(battleInfo.pictureCardName, 0);
    for (const auto& card : battleInfo.battleCards) {
        // Only heroes and units have slots here; cards of other types are passed over. The hero is
        // placed by its own place number like the rest, not put into slot 0 by rule.
        if (card.type != protocol::adventure::CardType::HERO && card.type != protocol::adventure::CardType::UNIT)
            continue;
        UnitPreview* slot = SlotAt(card.place);
        if (slot && IsKnown(card.name)) slot->Init(card.name, card.level, 0);
    }
}

void DeckPreview::Init(const protocol::battle::PlayerState& playerState, const std::string& title) {
    const auto& heroState = playerState.heroState.OrDefault();
    const std::string& hero = heroState.heroCard.OrDefault().name;
    // The empty name is tested first, so a state without a hero does not log a warning about a
    // missing card.
    const bool knownHero = !hero.empty() && IsKnown(hero);
    if (knownHero) ShowMainUnit(hero, heroState.skinNumber);
    if (_title) {
        const auto heroInfo = knownHero ? Cards().GetHeroCardInfo(hero) : nullptr;
        // The given title wins, then the hero's title from the collection, then an empty label,
        // which also replaces whatever an earlier team left there.
        _title->SetLiteral(!title.empty() ? title : heroInfo ? heroInfo->title : "");
    }
    if (UnitPreview* slot = knownHero ? SlotAt(0) : nullptr) slot->Init(hero, heroState.level, heroState.skinNumber);
    // Goes from slot to unit, the other way round from a deck: a unit whose place has no slot is
    // never looked at. Place 0 is left out because the hero was handled above.
    for (const auto& preview : _unitsPreview) {
        if (!preview || preview->Place() == 0) continue;
        const auto state = std::ranges::find_if(
            playerState.unitStates, [&](const auto& unit) { return unit.placeNum == preview->Place(); });
        if (state == playerState.unitStates.end() || !state->unitCard) continue;
        const std::string& name = state->unitCard->name;
        if (IsKnown(name)) preview->Init(name, state->level, 0);
    }
}

void DeckPreview::OnAwake() {
    // A preview without a carousel has nothing that follows the manager, so it does not subscribe.
    if (!_decksScrollView) return;
    auto& cards = Cards();
    cards.DeckUpdated.Subscribe(this, [this](game::Deck*) { UpdateDecksCarousel(true); });
    // A deck chosen elsewhere turns the carousel too, without asking for it once more.
    cards.ActiveDeckChanged.Subscribe(this, [this](game::Deck*) { UpdateDecksCarousel(false); });
    UpdateDecksCarousel(false);
}

// Rebuilds the carousel from the created decks and turns it to the active one. The handler is
// attached again at the end in either mode, so later turns by the player are always reported.
void DeckPreview::UpdateDecksCarousel(bool report) {
    auto& cards = Cards();
    std::vector<DeckScrollItemData> items;
    for (const game::Deck* deck : cards.Decks())
        if (deck->IsCreated()) items.push_back({deck});
    const game::Deck* active = cards.ActiveDeck();
    // Detached before the data and the selection change, so that following the active deck does
    // not come back through OnSelectionChanged as a new request. With report on, the handler from
    // the previous call stays in place meanwhile.
    if (!report) _decksScrollView->OnSelectionChanged({});
    _decksScrollView->UpdateData(active, items);
    if (active) {
        const auto found = std::ranges::find_if(items, [&](const auto& item) { return item.deck->Number == active->Number; });
        // The cell index counts created decks only and differs from the deck number: with decks 1,
        // 3 and 4 created and 3 active, cell 1 is selected. If the active deck is not among them,
        // the selection is left alone.
        if (found != items.end()) _decksScrollView->SelectCell(int(found - items.begin()), true);
    }
    _decksScrollView->OnSelectionChanged(Bound(this, &DeckPreview::OnSelectionChanged));
}

void DeckPreview::OnSelectionChanged(int index) {
    // The index refers to the items last given to the carousel, so the deck's number has to be
    // read from the item before the manager is asked.
    const DeckScrollItemData* item = _decksScrollView->GetItem(index);
    if (!item) return;
    const game::Deck& deck = *item->deck;
    LogInfo("OnSelectionChanged(idx={}): deckName={} deckNumber={} hero={}", index, deck.Name, deck.Number,
            deck.Hero);
    Cards().SetActiveDeck(deck.Number);
}

void DeckScrollCell::UpdateContent(const DeckScrollItemData& itemData) {
    const auto hero = itemData.deck ? Cards().GetHeroCardInfo(itemData.deck->Hero) : nullptr;
    if (!hero) {
        _unitSkeletonContainer->Clear();
        return;
    }
    _unitSkeletonContainer->Init(game::CardName(*hero), hero->heroCard.OrDefault().heroClass, false, 0);
    // Follows Init, because only then is there a unit to freeze. With cell 2 selected, cells 1 and
    // 3 stand still and cell 2 moves.
    if (ui::UnitSkeletonUI* unit = _unitSkeletonContainer->CurrentUnit()) unit->SetFreeze(Index() != Context().selectedIndex);
}

// Ownership decides the look: a card the player lacks gets the locked portrait and no level bar,
// though its stats are still shown.
void UnitCardView::Init(const protocol::cards::UnitCardInfo& unitCardInfo) {
    _cardName = game::CardName(unitCardInfo);
    _isLocked = !unitCardInfo.isUserOwned;
    _unitStats->Init(unitCardInfo.unitCard.OrDefault());
    _avatar->Init(_cardName, unitCardInfo.skinNumber);
    _avatar->SetLocked(_isLocked);
    _level->SetProgress(unitCardInfo.level, unitCardInfo.points, unitCardInfo.levelUpPoints,
                        unitCardInfo.currLevelPoints);
    _level->SetActive(!_isLocked);
}

// Tolerates unset handles, so a layout may leave out the hero or some slots. The title and the
// class theme are not reset; whoever fills the preview next has to set them.
void DeckPreview::Clear() {
    if (_mainUnit) _mainUnit->Clear();
    for (const auto& unit : _unitsPreview)
        if (unit) unit->Clear();
    for (const auto& spell : _spellsPreview)
        if (spell) spell->Clear();
}

}  // namespace mg::modes

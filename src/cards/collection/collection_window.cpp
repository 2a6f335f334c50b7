/*
 * Runs the collection screen: the row of decks, the three card lists behind tabs, their filters
 * and the making of a new deck. Cards and decks are read from the CardsManager, and its events
 * redraw what is on the screen. Opening a deck takes two steps: _choosedDeck is set and the hide
 * clip started, then OnCollectionHided opens the constructor. While the hero plate is shown,
 * clicks on heroes choose one, and the back button only leaves that mode.
 */
#include "cards/collection/collection_window.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "cards/collection/animated_scroll.hpp"
#include "cards/collection/choose_hero_plate.hpp"
#include "cards/constructor/card_toggles.hpp"
#include "core/logging/log_service.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/card_views/deck_scroll_item.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/toggle_button.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {
namespace {

const core::LogService kLog("COLLECTION");

using ui::WindowType;

// Without a sound service the window works on in silence.
void PlaySound(app::ISoundService* sounds, app::SoundId id) {
    if (sounds) sounds->PlaySound(id);
}

// Picks the list by card type at compile time and returns a reference to the manager's own list,
// not a copy.
template <class Info>
const std::vector<std::shared_ptr<Info>>& FullList(const game::CardsManager& cards) {
    if constexpr (std::is_same_v<Info, game::HeroCardInfo>) return cards.HeroCards();
    if constexpr (std::is_same_v<Info, game::UnitCardInfo>) return cards.UnitCards();
    if constexpr (std::is_same_v<Info, game::SpellCardInfo>) return cards.SpellCards();
}

}  // namespace

MG_COMPONENT(CollectionWindow, ui::Window, _deckScrollItemPrefab, _deckScrollContent, _decksCountText, _toggleGroup,
             _heroes, _units, _spells, _chooseHeroPlate, _newDeckButton, _moveNewDeckButtonToListStart,
             _customClickHandler, CollectionShownEvent, onLockedHeroCardClick, onLockedUnitCardClick,
             onLockedSpellCardClick, OnCollectionSwitched, OnUnitFilterChoosed, OnSpellFilterChoosed,
             OnUnitFilterSwitchedOff, OnSpellFilterSwitchedOff, OnCreateDeckButtonClicked, OnChooseHeroButtonClick,
             OnCollectionHided, OnCollectionShown);

void CollectionWindow::OnAwake() {
    Window::OnAwake();
    auto& service = net::Service<game::GameCardService>();
    _cardsManager = service.CardsManager();
    service.CardCollectionUpdated.Subscribe(this, &CollectionWindow::OnCollectionUpdated);
    // The handler ignores which deck has changed, as the whole row is built anew each time.
    _cardsManager->DeckUpdated.Subscribe(this, [this](game::Deck*) { UpdateDecks(); });
    UpdateTutorialMemory();
    Play("ShowCollection");
}

// The deck tutorial waits for the musketeer's first level-up.
void CollectionWindow::UpdateTutorialMemory() {
    if (!ui::Tutorials::IsTutorialStarted(ui::TutorialType::Deck)) return;
    const game::UnitCardPtr railGun = _cardsManager->GetUnitCardInfo("RailGun");
    // The card must be known, owned and have enough points: with levelUpPoints at 10, 9 points
    // give "False" and 10 give "True".
    const bool available = railGun && railGun->isUserOwned && railGun->points >= railGun->levelUpPoints;
    ui::Tutorials::Remember("Units.Musketeer.UpdateAvailable", available ? "True" : "False");
}

Routine CollectionWindow::InitCoroutine(std::any parameters) {
    // Draws the decks that are already known before the first wait, so the row does not depend on
    // the server's answer.
    UpdateDecks();
    // A player always has a deck: none means that they failed to come on a bad line, and the server is asked again.
    if (_cardsManager->CreatedDecksCount() == 0)
        net::Service<game::GameCardService>().UpdateCardDecks(Bound(this, [this] { UpdateDecks(); }),
                                                              net::DEFAULT_TIMEOUT);
    co_await Window::InitCoroutine(std::move(parameters));
}

// False means that no clip has started, so no end of a clip will follow. A caller whose next step
// hangs on that end must then take the step itself.
bool CollectionWindow::Play(const char* clip) {
    return _animation && _animation->State(clip) && _animation->Play(clip);
}

// Builds the row from nothing, so it can be called at any time and as often as needed.
void CollectionWindow::UpdateDecks() {
    core::Clear(*_deckScrollContent);
    for (game::Deck* deck : _cardsManager->Decks()) {
        // The manager's list also holds slots in which no deck has been made yet.
        if (!deck->IsCreated()) continue;
        auto& item = _deckScrollItemPrefab.Instantiate<game::DeckScrollItem>(_deckScrollContent.Get());
        // Each item goes in front of those before it, so the row runs backwards: decks A, B, C are
        // shown as C, B, A.
        item.Object().SetAsFirstSibling();
        item.Init(*deck, Bound(this, [this, deck] { OnDeckItemClick(*deck); }));
    }
    _decksCountText->SetText(
        fmt::format("{} / {}", _cardsManager->CreatedDecksCount(), game::CardsManager::MaxDecksCount));
    if (!_newDeckButton) return;
    _newDeckButton->SetActive(_cardsManager->CanCreateNewDeck());
    // Has to come after the loop, since each new item puts itself first and would push the button
    // back.
    if (_moveNewDeckButtonToListStart) _newDeckButton->SetAsFirstSibling();
}

void CollectionWindow::OnDeckItemClick(game::Deck& deck) {
    // Kept in a member because the constructor opens only in OnCollectionHided, once the clip is
    // over.
    _choosedDeck = &deck;
    PlaySound(_soundService, app::SoundId::CollectionDeckItemClick);
    // If the clip cannot play, the next step is taken at once; otherwise the click would lead
    // nowhere.
    if (!Play("HideCollection")) OnCollectionHided();
}

void CollectionWindow::OnCollectionHided() {
    // Without a deck to open, the window only comes back.
    if (_choosedDeck) _windowsManager->OpenWindow(WindowType::DeckConstructor, _choosedDeck);
    Play("ShowCollection");
}

void CollectionWindow::OnCollectionShown() {
    CollectionShownEvent.Raise();
}

// Refills the list of the chosen tab and, if it is not the current one, slides it in as the old
// one slides out. A toggle that is no collection tab is ignored.
void CollectionWindow::OnCollectionSwitched(ui::ToggleButton& toggle) {
    const auto* tab = dynamic_cast<CollectionToggleButton*>(&toggle);
    if (!tab) return;
    AnimatedScroll* chosen = nullptr;
    switch (tab->Type) {
        case game::CardType::SPELL:
            chosen = _spells.Get();
            // The full list is loaded from its start, which drops a filter, and then scrolled to
            // the first new card, if there is one.
            RefillSpellsScroll(_cardsManager->SpellCards(), true, true);
            break;
        case game::CardType::UNIT:
            chosen = _units.Get();
            RefillUnitsScroll(_cardsManager->UnitCards(), true, true);
            break;
        case game::CardType::HERO:
            chosen = _heroes.Get();
            RefillHeroesScroll(_cardsManager->HeroCards(), true, true);
            break;
        default:
            throw std::out_of_range(fmt::format("{}: a tab of no card kind", Object().Path()));
    }
    // Choosing the current tab again has still refilled its list above; only the slide and the
    // sound are left out.
    if (chosen == _currentScroll.Get()) return;
    // The first tab chosen has no list to replace, so it appears without a slide or a sound.
    if (_currentScroll) {
        // Only the sign counts, so the order of the CardType values must match that of the tabs. A
        // tab whose value is 2 above the current one gives 2: the new list comes in from the right
        // and the old one leaves to the left. A difference of -1 turns both round.
        const int direction = int(tab->Type) - int(_currentScroll->Type());
        chosen->Show(direction);
        _currentScroll->Hide(direction);
        PlaySound(_soundService, app::SoundId::UiToggleGroupTabChanged);
    }
    _currentScroll = chosen;
}

namespace {

// Makes one item for each card, in the same order; Refill relies on this when it uses a card's
// index as a cell's index.
template <class Info>
std::vector<game::CollectionItem::ItemDataPtr> ItemsOf(const std::vector<std::shared_ptr<Info>>& cards,
                                                 const std::function<void(const std::shared_ptr<Info>&)>& onClick) {
    std::vector<game::CollectionItem::ItemDataPtr> items;
    items.reserve(cards.size());
    for (const auto& card : cards) {
        auto item = std::make_shared<game::CollectionItem::ItemData>();
        item->CardName = game::CardName(*card);
        item->Data = card;
        // Each item holds its own copy of the handler and a share of the card, so a click still
        // works after the vector passed in is gone.
        item->OnClickAction = [onClick, card] { onClick(card); };
        items.push_back(std::move(item));
    }
    return items;
}

template <class Info>
void Refill(AnimatedScroll& scroll, const std::vector<std::shared_ptr<Info>>& cards,
            const std::function<void(const std::shared_ptr<Info>&)>& onClick, bool updateScroll, bool scrollToNew) {
    // The list must have its new items before it can be scrolled to one of them.
    scroll.RefillScroll(ItemsOf(cards, onClick), updateScroll);
    if (!scrollToNew) return;
    // Looks for the first card marked new and leaves the list where it is when there is none. The
    // scroll goes to the start of that card's row: with 3 lanes, index 7 becomes cell 6.
    scroll.ScrollToCell<std::shared_ptr<Info>>(cards, [](const auto& card) { return card && card->isNewCard; }, 0);
}

}  // namespace

// This and the two methods below differ only in the list and the card type. With updateScroll the
// list starts over from its first item; without it the cells are bound again in place.
void CollectionWindow::RefillHeroesScroll(const std::vector<game::HeroCardPtr>& cards, bool updateScroll,
                                          bool scrollToNew) {
    Refill<game::HeroCardInfo>(*_heroes, cards, Bound(this, &CollectionWindow::OnCardClick<game::HeroCardInfo>),
                               updateScroll, scrollToNew);
}

void CollectionWindow::RefillUnitsScroll(const std::vector<game::UnitCardPtr>& cards, bool updateScroll,
                                         bool scrollToNew) {
    Refill<game::UnitCardInfo>(*_units, cards, Bound(this, &CollectionWindow::OnCardClick<game::UnitCardInfo>),
                               updateScroll, scrollToNew);
}

void CollectionWindow::RefillSpellsScroll(const std::vector<game::SpellCardPtr>& cards, bool updateScroll,
                                          bool scrollToNew) {
    Refill<game::SpellCardInfo>(*_spells, cards, Bound(this, &CollectionWindow::OnCardClick<game::SpellCardInfo>),
                                updateScroll, scrollToNew);
}

// The page walks the whole collection of that kind, whatever the filter shows.
template <class Info>
void CollectionWindow::OnCardClick(const std::shared_ptr<Info>& card) {
    // A locked card goes to the events below only when _customClickHandler is set; otherwise it
    // opens the info page like an owned one.
    if (card->isUserOwned || !_customClickHandler) {
        PlaySound(_soundService, app::SoundId::CollectionCardItemClick);
        const auto& list = FullList<Info>(*_cardsManager);
        // Compared by name, not by pointer, since the item may hold a record from before an update
        // of the collection.
        const auto found = std::ranges::find_if(
            list, [&](const auto& each) { return game::CardName(*each) == game::CardName(*card); });
        if (found == list.end()) {
            kLog.LogWarning("The collection no longer has \"{}\"", game::CardName(*card));
            return;
        }
        // The page gets the full list and the card's index in it, which under a filter differs
        // from its place on the screen.
        _windowsManager->OpenWindow(WindowType::Info,
                                    game::InfoWindowParameters::Create(list, int(found - list.begin()), true));
        return;
    }
    // Each instantiation keeps just the one call that fits its card type.
    if constexpr (std::is_same_v<Info, game::HeroCardInfo>) onLockedHeroCardClick.Raise();
    if constexpr (std::is_same_v<Info, game::UnitCardInfo>) onLockedUnitCardClick.Raise();
    if constexpr (std::is_same_v<Info, game::SpellCardInfo>) onLockedSpellCardClick.Raise();
}

// A chosen filter is not applied again: the push shows the whole list.
void CollectionWindow::OnCollectionUpdated(const game::UpdateCardCollectionNotify& notify) {
    // Only a list that is on the screen is refreshed; a hidden one is refilled when its tab is
    // chosen. Both flags are false so that the player's place in the list is kept.
    if (notify.unitCardInfo != nullptr && _units->Active()) RefillUnitsScroll(_cardsManager->UnitCards(), false, false);
    if (notify.heroCardInfo != nullptr && _heroes->Active()) RefillHeroesScroll(_cardsManager->HeroCards(), false, false);
    if (notify.spellCardInfo != nullptr && _spells->Active())
        RefillSpellsScroll(_cardsManager->SpellCards(), false, false);
}

// Replaces the shown units by those of one kind. The tab and the current scroll stay as they are,
// so nothing slides.
void CollectionWindow::OnUnitFilterChoosed(ui::ToggleButton& toggle) {
    const auto* filter = dynamic_cast<UnitFilterToggle*>(&toggle);
    if (!filter) return;
    std::vector<game::UnitCardPtr> cards;
    switch (filter->Type) {
        case UnitFilterType::Melee: cards = _cardsManager->MeleeUnits(); break;
        case UnitFilterType::Range: cards = _cardsManager->RangeUnits(); break;
        case UnitFilterType::Support: cards = _cardsManager->SupportsUnits(); break;
        default: throw std::out_of_range(fmt::format("{}: a unit filter of no kind", Object().Path()));
    }
    PlaySound(_soundService, app::SoundId::CollectionItemsFilterClick);
    // The filtered list may be much shorter, so it starts from its top; it does not jump to a new
    // card, as a change of tab does.
    RefillUnitsScroll(cards, true, false);
}

void CollectionWindow::OnSpellFilterChoosed(ui::ToggleButton& toggle) {
    const auto* filter = dynamic_cast<SpellFilterToggle*>(&toggle);
    if (!filter) return;
    std::vector<game::SpellCardPtr> cards;
    switch (filter->Type) {
        case SpellFilterType::Attack: cards = _cardsManager->AttackCards(); break;
        case SpellFilterType::Heal: cards = _cardsManager->HealCards(); break;
        case SpellFilterType::Effect: cards = _cardsManager->BuffCards(); break;
        default: throw std::out_of_range(fmt::format("{}: a spell filter of no kind", Object().Path()));
    }
    PlaySound(_soundService, app::SoundId::CollectionItemsFilterClick);
    RefillSpellsScroll(cards, true, false);
}

// Brings back the full list, again from its top.
void CollectionWindow::OnUnitFilterSwitchedOff() {
    PlaySound(_soundService, app::SoundId::CollectionItemsFilterOffClick);
    RefillUnitsScroll(_cardsManager->UnitCards(), true, false);
}

void CollectionWindow::OnSpellFilterSwitchedOff() {
    PlaySound(_soundService, app::SoundId::CollectionItemsFilterOffClick);
    RefillSpellsScroll(_cardsManager->SpellCards(), true, false);
}

// The plate's own flag is the one record of this mode; OnChooseHero and the back button both go by
// it.
bool CollectionWindow::IsChoosingHero() const {
    return _chooseHeroPlate && _chooseHeroPlate->IsShown();
}

void CollectionWindow::OnCreateDeckButtonClicked() {
    // With every slot taken, the player gets a dialog that names the limit, and the mode is not
    // entered.
    if (!_cardsManager->CanCreateNewDeck()) {
        _windowsManager->OpenDialog(app::L10n("collection_create_deck_dialog_title"),
                                    app::L10n("collection_create_deck_dialog_msg", game::CardsManager::MaxDecksCount),
                                    "", "", {}, {}, true);
        return;
    }
    PlaySound(_soundService, app::SoundId::CollectionCreateDeckItemClick);
    Play("ChooseHeroShow");
    _toggleGroup->SetActiveToggle(0);
    // From here on a click on a hero is a choice, until Clear resets the flag.
    _chooseHeroPlate->SetShown(true);
}

// True means that the click has been used up, which holds for a locked hero too, although that one
// only brings a toast. Outside the choosing mode it returns false and does nothing.
bool CollectionWindow::OnChooseHero(game::HeroCollectionItem& heroCollectionItem) {
    if (!IsChoosingHero()) return false;
    if (heroCollectionItem.IsLocked()) {
        _windowsManager->ShowToast(app::L10n("collection_toast_cant_choose_this_hero"));
    } else if (const auto* hero = std::get_if<game::HeroCardPtr>(&heroCollectionItem.Data())) {
        // Choosing another hero simply fills the plate again; nothing is sent until the button is
        // pressed.
        _chooseHeroPlate->Init(*hero);
    }
    return true;
}

// The server makes the deck; only its answer opens it.
void CollectionWindow::OnChooseHeroButtonClick() {
    const game::HeroCardPtr hero = _chooseHeroPlate->HeroCardInfo();
    if (!hero) return;
    // A new deck is a free slot that receives a hero, so the first slot not yet created is taken.
    // When none is free, the click does nothing.
    const auto free =
        std::ranges::find_if(_cardsManager->Decks(), [](const game::Deck* deck) { return !deck->IsCreated(); });
    if (free == _cardsManager->Decks().end()) return;
    game::Deck* deck = *free;
    _cardsManager->AddCardToDeck(*deck, game::CardType::HERO, game::CardName(*hero), 0, Bound(this, [this, deck] {
                                     // Set only in the answer, so a request that brings none
                                     // leaves the earlier choice alone.
                                     _choosedDeck = deck;
                                     // Without the clip there is no end to wait for.
                                     if (!Play("HideCollectionWithHeroInfo")) OnCollectionHided();
                                     // Empties the plate and ends the choosing mode, so that
                                     // clicks on heroes and the back button work as usual when the
                                     // window comes back.
                                     _chooseHeroPlate->Clear();
                                 }));
}

// While a hero is being chosen, the first press only cancels that and keeps the window open. Clear
// resets the flag, so the next press reaches the base class.
void CollectionWindow::OnBackButtonPressed() {
    if (!IsChoosingHero()) return Window::OnBackButtonPressed();
    PlaySound(_soundService, app::SoundId::CollectionCreateDeckCancel);
    Play("ChooseHeroHide");
    _chooseHeroPlate->Clear();
}

}  // namespace mg::cards

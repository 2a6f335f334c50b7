/*
 * Opens on a list of cards and shows the one at the current index on the page for its kind.
 * InitCoroutine stores the parameters, InitContent points _dataList into them, and from then on
 * each move goes through ChangeContentIndex, which wraps the index, and InitContentInternal, which
 * picks the page by the card's type. The page initialisers report whether the card could be shown,
 * and that result drives the missing notice. A non-null _dataList also marks the window as open
 * for the buttons and for OnDestroy.
 */
#include "cards/info/info_window.hpp"

#include "app/themes/theme_switcher.hpp"
#include "cards/info/hero_content_info.hpp"
#include "cards/info/unit_content_info.hpp"
#include "engine/reflection/describe.hpp"
#include "game/card_views/spell_content_info.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::cards {

MG_COMPONENT(InfoWindow, ui::Window, _spellContentInfo, _heroContentInfo, _unitContentInfo, _themeSwitcher, _missing,
             OnNextContentButtonPressed, OnPreviousContentButtonPressed);

namespace {

// Merges the call operators of several lambdas into one overload set, so that std::visit picks the
// lambda by the card's type. There is no catch-all: a new kind of card that no lambda accepts
// fails to compile.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};

}  // namespace

Routine InfoWindow::InitCoroutine(game::InfoWindowParameters parameters) {
    isPopup = false;
    _cardsManager = app::AllServices::Find<game::CardsManager>();
    // Must come before InitContent, which keeps a pointer to the list inside _parameters.
    // Assigning _parameters later without running InitContent again could leave that pointer
    // stale.
    _parameters = std::move(parameters);
    InitContent();
    co_await NextFrame();
}

void InfoWindow::InitContent() {
    _dataList = &_parameters.Data();
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(_dataList->size() > 1 ? "multi_content" : "single_content");
    _isInteractableContent = _parameters.IsInteractableContent();
    DisableAllContentInfos();
    ChangeContentIndex(_parameters.CurrentDataIndex());
}

void InfoWindow::ChangeContentIndex(int contentIndex) {
    const int count = int(_dataList->size());
    // An empty list shows no page.
    if (count == 0) return ShowMissing(false);
    // The remainder of a negative number is negative in C++, hence the second step. With 3 cards,
    // index -1 gives -1, then 2, the last card; index 3 gives 0, the first. The empty list has to
    // leave above, since a remainder by 0 is undefined.
    InitContentInternal(((contentIndex % count) + count) % count);
}

void InfoWindow::InitContentInternal(int index) {
    _currentDataIndex = index;
    const game::InfoCard& card = (*_dataList)[std::size_t(index)];
    // True means that there is nothing to report, not that a page was filled: an empty card gives
    // true as well. Hero, unit and spell records serve only for their names here, and the page
    // gets the collection's current record.
    const bool shown = std::visit(
        Visitor{[](std::monostate) { return true; },
                [&](const game::HeroCardPtr& hero) {
                    return InitHeroContent(game::CardName(*hero), _isInteractableContent);
                },
                [&](const game::UnitCardPtr& unit) { return InitUnitContent(game::CardName(*unit)); },
                [&](const game::SpellCardPtr& spell) { return InitSpellContent(game::CardName(*spell)); },
                [&](const game::BattleUnitCard& unit) { return InitUnitContent(unit); },
                [&](const game::ChallengeCardData& challenge) { return InitContentFromChallengeCardData(challenge); }},
        card);
    ShowMissing(!shown);
}

void InfoWindow::ShowMissing(bool missing) {
    if (missing) DisableAllContentInfos();
    if (_missing) _missing->SetActive(missing);
}

bool InfoWindow::InitHeroContent(const std::string& heroCardName, bool canChooseSkin) {
    auto record = _cardsManager ? _cardsManager->GetHeroCardInfo(heroCardName) : nullptr;
    if (!record || !_heroContentInfo) return false;
    _heroContentInfo->SetActive(true);
    _heroContentInfo->Init(std::move(record), canChooseSkin, true);
    return true;
}

bool InfoWindow::InitUnitContent(const std::string& unitCardName) {
    auto record = _cardsManager ? _cardsManager->GetUnitCardInfo(unitCardName) : nullptr;
    if (!record || !_unitContentInfo) return false;
    _unitContentInfo->SetActive(true);
    _unitContentInfo->Init(std::move(record), _isInteractableContent, true);
    return true;
}

bool InfoWindow::InitUnitContent(const game::BattleUnitCard& unit) {
    // The lookup only checks that the collection knows the unit. The page is filled from the
    // battle unit itself, with the buffs that the window was opened with.
    if (!_cardsManager || !_cardsManager->GetUnitCardInfo(unit.unitCard.name) || !_unitContentInfo) return false;
    _unitContentInfo->SetActive(true);
    _unitContentInfo->Init(unit, _parameters.AttackBuff, _parameters.MaxHealthBuff);
    return true;
}

bool InfoWindow::InitUnitContent(const game::ChallengeCardData& card) {
    if (!_cardsManager || !_cardsManager->GetUnitCardInfo(card.Name) || !_unitContentInfo) return false;
    _unitContentInfo->SetActive(true);
    _unitContentInfo->Init(card);
    return true;
}

bool InfoWindow::InitSpellContent(const std::string& spellCardName) {
    auto record = _cardsManager ? _cardsManager->GetSpellCardInfo(spellCardName) : nullptr;
    if (!record || !_spellContentInfo) return false;
    _spellContentInfo->SetActive(true);
    _spellContentInfo->Init(std::move(record), _isInteractableContent);
    return true;
}

bool InfoWindow::InitSpellContent(const game::ChallengeCardData& card) {
    if (!_cardsManager || !_cardsManager->GetSpellCardInfo(card.Name) || !_spellContentInfo) return false;
    _spellContentInfo->SetActive(true);
    _spellContentInfo->Init(card);
    return true;
}

bool InfoWindow::InitContentFromChallengeCardData(const game::ChallengeCardData& card) {
    switch (card.CardType) {
    case game::CardType::SPELL: return InitSpellContent(card);
    case game::CardType::UNIT: return InitUnitContent(card);
    default: return true;  // a hero of a run has no page
    }
}

std::vector<game::ContentInfo*> InfoWindow::Pages() const {
    std::vector<game::ContentInfo*> pages;
    // The element type is spelled out because the three pointers differ in type and need
    // converting to the common base. Handles that are not set are left out, so callers need no
    // null test.
    for (game::ContentInfo* page : std::initializer_list<game::ContentInfo*>{
             _spellContentInfo.Get(), _heroContentInfo.Get(), _unitContentInfo.Get()}) {
        if (page) pages.push_back(page);
    }
    return pages;
}

void InfoWindow::NotifyContentInfoBeforeSwitch() {
    for (game::ContentInfo* page : Pages()) {
        if (page->IsActive()) page->OnBeforeContentSwitch();
    }
}

void InfoWindow::NotifyContentInfoDestroy() {
    for (game::ContentInfo* page : Pages()) {
        if (page->IsActive()) page->OnContentDestroy();
    }
}

void InfoWindow::DisableAllContentInfos() {
    for (game::ContentInfo* page : Pages()) page->SetActive(false);
}

void InfoWindow::OnNextContentButtonPressed() {
    if (!_dataList) return;
    // The pages must hear of the switch while they still hold the old card. The hero page sends a
    // changed skin choice here, under a card name that the next Init overwrites.
    NotifyContentInfoBeforeSwitch();
    ChangeContentIndex(_currentDataIndex + 1);
}

void InfoWindow::OnPreviousContentButtonPressed() {
    if (!_dataList) return;
    NotifyContentInfoBeforeSwitch();
    ChangeContentIndex(_currentDataIndex - 1);
}

void InfoWindow::OnDestroy() {
    Window::OnDestroy();
    if (!_dataList) return;
    _dataList = nullptr;
    // Only active pages are told, so this has to run before they are disabled; the other way round
    // no page would hear of it and a hero's unsent skin choice would be lost. Clearing _dataList
    // first makes a second call stop at the test above.
    NotifyContentInfoDestroy();
    DisableAllContentInfos();
}

}  // namespace mg::cards

/*
 * Draws one selectable card in a reusable list cell: its name, the card itself, the selection
 * theme and the effect of an applied booster. Show holds the common path, while the unit and spell
 * cells supply the drawing and the clean-up by forwarding to their card controller, and do nothing
 * if it is not set.
 */
#include "challenge/ui/boosters/selectable_card_cells.hpp"

#include "challenge/ui/cards/card_controllers.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::challenge {

using UnitCell = SelectableChallengeCollectionUnitLoopScrollItem;
using SpellCell = SelectableChallengeCollectionCardSpellLoopScrollItem;
MG_COMPONENT(UnitCell, Component, _unitChallengeCardController, _itemStateThemeSwitcher, OnActionApplied, ReportClick);
MG_COMPONENT(SpellCell, Component, _spellChallengeCardController, _itemStateThemeSwitcher, OnActionApplied,
             ReportClick);

void SelectableChallengeCardCell::Show(SelectableChallengeCardDataProvider& item) {
    // Named after its card, so that a script can pick one.
    if (item.data) Object().name = item.data->Name;
    // Unlike the name, the card is handed on even when there is none, so a controller's Init has
    // to accept an empty pointer.
    ShowCard(item.data);
    if (_itemStateThemeSwitcher) {
        _itemStateThemeSwitcher->ApplyTheme(item.IsSelected() ? ThemesList::Selected : ThemesList::NotSelected);
    }
    // Comes last, so that the card and its theme are already in place when the effect starts.
    if (item.ActionAppliedTrigger().Check()) OnActionApplied.Raise();
}

void SelectableChallengeCardCell::ScrollCellReturn() {
    // The card is cleaned up before the base class takes the cell back, so that the next item does
    // not start with the last one's card.
    CleanUpCard();
    ScrollCell::ScrollCellReturn();
}

void UnitCell::ShowCard(const ChallengeCardDataPtr& card) {
    if (_unitChallengeCardController) _unitChallengeCardController->Init(card);
}

void UnitCell::CleanUpCard() {
    if (_unitChallengeCardController) _unitChallengeCardController->CleanUp();
}

void SpellCell::ShowCard(const ChallengeCardDataPtr& card) {
    if (_spellChallengeCardController) _spellChallengeCardController->Init(card);
}

void SpellCell::CleanUpCard() {
    if (_spellChallengeCardController) _spellChallengeCardController->CleanUp();
}

}  // namespace mg::challenge

/*
 * Gives the shared cell template in the header its card controller, a unit or a spell one, for
 * collection cells and for simple cells. The template does the rest through Controller(): it calls
 * Init when a row's data arrives and CleanUp when the cell goes back to the pool.
 */
#include "challenge/ui/cards/loop_scroll_items.hpp"

#include "challenge/ui/cards/card_controllers.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeCollectionUnitLoopScrollItem, Component, _unitChallengeCardController, _itemStateThemeSwitcher);
MG_COMPONENT(ChallengeCollectionSpellLoopScrollItem, Component, _spellChallengeCardController,
             _itemStateThemeSwitcher);
MG_COMPONENT(ChallengeSimpleUnitLoopScrollItem, Component, _unitChallengeCardController);
MG_COMPONENT(ChallengeSimpleSpellLoopScrollItem, Component, _spellChallengeCardController);

// These overrides are defined here because turning the handle's target into a
// ChallengeCardController& needs the full controller types, which the header just declares.
ChallengeCardController& ChallengeCollectionUnitLoopScrollItem::Controller() const {
    return *_unitChallengeCardController;
}

ChallengeCardController& ChallengeCollectionSpellLoopScrollItem::Controller() const {
    return *_spellChallengeCardController;
}

ChallengeCardController& ChallengeSimpleUnitLoopScrollItem::Controller() const {
    return *_unitChallengeCardController;
}

ChallengeCardController& ChallengeSimpleSpellLoopScrollItem::Controller() const {
    return *_spellChallengeCardController;
}

}  // namespace mg::challenge

/*
 * Lets a collection card start a drag only when both the card and the gesture's direction allow
 * it. The shared base passes the gesture calls on to one SimpleDragAndDropActivator, built with
 * these two conditions. The unit and spell variants differ only in the controller from which they
 * read the card.
 */
#include "challenge/ui/builder/collection_drag_activators.hpp"

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/ui/cards/card_controllers.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeLoopScrollDragActivator, Component);
MG_COMPONENT(ChallengeCollectionUnitDragActivator, ChallengeLoopScrollDragActivator, _unitChallengeCardController);
MG_COMPONENT(ChallengeCollectionSpellCardDragActivator, ChallengeLoopScrollDragActivator,
             _spellChallengeCardController);

// Built on first use, so it does not matter which interface call comes first.
ui::SimpleDragAndDropActivator& ChallengeLoopScrollDragActivator::Activator() {
    if (!_simpleDragAndDropActivator) _simpleDragAndDropActivator = CreateSimpleDragAndDropActivator();
    return *_simpleDragAndDropActivator;
}

// The lambda reads the controller's card at each call, so a list item that gets another card needs
// no new activator.
std::unique_ptr<ui::SimpleDragAndDropActivator> ChallengeLoopScrollDragActivator::CreateSimpleDragAndDropActivator() {
    return std::make_unique<ui::SimpleDragAndDropActivator>([this] { return IsItemCanBeDragged(); },
                                                            &ChallengeLoopScrollDragActivator::IsDragDirectionValid);
}

bool ChallengeLoopScrollDragActivator::IsCardCanBeDragged(const ChallengeCardData* card) {
    return card && card->IsUnlocked && card->IsAlive();
}

bool ChallengeCollectionUnitDragActivator::IsItemCanBeDragged() const {
    return _unitChallengeCardController && IsCardCanBeDragged(_unitChallengeCardController->ChallengeCard().get());
}

bool ChallengeCollectionSpellCardDragActivator::IsItemCanBeDragged() const {
    return _spellChallengeCardController && IsCardCanBeDragged(_spellChallengeCardController->ChallengeCard().get());
}

}  // namespace mg::challenge

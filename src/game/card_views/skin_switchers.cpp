/*
 * Draws the cells of the skin carousels and counts the skins that can be chosen in them. Figure
 * cells take the name and class from the context shared by their carousel and only the skin number
 * and lock from their item, while a spell cell takes its whole card from the item.
 */
#include "game/card_views/skin_switchers.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"

namespace mg::game {

MG_COMPONENT(SkinSwitcherCell, ui::CarouselCell);
MG_COMPONENT(UnitSkinSwitcherCell, SkinSwitcherCell);
MG_COMPONENT(HeroSkinSwitcherCell, SkinSwitcherCell);
MG_COMPONENT(SkinSwitcherScrollView, ui::Carousel);
MG_COMPONENT(UnitSkinSwitcherScrollView, SkinSwitcherScrollView);
MG_COMPONENT(HeroSkinSwitcherScrollView, SkinSwitcherScrollView);
MG_COMPONENT(SpellCardSkinSwitcherCell, ui::CarouselCell, _cardView);
MG_COMPONENT(SpellCardSkinSwitcherScrollView, ui::Carousel);

void SkinSwitcherCell::UpdateContent(const SkinSwitcherItemData& skinData) {
    if (!_unitSkeletonContainer) return;
    const SkinnedFigure& figure = Context().data;
    _unitSkeletonContainer->Init(figure.name, figure.heroClass, false, skinData.SkinInfo.skinNumber);
    // Only the figure in the selected cell moves; the others are frozen.
    if (auto* unit = _unitSkeletonContainer->CurrentUnit()) unit->SetFreeze(Index() != Context().selectedIndex);
    _locked = !skinData.SkinInfo.isUnblocked;
    _unitSkeletonContainer->SetLocked(_locked);
}

void SkinSwitcherCell::UpdatePosition(float position) {
    // The base goes first because its shading would otherwise cover the locked look, which is then
    // put back at every move.
    CellBase::UpdatePosition(position);
    if (_locked && _unitSkeletonContainer) _unitSkeletonContainer->SetLocked(true);
}

int SkinSwitcherScrollView::InteractableItemsCount() const {
    return int(
        std::ranges::count_if(Items(), [](const SkinSwitcherItemData& item) { return item.SkinInfo.isUnblocked; }));
}

void SpellCardSkinSwitcherCell::UpdateContent(const SpellCardSkinSwitcherItemData& itemData) {
    // IsUnblocked below dereferences the card, so an item without one must be turned away here.
    if (!_cardView || !itemData.SpellCardInfo) return;
    _cardView->cardBackId = account::UserProfile::Instance().CardBackId.Value();
    _cardView->forceGoldSkin = itemData.IsGoldCard;
    _cardView->Init(*itemData.SpellCardInfo);
    _cardView->SetLocked(!itemData.IsUnblocked());
    _cardView->SetFreeze(Index() != Context().selectedIndex);
}

void SpellCardSkinSwitcherCell::OnDestroy() {
    CellBase::OnDestroy();
    if (_cardView) _cardView->Clear();
}

int SpellCardSkinSwitcherScrollView::InteractableItemsCount() const {
    // Counts looks, not cards: an owned spell whose gold skin is still blocked gives 1 of 2.
    return int(std::ranges::count_if(Items(), &SpellCardSkinSwitcherItemData::IsUnblocked));
}

}  // namespace mg::game

// The carousels in which a card's page shows its skins: a hero's or a unit's figures, or a spell's two looks.
#pragma once

#include <string>

#include "game/cards/card_records.hpp"
#include "ui/kit/lists/carousel.hpp"

namespace mg::ui {
class SpellCardView;
}

namespace mg::game {

struct SkinSwitcherItemData {
    CardSkinInfo SkinInfo;
};

// What the cells of a hero's or a unit's carousel share: whose figure they wear.
struct SkinnedFigure {
    std::string name;
    HeroClass heroClass = HeroClass::COMMON;
};

struct SkinSwitcherCellContext : ui::CellContextBase<SkinnedFigure> {};

class SkinSwitcherCell : public ui::CellBase<SkinSwitcherItemData, SkinSwitcherCellContext, SkinnedFigure> {
public:
    void UpdateContent(const SkinSwitcherItemData& skinData) override;
    // The carousel shades the figures by their distance from the middle; a locked one keeps its locked look.
    void UpdatePosition(float position) override;

private:
    bool _locked = false;
};

class SkinSwitcherScrollView : public ui::ScrollViewBase<SkinSwitcherItemData, SkinSwitcherCellContext, SkinnedFigure> {
public:
    // Only the skins that the player owns can be chosen.
    int InteractableItemsCount() const override;
};

class UnitSkinSwitcherCell : public SkinSwitcherCell {};
class UnitSkinSwitcherScrollView : public SkinSwitcherScrollView {};
class HeroSkinSwitcherCell : public SkinSwitcherCell {};
class HeroSkinSwitcherScrollView : public SkinSwitcherScrollView {};

struct SpellCardSkinSwitcherItemData {
    SpellCardPtr SpellCardInfo;
    bool IsGoldCard = false;

    bool IsUnblocked() const { return IsGoldCard ? SpellCardInfo->isGoldSkinUnblocked : SpellCardInfo->isUserOwned; }
};

struct SpellCardSkinSwitcherCellContext : ui::CellContextBase<SpellCardPtr> {};

class SpellCardSkinSwitcherCell
    : public ui::CellBase<SpellCardSkinSwitcherItemData, SpellCardSkinSwitcherCellContext, SpellCardPtr> {
public:
    void UpdateContent(const SpellCardSkinSwitcherItemData& itemData) override;

private:
    void OnDestroy() override;

    Handle<ui::SpellCardView> _cardView;
};

class SpellCardSkinSwitcherScrollView
    : public ui::ScrollViewBase<SpellCardSkinSwitcherItemData, SpellCardSkinSwitcherCellContext, SpellCardPtr> {
public:
    int InteractableItemsCount() const override;
};

}  // namespace mg::game

// The cells of the apply window's list: a unit or a spell that can be chosen for a booster, and that plays its
// template's effect once the booster has acted on it.
#pragma once

#include "app/themes/theme_switcher.hpp"
#include "challenge/ui/providers/challenge_card_data_providers.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"

namespace mg::challenge {

class SpellChallengeCardController;
class UnitChallengeCardController;

class SelectableChallengeCardCell : public ui::ScrollCell<SelectableChallengeCardDataProvider> {
public:
    enum class ThemesList { Selected, NotSelected };

    // Raised at the first showing after the server has applied the booster to the card; the template plays it.
    Event<> OnActionApplied;

    void ScrollCellReturn() override;

protected:
    void Show(SelectableChallengeCardDataProvider& item) override;
    virtual void ShowCard(const ChallengeCardDataPtr& card) = 0;
    virtual void CleanUpCard() = 0;

    Handle<app::ThemeSwitcher> _itemStateThemeSwitcher;
};

class SelectableChallengeCollectionUnitLoopScrollItem : public SelectableChallengeCardCell {
    void ShowCard(const ChallengeCardDataPtr& card) override;
    void CleanUpCard() override;

    Handle<UnitChallengeCardController> _unitChallengeCardController;
};

class SelectableChallengeCollectionCardSpellLoopScrollItem : public SelectableChallengeCardCell {
    void ShowCard(const ChallengeCardDataPtr& card) override;
    void CleanUpCard() override;

    Handle<SpellChallengeCardController> _spellChallengeCardController;
};

}  // namespace mg::challenge

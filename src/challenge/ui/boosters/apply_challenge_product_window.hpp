// Applies one booster: the player picks the cards it is for and pays its cost once for each. One class serves units and
// spells; the parameters say which. Its help opens over it, so it is no popup.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/themes/theme_switcher.hpp"
#include "challenge/ui/boosters/apply_product_parameters.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::account {
class UserProfile;
}

namespace mg::challenge {

class ChallengeStoreMicroService;
class IChallengeState;
class SelectableChallengeCardDataList;

class ApplyChallengeProductWindow : public ui::WindowWithParams<ApplyChallengeProductWindowParameters> {
public:
    using ProviderPtr = std::shared_ptr<SelectableChallengeCardDataProvider>;

    enum class ThemesList { CanUseProduct, AllDone };

    bool CreateBackgroundSnapshot() const override { return true; }

    void HandleApplyProductButtonPressed();
    void OnHelpButtonPressed();
    void TrySelectItem(const ProviderPtr& item);

    const WindowParameters& Parameters() const { return _parameters; }
    const protocol::challenge::ChallengeProduct& ChallengeProduct() const { return _parameters.ChallengeProduct; }
    const std::vector<ProviderPtr>& SelectedItems() const { return _selectedItems; }
    int SelectedItemsCount() const { return int(_selectedItems.size()); }
    std::int64_t ChallengeCoins() const;
    // No limit for a booster that costs nothing.
    std::int64_t MaxItemsCanBeSelected() const;

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void UpdateVisuals();
    void UpdateButtonLabel();
    bool AssertSelectActionValid(const SelectableChallengeCardDataProvider& item) const;
    void TakeSelection();
    void OnProductApplied(const protocol::challenge::BuyAndUseProductResponse* response);
    void MarkItemActionApplied(const protocol::challenge::BuyAndUseProductResponse& response);
    void DeselectItemsIfNeeded();
    // The price of that many cards.
    std::int64_t CostOf(std::int64_t count) const { return count * _parameters.ChallengeProduct.cost; }

    Handle<SelectableChallengeCardDataList> _listView;
    Handle<Text> _titleLabel;
    Handle<Text> _actionButtonLabel;
    Handle<Button> _actionButton;  // usable while some card can take the booster
    Handle<Text> _descriptionLabel;
    Handle<Text> _costLabel;  // what it costs for each card; may be absent
    Handle<Image> _allDoneImage;
    Handle<app::ThemeSwitcher> _stateThemeSwitcher;

    WindowParameters _parameters;
    std::vector<ProviderPtr> _selectedItems;
    ChallengeStoreMicroService* _storeMicroService = nullptr;  // the service's, which outlives every window
    IChallengeState* _challengeState = nullptr;
    std::shared_ptr<account::UserProfile> _profile;
    app::ThemeListBuilder _themes;
};

}  // namespace mg::challenge

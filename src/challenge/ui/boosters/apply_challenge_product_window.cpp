#include "challenge/ui/boosters/apply_challenge_product_window.hpp"

#include <algorithm>
#include <limits>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/boosters/product_texts.hpp"
#include "challenge/ui/cards/challenge_card_data_sources.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "ui/kit/widget_extensions.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {

using protocol::challenge::ChallengeProductEffect;

MG_COMPONENT(ApplyChallengeProductWindow, ui::Window, _listView, _titleLabel, _actionButtonLabel, _actionButton,
             _descriptionLabel, _costLabel, _allDoneImage, _stateThemeSwitcher, HandleApplyProductButtonPressed,
             OnHelpButtonPressed);

std::int64_t ApplyChallengeProductWindow::ChallengeCoins() const {
    return _profile ? _profile->ChallengeCoins.Value() : 0;
}

std::int64_t ApplyChallengeProductWindow::MaxItemsCanBeSelected() const {
    const std::int64_t cost = _parameters.ChallengeProduct.cost;
    return cost > 0 ? ChallengeCoins() / cost : std::numeric_limits<std::int64_t>::max();
}

Routine ApplyChallengeProductWindow::InitCoroutine(WindowParameters parameters) {
    _parameters = std::move(parameters);
    _profile = account::UserProfile::Shared();
    if (auto* service = ChallengeService()) {
        _storeMicroService = service->GetMicroService<ChallengeStoreMicroService>();
        _challengeState = service->ChallengeState();
    }
    const bool forSpells = _parameters.ChallengeProduct.effect == ChallengeProductEffect::RESTORE_SPELL;
    auto source = std::make_shared<SelectableChallengeCardsDataSource>([state = _challengeState, forSpells] {
        return state ? (forSpells ? state->UserSpells() : state->UserUnits()) : ChallengeCards();
    });
    _listView->Construct(std::move(source), _parameters.ItemsFilter, _parameters.ItemsComparer,
                         _parameters.ItemsPrefab);
    // The theme hides the list while it is empty, and a hidden list never starts, so it is filled here first.
    _listView->UpdateItemsData();
    UpdateVisuals();
    _listView->OnItemClick.Subscribe(this, [this](const ProviderPtr& item) { TrySelectItem(item); });
    _listView->OnItemsListChanged.Subscribe(this, [this] { UpdateVisuals(); });
    _profile->ChallengeCoins.OnValueChanged.Subscribe(this, [this](std::int64_t) { UpdateVisuals(); });
    if (_challengeState) {
        _challengeState->OnUserChallengeCardsListChanged.Subscribe(
            this, [this](const ChallengeCards&) { _listView->RefreshScrollData(); });
    }
    co_await NextFrame();
}

void ApplyChallengeProductWindow::UpdateVisuals() {
    _titleLabel->SetLiteral(_parameters.TitleLabel);
    _descriptionLabel->SetLiteral(ProductTexts::OneLine(ProductTexts::Description(_parameters.ChallengeProduct)));
    if (_costLabel) _costLabel->SetText(ProductTexts::Cost(_parameters.ChallengeProduct));
    UpdateButtonLabel();
    ui::ImageExtensions::SetSprite(*_allDoneImage, _parameters.AllDoneSprite);
    const bool allDone = _listView->ItemsList().empty();
    _stateThemeSwitcher->ApplyTheme(allDone ? ThemesList::AllDone : ThemesList::CanUseProduct);
    // With no card to take it, there is nothing to apply it to, nor a card to choose first.
    if (_actionButton) _actionButton->interactable = !allDone;
}

void ApplyChallengeProductWindow::UpdateButtonLabel() {
    const std::string& key = _parameters.ApplyButtonLabel;
    _actionButtonLabel->SetText(SelectedItemsCount() < 1 ? app::L10n(key)
                                                         : app::L10n(key + "_with_cost", CostOf(SelectedItemsCount())));
}

bool ApplyChallengeProductWindow::AssertSelectActionValid(const SelectableChallengeCardDataProvider& item) const {
    if (item.IsSelected()) return true;
    if (_parameters.IsItemSelectActionNotAllowedFunc && _parameters.IsItemSelectActionNotAllowedFunc(item))
        return false;
    if (ChallengeCoins() < CostOf(SelectedItemsCount() + 1)) {
        _windowsManager->ShowToast(app::L10n("apply_challenge_product_window_select_action_failed_not_enough_money"));
        return false;
    }
    return SelectedItemsCount() < MaxItemsCanBeSelected();
}

void ApplyChallengeProductWindow::TrySelectItem(const ProviderPtr& item) {
    if (!item || !AssertSelectActionValid(*item)) return;
    item->ToggleSelected();
    if (_soundService) _soundService->PlaySound(app::SoundId::ChallengeSelectBoosterTargetItem);
    _listView->RefreshScrollData();
    TakeSelection();
    UpdateButtonLabel();
}

void ApplyChallengeProductWindow::TakeSelection() {
    _selectedItems.clear();
    for (const auto& item : _listView->ItemsList()) {
        if (item->IsSelected()) _selectedItems.push_back(item);
    }
}

void ApplyChallengeProductWindow::HandleApplyProductButtonPressed() {
    LogInfo("HandleApplyProductButtonPressed: {}", core::ProtoToString(_parameters.ChallengeProduct));
    if (SelectedItemsCount() == 0) {
        return _windowsManager->ShowToast(
            app::L10n("apply_challenge_product_window_btn_apply_product_failed_no_targets"));
    }
    std::vector<std::string> targets;
    for (const auto& item : _selectedItems) targets.push_back(item->data->Name);
    if (!_storeMicroService) return LogError("HandleApplyProductButtonPressed: the challenge is not served");
    _storeMicroService->BuyAndUseProduct(
        _parameters.ChallengeProduct.name, std::move(targets),
        ui::WithProgress(this, [this](const protocol::challenge::BuyAndUseProductResponse* response) {
            OnProductApplied(response);
        }));
}

void ApplyChallengeProductWindow::OnProductApplied(const protocol::challenge::BuyAndUseProductResponse* response) {
    if (!response) return;  // the selection stays for another try
    // A refusal changed no card, so nothing is marked and nothing sounds.
    if (protocol::IsOk(*response)) {
        MarkItemActionApplied(*response);
    }
    DeselectItemsIfNeeded();
    _listView->RefreshScrollData();
    UpdateVisuals();
}

void ApplyChallengeProductWindow::MarkItemActionApplied(const protocol::challenge::BuyAndUseProductResponse& response) {
    if (response.userCard.empty()) return;
    for (const auto& item : _selectedItems) {
        const bool changed =
            std::ranges::any_of(response.userCard, [&](const auto& card) { return card.name == item->data->Name; });
        if (changed) item->MarkActionApplied();
    }
    if (_soundService) _soundService->PlaySound(app::SoundId::ChallengeApplyBoosterToTargetItems);
}

void ApplyChallengeProductWindow::DeselectItemsIfNeeded() {
    const bool cannotPayAgain = ChallengeCoins() < CostOf(SelectedItemsCount());
    for (const auto& item : _selectedItems) {
        if (cannotPayAgain ||
            (_parameters.IsItemSelectActionNotAllowedFunc && _parameters.IsItemSelectActionNotAllowedFunc(*item))) {
            item->ChangeSelected(false);
        }
    }
    std::erase_if(_selectedItems, [](const ProviderPtr& item) { return !item->IsSelected(); });
}

void ApplyChallengeProductWindow::OnHelpButtonPressed() {
    _windowsManager->OpenWindow(
        ui::WindowType::Help,
        ui::HelpParameters{app::L10n("apply_challenge_product_window_help_window_tittle"),
                           EscapeRichText(ProductTexts::Description(_parameters.ChallengeProduct))});
}

}  // namespace mg::challenge

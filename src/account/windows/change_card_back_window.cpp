/*
 * Asks the profile service for the card backs when the window opens and builds one tile from the
 * prefab for each record in the answer. A tile keeps its own copy of the record in a model and
 * redraws when the model's event is raised. Clicks return to the window through a callback: an
 * available tile sends a change request, a locked one opens the info dialog. A successful answer
 * updates the tiles in place and sorts them again, without loading the list a second time.
 */
#include "account/windows/change_card_back_window.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "account/windows/collectible_order.hpp"
#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::account {

MG_COMPONENT(SelectCardBackItem, Component, _cardBack, _themeSwitcher, _lockItemManager, OnClick);
MG_COMPONENT(AchievableCardBackInfoDialog, ui::SimpleDialog, _cardBack, _message);
MG_COMPONENT(ChangeCardBackWindow, ui::Window, _cardBackPrefab, _grid, _achievableCardBackInfoDialog);

namespace profile = protocol::profile;
using app::SoundId;

// The rank fills the upper 32 bits and so outweighs the id: owned id 7 gives (1 << 32) | 7 =
// 4294967303, while a locked id 2 has 2147483647 in its upper half and sorts after it.
std::int64_t UserCardBackInfoExt::Fitness(const profile::UserCardsBackInfo& cardBack) {
    return CollectibleOrder(cardBack.isUnblock ? kOwnedRank : kEarnOnlyRank, cardBack.cardBackId);
}

// The model is replaced first, because the subscription must sit on the new model's event and
// CardBackId() reads from it.
void SelectCardBackItem::Init(profile::UserCardsBackInfo cardBack, std::function<void(SelectCardBackItem&)> onClick) {
    _model = std::make_unique<CardBackModel>(CardBackModel{.CardsBackInfo = std::move(cardBack)});
    _model->OnSelectedChanged.Subscribe(this, [this] { UpdateVisuals(); });
    _onClick = std::move(onClick);
    _cardBack->Init(CardBackId());
    UpdateVisuals();
}

// Raises the event without comparing values. RequestCardBackChange relies on this: Unblock does
// not redraw, so the SetSelected that follows is what shows the new state.
void SelectCardBackItem::SetSelected(bool selected) {
    _model->Selected = selected;
    _model->OnSelectedChanged.Raise();
}

// The two themes are independent: a selected tile that is still locked gets both, and an owned,
// unselected one gets an empty list.
void SelectCardBackItem::UpdateVisuals() {
    std::vector<std::string> themes;
    if (Selected()) themes.emplace_back("selected");
    if (!IsAvailable()) themes.emplace_back("need_achieve");
    _themeSwitcher->ApplyTheme(themes);
    _lockItemManager->SetLocked(!IsAvailable());
}

void SelectCardBackItem::OnClick() {
    if (_onClick) _onClick(*this);
}

// While the dialog is up a further call changes nothing: the first item stays on show and the new
// closeHandler is dropped.
void AchievableCardBackInfoDialog::Show(const SelectCardBackItem& item, CloseHandler closeHandler) {
    if (Object().Active()) return;
    _cardBack->Init(item.CardBackId());
    _message->SetText(app::L10n("achievable_card_back_info_dialog_msg", EscapeRichText(item.Description())));
    ShowInternal(std::move(closeHandler));
}

// Both members are set before the request goes out, since BuildCardBacksList reads _userProfile.
// The routine ends without waiting for the list.
Routine ChangeCardBackWindow::InitCoroutine(std::any) {
    _userProfileService = &net::Service<UserProfileService>();
    _userProfile = UserProfile::Shared();
    _userProfileService->UserCardBackCollectionRequest(Bound(this, &ChangeCardBackWindow::BuildCardBacksList));
    co_return;
}

// The grid and _items are emptied together, so a second call rebuilds the list instead of adding
// to it, and _items keeps no handles to the former tiles.
void ChangeCardBackWindow::BuildCardBacksList(const std::vector<profile::UserCardsBackInfo>& cardBacks) {
    core::Clear(*_grid);
    _items.clear();
    for (const auto& cardBack : cardBacks) {
        auto& item = _cardBackPrefab.Instantiate<SelectCardBackItem>(_grid.Get());
        item.Object().name = fmt::format("CardBack{}", cardBack.cardBackId);
        item.Init(cardBack, [this](SelectCardBackItem& clicked) { HandleSelectCardBackItemClick(clicked); });
        item.SetSelected(cardBack.cardBackId == _userProfile->CardBackId.Value());
        _items.emplace_back(&item);
    }
    SortItems();
}

// Sorts the handles first and then copies their order to the scene, so that a tile's index in
// _items is also its place in the grid. Tiles with equal keys keep their order.
void ChangeCardBackWindow::SortItems() {
    std::ranges::stable_sort(_items, {}, [](const Handle<SelectCardBackItem>& item) {
        return UserCardBackInfoExt::Fitness(item->Model().CardsBackInfo);
    });
    for (int index = 0; index < int(_items.size()); ++index) _items[index]->Object().SetSiblingIndex(index);
}

void ChangeCardBackWindow::HandleSelectCardBackItemClick(SelectCardBackItem& item) {
    if (item.IsAvailable()) return ChangeCardBack(item);
    ShowAchievableCardBackInfoDialog(item);
}

void ChangeCardBackWindow::ChangeCardBack(SelectCardBackItem& item) {
    app::PlaySound(SoundId::ChangeCardBackWindowCardBackChangeClick);
    RequestCardBackChange(item, [] { app::PlaySound(SoundId::ChangeCardBackWindowCardBackChanged); });
}

void ChangeCardBackWindow::ShowAchievableCardBackInfoDialog(SelectCardBackItem& item) {
    _achievableCardBackInfoDialog->Show(item);
}

void ChangeCardBackWindow::RequestCardBackChange(SelectCardBackItem& item, std::function<void()> onSuccess) {
    // The id is copied and the tile held by a handle, because the answer may come after the tile
    // is gone; the handle is tested before use. A refused request leaves tiles, order and
    // selection as they were. Unblock runs before SetSelected and SortItems, since both the redraw
    // and the sort key read isUnblock.
    const int requested = item.CardBackId();
    _userProfileService->SetUserCardBackRequest(
        requested, Bound(this, [this, requested, tile = Handle(&item),
                                onSuccess = std::move(onSuccess)](const profile::SetUserCardsBackResponse& response) {
            if (!protocol::IsOk(response)) return;
            if (tile) tile->Unblock();
            for (const auto& each : _items) each->SetSelected(each->CardBackId() == requested);
            SortItems();
            onSuccess();
        }));
}

void ChangeCardBackWindow::OnBackButtonPressed() {
    if (_achievableCardBackInfoDialog->Object().Active()) return _achievableCardBackInfoDialog->ClosePressed();
    Close();
}

}  // namespace mg::account

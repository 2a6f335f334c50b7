/*
 * Fills a grid with avatar tiles and turns clicks on them into requests to the profile service.
 * BuildAvatarsList makes the tiles from the service's answer, and HandleAvatarClick picks a path
 * by the tile's state. Wearing an owned avatar and buying a priced one end in the same
 * RequestAvatarChange; buying first passes a dialog and a money check. Tiles change ownership,
 * selection and place only after the server's positive response. Dialogs and callbacks hold tiles
 * by Handle, since a rebuilt list replaces them.
 */
#include "account/windows/change_avatar_window.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "account/profile/spend.hpp"
#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "account/windows/collectible_order.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/sound/sound_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/lists/scrolling.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/widget_extensions.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {

MG_COMPONENT(SelectAvatarItem, Component, _avatarImage, _selected, _themeSwitcher, _cost, OnClick);
MG_COMPONENT(AvatarDialog, ui::SimpleDialog, _userAvatar, _message);
MG_COMPONENT(BuyAvatarDialog, AvatarDialog, _costLabel);
MG_COMPONENT(AchievableAvatarInfoDialog, AvatarDialog);
MG_COMPONENT(ChangeAvatarWindow, ui::Window, _scrollRect, _grid, _avatarPref, _buyAvatarDialog,
             _achievableAvatarInfoDialog);

namespace profile = protocol::profile;
using app::SoundId;

// Ownership is tested first, so an owned avatar ranks as owned whatever it costs. Among the
// others, 100 gold alone gives 2, 50 silver alone 3, and both together 4; the id then orders
// avatars of equal rank.
std::int64_t UserAvatarInfoExt::Fitness(const profile::UserAvatarInfo& avatar) {
    const bool gold = avatar.goldCost >= 1, silver = avatar.silverCost >= 1;
    const std::int64_t rank = avatar.isUnblock  ? kOwnedRank
                              : gold && !silver ? 2
                              : !gold && silver ? 3
                              : gold && silver  ? 4
                                                : kEarnOnlyRank;
    return CollectibleOrder(rank, avatar.avatarId);
}

std::string AvatarCostLabel(const profile::UserAvatarInfo& avatar) {
    // An amount below 1 gives an empty part, which the returns below use to leave out the
    // separating space. With neither price the label is empty.
    const auto part = [](const char* currency, int amount) {
        return amount < 1 ? std::string() : fmt::format("<sprite name={}>{}", currency, amount);
    };
    const std::string gold = part("gold", avatar.goldCost), silver = part("silver", avatar.silverCost);
    if (gold.empty()) return silver;
    return silver.empty() ? gold : gold + " " + silver;
}

// The avatar must be stored before UpdateContent, which reads its id, prices and ownership.
void SelectAvatarItem::Init(profile::UserAvatarInfo avatar, std::function<void(SelectAvatarItem&)> onClick) {
    _avatar = std::move(avatar);
    _onClick = std::move(onClick);
    UpdateContent();
}

// Runs at Init and again once the server has granted the avatar, when the lock and theme change.
// The cost text depends on the prices alone.
void SelectAvatarItem::UpdateContent() {
    ui::ImageExtensions::SetSprite(*_avatarImage, app::ResourceManager::Instance().GetUserAvatar(Id()));
    Object().Get<ui::LockItemManager>().SetLocked(!IsAvatarAvailable());
    UpdateCost();
    UpdateTheme();
}

void SelectAvatarItem::UpdateCost() {
    if (_cost) _cost->SetText(AvatarCostLabel(_avatar));
}

void SelectAvatarItem::UpdateTheme() {
    _themeSwitcher->ApplyTheme(IsAvatarAvailable() ? "available" : NeedBuy() ? "need_buy" : "need_achieve");
}

void SelectAvatarItem::SetSelected(bool selected) {
    _selected->SetActive(selected);
}

// The marker object's active state is itself the record of the selection; no separate flag has to
// be kept in step.
bool SelectAvatarItem::Selected() const {
    return _selected->Active();
}

void SelectAvatarItem::OnClick() {
    if (_onClick) _onClick(*this);
}

void AvatarDialog::Show(SelectAvatarItem& item, CloseHandler closeHandler) {
    // A dialog already open keeps its tile and close handler; a second call is ignored.
    if (Object().Active()) return;
    // Set before showing, because the OnShow overrides read the tile.
    _avatarItem = Handle(&item);
    ShowInternal(std::move(closeHandler));
}

void AvatarDialog::OnShow() {
    SimpleDialog::OnShow();
    _userAvatar->Init(_avatarItem->Id(), UserProfile::Instance().AvatarFrameId);
}

void BuyAvatarDialog::OnShow() {
    AvatarDialog::OnShow();
    _costLabel->SetText(AvatarCostLabel(_avatarItem->Avatar()));
    _message->SetText(app::L10n("buy_avatar_dialog_msg"));
}

void AchievableAvatarInfoDialog::OnShow() {
    AvatarDialog::OnShow();
    // The description goes into a rich-text label, so it is escaped to keep its characters from
    // acting as tags.
    _message->SetText(app::L10n("achievable_avatar_info_dialog_msg", EscapeRichText(_avatarItem->Avatar().desc)));
}

void ChangeAvatarWindow::OnAwake() {
    Window::OnAwake();
    _userProfileService = &net::Service<UserProfileService>();
    _userProfile = UserProfile::Shared();
}

void ChangeAvatarWindow::OnDestroy() {
    Window::OnDestroy();
    _items.clear();
}

// Waits a single frame, not for the answer, so the tiles may arrive after this routine has ended.
Routine ChangeAvatarWindow::InitCoroutine(std::any) {
    _userProfileService->UserAvatarsCollectionRequest(Bound(this, &ChangeAvatarWindow::BuildAvatarsList));
    co_await NextFrame();
}

void ChangeAvatarWindow::BuildAvatarsList(const std::vector<profile::UserAvatarInfo>& avatars) {
    // The grid and _items are emptied together: a second call replaces the tiles, and no handle to
    // an old one stays in the list.
    core::Clear(*_grid);
    _items.clear();
    SelectAvatarItem* current = nullptr;
    for (const auto& avatar : avatars) {
        auto& item = _avatarPref.Instantiate<SelectAvatarItem>(_grid.Get());
        item.Object().name = fmt::format("Avatar{}", avatar.avatarId);
        item.Init(avatar, [this](SelectAvatarItem& clicked) { HandleAvatarClick(clicked); });
        const bool isCurrent = avatar.avatarId == _userProfile->AvatarId.Value();
        item.SetSelected(isCurrent);
        if (isCurrent) current = &item;
        _items.emplace_back(&item);
    }
    SortAvatars();
    // Comes after sorting, since sorting moves the tile. If no avatar matches the profile's, the
    // scroll position is left alone.
    if (current) ui::ScrollRectExtension::SnapTo(*_scrollRect, current->Object(), false);
}

void ChangeAvatarWindow::SortAvatars() {
    std::ranges::stable_sort(
        _items, {}, [](const Handle<SelectAvatarItem>& item) { return UserAvatarInfoExt::Fitness(item->Avatar()); });
    // Sorting _items alone moves nothing on screen; the sibling indices carry the new order over
    // to the grid.
    for (int index = 0; index < int(_items.size()); ++index) _items[index]->Object().SetSiblingIndex(index);
}

void ChangeAvatarWindow::HandleAvatarClick(SelectAvatarItem& item) {
    if (item.IsAvatarAvailable()) return ChangeAvatar(item);
    if (item.NeedBuy()) return ShowBuyAvatarDialog(item);
    if (item.NeedAchieve()) return ShowAchievableAvatarInfoDialog(item);
    // Owned, priced and earned cover every mix of isUnblock and HasCost, so this is reached only
    // if those predicates change.
    throw std::logic_error("Unknown avatar available state");
}

void ChangeAvatarWindow::ChangeAvatar(SelectAvatarItem& item) {
    app::PlaySound(SoundId::ChangeAvatarWindowAvatarChangeClick);
    // The first sound answers the click at once; this one waits for the server to accept.
    RequestAvatarChange(item, [] { app::PlaySound(SoundId::ChangeAvatarWindowAvatarChanged); });
}

void ChangeAvatarWindow::ShowBuyAvatarDialog(SelectAvatarItem& item) {
    LogInfo("ShowBuyAvatarDialog: {}", core::ProtoToString(item.Avatar()));
    // The tile is held by Handle because the dialog may outlive it; an empty handle ends the
    // purchase quietly.
    const auto onClose = [this, tile = Handle(&item)](ui::SimpleDialog::CloseResult result) {
        if (result != ui::SimpleDialog::CloseResult::OK || !tile) return;
        // Money is checked after the player agrees, and a shortage sends no request.
        if (!CheckEnoughMoney(tile->Avatar().silverCost, tile->Avatar().goldCost)) return;
        RequestAvatarChange(*tile, [] { app::PlaySound(SoundId::ChangeAvatarWindowAvatarPurchased); });
    };
    _buyAvatarDialog->Show(item, Bound(this, onClose));
}

void ChangeAvatarWindow::ShowAchievableAvatarInfoDialog(SelectAvatarItem& item) {
    LogInfo("ShowAchievableAvatarInfoDialog: {}", core::ProtoToString(item.Avatar()));
    _achievableAvatarInfoDialog->Show(item);
}

// An avatar may cost both. Short of silver, the dialog offers silver first.
bool ChangeAvatarWindow::CheckEnoughMoney(int silverCost, int goldCost) {
    using protocol::money::MoneyType;
    // The && stops at the first shortage, so gold is not checked until the silver suffices.
    return Afford(*this, {MoneyType::SILVER, silverCost}) && Afford(*this, {MoneyType::GOLD, goldCost});
}

void ChangeAvatarWindow::RequestAvatarChange(SelectAvatarItem& item, std::function<void()> onSuccess) {
    LogInfo("RequestAvatarChange: {}", core::ProtoToString(item.Avatar()));
    const int requested = item.Id();
    _userProfileService->SetUserAvatarRequest(
        requested, Bound(this, [this, requested, tile = Handle(&item),
                                onSuccess = std::move(onSuccess)](const profile::SetUserAvatarResponse& response) {
            LogInfo("RequestAvatarChange response: {}", core::ProtoToString(response));
            // On a refusal, or if the tile is gone, the grid keeps its locks, selection and order.
            if (!protocol::IsOk(response) || !tile) return;
            // Must precede UpdateContent and SortAvatars, which read the ownership: otherwise a
            // bought tile would stay locked and in its old place. For an avatar owned already it
            // changes nothing.
            tile->MarkOwned();
            tile->UpdateContent();
            // Goes over all tiles, which clears the previous selection along with setting the new
            // one.
            for (const auto& each : _items) each->SetSelected(each->Id() == requested);
            SortAvatars();
            onSuccess();
        }));
}

void ChangeAvatarWindow::OnBackButtonPressed() {
    // Whether a dialog is open is read from its object, the same test that AvatarDialog::Show
    // makes.
    if (_buyAvatarDialog->Object().Active()) return _buyAvatarDialog->ClosePressed();
    if (_achievableAvatarInfoDialog->Object().Active()) return _achievableAvatarInfoDialog->ClosePressed();
    Close();
}

}  // namespace mg::account

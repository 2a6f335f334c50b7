// Every avatar of the game as a grid of tiles: an owned one is worn at a click, a priced one is bought after the
// player agrees, and a locked one says how it is earned. The server decides what is owned, what it costs and what a
// choice comes to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "protocol/account/profile.hpp"
#include "ui/windows/dialogs/simple_dialog.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Image;
class ScrollView;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class UserAvatar;
}

namespace mg::account {

class UserProfile;
class UserProfileService;

// The grid's order: owned first, then for gold, for silver, for both, then those to earn; each group by id.
namespace UserAvatarInfoExt {
std::int64_t Fitness(const protocol::profile::UserAvatarInfo& avatar);
}
// "<sprite name=gold>100 <sprite name=silver>50", or the part that there is.
std::string AvatarCostLabel(const protocol::profile::UserAvatarInfo& avatar);

// One avatar of the grid. Has a LockItemManager beside it.
class SelectAvatarItem : public Component {
public:
    void Init(protocol::profile::UserAvatarInfo avatar, std::function<void(SelectAvatarItem&)> onClick);
    void UpdateContent();
    void SetSelected(bool selected);
    void MarkOwned() { _avatar.isUnblock = true; }

    const protocol::profile::UserAvatarInfo& Avatar() const { return _avatar; }
    int Id() const { return _avatar.avatarId; }
    bool IsAvatarAvailable() const { return _avatar.isUnblock; }
    bool HasCost() const { return _avatar.goldCost != 0 || _avatar.silverCost != 0; }
    bool NeedBuy() const { return HasCost() && !IsAvatarAvailable(); }
    bool NeedAchieve() const { return !HasCost() && !IsAvatarAvailable(); }
    bool Selected() const;

    // The tile's button.
    void OnClick();

private:
    void UpdateCost();
    void UpdateTheme();

    Handle<Image> _avatarImage;
    Handle<SceneObject> _selected;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<Text> _cost;  // may be absent

    protocol::profile::UserAvatarInfo _avatar;
    std::function<void(SelectAvatarItem&)> _onClick;
};

// An in-window dialog about one avatar, shown in the player's current frame.
class AvatarDialog : public ui::SimpleDialog {
public:
    void Show(SelectAvatarItem& item, CloseHandler closeHandler = {});

protected:
    void OnShow() override;

    Handle<ui::UserAvatar> _userAvatar;
    Handle<Text> _message;
    Handle<SelectAvatarItem> _avatarItem;
};

class BuyAvatarDialog : public AvatarDialog {
protected:
    void OnShow() override;

private:
    Handle<Text> _costLabel;
};

class AchievableAvatarInfoDialog : public AvatarDialog {
protected:
    void OnShow() override;
};

class ChangeAvatarWindow : public ui::Window {
public:
    // Escape closes an open dialog before the window.
    void OnBackButtonPressed() override;
    void BuildAvatarsList(const std::vector<protocol::profile::UserAvatarInfo>& avatars);

private:
    void OnAwake() override;
    void OnDestroy() override;
    Routine InitCoroutine(std::any parameters) override;

    void SortAvatars();
    void HandleAvatarClick(SelectAvatarItem& item);
    void ChangeAvatar(SelectAvatarItem& item);
    void ShowBuyAvatarDialog(SelectAvatarItem& item);
    void ShowAchievableAvatarInfoDialog(SelectAvatarItem& item);
    void RequestAvatarChange(SelectAvatarItem& item, std::function<void()> onSuccess);
    bool CheckEnoughMoney(int silverCost, int goldCost);

    Handle<ScrollView> _scrollRect;
    Handle<SceneObject> _grid;
    Template _avatarPref;
    Handle<BuyAvatarDialog> _buyAvatarDialog;
    Handle<AchievableAvatarInfoDialog> _achievableAvatarInfoDialog;

    std::vector<Handle<SelectAvatarItem>> _items;
    UserProfileService* _userProfileService = nullptr;
    std::shared_ptr<UserProfile> _userProfile;
};

}  // namespace mg::account

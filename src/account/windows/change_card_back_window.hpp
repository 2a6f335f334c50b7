// Every card back of the game as a grid of tiles: an owned one is chosen at a click, a locked one says how it is
// earned. Card backs have no price; the server decides what is owned and what a choice comes to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/template.hpp"
#include "protocol/account/profile.hpp"
#include "ui/windows/dialogs/simple_dialog.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class CardBack;
class LockItemManager;
}  // namespace mg::ui

namespace mg::account {

class UserProfile;
class UserProfileService;

// The grid's order: owned first, then locked; each group by id.
namespace UserCardBackInfoExt {
std::int64_t Fitness(const protocol::profile::UserCardsBackInfo& cardBack);
}

class SelectCardBackItem : public Component {
public:
    struct CardBackModel {
        protocol::profile::UserCardsBackInfo CardsBackInfo;
        bool Selected = false;
        Event<> OnSelectedChanged;

        bool IsAvailable() const { return CardsBackInfo.isUnblock; }
        int CardBackId() const { return CardsBackInfo.cardBackId; }
        bool NeedAchieve() const { return !IsAvailable(); }
    };

    void Init(protocol::profile::UserCardsBackInfo cardBack, std::function<void(SelectCardBackItem&)> onClick);
    bool Selected() const { return _model->Selected; }
    // Refreshes the tile also when the value stays.
    void SetSelected(bool selected);
    int CardBackId() const { return _model->CardBackId(); }
    const std::string& Description() const { return _model->CardsBackInfo.desc; }
    bool IsAvailable() const { return _model->IsAvailable(); }
    const CardBackModel& Model() const { return *_model; }
    // Leaves the look as it is.
    void Unblock() { _model->CardsBackInfo.isUnblock = true; }
    void UpdateVisuals();

    // The tile's button.
    void OnClick();

private:
    Handle<ui::CardBack> _cardBack;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<ui::LockItemManager> _lockItemManager;

    std::unique_ptr<CardBackModel> _model = std::make_unique<CardBackModel>();
    std::function<void(SelectCardBackItem&)> _onClick;
};

class AchievableCardBackInfoDialog : public ui::SimpleDialog {
public:
    void Show(const SelectCardBackItem& item, CloseHandler closeHandler = {});

private:
    Handle<ui::CardBack> _cardBack;
    Handle<Text> _message;
};

class ChangeCardBackWindow : public ui::Window {
public:
    // Escape closes an open dialog before the window.
    void OnBackButtonPressed() override;
    void BuildCardBacksList(const std::vector<protocol::profile::UserCardsBackInfo>& cardBacks);

private:
    Routine InitCoroutine(std::any parameters) override;

    void SortItems();
    void HandleSelectCardBackItemClick(SelectCardBackItem& item);
    void ChangeCardBack(SelectCardBackItem& item);
    void ShowAchievableCardBackInfoDialog(SelectCardBackItem& item);
    void RequestCardBackChange(SelectCardBackItem& item, std::function<void()> onSuccess);

    Template _cardBackPrefab;
    Handle<SceneObject> _grid;
    Handle<AchievableCardBackInfoDialog> _achievableCardBackInfoDialog;

    std::vector<Handle<SelectCardBackItem>> _items;
    UserProfileService* _userProfileService = nullptr;
    std::shared_ptr<UserProfile> _userProfile;
};

}  // namespace mg::account

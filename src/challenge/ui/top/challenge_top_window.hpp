// The challenge's best hundred players, each with place, nick, difficulty and checkpoint reached, and beside them the
// player's own record. A row opens that player's profile.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/themes/theme_switcher.hpp"
#include "engine/assets/template.hpp"
#include "protocol/modes/challenge.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class UserAvatar;
}

namespace mg::challenge {

using protocol::challenge::UserChallengeProgressTopRec;
using protocol::challenge::UserChallengeProgressTopResponse;

// One row of the top; the list's item.
struct ChallengeTopRecordDataProvider : ui::ScrollListDataProvider<UserChallengeProgressTopRec> {
    const UserChallengeProgressTopRec& Data() const { return data; }
};

// The records as the server ordered them; empty until the answer comes.
class ChallengeTopListDataSource
    : public ui::IScrollItemsDataSource<ChallengeTopRecordDataProvider, UserChallengeProgressTopRec>,
      public ui::IScrollItemsDataChangeNotifier {
public:
    std::vector<UserChallengeProgressTopRec> FetchNewItemsDataList() override { return _records; }
    std::shared_ptr<ChallengeTopRecordDataProvider> CreateItem(const UserChallengeProgressTopRec& record) override;
    void SetItems(std::vector<UserChallengeProgressTopRec> records);

private:
    std::vector<UserChallengeProgressTopRec> _records;
};

class ChallengeTopList : public ui::BaseScrollItemsList<ChallengeTopRecordDataProvider, UserChallengeProgressTopRec> {
public:
    void Construct(std::shared_ptr<ChallengeTopListDataSource> source);
    // A row stays the same player's.
    static bool MatchExistingItemData(const ChallengeTopRecordDataProvider& item,
                                      const UserChallengeProgressTopRec& record) {
        return item.data.userId == record.userId;
    }

private:
    Template _itemPrefab;
};

// How one record looks: its place, nick, difficulty, checkpoint and avatar, with the podium and the player's own
// row picked out.
class ChallengeTopRecordPresenter : public Component {
public:
    enum class ThemesList { FirstPlace, SecondPlace, ThirdPlace, RegularPlace, HumanRec };

    void Init(const UserChallengeProgressTopRec& record);

private:
    Handle<Text> _rank;
    Handle<Text> _nick;
    Handle<Text> _difficulty;
    Handle<Text> _checkpoint;
    Handle<ui::UserAvatar> _avatar;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    std::int64_t _ownUserId = 0;
    app::ThemeListBuilder _themes;
};

class ChallengeTopRecordScrollItem : public ui::ScrollCell<ChallengeTopRecordDataProvider> {
protected:
    void Show(ChallengeTopRecordDataProvider& item) override;

private:
    Handle<ChallengeTopRecordPresenter> _challengeTopRecordPresenter;
};

// The player's own record, apart from the list: the row as it stands, or the player's own face when there is none.
class ChallengeHumanInfo : public Component {
public:
    enum class ThemesList { PlayedChallenge, NotPlayedChallenge, InTopList };

    void Init(std::optional<UserChallengeProgressTopRec> humanTopRec, bool isInTopList);
    const std::optional<UserChallengeProgressTopRec>& HumanTopRec() const { return _humanTopRec; }
    bool IsHumanPlayedChallenge() const { return _humanTopRec.has_value(); }

private:
    void OnAwake() override { UpdateVisuals(); }
    void UpdateVisuals();

    Handle<ChallengeTopRecordPresenter> _presenter;
    Handle<ui::UserAvatar> _notPlayedChallengeAvatar;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    std::optional<UserChallengeProgressTopRec> _humanTopRec;
    bool _isInTopList = false;
};

class ChallengeTopWindow : public ui::Window {
public:
    // A full window over a picture of the lobby, so that a profile can open over it as a popup.
    bool CreateBackgroundSnapshot() const override { return true; }
    bool ActivateWindowAfterInit() const override { return true; }
    bool ShowProgressDuringInit() const override { return true; }

    void OnShowHumanPlaceInTopButtonPressed();

    const ChallengeTopList* TopList() const { return _challengeTopList.Get(); }
    const ChallengeHumanInfo* HumanInfo() const { return _challengeHumanInfo.Get(); }

private:
    Routine InitCoroutine(std::any parameters) override;
    void Init(std::function<void()> onComplete);
    void RequestTop(std::function<void()> onComplete);
    void HandleTop(const UserChallengeProgressTopResponse* response);
    void HandleTopItemClick(const std::shared_ptr<ChallengeTopRecordDataProvider>& item);

    Handle<ChallengeTopList> _challengeTopList;
    Handle<ChallengeHumanInfo> _challengeHumanInfo;
    Handle<SceneObject> _emptyState;  // over a list without rows
    std::shared_ptr<ChallengeTopListDataSource> _dataSource;
    std::int64_t _ownUserId = 0;
};

}  // namespace mg::challenge

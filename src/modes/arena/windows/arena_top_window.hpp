// The arena's ranking in two tabs, this season's and the last one's, with the player's own row picked out, or shown
// below the list when the player is ranked but not in it.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/pointer.hpp"
#include "protocol/modes/arena.hpp"
#include "ui/kit/lists/scroll_list.hpp"
#include "ui/kit/toggle_button.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class UserAvatar;
}

namespace mg::modes {

class GameArenaService;

// One place of a season's table.
class ArenaTopListItem : public Component, public ui::IScrollItem, public IPointerClickHandler {
public:
    void Init(const protocol::arena::UserRankTopRec* data);
    void Clear() { _topRec.reset(); }
    const std::optional<protocol::arena::UserRankTopRec>& TopRec() const { return _topRec; }

    void ScrollCellContent(const std::any& item) override;
    void ScrollCellReturn() override { Clear(); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    Handle<Text> _rank;
    Handle<Text> _nick;
    Handle<Text> _silverAward;
    Handle<Text> _goldAward;
    Handle<Text> _rating;
    Handle<Text> _league;
    Handle<ui::UserAvatar> _avatar;
    Handle<SceneObject> _ratingCell;
    Handle<SceneObject> _leagueCell;
    Handle<SceneObject> _defaultBg;
    Handle<SceneObject> _highlightBg;
    Handle<Image> _rankBg;
    Handle<Image> _rankBgTop3;
    std::optional<protocol::arena::UserRankTopRec> _topRec;
};

// A season's list, recycling its rows.
class Scroll : public Component {
public:
    bool Active() const { return Object().Active(); }
    void Show();
    void Hide() { Object().SetActive(false); }
    int TotalCount() const { return _scroll ? _scroll->totalCount : 0; }
    void RefillScroll(std::vector<protocol::arena::UserRankTopRec> items, bool updateScroll);
    void ScrollToCell(int index, float speed);
    void ClearCells();
    ui::ScrollList* List() const { return _scroll.Get(); }

private:
    void OnAwake() override;
    void OnDestroy() override { ClearCells(); }

    Handle<ui::ScrollList> _scroll;
    Handle<SceneObject> _emptyState;  // shown over a list without rows
};

// The switch between the table from the first place and the places around the player's own.
class MyPlaceToggle : public ui::SpriteToggleButton {
private:
    void OnAwake() override;

    Handle<ui::UserAvatar> _avatar;
};

class ArenaTopWindow : public ui::Window {
public:
    void OnSeasonTabChanged(ui::ToggleButton& toggle);
    void HandleMyPlaceToggleChanged(bool isOn);

    // Places asked for at a time, and how far above the player the view around the player begins.
    static constexpr int kPlacesPerRequest = 100;
    static constexpr int kPlacesAbovePlayer = 50;

private:
    void OnAwake() override;
    Routine InitCoroutine(std::any parameters) override;

    void RequestCurrentSeasonTopFromServer();
    void RequestMyCurrentSeasonTopFromServer();
    void RequestPrevSeasonTop();
    void HandleCurrentSeasonTop(const protocol::arena::CurrentSeasonRankTopResponse& response);
    void HandleMyCurrentSeasonTop(const protocol::arena::CurrentSeasonRankTopResponse& response);
    void UpdateSeasonTop(Scroll& topScroll, const std::vector<protocol::arena::UserRankTopRec>& topRecs,
                         ArenaTopListItem* outOfTopItem, int userTopPlace);
    SceneObject* Page(const Scroll* scroll) const;

    Handle<ui::ToggleButtonGroup> _toggleGroup;
    Handle<Scroll> _currentSeason;
    Handle<Scroll> _prevSeason;
    Handle<Image> _currentSeasonIcon;
    Handle<Image> _prevSeasonIcon;
    Handle<ArenaTopListItem> _currentSeasonUserOutOfTopPlace;
    Handle<ArenaTopListItem> _prevSeasonUserOutOfTopPlace;
    Handle<MyPlaceToggle> _myPlaceToggle;

    int _currentSeasonUserTopPlace = -1;
    std::optional<protocol::arena::CurrentSeasonRankTopResponse> _currentSeasonUserTopResponseCached;
    std::optional<protocol::arena::CurrentSeasonRankTopResponse> _currentSeasonMyUserTopResponseCached;
    Handle<ui::ToggleButton> _currentTab;
    Handle<SceneObject> _currentTabContent;
    GameArenaService* _gameArenaService = nullptr;
};

}  // namespace mg::modes

// The adventure map: the list of zones, one zone's road of battles, and the preview of a battle, from which it starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modes/adventure/service/adventure_records.hpp"
#include "ui/kit/gestures/swipe_controller.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Animator;
}

namespace mg::game {
class CardsManager;
class Deck;
}  // namespace mg::game

namespace mg::account {
class UserProfile;
}

namespace mg::modes {

class AdventureZoneItem;
class BattleContent;
class BattlePreview;
class GameAdventureService;
class ZoneContent;

using AdventureWindowParameters = ui::AdventureWindowParameters;

class AdventureWindow : public ui::WindowWithParams<AdventureWindowParameters> {
public:
    void StartBattle(const std::string& zone, int battle, int energy);
    void StartBattleForGold(const std::string& zone, int battle, int energy);
    void StartBattleForViewedRewardedVideo(const std::string& zone, int battle);

    void OnChooseDeckBtnClicked();
    void OnEditDeckButtonClicked();
    void OnSwipeDeck(ui::SwipeController::SwipeDirection direction);

    void StartShowBattlePreviewAnimation();
    void StartHideBattlePreviewAnimation();
    void OnAnimationEventStartBattleAnimationFinished();
    void OnAnimationEventBattlePreviewShown();
    void OnAnimationEventBattlePreviewHidden();

    void OnBackButtonPressed() override;

    // A start waits for its animation and then for the server's answer; presses meanwhile are ignored.
    bool IsStartingBattle() const { return _startingBattle; }
    // What the player has opened on the map: a zone's road, and a battle's preview on it.
    bool ZoneShown() const;
    bool BattlePreviewShown() const;

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void OnAwake() override;
    void OnEnable() override;
    void MakeWayForALesson();

    void HandleZoneItemClick(AdventureZoneItem& item);
    void OpenZone(const ZonePtr& zone);
    void OpenBattlePreview(const std::string& zoneName, const BattleInfo& battle, bool askForDecks = true);
    void Start(const std::string& zone, int battle, int energyCost, int refillCost);
    void SendStartRequest(const std::string& zone, int battle, int energyCost, int refillCost);
    void HandleResultNotify(const BattleResultNotify& notify, bool newlyPassed);

    Handle<ZoneContent> _zoneContent;
    Handle<BattleContent> _battleContent;
    Handle<BattlePreview> _battlePreview;
    Handle<Animator> _uiStateAnimator;

    GameAdventureService* _gameAdventureService = nullptr;
    game::CardsManager* _cardsManager = nullptr;
    std::vector<std::function<void()>> _onStartBattleAnimationFinished;
    bool _startingBattle = false;
};

}  // namespace mg::modes

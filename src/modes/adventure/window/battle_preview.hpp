// One battle before it starts: both teams, its stars, the energy it costs, and an express run of it for gold.
#pragma once

#include <string>

#include "modes/adventure/window/adventure_panels.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::game {
class Deck;
}

namespace mg::modes {

class AdventureWindow;
class DeckPreview;
class GameAdventureService;
class StarPlate;

class BattlePreview : public AdventureContent {
public:
    void Show(const std::string& zoneName, BattlePtr battleInfo, const game::Deck* activeDeck);
    using AdventureContent::Show;
    void Hide() override;
    void Clear();
    void ChooseDeck(const game::Deck* deck);
    void UpdateDeck(const game::Deck* deck);
    void UpdateContent(const BattleResultNotify& result) override;

    void OnStartBattleClicked();
    void OnChangeExpressBattleNumberButtonClicked();
    void OnStartExpressBattleButtonClicked();
    void OnAnimationEventBattlePreviewShown();
    void OnAnimationEventBattlePreviewHidden();

    // Empty while it hides.
    const std::string& CurrentZone() const { return _currentZone; }
    const BattleInfo* Info() const { return _info.get(); }
    int CurExpressBattlesNumber() const { return _curExpressBattlesNumber; }
    // Worked out afresh on each call, and 0 without a battle.
    int CurExpressBattleCost() const;

private:
    void OnAwake() override;
    void InitExpressBattleInfo();
    void UpdateExpressBattleCost();
    void SetCurExpressBattlesNumber(int number);

    Handle<AdventureWindow> _adventrueWindow;
    Handle<StarPlate> _stars;
    Handle<DeckPreview> _playerDeckPreview;
    Handle<DeckPreview> _opponentDeckPreview;
    Handle<Text> _startBattleCost;
    Handle<SceneObject> _expressBattleButton;
    Handle<Text> _expressBattleCost;
    Handle<Text> _expressBattlesNumber;
    Handle<app::ThemeSwitcher> _zoneThemeSwitcher;

    // Null until the first Show and kept after Hide and Clear, so a battle here does not mean that
    // the preview is open; the zone tells that.
    BattlePtr _info;
    // Borrowed from the caller and read again by UpdateDeck, so the deck must stay alive until
    // another one, or null, is chosen.
    const game::Deck* _currentDeck = nullptr;
    std::string _currentZone;
    GameAdventureService* _gameAdventureService = nullptr;
    app::ISoundService* _soundService = nullptr;
    // Carried over from one battle to the next and fitted to the new battle's offer in Show; 0
    // until a first choice is made.
    int _curExpressBattlesNumber = 0;
    // True from the sending of an express request until it settles. Hide does not reset it, so a
    // preview opened meanwhile refuses a second run too.
    bool _expressPending = false;
};

}  // namespace mg::modes

// The challenge's deck builder: the player's deck and the next opponent's side by side, the player's heroes, units and
// spells to drag into the deck, and the way into the next fight. Nothing is sent while the player edits; the deck goes
// to the server before a fight, and when the window closes with a deck that differs from the server's.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "challenge/ui/builder/deck_slots.hpp"
#include "protocol/modes/challenge.hpp"
#include "ui/windows/window.hpp"

namespace mg::game {
class CardsManager;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class ToggleButton;
}

namespace mg::challenge {

class ChallengeCardPreviewFactory;
class ChallengeCollectionCardsDataSource;
class ChallengeCollectionCardsList;
class ChallengeOpponentHeroPresenter;
class ChallengeUserHeroesList;
class DeckPresenter;
class DeckSlotsModifier;
class IChallengeState;
class ChallengeDeckBuilderMicroService;
class ChallengeBattleRunnerMicroService;
class ChallengeBattleResultMicroService;
class CollectionChallengeCardDataProvider;

class ChallengeWindow : public ui::Window {
public:
    ChallengeWindow();
    ~ChallengeWindow() override;

    void OnFightButtonPressed();
    void OnBoostersButtonPressed();
    void HandleCollectionTabChanged(ui::ToggleButton& toggleButton);
    // Saves a changed deck first, complete or not.
    void Close() override;

    // A deck may go into a fight with one hero and at least one unit.
    static bool CheckUserDeckIsValid(std::span<const protocol::challenge::ChallengeCard> challengeCards);

private:
    void OnAwake() override;
    Routine InitCoroutine(std::any parameters) override;
    void OnDestroy() override;

    void Init();
    void ConstructDependencies();
    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void InitSlotsClickHandlers();
    void UpdateUserDeckOnServer(std::function<void(bool)> onComplete);
    void SaveUserDeckOnServerIfChanged();
    bool IsUserDeckModified(std::span<const protocol::challenge::ChallengeCard> userDeck) const;
    void StartBattle();
    void ShowInfo(const ChallengeCardDataPtr& challengeCardData);
    int SpellCardManaCost(const ChallengeCardData& itemData) const;
    void HandleBattleResultReceived(const protocol::challenge::ChallengeBattleResultNotify& battleResultNotify);

    Handle<ChallengeUserHeroesList> _userHeroesList;
    Handle<ChallengeCollectionCardsList> _unitsList;
    Handle<ChallengeCollectionCardsList> _spellsList;
    Handle<DeckPresenter> _userDeck;
    Handle<DeckPresenter> _opponentDeck;
    Handle<ChallengeOpponentHeroPresenter> _opponentHeroPresenter;
    Handle<ChallengeCardPreviewFactory> _challengeCardPreviewFactory;
    Handle<ChallengeCardPreviewFactory> _opponentChallengeCardPreviewFactory;
    Handle<app::ThemeSwitcher> _stateThemeSwitcher;
    Handle<SceneObject> _unitsEmpty;  // shown while a list has no cards
    Handle<SceneObject> _spellsEmpty;

    IChallengeState* _challengeState = nullptr;
    game::CardsManager* _cardsManager = nullptr;
    ChallengeDeckBuilderMicroService* _challengeDeckBuilderMicroService = nullptr;
    ChallengeBattleRunnerMicroService* _challengeBattleRunnerMicroService = nullptr;
    ChallengeBattleResultMicroService* _challengeBattleResultMicroService = nullptr;
    std::unique_ptr<DeckSlotsModifier> _userDeckSlotsModifier;
    std::shared_ptr<ChallengeCollectionCardsDataSource> _unitsSource;
    std::shared_ptr<ChallengeCollectionCardsDataSource> _spellsSource;
    Handle<ui::ToggleButton> _currentTab;
    Subscription _battleResultReceived;
};

}  // namespace mg::challenge

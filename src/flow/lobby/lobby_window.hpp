// The home screen: the player's values along the top, and a button for each feature.
#pragma once

#include <string_view>

#include "protocol/account/profile_fwd.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/window.hpp"

namespace mg::flow {

class LobbyWindow : public ui::Window {
    // The lobby is where the game is left, whatever an earlier question left beneath it.
    void OnBackButtonPressed() override;
    // The tutorials' lessons that begin here wake only while nothing lies over the lobby, so that a step never shows
    // under a popup that covers what it points at.
    void OnUpdate() override;

    void OnCollectionBtnClicked();
    void OnAdventureBtnClicked();
    void OnArenaBtnClicked();
    void OnBattlePassButtonClicked();
    void OnChallengeButtonClicked();
    void OnTournamentButtonClicked();
    void OnClanButtonClicked();
    void OnStoreButtonClicked();
    void OnOptionsButtonClicked();
    void OnQuestButtonClicked();
    void OnNewsButtonClicked();

    // The developer's buttons.
    void OnTestLaunchBattleTutorialPressed() { TestLaunchTutorial(ui::TutorialType::Battle); }
    void OnTestLaunchAdventureTutorialPressed() { TestLaunchTutorial(ui::TutorialType::Adventure); }
    void OnTestLaunchDeckTutorialPressed() { TestLaunchTutorial(ui::TutorialType::Deck); }
    void OnTestLaunchTrainCardTutorialPressed() { TestLaunchTutorial(ui::TutorialType::TrainCard); }
    void OnResetTutorialsPressed();
    void ShowDebugArenaSeasonResult();

    static void TestLaunchTutorial(ui::TutorialType type);
    void OpenIfAvailable(ui::WindowType window, protocol::profile::GameFeatureType feature, std::string_view lockedKey);

    Handle<SceneObject> _lessons;
};

}  // namespace mg::flow

/*
 * Routes the lobby's buttons to windows, toasts and tutorials. Most handlers go straight to the
 * window manager, while the arena, the battle pass and the challenge pass through OpenIfAvailable,
 * which checks the profile's features first. The update handler runs apart from the buttons and
 * ties the lessons object to the lobby being the top window.
 */
#include "flow/lobby/lobby_window.hpp"

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

using protocol::profile::GameFeatureType;
using ui::WindowType;

MG_COMPONENT(LobbyWindow, ui::Window, _lessons, OnCollectionBtnClicked, OnAdventureBtnClicked, OnArenaBtnClicked,
             OnBattlePassButtonClicked, OnChallengeButtonClicked, OnTournamentButtonClicked, OnClanButtonClicked,
             OnStoreButtonClicked, OnOptionsButtonClicked, OnQuestButtonClicked, OnNewsButtonClicked,
             OnTestLaunchBattleTutorialPressed, OnTestLaunchAdventureTutorialPressed, OnTestLaunchDeckTutorialPressed,
             OnTestLaunchTrainCardTutorialPressed, OnResetTutorialsPressed, ShowDebugArenaSeasonResult);

void LobbyWindow::OnBackButtonPressed() {
    _windowsManager->OpenQuitDialog();
}

void LobbyWindow::OnUpdate() {
    if (!_lessons || !_windowsManager) return;
    const bool onTop = _windowsManager->GetTopWindow() == this;
    // The state is compared first, so SetActive is called on a change and not on every update.
    if (_lessons->Active() != onTop) _lessons->SetActive(onTop);
}

void LobbyWindow::OnCollectionBtnClicked() {
    _windowsManager->OpenWindow(WindowType::CardCollection);
}

void LobbyWindow::OnAdventureBtnClicked() {
    // The tutorial hears of the press before the adventure window opens over the lobby.
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Adventure, "Lobby.OnAdventureButtonClicked");
    _windowsManager->OpenWindow(WindowType::Adventure);
}

void LobbyWindow::OnArenaBtnClicked() {
    OpenIfAvailable(WindowType::Arena, GameFeatureType::ARENA, "arena_min_level_required");
}

void LobbyWindow::OnBattlePassButtonClicked() {
    // The battle pass opens together with the arena: both check the ARENA feature, and only the
    // text of the toast differs.
    OpenIfAvailable(WindowType::BattlePass, GameFeatureType::ARENA, "battle_pass_min_level_required");
}

void LobbyWindow::OnChallengeButtonClicked() {
    OpenIfAvailable(WindowType::ChallengeLobby, GameFeatureType::CHALLENGE, "challenge_min_level_required");
}

void LobbyWindow::OnTournamentButtonClicked() {
    ShowHintLocalized("lobby_window_tournament_toast");
}

void LobbyWindow::OnClanButtonClicked() {
    ShowHintLocalized("lobby_window_clan_toast");
}

void LobbyWindow::OnStoreButtonClicked() {
    _windowsManager->OpenStore();
}

void LobbyWindow::OnOptionsButtonClicked() {
    _windowsManager->OpenWindow(WindowType::Settings);
}

void LobbyWindow::OnQuestButtonClicked() {
    _windowsManager->OpenWindow(WindowType::Quest);
}

void LobbyWindow::OnNewsButtonClicked() {
    _windowsManager->OpenWindow(WindowType::NewsListWindow);
}

void LobbyWindow::TestLaunchTutorial(ui::TutorialType type) {
    // Without a tutorial controller the developer's buttons do nothing.
    if (auto* tutorials = ui::ITutorialController::Instance()) tutorials->TestLaunchTutorial(type);
}

void LobbyWindow::OnResetTutorialsPressed() {
    if (auto* tutorials = ui::ITutorialController::Instance()) tutorials->ResetAll();
}

void LobbyWindow::ShowDebugArenaSeasonResult() {
    _windowsManager->OpenWindow(WindowType::ArenaSeasonResult);
}

// Opens the window if the profile has the feature, and otherwise explains in a toast which level
// it needs. The text under lockedKey receives that level as its argument, so a feature required
// from level 5 passes 5 to the translation.
void LobbyWindow::OpenIfAvailable(WindowType window, GameFeatureType feature, std::string_view lockedKey) {
    const auto& features = account::UserProfile::Instance().GameFeatures;
    if (features.IsAvailable(feature)) return _windowsManager->OpenWindow(window);
    _windowsManager->ShowToast(app::L10n(lockedKey, features.LevelRequired(feature)));
}

}  // namespace mg::flow

/*
 * Gathers one player's profile from several services at once and holds the window's opening until
 * the answers are in. The requests share one counter, and each answer fills its own part of the
 * window in whatever order it comes. A missing profile, experience or league answer closes the
 * window, while the deck, statistics and artifacts have a quiet fallback. After opening, deck
 * updates ask for the favourite deck again.
 */
#include "modes/profile/user_profile_window.hpp"

#include "account/profile/artifacts_info.hpp"
#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "account/windows/profile_user_info.hpp"
#include "account/windows/settings_window.hpp"
#include "app/localization/l10n.hpp"
#include "core/tasks/multi_action.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/cards/deck.hpp"
#include "game/cards/game_card_service.hpp"
#include "modes/preview/deck_preview.hpp"
#include "modes/profile/profile_sources.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

MG_COMPONENT(UserProfileWindow, ui::Window, _userIdLabel, _gamePlayed, _editCharacterButton, _userInfo, _league,
             _deckPreview, _artifactsInfo, _artifactsEmpty, OnEditCharacterButtonClicked, OnArtifactsButtonClicked,
             OnHideArtifactsButtonClicked);

namespace profile = protocol::profile;

Routine UserProfileWindow::InitCoroutine(std::any parameters) {
    auto& hub = net::AppService::Current();
    _userProfileService = &hub.Get<account::UserProfileService>();
    _cardService = &hub.Get<game::GameCardService>();
    // The arena and the story are optional, so these pointers may be null and are checked before
    // use.
    _leagues = hub.Find<IProfileLeagueSource>();
    _artifacts = hub.Find<IProfileArtifactsSource>();

    // The id and whether it is the signed-in player's own have to be known before the first
    // request: every request sends the id, and the deck's answer reads the flag to choose the
    // skins.
    _userId = ui::ParametersAs<WindowParameters>(std::move(parameters)).userId;
    _isHuman = _userId == account::UserProfile::Instance().UserId.Value();
    _editCharacterButton->SetActive(_isHuman);
    _userIdLabel->SetLiteral(_isHuman ? app::L10n("user_profile_window_user_id", _userId) : "");
    // Without an arena there is no league to show.
    _league->SetActive(_leagues != nullptr);

    // All requests are registered with the counter before the wait begins, so they run side by
    // side and the window waits for the slowest, not for the sum.
    core::MultiAction answers;
    RequestUserProfile(answers);
    RequestUserExperience(answers);
    RequestUserLeague(answers);
    RequestUserFavouriteCardDeck(answers);
    RequestUserGameStatistic(answers);
    RequestUserArtifacts(answers);
    if (auto* manager = _cardService->CardsManager())
        manager->DeckUpdated.Subscribe(this, [this](game::Deck*) { HandleDeckUpdated(); });

    co_await answers.WaitForCompletion();
}

void UserProfileWindow::RequestUserProfile(core::MultiAction& answers) {
    _userProfileService->UserProfileRequest(_userId,
                                            answers.Add(Bound(this, [this](const profile::ProfileResponse* response) {
                                                // Without the profile record there is nobody to
                                                // show, so a refused or empty answer counts as a
                                                // failure just like none at all.
                                                if (!response || !response->profile || !protocol::IsOk(*response))
                                                    return CloseWithError();
                                                _userInfo->Init(*response->profile, false);
                                            })));
}

void UserProfileWindow::RequestUserExperience(core::MultiAction& answers) {
    _userProfileService->UserExperienceRequest(
        _userId, answers.Add(Bound(this, [this](const profile::UserExperienceResponse* response) {
            // Only a missing answer is an error. One without an experience record leaves the level
            // as it is.
            if (!response) return CloseWithError();
            // The profile shows the level alone; the bar is the player's own business.
            if (response->exp) _userInfo->SetLevel(response->exp->level);
        })));
}

void UserProfileWindow::RequestUserLeague(core::MultiAction& answers) {
    // Returns before adding anything to the counter, so an absent arena does not hold up the
    // opening.
    if (!_leagues) return;
    _leagues->UserRankRequest(_userId,
                              answers.Add(Bound(this, [this](const protocol::arena::UserRankResponse* response) {
                                  if (!response) return CloseWithError();
                                  // A player without a rank is no failure: the place stays as it
                                  // is and no plate is built.
                                  if (response->rank) _leagues->InitRank(*_league, *response->rank);
                              })));
}

void UserProfileWindow::RequestUserFavouriteCardDeck(core::MultiAction& answers) {
    _cardService->FavoriteCardDeckRequest(_userId, answers.Add(Bound(this, &UserProfileWindow::ShowFavouriteDeck)));
}

void UserProfileWindow::RequestUserGameStatistic(core::MultiAction& answers) {
    _userProfileService->UserGameStatisticRequest(
        _userId, answers.Add(Bound(this, [this](const profile::UserGameStatisticResponse* response) {
            // The label is written in any case, so a failed request reads as 0 wins and does not
            // close the window.
            _gamePlayed->SetText(app::L10n("user_profile_window_statistics", response ? response->arenaWins : 0));
        })));
}

void UserProfileWindow::RequestUserArtifacts(core::MultiAction& answers) {
    if (!_artifacts) return;
    _artifacts->UserArtifactRequest(
        _userId, answers.Add(Bound(this, [this](const protocol::quest::UserArtifactsResponse* response) {
            // On failure the empty notice stays up. It is hidden only after the list has been
            // filled with all the story's artifacts and the names of those the player has.
            if (!response || !protocol::IsOk(*response)) return;
            _artifactsInfo->Init(_artifacts->Artifacts(), response->artifactNames);
            _artifactsEmpty->SetActive(false);
        })));
}

void UserProfileWindow::ShowFavouriteDeck(const protocol::cards::FavoriteCardDeckResponse* response) {
    // Without a deck the preview keeps what it had, which on a repeated request is the deck shown
    // before.
    if (!response || !response->deck) return;
    // The preview reads the deck while it is shown, so it lives as long as the window.
    _favouriteDeck = std::make_unique<game::Deck>(0);
    _favouriteDeck->Update(*response->deck);
    _deckPreview->Init(*_favouriteDeck, _isHuman);
}

// Any deck's update leads here, and the favourite is asked for again without checking which deck
// changed. The window does not wait for this answer; ShowFavouriteDeck handles it as it did the
// first.
void UserProfileWindow::HandleDeckUpdated() {
    if (_closing) return;
    core::MultiAction unwatched;
    RequestUserFavouriteCardDeck(unwatched);
}

void UserProfileWindow::CloseWithError() {
    // Several requests can fail in one opening. If both the profile and the league go unanswered,
    // the first sets the flag, shows the toast and closes, and the second returns here.
    if (_closing) return;
    _closing = true;
    _windowsManager->ShowToast(app::L10n("user_profile_window_profile_request_failed"));
    Close();
}

void UserProfileWindow::OnEditCharacterButtonClicked() {
    using account::SettingsWindow;
    _windowsManager->OpenWindow(
        ui::WindowType::Settings,
        SettingsWindow::WindowParameters{.ActiveSettingsType = SettingsWindow::SettingsType::Character});
}

void UserProfileWindow::OnArtifactsButtonClicked() {
    // The artifacts panel is opened and closed by clips alone; without an animation the buttons do
    // nothing.
    if (_animation) _animation->Play("ShowArtifacts");
}

void UserProfileWindow::OnHideArtifactsButtonClicked() {
    if (_animation) _animation->Play("HideArtifacts");
}

}  // namespace mg::modes

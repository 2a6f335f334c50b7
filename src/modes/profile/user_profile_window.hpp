// One player's public face: nick, avatar, level, league, favourite deck, arena wins and artifacts. The signed-in
// player's own also shows the id and leads to the character settings. It opens once all six answers are in, and
// closes with a toast when the head of the profile cannot be had.
#pragma once

#include <cstdint>
#include <memory>

#include "account/widgets/user_info.hpp"
#include "protocol/cards/cards_fwd.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::account {
class ArtifactsInfo;
class ProfileUserInfo;
class UserProfileService;
}  // namespace mg::account

namespace mg::core {
class MultiAction;
}

namespace mg::game {
class Deck;
class GameCardService;
}  // namespace mg::game

namespace mg::modes {

class DeckPreview;
class IProfileArtifactsSource;
class IProfileLeagueSource;

class UserProfileWindow : public ui::Window {
public:
    using WindowParameters = account::widgets::UserProfileWindowParameters;

    bool ActivateWindowAfterInit() const override { return true; }
    bool ShowProgressDuringInit() const override { return true; }

    void OnEditCharacterButtonClicked();
    void OnArtifactsButtonClicked();
    void OnHideArtifactsButtonClicked();

    std::int64_t ShownUserId() const { return _userId; }
    bool IsHuman() const { return _isHuman; }

private:
    Routine InitCoroutine(std::any parameters) override;

    // The six parts of the profile. Each answer counts, whatever it is.
    void RequestUserProfile(core::MultiAction& answers);
    void RequestUserExperience(core::MultiAction& answers);
    void RequestUserLeague(core::MultiAction& answers);
    void RequestUserFavouriteCardDeck(core::MultiAction& answers);
    void RequestUserGameStatistic(core::MultiAction& answers);
    void RequestUserArtifacts(core::MultiAction& answers);
    void HandleDeckUpdated();
    void ShowFavouriteDeck(const protocol::cards::FavoriteCardDeckResponse* response);
    void CloseWithError();

    Handle<Text> _userIdLabel;
    Handle<Text> _gamePlayed;
    Handle<SceneObject> _editCharacterButton;
    Handle<account::ProfileUserInfo> _userInfo;
    Handle<SceneObject> _league;
    Handle<DeckPreview> _deckPreview;
    Handle<account::ArtifactsInfo> _artifactsInfo;
    Handle<SceneObject> _artifactsEmpty;  // until the player's artifacts are known

    account::UserProfileService* _userProfileService = nullptr;
    game::GameCardService* _cardService = nullptr;
    IProfileLeagueSource* _leagues = nullptr;
    IProfileArtifactsSource* _artifacts = nullptr;

    std::int64_t _userId = 0;
    bool _isHuman = false;
    bool _closing = false;
    std::unique_ptr<game::Deck> _favouriteDeck;
};

}  // namespace mg::modes

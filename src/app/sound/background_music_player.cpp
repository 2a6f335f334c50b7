/*
 * Chooses between lobby and battle music as windows are shown and closed. BackgroundMusicPlayer
 * waits for the game to be initialized, finds the source of window events and creates a
 * BackgroundMusicChanger, whose subscriptions do the rest.
 */
#include "app/sound/background_music_player.hpp"

#include "app/sound/sound_service.hpp"
#include "app/startup/game_bootstrapper.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::app {
namespace {

// Compared with the type names that the window events carry; a window of any other type leaves the
// music as it is.
constexpr std::string_view kLobby = "Lobby";
constexpr std::string_view kBattle = "Battle";

}  // namespace

MG_COMPONENT(BackgroundMusicPlayer, Component, _windowsManager);

BackgroundMusicChanger::BackgroundMusicChanger(ISoundService& soundService, IWindowTypeEvents& windowsManager) {
    windowsManager.OnWindowTypeShown.Subscribe(this, [&soundService](std::string_view type) {
        if (type == kLobby) soundService.PlaySound(SoundId::MusicLobby);
        if (type == kBattle) soundService.PlaySound(SoundId::MusicGameplay);
    });
    windowsManager.OnWindowTypeClosed.Subscribe(this, [&soundService](std::string_view type) {
        // Closing the battle window is enough to bring the lobby track back, without the lobby
        // being shown again.
        if (type == kBattle) soundService.PlaySound(SoundId::MusicLobby);
        if (type == kLobby) soundService.Mute(SoundType::Music);
    });
}

void BackgroundMusicPlayer::OnAwake() {
    // When initialization is already over there is no event left to wait for, so the changer is
    // made at once.
    if (GameBootstrapper::IsInitialized()) return CreateChanger();
    GameBootstrapper::OnInitialized().Subscribe(this, &BackgroundMusicPlayer::CreateChanger);
}

void BackgroundMusicPlayer::CreateChanger() {
    if (!_windowsManager) _windowsManager = World::Current().Find<IWindowTypeEvents>();
    // Without a source of window events no changer is made and the music does not react. The
    // changer is built in place, as its constructor subscribes under its own address.
    if (_windowsManager) _backgroundMusicChanger.emplace(AllServices::Get<ISoundService>(), *_windowsManager);
}

}  // namespace mg::app

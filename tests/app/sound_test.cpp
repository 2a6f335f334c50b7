/*
 * Checks what the player hears from two sides. The fixture logs the clips that Audio reports while
 * a test runs, with their gains, and Playing takes a snapshot of the crossfade's audible sources.
 * The tests act through settings, window events or the driver's commands, let time pass where a
 * fade is involved, and compare one side or both. The log is not cleared within a test, so a count
 * in it covers everything since the fixture was built.
 */
#include "app/sound/background_music_player.hpp"
#include "app/sound/sound_mixer.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/async/clock.hpp"
#include "support/game_test.hpp"

namespace mg::app {
namespace {

class Sound : public GameTest {
protected:
    using GameTest::GameTest;

    // The tracks that can be heard, with their volumes.
    using Tracks = std::map<std::string, float>;
    // Entries are keyed by clip name, so two audible sources with the same clip give one entry. In
    // the middle of a fade the map has both tracks, after it just one.
    static Tracks Playing() {
        Tracks tracks;
        for (const auto* source : The<AudioSourceCrossfade>().Object().FindAllInChildren<AudioSource>()) {
            const bool heard = source->IsPlaying() && source->Volume() > 0 && !source->Mute();
            if (heard) tracks[source->clip.Name()] = source->Volume();
        }
        return tracks;
    }

    // Declared before the subscription, so it is destroyed after it and the handler has a vector
    // to write to as long as it is subscribed.
    std::vector<std::pair<std::string, float>> played;
    Subscription listening = Audio::Current().OnPlayed.Subscribe(
        [this](AudioClip clip, float gain) { played.emplace_back(clip.Name(), gain); });
};

TEST_F(Sound, EveryCuePlaysItsOwnClipAndTheSwitchSilencesAllButTheMusic) {
    Settings().SoundEnabled.SetValue(false);
    int cue = int(SoundId::WindowManagerOpenWindow);
    // The loop stops at the first value without a name, so 51 is one past the last cue. A new cue
    // at the end moves that number.
    for (; !EnumName(SoundId(cue)).empty(); ++cue) {
        PlaySound(SoundId(cue));
        EXPECT_EQ(played.back(), std::pair(std::string(EnumName(SoundId(cue))), 0.f));
    }
    EXPECT_EQ(cue, 51);
    EXPECT_EQ(The<AudioMixer>().GetFloat("musicVol"), 0);
}

TEST_F(Sound, VolumesActAtOnceAndAfterALogoutAndARestart) {
    Settings().SoundLevel.SetValue(0.5f);
    Settings().MusicEnabled.SetValue(false);
    EXPECT_NEAR(The<AudioMixer>().GetFloat("sfxVol"), -9.94, 0.01);

    AllServices::Get<IGamePersistentPropertiesService>().Clear();
    driver.Restart();
    Step(2);
    EXPECT_NEAR(The<AudioMixer>().GetFloat("sfxVol"), -9.94, 0.01);
    EXPECT_EQ(The<AudioMixer>().GetFloat("musicVol"), -80);
}

TEST_F(Sound, TheMusicCrossFadesWithTheWindowsInRealTime) {
    struct Windows : Component, IWindowTypeEvents {};
    auto& windows = SceneObject::Create("Windows").Add<Windows>();
    Spawn("<Object><BackgroundMusicPlayer/></Object>");
    // A fade in scaled time would be four times as far along at the check for the halves below.
    Clock::Current().SetTimeScale(4);

    windows.OnWindowTypeShown.Raise("Lobby");
    Wait(1.2);
    windows.OnWindowTypeShown.Raise("Lobby");
    windows.OnWindowTypeShown.Raise("Store");
    EXPECT_EQ(Playing(), (Tracks{{"MusicLobby", 1}}));
    EXPECT_EQ(played.size(), 1u);

    windows.OnWindowTypeShown.Raise("Battle");
    Wait(0.5);
    EXPECT_NEAR(Playing()["MusicLobby"], 0.5, 0.1);
    EXPECT_NEAR(Playing()["MusicGameplay"], 0.5, 0.1);

    The<AudioSourceCrossfade>().fadeDuration = 0;
    windows.OnWindowTypeClosed.Raise("Battle");
    Wait(1);
    EXPECT_EQ(Playing(), (Tracks{{"MusicLobby", 1}}));
}

TEST_F(Sound, AButtonClicks) {
    Spawn(R"(<Object><Image name="Ok" size="200"><Button/></Image></Object>)");
    Do("tap Ok");
    EXPECT_EQ(played, (decltype(played){{"ButtonClick", 1}}));
}

class GameMusic : public Sound {
protected:
    GameMusic() : Sound("BootScene") {}
};

TEST_F(GameMusic, FollowsTheBattleAndGoesOnWithoutARestartWhenTheMainSceneReloads) {
    Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby\nwait 2");
    EXPECT_EQ(Playing(), (Tracks{{"MusicLobby", 1}}));
    Do("server battle seed=5 level=3\nawait-window Battle\nwait 2");
    EXPECT_EQ(Playing(), (Tracks{{"MusicGameplay", 1}}));
    Do("server win\nawait-window AdventureResult\nwait 0.5\nkey back\nawait-window Safe\ntap SafeWindow/Header/Skip\n"
       "await-window Lobby\nwait 2");
    EXPECT_EQ(Playing(), (Tracks{{"MusicLobby", 1}}));

    SceneLoadingManager::LoadMainScene();
    Do("wait 0.5\nawait-window Lobby\nwait 2");
    EXPECT_EQ(Playing(), (Tracks{{"MusicLobby", 1}}));
    // One start is for the first lobby and one for the return from the battle, so the reload has
    // added none.
    EXPECT_EQ(std::ranges::count(played | std::views::keys, "MusicLobby"), 2);
}

}  // namespace

}  // namespace mg::app

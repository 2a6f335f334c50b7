/*
 * Checks sound on two levels: sources and the Audio service, observed through the gains they
 * report as played, and the VoiceMixer, whose output samples are measured directly. The reports
 * come whether or not a device is open, so the first kind needs no sound hardware. The mixer tests
 * depend on the shipped clips and on mixing exact lengths, since each Mix goes on where the last
 * one ended.
 */
#include <cstdlib>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/world_fixture.hpp"

namespace mg {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pair;

// The output is interleaved stereo, two samples to a frame.
std::vector<float> Mix(VoiceMixer& mixer, size_t frames) {
    std::vector<float> output(2 * frames);
    mixer.Mix(output);
    return output;
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

class Sounds : public WorldTest {
protected:
    std::vector<std::pair<std::string, float>> played;
    // Declared after played, so it is destroyed first and its callback cannot touch a dead vector.
    Subscription listening = Audio::Current().OnPlayed.Subscribe(
        [this](AudioClip clip, float gain) { played.emplace_back(clip.Name(), gain); });
    const AudioClip sword = AudioClip::Parse("battle/sword");
    VoiceMixer mixer;
};

TEST_F(Sounds, ASourceSoundsThroughItsVolumeMuteAndGroup) {
    SceneObject& object = Make(R"(
        <Object>
          <AudioMixer><groups name="UI" parameter="sfxVol" decibels="-20"/><groups name="Music" parameter="musicVol"/></AudioMixer>
          <AudioSource group="UI" volume="0.5"/>
        </Object>)");
    auto& levels = object.Get<AudioMixer>();
    auto& source = object.Get<AudioSource>();
    const auto gain = [&] {
        source.PlayOneShot(sword);
        return played.back().second;
    };

    // -20 dB is a factor of 0.1, times the source's volume of 0.5.
    EXPECT_NEAR(gain(), 0.05, 1e-6);
    levels.SetFloat("sfxVol", AudioMixer::kSilentDecibels);
    EXPECT_EQ(gain(), 0);
    // Clearing brings back the template's -20 dB, and the level of the Music group must not touch
    // a source in UI.
    levels.ClearFloat("sfxVol");
    levels.SetFloat("musicVol", -40);
    EXPECT_EQ(levels.GetFloat("sfxVol"), -20);
    EXPECT_NEAR(gain(), 0.05, 1e-6);
    source.SetMute(true);
    EXPECT_EQ(gain(), 0);
    EXPECT_THROW(levels.SetFloat("voiceVol", 0), std::invalid_argument);
}

TEST_F(Sounds, AClipEndsByTheClockAndALoopWithItsObject) {
    auto& source = Make(R"(<AudioSource name="Hit" clip="battle/sword" playOnAwake="true"/>)").Get<AudioSource>();
    EXPECT_THAT(played, ElementsAre(Pair("battle/sword", 1)));
    EXPECT_TRUE(source.IsPlaying());
    Pass(sword.Length() + 0.1);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    Pass(2 * sword.Length());
    EXPECT_TRUE(source.IsPlaying());
    source.Object().SetActive(false);
    // An inactive object plays nothing, so the count stays at 2. The loop's repeats are not
    // reported as new plays either.
    source.PlayOneShot(sword);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(Sounds, PlayingWorksWithAndWithoutADevice) {
    for (const char* driver : {"none", "dummy"}) {
        setenv("SDL_AUDIODRIVER", driver, true);
        Audio::Current().OpenDevice();
        Audio::Current().PlayOneShot(sword);
    }
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(Sounds, WhatIsPlayedBeforeTheDeviceOpensIsHeardOnceItDoes) {
    Audio& audio = Audio::Current();
    const auto unheard = std::make_shared<Fader>(1.f), music = std::make_shared<Fader>(1.f),
               click = std::make_shared<Fader>(1.f);
    audio.AwaitDevice();
    // No device comes of the first wait, so this loop must be dropped for good and not start when
    // a later device opens. All three calls to Play are still reported as played.
    audio.Play({.clip = sword, .loops = true, .source = unheard});
    setenv("SDL_AUDIODRIVER", "none", true);
    audio.OpenDevice();
    EXPECT_FALSE(audio.Plays(*unheard));

    audio.AwaitDevice();
    audio.Play({.clip = sword, .loops = true, .source = music});
    audio.Play({.clip = sword, .source = click});
    audio.Stop(*click);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    audio.OpenDevice();
    EXPECT_TRUE(audio.Plays(*music));
    // Neither what was stopped in the meantime, nor what waited for a device that turned out not to be there.
    EXPECT_FALSE(audio.Plays(*click));
    EXPECT_FALSE(audio.Plays(*unheard));
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(Sounds, VoicesOverlapAndALoopRepeatsExactly) {
    // Half gain, so that two voices in phase add up to no more than the clip at full gain. The
    // loop is mixed for whole clip lengths, which brings it back to its first sample each time.
    mixer.Play({.clip = sword, .loops = true, .gain = 0.5f});
    const std::vector alone = Mix(mixer, sword.Frames());
    mixer.Play({.clip = sword, .gain = 0.5f});
    EXPECT_FLOAT_EQ(Peak(Mix(mixer, sword.Frames())), 2 * Peak(alone));
    EXPECT_EQ(Mix(mixer, sword.Frames()), alone);
    // Without this, silence would pass the comparisons above.
    EXPECT_GT(Peak(alone), 0.05);
}

TEST_F(Sounds, StoppingFadesOutOnlyThatSource) {
    const auto music = std::make_shared<Fader>(1.f), other = std::make_shared<Fader>(1.f);
    mixer.Play({.clip = AudioClip::Parse("MusicGameplay"), .loops = true, .source = music});
    mixer.Stop(*other);
    Mix(mixer, 1024);
    mixer.Stop(*music);

    // Some sound must remain after Stop, since a hard cut would click, but the last four frames
    // are almost silent and what follows is exactly zero.
    const std::vector fade = Mix(mixer, 1024);
    EXPECT_GT(Peak(fade), 0.02);
    EXPECT_LT(Peak(std::span(fade).last(8)), 0.002);
    EXPECT_THAT(Mix(mixer, 16), Each(0));
}

TEST_F(Sounds, APileUpDoesNotClip) {
    // A hundred voices at full gain add up to far more than 1, so the mixer has to hold the peak
    // down without making the pile quiet.
    for (int i = 0; i < 100; ++i) mixer.Play({.clip = sword});
    EXPECT_THAT(Peak(Mix(mixer, sword.Frames())), testing::AllOf(testing::Gt(0.9), testing::Le(1)));
}

TEST_F(Sounds, EveryCueIsAudibleAndBeginsAndEndsWithoutAClick) {
    for (const std::filesystem::path file : ListAssets("sounds")) {
        const AudioClip clip = AudioClip::Parse(file.lexically_relative("sounds").replace_extension().string());
        // Two-channel clips are left out. Each of the others is mixed for its full length, so it
        // is over before the next one starts.
        if (clip.Channels() == 2) continue;
        mixer.Play({.clip = clip});
        const std::vector samples = Mix(mixer, clip.Frames());
        // Allows peaks from 0.07 to 0.73.
        EXPECT_THAT(Peak(samples), FloatNear(0.4, 0.33)) << file;
        EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.001) << file;
    }
    // Guards against an empty list, with which the loop would check nothing.
    EXPECT_GT(ListAssets("sounds").size(), 50u);
}

TEST_F(Sounds, MusicLoopsWithoutASeam) {
    constexpr size_t kAround = 200;
    for (const char* name : {"MusicLobby", "MusicGameplay"}) {
        const AudioClip clip = AudioClip::Parse(name);
        VoiceMixer alone;
        alone.Play({.clip = clip, .loops = true});
        Mix(alone, clip.Frames() - kAround);
        // These 201 frames are the last 200 of the clip and the first of its next round. The left
        // channel gives 200 steps between neighbours, the last of them across the seam; it may be
        // at most about half as large again as the largest of the 199 before it.
        const std::vector samples = Mix(alone, kAround + 1);

        std::vector<float> steps;
        for (size_t i = 2; i < samples.size(); i += 2) steps.push_back(samples[i] - samples[i - 2]);
        EXPECT_LT(std::abs(steps.back()), 1.5 * Peak(std::span(steps).first(kAround - 1))) << name;
    }
}

}  // namespace
}  // namespace mg

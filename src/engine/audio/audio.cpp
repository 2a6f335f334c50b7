/*
 * Plays voices through an SDL device whose callback thread pulls samples from a VoiceMixer.
 * Between AwaitDevice and OpenDevice voices are queued; OpenDevice then hands the queue to the new
 * mixer, or drops it along with the output. Without an output, playing does no more than raise
 * OnPlayed. Group faders are shared with the voices that use them, so a later change of level
 * reaches sounds that are already playing.
 */
#include "engine/audio/audio.hpp"

#include <dlfcn.h>

#include <utility>

#include <SDL2/SDL.h>

#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

// The ALSA library writes its own complaints to standard error while SDL looks for a device, eight lines of them on a
// machine without one. The one line that the game logs says enough, so its messages are turned off before SDL loads it.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    using Handler = decltype(&IgnoreAlsaMessage);
    // Being a local static, this runs once per process, however many outputs are opened. The
    // library is not closed again, so the handler stays installed.
    static const bool quiet = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        const auto setHandler =
            library ? reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
        return setHandler && setHandler(IgnoreAlsaMessage) == 0;
    }();
    (void)quiet;
}

}  // namespace

class Audio::Output {
public:
    Output() : _hasSubsystem((QuietenAlsa(), SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)) {
        const SDL_AudioSpec format{.freq = AudioClip::kSampleRate,
                                   .format = AUDIO_F32SYS,
                                   .channels = 2,
                                   .samples = 1024,
                                   .callback = Fill,
                                   .userdata = &mixer};
        // No change of format is allowed, so SDL converts for the hardware itself and Fill can
        // count on stereo floats at the clips' rate.
        if (_hasSubsystem) _device = SDL_OpenAudioDevice(nullptr, false, &format, nullptr, 0);
        if (IsOpen()) SDL_PauseAudioDevice(_device, false);
    }
    ~Output() {
        // Closing the device ends the callbacks, which must happen before the mixer that they use
        // is destroyed.
        if (IsOpen()) SDL_CloseAudioDevice(_device);
        if (_hasSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool IsOpen() const { return _device != 0; }

    VoiceMixer mixer;

private:
    static void Fill(void* voices, Uint8* bytes, int size) {
        // SDL gives the size in bytes: 1024 stereo frames are 8192 bytes, hence 2048 floats.
        static_cast<VoiceMixer*>(voices)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    }

    bool _hasSubsystem;
    SDL_AudioDeviceID _device = 0;
};

Audio& Audio::Current() {
    return World::Current().Local<Audio>();
}

Audio::Audio() = default;
Audio::~Audio() = default;

void Audio::AwaitDevice() {
    _awaitingDevice = !_output;
}

void Audio::OpenDevice() {
    _output = std::make_unique<Output>();
    _awaitingDevice = false;
    std::vector<VoiceMixer::Voice> awaited = std::exchange(_awaited, {});
    if (_output->IsOpen()) {
        for (VoiceMixer::Voice& voice : awaited) _output->mixer.Play(std::move(voice));
        return;
    }
    LogInfo("There is no sound device, so the game is silent ({})", SDL_GetError());
    _output.reset();
}

void Audio::PlayOneShot(AudioClip clip, float volume, std::string_view group) {
    Play({.clip = clip, .gain = volume, .group = Group(group)});
}

void Audio::Play(VoiceMixer::Voice voice) {
    if (!voice.clip) return;
    if (_output) {
        _output->mixer.Play(voice);
    } else if (_awaitingDevice) {
        _awaited.push_back(voice);
    }
    // The voice is copied above, not moved, because its clip and faders are still read here.
    OnPlayed.Raise(voice.clip, voice.TotalGain());
}

void Audio::Stop(const Fader& source) {
    if (_output) _output->mixer.Stop(source);
    // A voice stopped while it is still queued must not start when the device opens.
    std::erase_if(_awaited, [&](const VoiceMixer::Voice& voice) { return voice.source.get() == &source; });
}

bool Audio::Plays(const Fader& source) {
    return _output && _output->mixer.Plays(source);
}

const std::shared_ptr<Fader>& Audio::Group(std::string_view name) {
    // A new name gets a null pointer first. Map nodes do not move, so the returned reference
    // outlasts later additions.
    std::shared_ptr<Fader>& fader = _groups[std::string(name)];
    if (!fader) fader = std::make_shared<Fader>(1.f);
    return fader;
}

}  // namespace mg::inline engine

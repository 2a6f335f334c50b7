#include "engine/animation/clip_player.hpp"

#include <algorithm>

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(ClipPlayer, Component, _clips, defaultClip, playOnEnable, realTime, slowAtRest, Play, PlayDefault, Stop);

void ClipState::SetTime(float time) {
    _playhead.Seek(time);
    ++_jumps;
}

std::deque<ClipState>& ClipPlayer::States() {
    if (!_states.empty()) return _states;
    for (const ClipAsset& clip : _clips) {
        // A template replaces a clip of the one it includes by repeating the name.
        const auto earlier = std::ranges::find(_states, clip->name, &ClipState::Name);
        (earlier != _states.end() ? *earlier : _states.emplace_back(clip)) = ClipState(clip);
    }
    return _states;
}

ClipState* ClipPlayer::State(std::string_view name) {
    const auto found = std::ranges::find(States(), name, &ClipState::Name);
    return found != _states.end() ? &*found : nullptr;
}

ClipState* ClipPlayer::Require(std::string_view name) {
    ClipState* state = State(name);
    if (!state) LogError("{} has no clip '{}'", Object().Path(), name);
    return state;
}

bool ClipPlayer::Play(const std::string& name) {
    return Start(Require(name));
}

bool ClipPlayer::PlayDefault() {
    return !States().empty() && Start(defaultClip.empty() ? &_states.front() : Require(defaultClip));
}

bool ClipPlayer::PlayClip(const ClipAsset& clip) {
    if (!clip) return false;
    const auto known = std::ranges::find(States(), clip, &ClipState::_clip);
    return Start(known != _states.end() ? &*known : &_states.emplace_back(clip));
}

bool ClipPlayer::Start(ClipState* state) {
    if (!state) return false;
    Stop();
    state->enabled = true;
    World::Current().RequestFrame();
    Show(*state, 0);
    return true;
}

void ClipPlayer::Stop() {
    for (ClipState& state : _states) {
        state.enabled = state._interrupted = false;
        state.SetTime(0);
    }
}

bool ClipPlayer::IsPlaying() const {
    return std::ranges::any_of(_states, &ClipState::enabled);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(_states, [&](const ClipState& state) { return state.enabled && state.Name() == name; });
}

Wait ClipPlayer::Finished() {
    return Until([player = Handle(this)] { return !player || !player->IsPlaying(); });
}

void ClipPlayer::Sample() {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].enabled) Show(_states[i], _states[i]._playhead.PoseTime());
    }
}

void ClipPlayer::SampleAt(std::string_view name, float normalizedTime) {
    if (ClipState* state = Require(name)) Show(*state, std::clamp(normalizedTime, 0.f, 1.f) * state->Length());
}

void ClipPlayer::Show(ClipState& state, float time) {
    if (!state._binding) {
        // A clip that has lost its targets still runs, because somebody may be waiting for its events.
        state._binding.emplace(Clip(), ReadContext());
        Guarded([&] { state._binding = ClipBinding(*state._clip, {&Object()}); });
    }
    state._binding->Apply(time);
    state._binding->NotifyListeners();
}

void ClipPlayer::OnEnable() {
    for (ClipState& state : _states) state._interrupted = false;
    if (playOnEnable && !IsPlaying()) PlayDefault();
}

void ClipPlayer::OnDisable() {
    for (ClipState& state : _states) state._interrupted = std::exchange(state.enabled, false);
}

void ClipPlayer::OnAnimate() {
    if (!IsPlaying()) return;
    float seconds = realTime ? Clock::Current().RealDelta() : Clock::Current().Delta();
    // Clips that only loop, such as a pulse or a spinner, are at rest.
    const bool resting =
        std::ranges::all_of(_states, [](const ClipState& state) { return !state.enabled || state._clip->Loops(); });
    if (resting) {
        const Clock& clock = Clock::Current();
        seconds = float(_pace.Take(realTime ? clock.RealTime() : clock.Time(), seconds, slowAtRest));
        if (seconds <= 0) return;
    } else {
        _pace.Forget();
        World::Current().RequestFrame();
    }

    // A clip that a handler starts begins with the next frame.
    std::vector<std::pair<ClipState*, unsigned>> running;
    for (ClipState& state : _states) {
        if (state.enabled) running.emplace_back(&state, state._jumps);
    }
    for (const auto& [state, jumps] : running) {
        if (state->enabled && state->_jumps == jumps) Advance(*state, seconds * state->speed);
    }
}

void ClipPlayer::Advance(ClipState& state, double seconds) {
    Playhead& playhead = state._playhead;
    const unsigned jumps = state._jumps;
    double target = playhead.Time() + seconds;
    double shown = -1;
    while (state._jumps == jumps && !IsDeparting(*this)) {
        const AnimationEvent* event = playhead.AdvanceTo(target);
        // An event sees the pose of its own moment, and what its handler then writes is not overwritten by that pose.
        if (std::exchange(shown, playhead.Time()) != playhead.Time() && state.enabled) {
            if (playhead.Finished()) state.enabled = false;
            Show(state, playhead.PoseTime());
        }
        if (!event) break;
        event->Send(Object());
        // Once the clip has been switched off, even by hiding its own object, only this moment's events remain.
        if (!state.enabled) target = playhead.Time();
    }
    if (state._jumps == jumps && playhead.Finished()) {
        state._interrupted = false;
        state.SetTime(0);
    }
}

}  // namespace mg::inline engine

// Plays clips on its object: the simple way to animate a window or a widget.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ambient_pace.hpp"
#include "engine/animation/clip.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

// One clip's playback in one player.
class ClipState {
public:
    explicit ClipState(ClipAsset clip) : _clip(std::move(clip)), _playhead(*_clip) {}

    // An enabled state runs, beside any others. It switches itself off at its end.
    bool enabled = false;
    float speed = 1;

    const std::string& Name() const { return _clip->name; }
    float Length() const { return _clip->length; }
    float Time() const { return float(_playhead.Time()); }
    // Jumps without raising events.
    void SetTime(float time);
    float NormalizedTime() const { return Length() > 0 ? Time() / Length() : 1; }
    void SetNormalizedTime(float time) { SetTime(time * Length()); }
    // Whether it was running when the player was last disabled, until the player is enabled again.
    bool Interrupted() const { return _interrupted; }

private:
    friend class ClipPlayer;

    ClipAsset _clip;
    Playhead _playhead;
    std::optional<ClipBinding> _binding;
    unsigned _jumps = 0;  // tells an advance that a handler has restarted or stopped the clip
    bool _interrupted = false;
};

class ClipPlayer : public Component {
public:
    std::string defaultClip;  // the first clip if empty
    bool playOnEnable = false;
    bool realTime = false;  // ignores the time scale
    // At rest it steps with the figures, less often: for a slow pulse over a large part of the screen.
    bool slowAtRest = false;

    // Starts the clip over and shows its first pose at once. Whatever ran before stops without its remaining events.
    // An unknown name is logged, and gives false.
    bool Play(const std::string& name);
    bool PlayDefault();
    // The clip need not be one of the player's own. An empty one plays nothing.
    bool PlayClip(const ClipAsset& clip);
    // Stops and rewinds every clip, leaving the fields as they are.
    void Stop();

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // For a routine: co_await player.Finished();
    Wait Finished();

    // Null for an unknown name.
    ClipState* State(std::string_view name);
    std::deque<ClipState>& States();
    // Shows the pose of every enabled state at its present time.
    void Sample();
    // Shows one clip's pose without playing it.
    void SampleAt(std::string_view name, float normalizedTime);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;

    ClipState* Require(std::string_view name);
    bool Start(ClipState* state);
    void Advance(ClipState& state, double seconds);
    void Show(ClipState& state, float time);

    std::vector<ClipAsset> _clips;
    std::deque<ClipState> _states;  // a handler may add one while another is being advanced
    AmbientPace _pace;
};

}  // namespace mg::inline engine

// Plays and stops the particles and sounds that a skeleton's events or an animator's states name.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator_graph.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class AudioSource;
class ParticleSystem;
class TrackEntry;
}  // namespace mg::inline engine

namespace mg::ui {

// Hears the events of the skeleton on its object.
class SkeletonEventDispatcher : public Component {
protected:
    void OnAwake() override;
    virtual void HandleEvent(const TrackEntry&, const AnimationEvent&) {}
};

// Answers the events "PlayParticles" and "StopParticles", whose string names an active system in any letter case.
class SkeletonParticleSystemManager : public SkeletonEventDispatcher {
public:
    void PlayParticles(const std::string& name);
    void StopParticles(const std::string& name);

private:
    void HandleEvent(const TrackEntry&, const AnimationEvent& event) override;

    ParticleSystem* Find(std::string_view name) const;

    std::vector<Handle<ParticleSystem>> _particleSystems;
};

// Finds its active sources by the name of their clip, or of their object, in any letter case.
class SkeletonSoundManager : public SkeletonEventDispatcher {
public:
    void PlaySound(const std::string& name);
    void StopSound(const std::string& name);

private:
    AudioSource* Find(std::string_view name) const;

    std::vector<Handle<AudioSource>> _audioSources;
    bool _matchByObjectName = false;
};

// Has the SkeletonSoundManager beside the animator play or stop a sound as the state begins and ends.
class SkeletonSoundManagerAnimatorHelper : public StateBehaviour {
public:
    std::string ClipName;
    bool PlaySoundOnEnter = false;
    bool StopSoundOnEnter = false;
    bool PlaySoundOnExit = false;
    bool StopSoundOnExit = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        Apply(animator, PlaySoundOnEnter, StopSoundOnEnter);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
        Apply(animator, PlaySoundOnExit, StopSoundOnExit);
    }

private:
    void Apply(const Animator& animator, bool play, bool stop) const;
};

}  // namespace mg::ui

/*
 * Starts and stops particle systems and sounds by name. Skeleton events reach the particle manager
 * through HandleEvent; the sound manager keeps the base's empty handler and acts on calls to
 * PlaySound and StopSound, such as those from the animator helper. Both managers take the first
 * active match in their list, and a name that fits nothing is logged and otherwise ignored.
 */
#include "ui/timeline/components/skeleton_event_dispatcher.hpp"

#include "core/text/string_extensions.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(SkeletonEventDispatcher, Component);
MG_COMPONENT(SkeletonParticleSystemManager, SkeletonEventDispatcher, _particleSystems, PlayParticles, StopParticles);
MG_COMPONENT(SkeletonSoundManager, SkeletonEventDispatcher, _audioSources, _matchByObjectName, PlaySound, StopSound);
MG_SUBRECORD(SkeletonSoundManagerAnimatorHelper, StateBehaviour, ClipName, PlaySoundOnEnter, StopSoundOnEnter,
             PlaySoundOnExit, StopSoundOnExit);

void SkeletonEventDispatcher::OnAwake() {
    // The handler is virtual, so the subscription made here reaches the derived class's override.
    // Without a skeleton on the object, nothing is subscribed, but direct calls still work.
    if (auto* skeleton = Object().Find<Skeleton>())
        skeleton->OnEvent.Subscribe(this, &SkeletonEventDispatcher::HandleEvent);
}

void SkeletonParticleSystemManager::HandleEvent(const TrackEntry&, const AnimationEvent& event) {
    // Event names must match exactly, letter case included, unlike the names of the systems. Every
    // other event of the skeleton ends up in the error log.
    if (event.name == "PlayParticles") {
        PlayParticles(event.stringValue);
    } else if (event.name == "StopParticles") {
        StopParticles(event.stringValue);
    } else {
        LogError("UnsupportedEvent: {}", event.name);
    }
}

ParticleSystem* SkeletonParticleSystemManager::Find(std::string_view name) const {
    for (ParticleSystem* system : _particleSystems) {
        // Empty entries and inactive objects are passed over, so of two systems with one name the
        // first active one is taken.
        if (system && system->Object().ActiveInHierarchy() && core::EqualsIgnoreCase(system->Object().name, name))
            return system;
    }
    LogError("Can't find ParticleSystem with name: {}", name);
    return nullptr;
}

void SkeletonParticleSystemManager::PlayParticles(const std::string& name) {
    if (ParticleSystem* system = Find(name)) {
        LogInfo("PlayParticles({})", name);
        system->Play();
    }
}

void SkeletonParticleSystemManager::StopParticles(const std::string& name) {
    if (ParticleSystem* system = Find(name)) {
        LogInfo("StopParticles({})", name);
        system->Stop();
    }
}

AudioSource* SkeletonSoundManager::Find(std::string_view name) const {
    for (AudioSource* source : _audioSources) {
        // A source without a clip is skipped only when matching by clip, as its clip's name is
        // read next. By object name it can still be found.
        if (!source || !source->Object().ActiveInHierarchy() || (!_matchByObjectName && !source->clip)) continue;
        if (core::EqualsIgnoreCase(_matchByObjectName ? source->Object().name : source->clip.Name(), name))
            return source;
    }
    LogWarning("Can't find AudioSource with clipName: {}", name);
    return nullptr;
}

void SkeletonSoundManager::PlaySound(const std::string& name) {
    if (AudioSource* source = Find(name)) {
        LogInfo("PlaySound({})", name);
        source->Play();
    }
}

void SkeletonSoundManager::StopSound(const std::string& name) {
    // The search runs again instead of remembering what was played, so a source whose object has
    // since become inactive is not found here.
    if (AudioSource* source = Find(name)) {
        LogInfo("StopSound({})", name);
        source->Stop();
    }
}

void SkeletonSoundManagerAnimatorHelper::Apply(const Animator& animator, bool play, bool stop) const {
    auto* sounds = animator.Object().Find<SkeletonSoundManager>();
    // Play comes before stop, so with both flags set the sound ends up stopped.
    if (sounds && play) sounds->PlaySound(ClipName);
    if (sounds && stop) sounds->StopSound(ClipName);
}

}  // namespace mg::ui

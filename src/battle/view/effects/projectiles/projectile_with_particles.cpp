/*
 * Times a particle stream to the length of the flight and delays the end of the shot until the
 * particles are reported done. Attack runs the base launch, sets the durations, plays the systems
 * and starts a routine that waits for two things: the shot being inactive and
 * _isParticlesCompleted being set. Only then does the base Disable run and bring the callback.
 * Something has to report the stop, through the observer or OnParticlesFinished, or the routine
 * waits on.
 */
#include "battle/view/effects/projectiles/projectile_with_particles.hpp"

#include <cmath>

#include "core/scene/vector_math.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(ProjectileWithParticles, Projectile, UpdateLifetime, OnParticlesFinished);
MG_COMPONENT(ProjectileParticlesObserver, Component);

void ProjectileWithParticles::OnAwake() {
    for (ParticleSystem* system : Object().FindAllInChildren<ParticleSystem>(Inactive::Include))
        _particles.emplace_back(system);
    Projectile::OnAwake();
}

void ProjectileWithParticles::SetActive(bool value) {
    LogInfo("Active changed from {0} to {1}", Active(), value);
    Projectile::SetActive(value);
}

void ProjectileWithParticles::SetIsParticlesCompleted(bool value) {
    LogInfo("isParticlesCompleted changed from {0} to {1}", _isParticlesCompleted, value);
    _isParticlesCompleted = value;
}

void ProjectileWithParticles::Attack(Unit* target, Completion callback) {
    StopAndClearParticles();
    Projectile::Attack(target, std::move(callback));
    SetLifeTime(MovePos);
    PlayParticles();
    // A routine left over from the last flight would also end this one, so it is stopped first.
    _waiting.Stop();
    _waiting = StartRoutine(WaitForParticles());
}

void ProjectileWithParticles::SetLifeTime(Vec2 targetPos) {
    const float distance = glm::length(targetPos - Object().WorldPosition()) / core::kWorldUnit;
    // Cut, not rounded, to hundredths of a second: 7 units at Speed 3 take 2.33. A Speed below 1
    // counts as 1, which also rules out dividing by zero.
    const float time = std::trunc(distance / float(std::max(Speed, 1)) * 100) / 100;
    for (ParticleSystem* system : _particles) {
        if (!system) continue;
        system->duration = time;
        if (UpdateLifetime) system->startLifetime = {time, time};
    }
}

void ProjectileWithParticles::PlayParticles() {
    // Reset after Attack has cleared the old particles, so a stop reported by that clearing does
    // not count for the new flight.
    SetIsParticlesCompleted(false);
    for (ParticleSystem* system : _particles) {
        if (system) system->Play();
    }
}

Routine ProjectileWithParticles::WaitForParticles() {
    while (Active() || !_isParticlesCompleted) co_await NextFrame();
    // The base version is named because this class's own Disable hides the shot without bringing
    // the callback.
    Projectile::Disable();
}

// The arrival only hides the shot; it is over once the particles have finished.
void ProjectileWithParticles::Disable() {
    SetActive(false);
    StopAndClearParticles();
}

void ProjectileWithParticles::StopAndClearParticles() {
    for (ParticleSystem* system : _particles) {
        if (system) system->StopAndClear();
    }
}

void ProjectileParticlesObserver::OnAwake() {
    Handle<ParticleSystem> system = Object().Find<ParticleSystem>();
    if (!system) return;
    system->OnStopped.Subscribe(this, [this] {
        // The first observed system to stop sets the flag for the whole stream, so the observer
        // belongs on the system that ends last.
        if (auto* stream = Object().FindInParents<ProjectileWithParticles>()) stream->SetIsParticlesCompleted(true);
    });
}

}  // namespace mg::battle

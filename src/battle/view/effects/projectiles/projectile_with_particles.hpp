// A stream of particles from the weapon to the target. The particles live as long as the flight lasts, so that they
// just reach the target; the shot is over when an observed particle system says they have all gone.
#pragma once

#include <vector>

#include "battle/view/effects/projectiles/projectile.hpp"

namespace mg::inline engine {
class ParticleSystem;
}

namespace mg::battle {

class ProjectileWithParticles : public Projectile {
public:
    bool UpdateLifetime = true;  // the particles' lifetime too, not only the emission's

    void SetActive(bool value) override;
    bool IsParticlesCompleted() const { return _isParticlesCompleted; }
    void SetIsParticlesCompleted(bool value);
    // For a binding, as the observer does it.
    void OnParticlesFinished() { SetIsParticlesCompleted(true); }

    void Attack(Unit* target, Completion callback) override;
    void Disable() override;
    void SetLifeTime(Vec2 targetPos);
    void PlayParticles();

    const std::vector<Handle<ParticleSystem>>& Particles() const { return _particles; }

private:
    void OnAwake() override;
    void StopAndClearParticles();
    Routine WaitForParticles();

    std::vector<Handle<ParticleSystem>> _particles;
    bool _isParticlesCompleted = false;
    RoutineHandle _waiting;
};

// Sits on a particle system of a stream and tells the stream when that system has stopped.
class ProjectileParticlesObserver : public Component {
private:
    void OnAwake() override;
};

}  // namespace mg::battle

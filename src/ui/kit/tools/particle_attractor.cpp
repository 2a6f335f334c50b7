/*
 * Moves the particles of the target system towards this object each frame, by a step that grows
 * with speed and frame time.
 */
#include "ui/kit/tools/particle_attractor.hpp"
#include "core/scene/vector_math.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(ParticleAttractor, Component, target, speed, attract);

void ParticleAttractor::OnUpdate() {
    if (!target || !attract || target->Particles().empty()) return;
    const Vec2 here = Object().WorldPosition();
    // The goal must be in the same space as the particles' positions: the world's, or the system's
    // own.
    const Vec2 goal = target->worldSpace ? here : target->Object().ToLocal(here);
    const float step = speed * core::kWorldUnit * Clock::Current().Delta();
    for (Particle& particle : target->Particles()) particle.position = MoveTowards(particle.position, goal, step);
}

}  // namespace mg::ui

/*
 * Runs a particle effect as a simulation with its own clock and random numbers. Play sets the
 * clock to minus the delay; from then on OnAnimate moves the living particles, adds those born
 * during the frame, removes the dead and raises OnStopped once the whole family has run dry.
 * Births fall on exact moments inside a frame, so emission works from the clock before and after
 * the step and from the object's previous position. Draw changes nothing and derives colour, size
 * and sway from each particle's age.
 */
#include "engine/animation/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/async/clock.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/painter.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

MG_COMPONENT(ParticleSystem, Graphic, playOnEnable, loop, prewarm, delay, duration, rate, spacing, bursts, maxParticles,
             shape, worldSpace, sprites, colors, startLifetime, startSpeed, startSize, startRotation, spin, direction,
             spread, radial, gravity, drag, sway, sizeOverLife, alphaOverLife, colorOverLife, alignToVelocity, stretch,
             blend, OnStopped, Play, Stop, StopAndClear);

namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kSwayRadiansPerSecond = 2.5f;
// Coarse steps are enough for warming up, because Move is exact for any step and Emit spreads the
// births within it.
constexpr float kPrewarmStep = 0.1f;

Vec2 Heading(float degrees) {
    const float radians = degrees * kFullTurn / 360;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

FloatRange FloatRange::Parse(std::string_view text) {
    const Vec2 ends = ParseVec2(text);
    return {ends.x, ends.y};
}

std::vector<ParticleSystem*> ParticleSystem::Family() {
    auto family = Object().FindAllInChildren<ParticleSystem>();
    // Added when the search leaves it out, so that Play and Stop always reach this system too.
    if (std::ranges::find(family, this) == family.end()) family.push_back(this);
    return family;
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : Family()) system->Restart();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : Family()) system->_emitting = false;
}

// _playing stays set, so the next OnAnimate finds nobody busy and still raises OnStopped.
void ParticleSystem::StopAndClear() {
    Stop();
    for (ParticleSystem* system : Family()) system->_particles.clear();
}

void ParticleSystem::Restart() {
    _generator.seed(Random::Current().Generator()());
    _emitting = _playing = _fresh = true;
    // The delay is time below zero: with a delay of 2, a frame that runs from -1 to -0.5 emits
    // nothing by rate.
    _time = -delay;
    _owed = 0;
    World::Current().RequestFrame();
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Restart();
}

void ParticleSystem::OnDisable() {
    _emitting = _playing = false;
    _particles.clear();
}

void ParticleSystem::OnAnimate() {
    if (!_playing) return;
    World::Current().RequestFrame();
    // Only now, because whoever plays an effect often places it afterwards.
    if (std::exchange(_fresh, false)) {
        // Taken before the first step, or a trail would stretch from wherever the object stood
        // earlier.
        _lastPosition = Object().WorldPosition();
        for (float warmed = 0; prewarm && loop && warmed < startLifetime.max; warmed += kPrewarmStep)
            Simulate(kPrewarmStep);
    }
    Simulate(Clock::Current().Delta());

    const auto busy = [](const ParticleSystem* system) {
        return system->ActiveAndEnabled() && (system->_emitting || !system->_particles.empty());
    };
    // Asking this system first spares the search while it is busy. A system below that still emits
    // keeps this one playing.
    if (busy(this) || std::ranges::any_of(Family(), busy)) return;
    // Cleared before the event, so that a handler can call Play without its restart being undone.
    _playing = false;
    OnStopped.Raise();
}

// Old particles move before new ones are added, because Spawn advances a newcomer by its own age.
// The dead go last, which also removes those that were born and expired within one long step.
void ParticleSystem::Simulate(float seconds) {
    const float damping = std::exp(-drag * seconds);
    for (Particle& particle : _particles) Move(particle, seconds, damping);
    if (_emitting && seconds > 0) Emit(seconds);
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

// Solved exactly, so that a burst has the same shape at any frame rate.
void ParticleSystem::Move(Particle& particle, float seconds, float damping) const {
    // With drag the velocity closes in on gravity / drag: a gravity of 100 and a drag of 2 tend to
    // 50 pixels per second. Drags near zero take the other branch, which avoids that division. The
    // damping must be exp(-drag * seconds) for the same seconds.
    if (drag > 0.01f) {
        const Vec2 terminal = gravity / drag;
        particle.position += terminal * seconds + (particle.velocity - terminal) * ((1 - damping) / drag);
        particle.velocity = terminal + (particle.velocity - terminal) * damping;
    } else {
        particle.position += (particle.velocity + gravity * (seconds / 2)) * seconds;
        particle.velocity += gravity * seconds;
    }
    particle.rotation += particle.spin * seconds;
    particle.age += seconds;
}

void ParticleSystem::Emit(float seconds) {
    const double before = std::exchange(_time, _time + seconds);
    const bool loops = loop && duration > 0;
    Affine emitter = worldSpace || spacing > 0 ? Object().WorldMatrix() : Affine();
    const Vec2 here = emitter.origin;
    const Vec2 lastPosition = std::exchange(_lastPosition, here);
    // Each is born where and when it would have been with endless frames.
    const auto spawnAt = [&](double time) {
        emitter.origin = glm::mix(lastPosition, here, float(time - before) / seconds);
        Spawn(float(_time - time), worldSpace ? emitter : Affine());
    };

    for (const Curve::Key& burst : bursts.keys) {
        double time = burst.time;
        // Skips to the first round that is not over yet: with a duration of 2, a burst at 0.5 and
        // a clock at 4.4, two rounds are added and it fires at 4.5.
        if (loops && time < before) time += std::ceil((before - time) / duration) * duration;
        // The span leaves out its end, so a burst on the border between two frames fires once, in
        // the later one. Without a loop, adding the frame's length ends the repetition after one
        // round.
        for (; time >= before && time < _time; time += loops ? duration : seconds) {
            for (int i = 0; i < int(burst.value); ++i) spawnAt(time);
        }
    }

    const double from = std::max(before, 0.0);
    const double until = loops ? _time : std::min<double>(_time, duration);
    if (from < until) {
        const float travelled = spacing > 0 ? glm::distance(lastPosition, here) / spacing : 0;
        // The cap bounds the work of one frame when the object jumps far or the frame is long.
        const float due = std::min(rate * float(until - from) + travelled, float(maxParticles));
        // With 0.5 owed and 2 due, the sum is 2.5: births fall at a quarter and three quarters of
        // the span, and 0.5 is left for the next frame.
        for (_owed += due; _owed >= 1; _owed -= 1) spawnAt(until - (until - from) * (_owed - 1) / due);
    }

    // A system of bursts alone is done after the last of them.
    const bool flowing = (rate > 0 || spacing > 0) && _time < duration;
    if (!loops && !flowing && _time > bursts.Duration()) _emitting = false;
}

void ParticleSystem::Spawn(float age, const Affine& emitter) {
    if (std::ssize(_particles) >= maxParticles) return;
    const Rect area = Object().LocalRect();
    Vec2 offset = Heading(Pick({0, 360}));
    const Vec2 outward = offset;
    if (shape == Shape::Box) offset = {Pick({-1, 1}), Pick({-1, 1})};
    // The root spreads particles evenly over the area: a quarter of them land within half the
    // radius, which is a quarter of the disc.
    if (shape == Shape::Circle) offset *= std::sqrt(Pick({0, 1}));
    offset *= area.Size() / 2.f;

    // A rectangle without size gives a zero offset, which cannot be normalized, so the random
    // heading takes its place.
    const Vec2 away = offset != Vec2(0) ? glm::normalize(offset) : outward;
    const Vec2 heading = radial ? away : Heading(direction + Pick({-spread / 2, spread / 2}));
    Particle& particle = _particles.emplace_back(Particle{
        .position = emitter * (area.Center() + offset),
        .velocity = emitter.Direction(heading * Pick(startSpeed)),
        .lifetime = Pick(startLifetime),
        .size = Pick(startSize) * std::sqrt(std::abs(emitter.Determinant())),
        .rotation = Pick(startRotation),
        .spin = Pick(spin),
        .swayPhase = Pick({0, kFullTurn}),
        .color = colors.empty() ? Color() : colors[_generator() % colors.size()],
        .sprite = sprites.empty() ? Sprite() : sprites[_generator() % sprites.size()],
    });
    // Brings the newcomer from its moment of birth to the end of the frame.
    Move(particle, age, std::exp(-drag * age));
}

float ParticleSystem::Pick(FloatRange range) {
    return std::lerp(range.min, range.max, float(_generator()) / float(std::minstd_rand::max()));
}

void ParticleSystem::Draw(Painter& painter) const {
    if (_particles.empty()) return;
    const Affine toLocal = worldSpace ? Object().WorldMatrix().Inverse() : Affine();
    for (const Particle& particle : _particles) {
        if (!particle.sprite) continue;
        const float life = particle.age / particle.lifetime;
        Color tint = particle.color * colorOverLife.Evaluate(life) * color;
        tint.a *= alphaOverLife.Evaluate(life);

        const float width = particle.size * sizeOverLife.Evaluate(life);
        const float speed = alignToVelocity || stretch > 0 ? glm::length(particle.velocity) : 0;
        // Flight direction wins over the particle's own rotation, which counts only when unaligned
        // or standing still.
        const Vec2 forward = speed > 0                ? particle.velocity / speed
                             : particle.rotation != 0 ? Heading(particle.rotation)
                                                      : Vec2(1, 0);
        // Both axes are divided by the sprite's width, which keeps its proportions. A width of 32,
        // a speed of 400 and a stretch of 0.1 make it 72 long.
        const Vec2 scale = Vec2(width + speed * stretch, width) / particle.sprite.Size().x;
        Affine placement{forward * scale.x, Vec2(-forward.y, forward.x) * scale.y, particle.position};
        if (sway != 0) {
            // Subtracting the sine of the phase makes the sway start at zero, so particles appear
            // exactly where they were born.
            const float phase = particle.swayPhase;
            placement.origin.x += sway * (std::sin(phase + particle.age * kSwayRadiansPerSecond) - std::sin(phase));
        }
        painter.Draw(particle.sprite, worldSpace ? toLocal * placement : placement, tint, blend);
    }
}

}  // namespace mg::inline engine

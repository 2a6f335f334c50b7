// Sparks, smoke and glitter: emits particles from its object's rectangle, moves them and draws them.
#pragma once

#include <random>
#include <span>
#include <vector>

#include "engine/animation/keys.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/render/blend.hpp"
#include "engine/render/graphic.hpp"

namespace mg::inline engine {

// "min max", or one number for both. Each particle draws its own value.
struct FloatRange {
    float min = 0;
    float max = min;

    static FloatRange Parse(std::string_view text);
};

struct Particle {
    Vec2 position;  // in the world if the system's worldSpace is set, else in its object
    Vec2 velocity;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    float swayPhase = 0;
    Color color;
    Sprite sprite;
};

class ParticleSystem : public Graphic {
public:
    // Where in the object's rectangle particles are born: anywhere, in its ellipse or on the ellipse's edge.
    enum class Shape { Box, Circle, Ring };

    ParticleSystem() { blocksPointer = false; }

    // Emission, in seconds and particles.
    bool playOnEnable = false;
    bool loop = false;
    bool prewarm = false;  // a loop begins as if it had been running for long
    float delay = 0;
    float duration = 1;
    float rate = 0;
    float spacing = 0;  // for trails: one more particle every so many pixels that the object travels
    Curve bursts;       // "0: 20; 0.1: 5", or just a count for one burst at the start
    int maxParticles = 1000;
    Shape shape = Shape::Circle;
    bool worldSpace = false;  // particles stay behind when the object moves

    // At birth, in pixels and degrees.
    std::vector<Sprite> sprites;  // one of them
    std::vector<Color> colors;    // one of them, or white
    FloatRange startLifetime{1};
    FloatRange startSpeed;
    FloatRange startSize{32};
    FloatRange startRotation;
    FloatRange spin;
    float direction = 90;
    float spread = 360;
    bool radial = false;  // flies away from the centre instead, or towards it at a negative speed

    // Through life. The curves run from 0 at birth to 1 at death.
    Vec2 gravity{};
    float drag = 0;  // the speed falls to about a third in 1/drag seconds
    float sway = 0;  // pixels to either side
    Curve sizeOverLife = Curve::Parse("1");
    Curve alphaOverLife = Curve::Parse("0.6: 1; 1: 0");
    Gradient colorOverLife;
    bool alignToVelocity = false;
    float stretch = 0;  // aligned, and longer by the way it flies in this many seconds
    Blend blend = Blend::Normal;

    // Once it no longer emits and its last particle, and that of the systems below it, has died. Not when disabled.
    Event<> OnStopped;

    // These three reach the systems on active objects below too. Play starts the emission over; live particles stay.
    void Play();
    void Stop();
    void StopAndClear();

    bool IsEmitting() const { return _emitting; }
    // From Play until OnStopped.
    bool IsPlaying() const { return _playing; }
    std::span<Particle> Particles() { return _particles; }
    std::span<const Particle> Particles() const { return _particles; }

    void Draw(Painter& painter) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;

    std::vector<ParticleSystem*> Family();
    void Restart();
    void Simulate(float seconds);
    void Move(Particle& particle, float seconds, float damping) const;
    void Emit(float seconds);
    void Spawn(float age, const Affine& emitter);
    float Pick(FloatRange range);

    std::vector<Particle> _particles;
    std::minstd_rand _generator;
    double _time = 0;  // since the emission began
    float _owed = 0;   // the fraction of a particle left over from the last frame
    Vec2 _lastPosition{};
    bool _emitting = false;
    bool _playing = false;
    bool _fresh = false;
};

}  // namespace mg::inline engine

// What a spell's effect does to its targets at its action moment, and the few effects that travel: a bomb thrown at
// the first target, a projectile fired at it, and a shot that bounces about the board before it strikes.
// The model holds the new state already; these make the units show it when the effect gets there.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "battle/view/effects/vfx_effects_controller.hpp"
#include "engine/audio/audio_clip.hpp"

namespace mg::battle {

class BattleController;
class UnitPlace;

// The base of the spell effects that change nothing of the base's.
class SpellVFX : public BaseVFX {};

// The effect for a key that no template knows: shows each target's change of health, and its figures.
class DefaultVFX : public BaseVFX {
public:
    void OnEffectAction() override;
};

class DamageVFX : public BaseVFX {
public:
    void OnEffectAction() override;
};

class HealVFX : public BaseVFX {
public:
    void OnEffectAction() override;
};

// Greys a stunned unit out, or brings it back.
class StunningVFX : public BaseVFX {
public:
    void OnEffectAction() override;
};

class UpdateStatsVFX : public BaseVFX {
public:
    void OnEffectAction() override;
};

// Lets a unit move again in this round, or takes that away.
class UpdateMovedInRoundVFX : public BaseVFX {
public:
    void OnEffectAction() override;

private:
    bool _movedInRoundValue = false;
};

// Strikes as it starts and again at its action moment.
class UpdateAndDamageVFX : public BaseVFX {
public:
    void Play(Completion endCallback, Completion actionCallback) override;
    void OnEffectAction() override;
};

class ShieldVFX : public BaseVFX {};

// Once its own show is over, a bomb flies to the first target, and the effect completes where it lands.
class BombVFX : public SpellVFX {
public:
    Handle<SceneObject> Bomb;
    float BombSpeed = 10;  // board units a second

    void OnEffectCompleted() override;
    void ResetEffect() override;

private:
    void OnUpdate() override;
    void Land();

    Vec2 _targetPosition{};
    bool _flying = false;
};

// Fires its projectile at the first target and completes when the shot is over.
class ProjectileVFX : public BaseVFX {
public:
    Handle<IProjectile> Projectile;

    bool CustomCompletedTime() const override { return true; }
    void Play(Completion endCallback, Completion actionCallback) override;
    void OnEffectAction() override;
};

// A shot that glances off three places of the board, then those of its targets, and ends on the last one.
class RicochetVFX : public SpellVFX {
public:
    static constexpr float Offset = 1.4f;  // board units either side of the centre where it bounces

    Handle<AudioSource> HitsAudioSource;
    std::vector<AudioClip> HitSounds;
    AudioClip FinalHitSound;
    bool RandomizeHitSounds = false;
    int Speed = 20;  // board units a second
    Handle<ParticleSystem> Sparks;

    bool CustomCompletedTime() const override { return true; }
    void Play(Completion endCallback, Completion actionCallback) override;
    void ResetEffect() override;
    void OnHit(bool isFinalHit);

private:
    void OnAwake() override;
    void OnUpdate() override;
    Vec2 PositionOf(const UnitPlace& place) const;

    std::deque<Handle<UnitPlace>> _ricochetPlaces;
    Handle<BattleController> _battleController;
    AudioClip _lastHitSound;
    Vec2 _nextPos{};
    bool _playing = false;
};

}  // namespace mg::battle

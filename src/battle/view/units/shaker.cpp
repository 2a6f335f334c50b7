/*
 * Jolts an object about the world's origin while a shake lasts. Shake stores the parameters and
 * applies the first offset at once; OnUpdate then draws new ones until time runs out or Stop was
 * called, and returns the object to the origin. BattleShakeVfx reaches the shaking through a
 * service found among its object's parents.
 */
#include "battle/view/units/shaker.hpp"

#include <limits>

#include "battle/engine/services/battle_shake_micro_service.hpp"
#include "engine/async/clock.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::battle {

MG_RECORD(ShakeParameters, shakePattern, durationScale, magnitudeScale);
MG_COMPONENT(Shaker, Component, _targetTransform);
MG_COMPONENT(BattleShakeVfx, Component, _shakeParameters, StartShake, StopShake);

namespace {

// Caps the shake at 100 offsets a second, however fast the frames come.
constexpr double kMinSecondsBetweenOffsets = 0.01;

// Looked up at each use, because a unit is made before it is placed.
BattleShakeMicroService* ShakeService(const SceneObject& object) {
    const auto* resolver = object.FindInParents<IMicroServicesResolver>();
    return resolver ? resolver->GetMicroService<BattleShakeMicroService>() : nullptr;
}

}  // namespace

void Shaker::OnAwake() {
    // Drawn from the game's, so that a seeded run shakes alike.
    _random.Seed(std::uint32_t(Random::Current().Range(0, std::numeric_limits<int>::max())));
}

void Shaker::Shake(const ShakeParameters& shakeParameters) {
    _shakeParameters = shakeParameters;
    _shakeStartTime = Clock::Current().Time();
    _isStopped = false;
    ApplyOffset();
}

float Shaker::TimePassed() const {
    return float(Clock::Current().Time() - _shakeStartTime);
}

void Shaker::OnUpdate() {
    if (!_shakeParameters) return;
    World::Current().RequestFrame();
    // Stop only sets a flag, so the object goes back to rest here, on the next update. Empty
    // parameters mark the shaker as idle.
    if (_isStopped || TimePassed() >= _shakeParameters->Duration()) {
        _shakeParameters.reset();
        _targetTransform->SetWorldPosition(Vec2(0));
    } else if (Clock::Current().Time() - _lastShakeApplyTime >= kMinSecondsBetweenOffsets) {
        ApplyOffset();
    }
}

void Shaker::ApplyOffset() {
    _lastShakeApplyTime = Clock::Current().Time();
    // Centred on 0: a magnitude of 8 moves the object by up to 4 either way on each axis.
    const Vec2 offset{_random.Value() - 0.5f, _random.Value() - 0.5f};
    _targetTransform->SetWorldPosition(offset * _shakeParameters->GetMagnitude(TimePassed()));
}

void BattleShakeVfx::StartShake() {
    if (BattleShakeMicroService* service = ShakeService(Object())) service->StartShake(_shakeParameters);
}

void BattleShakeVfx::StopShake() {
    if (BattleShakeMicroService* service = ShakeService(Object())) service->StopShake();
}

}  // namespace mg::battle

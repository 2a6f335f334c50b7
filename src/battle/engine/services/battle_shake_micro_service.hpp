// Gives effects access to the scene's shaker, with or without a battle around them.
#pragma once

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/services/micro_services_resolver.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class BattleShakeMicroService final : public core::SimpleMicroService {
public:
    explicit BattleShakeMicroService(Handle<IShaker> shaker) : _shaker(std::move(shaker)) {}

    void StartShake(const ShakeParameters& shakeParameters) { _shaker->Shake(shakeParameters); }
    void StopShake() { _shaker->Stop(); }

private:
    Handle<IShaker> _shaker;
};

// Stands in for the battle controller in a scene that only shows effects.
class FakeBattleMicroServicesResolver : public Component, public IMicroServicesResolver {
    void OnAwake() override;

    Handle<IShaker> _shaker;
};

}  // namespace mg::battle

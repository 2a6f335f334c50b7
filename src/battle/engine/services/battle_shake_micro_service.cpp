/*
 * On awake, wraps the component's shaker in a BattleShakeMicroService and registers it in the
 * container that IMicroServicesResolver searches.
 */
#include "battle/engine/services/battle_shake_micro_service.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(FakeBattleMicroServicesResolver, Component, _shaker);

void FakeBattleMicroServicesResolver::OnAwake() {
    _microServicesContainer.RegisterMicroService<BattleShakeMicroService>(_shaker);
}

}  // namespace mg::battle
